/*
 * Normalises a list of search directories into the form the default resolver uses. Entries keep
 * their order, which is also their priority, and duplicates are kept.
 */
#include "pxr/usd/ar/defaultResolverContext.h"
#include "pxr/base/tf/hash.h"
#include "pxr/base/tf/pathUtils.h"
#include "pxr/base/tf/stringUtils.h"

PXR_NAMESPACE_OPEN_SCOPE

ArDefaultResolverContext::ArDefaultResolverContext(const std::vector<std::string>& searchPath) {
    for (const std::string& p : searchPath) {
        if (p.empty())
            continue;
        // Made absolute now, so a later change of working directory does not move the entry.
        std::string abs = TfAbsPath(p);
        if (!abs.empty())
            _searchPath.push_back(abs);
    }
}

std::string ArDefaultResolverContext::GetAsString() const {
    return "Search path: [" + TfStringJoin(_searchPath, ", ") + "]";
}

// Hashes just the directories; an empty list gives 0.
size_t hash_value(const ArDefaultResolverContext& context) {
    size_t h = 0;
    for (const std::string& p : context.GetSearchPath())
        h = TfHash::Combine(h, p);
    return h;
}

PXR_NAMESPACE_CLOSE_SCOPE
