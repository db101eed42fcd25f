#ifndef PXR_USD_NDR_DISCOVERY_PLUGIN_H
#define PXR_USD_NDR_DISCOVERY_PLUGIN_H

#include "pxr/base/tf/declarePtrs.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/api.h"
#include "pxr/usd/ndr/declare.h"
#include "pxr/usd/ndr/nodeDiscoveryResult.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Registers a discovery plug-in class with the type system, with a factory.
#define NDR_REGISTER_DISCOVERY_PLUGIN(DiscoveryPluginClass)                       \
    TF_REGISTRY_FUNCTION(TfType) {                                                \
        TfType::Define<DiscoveryPluginClass, TfType::Bases<NdrDiscoveryPlugin>>() \
            .SetFactory<NdrDiscoveryPluginFactory<DiscoveryPluginClass>>();       \
    }

TF_DECLARE_WEAK_AND_REF_PTRS(NdrDiscoveryPluginContext);
TF_DECLARE_WEAK_AND_REF_PTRS(NdrDiscoveryPlugin);

/// What the registry tells a discovery plug-in about the parsers it has.
class NdrDiscoveryPluginContext : public TfRefBase, public TfWeakBase {
public:
    NDR_API virtual ~NdrDiscoveryPluginContext();

    /// The source type of the parser that handles discoveryType, or empty.
    virtual TfToken GetSourceType(const TfToken& discoveryType) const = 0;
};

/// Base of the plug-ins that tell the registry which nodes exist.
class NdrDiscoveryPlugin : public TfRefBase, public TfWeakBase {
public:
    using Context = NdrDiscoveryPluginContext;

    NDR_API NdrDiscoveryPlugin();
    NDR_API ~NdrDiscoveryPlugin() override;

    virtual NdrNodeDiscoveryResultVec DiscoverNodes(const Context& context) = 0;
    virtual const NdrStringVec& GetSearchURIs() const = 0;
};

class NdrDiscoveryPluginFactoryBase : public TfType::FactoryBase {
public:
    virtual NdrDiscoveryPluginRefPtr New() const = 0;
};

template <class T>
class NdrDiscoveryPluginFactory : public NdrDiscoveryPluginFactoryBase {
public:
    NdrDiscoveryPluginRefPtr New() const override { return TfCreateRefPtr(new T); }
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
