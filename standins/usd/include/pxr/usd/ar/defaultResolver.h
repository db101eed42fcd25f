/*
 * Declares the file-system implementation of ArResolver. The overrides are protected, so callers
 * reach them through the public methods of the base class. The search path comes either from a
 * context bound on the calling thread or from a static default, which belongs to the class and not
 * to one resolver object.
 */
#ifndef PXR_USD_AR_DEFAULT_RESOLVER_H
#define PXR_USD_AR_DEFAULT_RESOLVER_H

#include "pxr/pxr.h"
#include "pxr/usd/ar/api.h"
#include "pxr/usd/ar/defaultResolverContext.h"
#include "pxr/usd/ar/resolvedPath.h"
#include "pxr/usd/ar/resolver.h"

#include <memory>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// Resolves file-system paths: relative paths against the current directory, search-path
/// paths also against the bound ArDefaultResolverContext and PXR_AR_DEFAULT_SEARCH_PATH.
class ArDefaultResolver : public ArResolver {
public:
    AR_API ArDefaultResolver();
    AR_API ~ArDefaultResolver() override;

    /// The search path used when no context is bound (before PXR_AR_DEFAULT_SEARCH_PATH).
    AR_API static void SetDefaultSearchPath(const std::vector<std::string>& searchPath);

protected:
    AR_API std::string _CreateIdentifier(const std::string& assetPath,
                                         const ArResolvedPath& anchorAssetPath) const override;
    // Unlike _CreateIdentifier, this serves assets that may not exist yet, so the result cannot
    // depend on finding a file.
    AR_API std::string _CreateIdentifierForNewAsset(
        const std::string& assetPath, const ArResolvedPath& anchorAssetPath) const override;
    AR_API ArResolvedPath _Resolve(const std::string& assetPath) const override;
    AR_API ArResolvedPath _ResolveForNewAsset(const std::string& assetPath) const override;
    AR_API ArResolverContext _CreateDefaultContext() const override;
    AR_API ArResolverContext
    _CreateDefaultContextForAsset(const std::string& assetPath) const override;
    AR_API ArResolverContext _CreateContextFromString(const std::string& contextStr) const override;
    AR_API bool _IsContextDependentPath(const std::string& assetPath) const override;
    // Takes an ArResolvedPath, whose string constructors are explicit, so a plain asset path
    // cannot be passed here by accident.
    AR_API std::shared_ptr<ArAsset> _OpenAsset(const ArResolvedPath& resolvedPath) const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
