// usdShaders' discovery plug-in: the shaders that OpenUSD defines in its own shaderDefs.usda, as
// real USD's usdShaders plug-in finds them. The stand-in's file holds the primvar readers.
#include <pxr/base/plug/plugin.h>
#include <pxr/base/plug/registry.h>
#include <pxr/base/tf/diagnostic.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/usd/ar/resolver.h>
#include <pxr/usd/ar/resolverContext.h>
#include <pxr/usd/ar/resolverContextBinder.h>
#include <pxr/usd/ndr/declare.h>
#include <pxr/usd/ndr/discoveryPlugin.h>
#include <pxr/usd/ndr/nodeDiscoveryResult.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/shader.h>
#include <pxr/usd/usdShade/shaderDefUtils.h>

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// A file below the plug-in's "shaders" resources, or that folder for an empty name.
std::string shader_resource(const char* name) {
    // The plug-in is looked up once, on the first call, and kept for later ones.
    static const PlugPluginPtr plugin = PlugRegistry::GetInstance().GetPluginWithName("usdShaders");
    // The last argument asks for a check that the file exists; a missing one gives an empty path,
    // which TF_VERIFY reports and DiscoverNodes tests for.
    const std::string path =
        PlugFindPluginResource(plugin, TfStringCatPaths("shaders", name), true);
    TF_VERIFY(!path.empty(), "Could not find shader resource: %s\n", name);
    return path;
}

}  // namespace

// Offers each shader prim at the root of shaderDefs.usda to the node registry. DiscoverNodes opens
// the stage on each call, while the resource paths are found once and kept.
class UsdShadersDiscoveryPlugin : public NdrDiscoveryPlugin {
public:
    UsdShadersDiscoveryPlugin() = default;
    ~UsdShadersDiscoveryPlugin() override = default;

    NdrNodeDiscoveryResultVec DiscoverNodes(const Context&) override {
        NdrNodeDiscoveryResultVec results;
        static const std::string path = shader_resource("shaderDefs.usda");
        if (path.empty()) {
            return results;
        }
        const ArResolverContext context = ArGetResolver().CreateDefaultContextForAsset(path);
        const UsdStageRefPtr stage = UsdStage::Open(path, context);
        if (!stage) {
            TF_RUNTIME_ERROR("Could not open file '%s' on a USD stage.", path.c_str());
            return results;
        }
        // Keeps the stage's resolver context bound until the function returns, because the source
        // asset paths of the shaders are resolved inside the loop.
        const ArResolverContextBinder binder(context);
        // The root's children only: the readers' shared class is not a definition.
        for (const UsdPrim& prim : stage->GetPseudoRoot().GetChildren()) {
            const UsdShadeShader shader(prim);
            // A root prim that is not a shader is passed over without a message.
            if (!shader) {
                continue;
            }
            const NdrNodeDiscoveryResultVec found =
                UsdShadeShaderDefUtils::GetNodeDiscoveryResults(shader, path);
            results.insert(results.end(), found.begin(), found.end());
            // One definition without results is reported, but the loop goes on, so the others are
            // still found.
            if (found.empty()) {
                TF_RUNTIME_ERROR(
                    "Found shader definition <%s> with no valid discovery results. This is "
                    "likely because there are no resolvable info:sourceAsset values.",
                    prim.GetPath().GetText());
            }
        }
        return results;
    }

    const NdrStringVec& GetSearchURIs() const override {
        // The empty name stands for the shaders folder itself. The list is static because the
        // function returns a reference to it.
        static const NdrStringVec uris{shader_resource("")};
        return uris;
    }
};

NDR_REGISTER_DISCOVERY_PLUGIN(UsdShadersDiscoveryPlugin)

PXR_NAMESPACE_CLOSE_SCOPE
