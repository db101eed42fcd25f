/*
 * Registers the discovery plug-in base with TfType, under which concrete plug-in types can be
 * found as derived types.
 */
#include "pxr/usd/ndr/discoveryPlugin.h"

PXR_NAMESPACE_OPEN_SCOPE

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<NdrDiscoveryPlugin>();
}

NdrDiscoveryPluginContext::~NdrDiscoveryPluginContext() = default;

NdrDiscoveryPlugin::NdrDiscoveryPlugin() = default;

NdrDiscoveryPlugin::~NdrDiscoveryPlugin() = default;

PXR_NAMESPACE_CLOSE_SCOPE
