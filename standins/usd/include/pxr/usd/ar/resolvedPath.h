#ifndef PXR_USD_AR_RESOLVED_PATH_H
#define PXR_USD_AR_RESOLVED_PATH_H

#include "pxr/base/tf/hash.h"
#include "pxr/pxr.h"
#include "pxr/usd/ar/api.h"

#include <iosfwd>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// The result of resolving an asset path; empty when nothing was found.
class ArResolvedPath {
public:
    ArResolvedPath() = default;
    explicit ArResolvedPath(const std::string& resolvedPath) : _resolvedPath(resolvedPath) {}
    explicit ArResolvedPath(std::string&& resolvedPath) : _resolvedPath(std::move(resolvedPath)) {}

    explicit operator bool() const { return !IsEmpty(); }
    bool IsEmpty() const { return _resolvedPath.empty(); }
    operator const std::string&() const { return GetPathString(); }
    const std::string& GetPathString() const { return _resolvedPath; }

    bool operator==(const ArResolvedPath& rhs) const { return _resolvedPath == rhs._resolvedPath; }
    bool operator!=(const ArResolvedPath& rhs) const { return _resolvedPath != rhs._resolvedPath; }
    bool operator<(const ArResolvedPath& rhs) const { return _resolvedPath < rhs._resolvedPath; }
    bool operator==(const std::string& rhs) const { return _resolvedPath == rhs; }
    bool operator!=(const std::string& rhs) const { return _resolvedPath != rhs; }

    size_t GetHash() const { return std::hash<std::string>()(_resolvedPath); }
    friend size_t hash_value(const ArResolvedPath& p) { return p.GetHash(); }

private:
    std::string _resolvedPath;
};

AR_API std::ostream& operator<<(std::ostream& os, const ArResolvedPath& p);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
