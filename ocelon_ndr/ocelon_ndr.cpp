/*
 * Finds shader definitions for USD's node registry by opening the plug-in's own shader_def.usda
 * and turning its root shader prims into discovery results. The resource helper supplies both the
 * file to open and the folder reported as search URI. Both paths are kept in statics after the
 * first lookup, while the stage is opened anew on each discovery call. The macro at the end
 * registers the class so that the registry can create it.
 */
#include "ocelon_ndr.h"

#include <pxr/base/plug/plugin.h>
#include <pxr/base/plug/registry.h>
#include <pxr/base/tf/diagnostic.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/base/tf/type.h>
#include <pxr/usd/ar/resolver.h>
#include <pxr/usd/ar/resolverContext.h>
#include <pxr/usd/ar/resolverContextBinder.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/shader.h>
#include <pxr/usd/usdShade/shaderDefUtils.h>

#include <string>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// Full path of a file (or, for the empty name, the folder) under the plug-in's
// eye_shader resources; empty when it does not exist.
std::string get_shader_resource_path(const char* name) {
    static const PlugPluginPtr plugin = PlugRegistry::GetInstance().GetPluginWithName("ocelon_ndr");
    const std::string path =
        PlugFindPluginResource(plugin, TfStringCatPaths("eye_shader", name), true);
    TF_VERIFY(!path.empty(), "Could not find shader resource: %s\n", name);
    return path;
}

}  // namespace

NdrNodeDiscoveryResultVec OcelonNdr::DiscoverNodes(const Context&) {
    NdrNodeDiscoveryResultVec results;

    static const std::string shader_def_path = get_shader_resource_path("shader_def.usda");

    const ArResolverContext resolver_context =
        ArGetResolver().CreateDefaultContextForAsset(shader_def_path);
    const UsdStageRefPtr stage =
        UsdStage::Open(shader_def_path, resolver_context, UsdStage::LoadAll);
    if (!stage) {
        TF_RUNTIME_ERROR("Could not open file '%s' on a USD stage.", shader_def_path.c_str());
        return results;
    }
    // Keeps the context bound until the function returns, so asset paths resolved while results
    // are collected use the same context as the stage.
    const ArResolverContextBinder binder(resolver_context);

    for (const UsdPrim& prim : stage->GetPseudoRoot().GetChildren()) {
        const UsdShadeShader shader(prim);
        if (!shader) {
            continue;
        }
        const NdrNodeDiscoveryResultVec found =
            UsdShadeShaderDefUtils::GetNodeDiscoveryResults(shader, shader_def_path);
        results.insert(results.end(), found.begin(), found.end());
        // An empty result is reported but does not stop the loop, so the other shaders are still
        // returned.
        if (found.empty()) {
            TF_RUNTIME_ERROR(
                "Found shader definition <%s> with no valid discovery results. This is likely "
                "because there are no resolvable info:sourceAsset values.",
                prim.GetPath().GetText());
        }
    }
    return results;
}

const NdrStringVec& OcelonNdr::GetSearchURIs() const {
    static const NdrStringVec search_uris{get_shader_resource_path("")};
    return search_uris;
}

NDR_REGISTER_DISCOVERY_PLUGIN(OcelonNdr)
