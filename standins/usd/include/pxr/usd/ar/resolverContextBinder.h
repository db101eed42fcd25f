/*
 * Scope guard for a context binding. It keeps the resolver, the context and the binding data
 * together because unbinding needs all three again.
 */
#ifndef PXR_USD_AR_RESOLVER_CONTEXT_BINDER_H
#define PXR_USD_AR_RESOLVER_CONTEXT_BINDER_H

#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/ar/api.h"
#include "pxr/usd/ar/resolverContext.h"

PXR_NAMESPACE_OPEN_SCOPE

class ArResolver;

/// Binds a context on this thread for its lifetime.
class ArResolverContextBinder {
public:
    // Give the binder a name; an unnamed temporary would end the binding at the end of its
    // statement.
    AR_API ArResolverContextBinder(const ArResolverContext& context);
    AR_API ArResolverContextBinder(ArResolver* assetResolver, const ArResolverContext& context);
    AR_API ~ArResolverContextBinder();

private:
    ArResolver* _resolver;
    ArResolverContext _context;
    VtValue _bindingData;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
