// Shader definition discovery plug-in for the eye shader.
#ifndef OCELON_NDR_H
#define OCELON_NDR_H

#include <pxr/pxr.h>
#include <pxr/usd/ndr/declare.h>
#include <pxr/usd/ndr/discoveryPlugin.h>
#include <pxr/usd/ndr/nodeDiscoveryResult.h>

/// Discovers the shaders defined in the plug-in's eye_shader/shader_def.usda resource.
class OcelonNdr : public PXR_NS::NdrDiscoveryPlugin {
public:
    OcelonNdr() = default;
    ~OcelonNdr() override = default;

    /// The discovery results of every shader prim at the root of the definition file.
    PXR_NS::NdrNodeDiscoveryResultVec DiscoverNodes(const Context& context) override;

    /// One entry: the plug-in's eye_shader resource folder.
    const PXR_NS::NdrStringVec& GetSearchURIs() const override;
};

#endif
