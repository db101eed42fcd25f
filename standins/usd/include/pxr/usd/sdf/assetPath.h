/*
 * Holds an authored path string next to its resolved form. Nothing here resolves a path: the
 * second string is whatever the constructor was given. Equality, ordering and hashing all take in
 * both strings, so one authored path resolved to two places makes two distinct keys.
 */
#ifndef PXR_USD_SDF_ASSET_PATH_H
#define PXR_USD_SDF_ASSET_PATH_H

#include "pxr/pxr.h"
#include "pxr/usd/sdf/api.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

/// An asset path as authored, with the resolved path filled in when it has
/// been resolved (by UsdAttribute::Get).
class SdfAssetPath {
public:
    SdfAssetPath() = default;
    explicit SdfAssetPath(const std::string& path) : _assetPath(path) {}
    SdfAssetPath(const std::string& path, const std::string& resolvedPath)
        : _assetPath(path), _resolvedPath(resolvedPath) {}

    const std::string& GetAssetPath() const& { return _assetPath; }
    // Chosen when called on a temporary. Returning by value lets the result outlive that
    // temporary, where a reference would dangle.
    std::string GetAssetPath() const&& { return std::move(_assetPath); }
    const std::string& GetResolvedPath() const& { return _resolvedPath; }
    std::string GetResolvedPath() const&& { return std::move(_resolvedPath); }

    bool operator==(const SdfAssetPath& rhs) const {
        return _assetPath == rhs._assetPath && _resolvedPath == rhs._resolvedPath;
    }
    bool operator!=(const SdfAssetPath& rhs) const { return !(*this == rhs); }
    // Compares the authored path first and the resolved path only on a tie: ("a", "z") sorts
    // before ("b", "a"), and ("a", "") before ("a", "x"). The other three ordering operators
    // derive from this one.
    bool operator<(const SdfAssetPath& rhs) const {
        return _assetPath < rhs._assetPath ||
               (_assetPath == rhs._assetPath && _resolvedPath < rhs._resolvedPath);
    }
    bool operator<=(const SdfAssetPath& rhs) const { return !(rhs < *this); }
    bool operator>(const SdfAssetPath& rhs) const { return rhs < *this; }
    bool operator>=(const SdfAssetPath& rhs) const { return !(*this < rhs); }

    size_t GetHash() const {
        // The factor 31 makes the two strings count differently, so swapping them normally changes
        // the hash. Overflow just wraps, as size_t is unsigned.
        return std::hash<std::string>()(_assetPath) * 31 + std::hash<std::string>()(_resolvedPath);
    }
    struct Hash {
        size_t operator()(const SdfAssetPath& a) const { return a.GetHash(); }
    };
    friend size_t hash_value(const SdfAssetPath& a) { return a.GetHash(); }

private:
    std::string _assetPath;
    std::string _resolvedPath;
};

/// Streams "@path@".
SDF_API std::ostream& operator<<(std::ostream& out, const SdfAssetPath& ap);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
