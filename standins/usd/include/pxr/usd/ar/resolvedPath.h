/*
 * Wraps a string in its own type, so that signatures can tell a resolved path from an ordinary
 * asset path. Making one from a string is explicit, while reading it back as a string is implicit.
 * Comparison and hashing use the string alone.
 */
#ifndef PXR_USD_AR_RESOLVED_PATH_H
#define PXR_USD_AR_RESOLVED_PATH_H

#include "pxr/base/tf/hash.h"
#include "pxr/pxr.h"
#include "pxr/usd/ar/api.h"

#include <functional>
#include <string>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

/// The result of resolving an asset path; empty when nothing was found.
class ArResolvedPath {
public:
    ArResolvedPath() = default;
    explicit ArResolvedPath(const std::string& resolvedPath) : _resolvedPath(resolvedPath) {}
    explicit ArResolvedPath(std::string&& resolvedPath) : _resolvedPath(std::move(resolvedPath)) {}

    // Explicit, so it works in an if condition but does not turn a path into an integer.
    explicit operator bool() const { return !IsEmpty(); }
    bool IsEmpty() const { return _resolvedPath.empty(); }
    // The reference points into this object, so do not keep it beyond the life of a temporary
    // path.
    operator const std::string&() const { return GetPathString(); }
    const std::string& GetPathString() const { return _resolvedPath; }

    bool operator==(const ArResolvedPath& rhs) const { return _resolvedPath == rhs._resolvedPath; }
    bool operator!=(const ArResolvedPath& rhs) const { return _resolvedPath != rhs._resolvedPath; }
    bool operator<(const ArResolvedPath& rhs) const { return _resolvedPath < rhs._resolvedPath; }
    bool operator==(const std::string& rhs) const { return _resolvedPath == rhs; }
    bool operator!=(const std::string& rhs) const { return _resolvedPath != rhs; }

    size_t GetHash() const { return std::hash<std::string>()(_resolvedPath); }

private:
    std::string _resolvedPath;
};

// Lets TfHash hash this type; it feeds in the same string that operator== compares.
template <class HashState>
void TfHashAppend(HashState& h, const ArResolvedPath& p) {
    h.Append(p.GetPathString());
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
