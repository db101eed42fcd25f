/*
 * Holds a list of search paths as a value type that can travel inside an ArResolverContext. The
 * comparison operators, hash_value and ArGetDebugString are the hooks that the context's typed
 * holder calls, and the declaration at the end admits the type there.
 */
#ifndef PXR_USD_AR_DEFAULT_RESOLVER_CONTEXT_H
#define PXR_USD_AR_DEFAULT_RESOLVER_CONTEXT_H

#include "pxr/pxr.h"
#include "pxr/usd/ar/api.h"
#include "pxr/usd/ar/defineResolverContext.h"

#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// Search paths that the default resolver tries for search-path asset paths.
class ArDefaultResolverContext {
public:
    ArDefaultResolverContext() = default;
    /// Entries are made absolute; empty entries are dropped.
    AR_API ArDefaultResolverContext(const std::vector<std::string>& searchPath);

    bool operator<(const ArDefaultResolverContext& ctx) const {
        // Lexicographic over the list, so order counts: {"/a", "/b"} and {"/b", "/a"} are
        // different contexts.
        return _searchPath < ctx._searchPath;
    }
    bool operator==(const ArDefaultResolverContext& ctx) const {
        return _searchPath == ctx._searchPath;
    }
    bool operator!=(const ArDefaultResolverContext& ctx) const { return !(*this == ctx); }

    const std::vector<std::string>& GetSearchPath() const { return _searchPath; }
    AR_API std::string GetAsString() const;

private:
    std::vector<std::string> _searchPath;
};

// Must agree with operator==: equal search paths need equal hashes.
AR_API size_t hash_value(const ArDefaultResolverContext& context);
inline std::string ArGetDebugString(const ArDefaultResolverContext& context) {
    return context.GetAsString();
}

// Must precede the first conversion of this type to ArResolverContext, whose constructor tests the
// trait.
AR_DECLARE_RESOLVER_CONTEXT(ArDefaultResolverContext);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
