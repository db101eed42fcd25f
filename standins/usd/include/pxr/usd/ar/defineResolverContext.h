#ifndef PXR_USD_AR_DEFINE_RESOLVER_CONTEXT_H
#define PXR_USD_AR_DEFINE_RESOLVER_CONTEXT_H

#include "pxr/pxr.h"
#include "pxr/usd/ar/api.h"
#include "pxr/usd/ar/resolverContext.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Declares \p context as a type that ArResolverContext can hold.
#define AR_DECLARE_RESOLVER_CONTEXT(context) \
    template <>                              \
    struct ArIsContextObject<context> {      \
        static const bool value = true;      \
    }

PXR_NAMESPACE_CLOSE_SCOPE

#endif
