/*
 * Declares the abstract resolver interface and the accessor for the process's instance. Callers
 * use public non-virtual methods, and derived resolvers supply the protected virtual ones with a
 * leading underscore. An asset usually goes from CreateIdentifier to Resolve to OpenAsset, and the
 * same context should stay bound throughout, since resolution can depend on it.
 */
#ifndef PXR_USD_AR_RESOLVER_H
#define PXR_USD_AR_RESOLVER_H

#include "pxr/pxr.h"
#include "pxr/usd/ar/api.h"
#include "pxr/usd/ar/ar.h"
#include "pxr/usd/ar/resolvedPath.h"
#include "pxr/usd/ar/resolverContext.h"

#include <memory>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class ArAsset;
// A forward declaration is enough, because VtValue appears below only as a pointer.
class VtValue;

/// Turns asset paths into identifiers and resolved paths, under a context bound per thread.
class ArResolver {
public:
    AR_API virtual ~ArResolver();
    ArResolver(const ArResolver&) = delete;
    ArResolver& operator=(const ArResolver&) = delete;

    /// The identifier of \p assetPath, anchored to \p anchorAssetPath when relative.
    AR_API std::string CreateIdentifier(
        const std::string& assetPath,
        const ArResolvedPath& anchorAssetPath = ArResolvedPath()) const;
    // For assets about to be written; pair it with ResolveForNewAsset, since Resolve gives an
    // empty path when the asset does not exist.
    AR_API std::string CreateIdentifierForNewAsset(
        const std::string& assetPath,
        const ArResolvedPath& anchorAssetPath = ArResolvedPath()) const;

    /// The resolved path of an existing asset, else an empty path.
    AR_API ArResolvedPath Resolve(const std::string& assetPath) const;
    AR_API ArResolvedPath ResolveForNewAsset(const std::string& assetPath) const;

    // The resolver may store state in bindingData, so keep that value and give it back to the
    // matching UnbindContext.
    AR_API void BindContext(const ArResolverContext& context, VtValue* bindingData);
    // Pass the same context and bindingData as in the matching BindContext, on the same thread,
    // and undo nested bindings in reverse order.
    AR_API void UnbindContext(const ArResolverContext& context, VtValue* bindingData);
    AR_API ArResolverContext CreateDefaultContext() const;
    /// A context whose search path is the directory of \p assetPath.
    AR_API ArResolverContext CreateDefaultContextForAsset(const std::string& assetPath) const;
    AR_API ArResolverContext CreateContextFromString(const std::string& contextStr) const;
    // The scheme names the resolver that should interpret the string.
    AR_API ArResolverContext CreateContextFromString(const std::string& uriScheme,
                                                     const std::string& contextStr) const;
    // Each pair is a URI scheme followed by the context string for it.
    AR_API ArResolverContext CreateContextFromStrings(
        const std::vector<std::pair<std::string, std::string>>& contextStrs) const;
    AR_API void RefreshContext(const ArResolverContext& context);
    AR_API ArResolverContext GetCurrentContext() const;
    // When this is true, a cached result for the path must also be keyed by the context it was
    // resolved under.
    AR_API bool IsContextDependentPath(const std::string& assetPath) const;

    /// The text after the last '.', without the dot.
    AR_API std::string GetExtension(const std::string& assetPath) const;
    AR_API std::shared_ptr<ArAsset> OpenAsset(const ArResolvedPath& resolvedPath) const;
    // Pass null for whyNot when the reason for a refusal is not needed.
    AR_API bool CanWriteAssetToPath(const ArResolvedPath& resolvedPath,
                                    std::string* whyNot = nullptr) const;

protected:
    AR_API ArResolver();

    virtual std::string _CreateIdentifier(const std::string& assetPath,
                                          const ArResolvedPath& anchorAssetPath) const = 0;
    virtual std::string _CreateIdentifierForNewAsset(
        const std::string& assetPath, const ArResolvedPath& anchorAssetPath) const = 0;
    virtual ArResolvedPath _Resolve(const std::string& assetPath) const = 0;
    virtual ArResolvedPath _ResolveForNewAsset(const std::string& assetPath) const = 0;
    // This and the next three virtuals are not pure, so a resolver without contexts of its own can
    // leave them alone.
    AR_API virtual ArResolverContext _CreateDefaultContext() const;
    AR_API virtual ArResolverContext _CreateDefaultContextForAsset(
        const std::string& assetPath) const;
    AR_API virtual ArResolverContext _CreateContextFromString(const std::string& contextStr) const;
    AR_API virtual bool _IsContextDependentPath(const std::string& assetPath) const;
    // Pure, so each concrete resolver decides how bytes are read; the asset is shared with the
    // caller.
    AR_API virtual std::shared_ptr<ArAsset> _OpenAsset(
        const ArResolvedPath& resolvedPath) const = 0;
};

/// The process's resolver (the default resolver).
AR_API ArResolver& ArGetResolver();

PXR_NAMESPACE_CLOSE_SCOPE

#endif
