// The installed discovery plug-in as USD finds it: through PXR_PLUGINPATH_NAME, the type
// system's factory and the shader registry.
#include "diagnostics.h"
#include "eye_vocabulary.h"

#include <pxr/base/plug/plugin.h>
#include <pxr/base/plug/registry.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/base/tf/type.h>
#include <pxr/usd/ndr/discoveryPlugin.h>
#include <pxr/usd/sdr/registry.h>
#include <pxr/usd/sdr/shaderNode.h>
#include <pxr/usd/sdr/shaderProperty.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/shader.h>
#include <pxr/usd/usdShade/shaderDefUtils.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

// Compares the installed plug-in with two independent sources: what USD's own shader definition
// utilities give for the same file, and the vocabulary table of the shader writer. The early tests
// obtain the plug-in object through new_plugin and look at its type, search folders and raw
// discovery results. The later ones go through the shader registry and look at the parsed node,
// and the last opens the definition as a stage. The plug-in must already be on USD's search path
// when the process starts, as no test here registers a folder.
PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// The constants are initialised from top to bottom, and kDefinition is built from kResources, so
// their order matters.
const std::string kResources = OCELON_USD_PLUGIN_DIR "/ocelon_ndr/resources/eye_shader";
const std::string kDefinition = kResources + "/shader_def.usda";
const TfToken kIdentifier("DolvexEyeShader");

// Returns the same source type for each query. Running discovery once with an empty type and once
// with glslfx shows whether the answer has any influence.
class FixedContext : public NdrDiscoveryPluginContext {
public:
    explicit FixedContext(const char* sourceType) : m_sourceType(sourceType) {}
    TfToken GetSourceType(const TfToken&) const override { return m_sourceType; }

private:
    TfToken m_sourceType;
};

NdrDiscoveryPluginRefPtr new_plugin() {
    // Asking PlugRegistry makes USD read the plug-in descriptions first if that has not happened
    // yet, so the type is found whichever test runs first.
    const TfType type = PlugRegistry::FindTypeByName("OcelonNdr");
    auto* factory = type.GetFactory<NdrDiscoveryPluginFactoryBase>();
    return factory ? factory->New() : NdrDiscoveryPluginRefPtr();
}

// Flattens a result into one line of text, so that a mismatch in any of the listed fields shows up
// in a readable failure message.
std::string describe(const NdrNodeDiscoveryResult& r) {
    std::string metadata;
    // The metadata is copied into an ordered map because its own order is unspecified; entries b=2
    // and a=1 come out as a=1;b=2; each time.
    for (const auto& entry :
         std::map<std::string, std::string>(r.metadata.begin(), r.metadata.end())) {
        metadata += entry.first + "=" + entry.second + ";";
    }
    return TfStringPrintf("%s|%s|%d|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s", r.identifier.GetText(),
                          r.version.GetString().c_str(), r.version.IsDefault(), r.name.c_str(),
                          r.family.GetText(), r.discoveryType.GetText(), r.sourceType.GetText(),
                          r.uri.c_str(), r.resolvedUri.c_str(), r.sourceCode.c_str(),
                          metadata.c_str(), r.blindData.c_str(), r.subIdentifier.GetText());
}

std::vector<std::string> describe(const NdrNodeDiscoveryResultVec& results) {
    std::vector<std::string> lines;
    for (const NdrNodeDiscoveryResult& r : results) {
        lines.push_back(describe(r));
    }
    return lines;
}

// Reads the Sdf type that the definition declared, which the Sdr type alone does not tell: Pref is
// a float array of size 4 in Sdr but float4 here. Without the metadata entry the result is empty
// and matches no expected type.
std::string usd_type(const NdrProperty& property) {
    const NdrTokenMap& metadata = property.GetMetadata();
    const auto it = metadata.find(SdrPropertyMetadata->SdrUsdDefinitionType);
    return it == metadata.end() ? std::string() : it->second;
}

TEST(OcelonNdrPlugin, TypeComesFromThePluginDescription) {
    const TfType type = PlugRegistry::FindTypeByName("OcelonNdr");
    // At this point the type is known from the plug-in description alone, which does not need the
    // library to be loaded.
    ASSERT_FALSE(type.IsUnknown());
    EXPECT_TRUE(type.IsA<NdrDiscoveryPlugin>());
    const PlugPluginPtr plugin = PlugRegistry::GetInstance().GetPluginForType(type);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->GetName(), "ocelon_ndr");
    EXPECT_EQ(plugin->GetResourcePath(), OCELON_USD_PLUGIN_DIR "/ocelon_ndr/resources");

    const NdrDiscoveryPluginRefPtr instance = new_plugin();
    ASSERT_TRUE(instance);
    // Checked after new_plugin because making an instance is what needs the library.
    EXPECT_TRUE(plugin->IsLoaded());
}

TEST(OcelonNdrPlugin, SearchUrisAreTheResourceFolder) {
    ocelon_test::Diagnostics diagnostics;
    const NdrDiscoveryPluginRefPtr plugin = new_plugin();
    ASSERT_TRUE(plugin);
    const NdrStringVec& uris = plugin->GetSearchURIs();
    EXPECT_THAT(uris, testing::ElementsAre(kResources));
    // Two plug-in objects return the same address, so the list is shared between them and not
    // built per instance.
    EXPECT_EQ(&uris, &new_plugin()->GetSearchURIs());
    // The registry joins the folders of all its discovery plug-ins, so this one is looked for
    // among others.
    EXPECT_THAT(SdrRegistry::GetInstance().GetSearchURIs(), testing::Contains(kResources));
    EXPECT_THAT(diagnostics.TakeErrors(), testing::IsEmpty());
}

TEST(OcelonNdrPlugin, DiscoversWhatShaderDefUtilsGivesForTheRootShaders) {
    ocelon_test::Diagnostics diagnostics;
    const NdrDiscoveryPluginRefPtr plugin = new_plugin();
    ASSERT_TRUE(plugin);
    const NdrNodeDiscoveryResultVec results = plugin->DiscoverNodes(FixedContext(""));

    NdrNodeDiscoveryResultVec expected;
    const UsdStageRefPtr stage = UsdStage::Open(kDefinition);
    ASSERT_TRUE(stage);
    // GetChildren uses the default traversal rules, which leave out inactive, undefined and
    // abstract prims, and does not descend below the root prims.
    for (const UsdPrim& prim : stage->GetPseudoRoot().GetChildren()) {
        if (const UsdShadeShader shader{prim}) {
            for (const NdrNodeDiscoveryResult& r :
                 UsdShadeShaderDefUtils::GetNodeDiscoveryResults(shader, kDefinition)) {
                expected.push_back(r);
            }
        }
    }
    // Compares the order as well as the content of the results.
    EXPECT_THAT(describe(results), testing::ElementsAreArray(describe(expected)));
    // Two empty lists would also agree above, so the count is asserted, which also makes
    // results[0] valid to read.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].identifier, kIdentifier);
    EXPECT_EQ(results[0].sourceType, TfToken("glslfx"));
    EXPECT_EQ(results[0].discoveryType, TfToken("usda"));
    EXPECT_EQ(results[0].uri, kDefinition);

    // The context is not consulted.
    EXPECT_THAT(describe(plugin->DiscoverNodes(FixedContext("glslfx"))),
                testing::ElementsAreArray(describe(results)));
    EXPECT_THAT(diagnostics.TakeErrors(), testing::IsEmpty());
    EXPECT_THAT(diagnostics.TakeWarnings(), testing::IsEmpty());
}

TEST(OcelonNdrRegistry, FindsTheEyeShaderForStorm) {
    ocelon_test::Diagnostics diagnostics;
    SdrRegistry& registry = SdrRegistry::GetInstance();
    SdrShaderNodeConstPtr node =
        registry.GetShaderNodeByIdentifierAndType(kIdentifier, TfToken("glslfx"));
    ASSERT_TRUE(node);
    // Compares pointers: the lookup without a source type has to give the very same node as the
    // lookup for glslfx.
    EXPECT_EQ(node, registry.GetShaderNodeByIdentifier(kIdentifier));
    EXPECT_TRUE(node->IsValid());
    EXPECT_EQ(node->GetName(), "DolvexEyeShader");
    EXPECT_EQ(node->GetContext(), TfToken("usda"));
    // The definition is the .usda file, while the implementation is the .glslfx file next to it
    // that info:sourceAsset resolves to.
    EXPECT_EQ(node->GetResolvedDefinitionURI(), kDefinition);
    EXPECT_EQ(node->GetResolvedImplementationURI(), kResources + "/eye_shader.glslfx");

    // An exact match, so a second output in the definition fails the test.
    EXPECT_THAT(node->GetOutputNames(), testing::ElementsAre(TfToken("surface")));
    SdrShaderPropertyConstPtr surface = node->GetShaderOutput(TfToken("surface"));
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->GetType(), SdrPropertyTypes->Terminal);
    EXPECT_EQ(usd_type(*surface), "token");
    EXPECT_EQ(surface->GetMetadata().at(SdrPropertyMetadata->RenderType), "terminal surface");
    EXPECT_THAT(diagnostics.TakeErrors(), testing::IsEmpty());
}

// Every definition input is in the writer's vocabulary with the same type, and the reverse;
// defaults are the node's.
TEST(OcelonNdrRegistry, DefinitionInputsAreTheWritersVocabulary) {
    SdrShaderNodeConstPtr node = SdrRegistry::GetInstance().GetShaderNodeByIdentifier(kIdentifier);
    ASSERT_TRUE(node);

    // Both sides become maps from name to type, so the order of the inputs does not matter and one
    // comparison finds names missing on either side.
    std::map<std::string, std::string> definition;
    for (const TfToken& name : node->GetInputNames()) {
        definition[name.GetString()] = usd_type(*node->GetInput(name));
    }
    std::map<std::string, std::string> vocabulary;
    for (const ocelon_test::VocabularyInput& input : ocelon_test::eye_vocabulary()) {
        vocabulary[input.name] = input.sdf_type;
    }
    EXPECT_EQ(definition, vocabulary);

    for (const ocelon_test::VocabularyInput& expected : ocelon_test::eye_vocabulary()) {
        SCOPED_TRACE(expected.name);
        SdrShaderPropertyConstPtr input = node->GetShaderInput(TfToken(expected.name));
        ASSERT_TRUE(input);
        // For Pref these two lines expect float with array size 4, and for a plain float such as
        // ior an array size of 0.
        EXPECT_EQ(input->GetType().GetString(), expected.sdr_type);
        EXPECT_EQ(input->GetArraySize(), expected.array_size);
        EXPECT_TRUE(input->IsConnectable());
        // Each input needs a default in the definition, including EyeColor and Pref, for which the
        // vocabulary gives no value to compare.
        EXPECT_FALSE(input->GetDefaultValue().IsEmpty());
        if (!expected.node_default.IsEmpty()) {
            // VtValue compares the held type too, so a double 0.4 would not equal the float 0.4f
            // expected for IrisScaleX.
            EXPECT_EQ(input->GetDefaultValue(), expected.node_default);
        }
    }
}

// The definition documents the node and each input, and names itself in info:id.
TEST(OcelonNdrRegistry, DefinitionIsDocumented) {
    const UsdStageRefPtr stage = UsdStage::Open(kDefinition);
    ASSERT_TRUE(stage);
    // Reads the prim straight from the file, since documentation and info:id are checked here as
    // authored and not as the registry parsed them.
    const UsdShadeShader shader = UsdShadeShader::Get(stage, SdfPath("/DolvexEyeShader"));
    ASSERT_TRUE(shader);
    EXPECT_FALSE(shader.GetPrim().GetDocumentation().empty());
    TfToken id;
    EXPECT_TRUE(shader.GetIdAttr().Get(&id));
    EXPECT_EQ(id, kIdentifier);
    for (const UsdShadeInput& input : shader.GetInputs()) {
        EXPECT_FALSE(input.GetAttr().GetDocumentation().empty()) << input.GetBaseName();
    }
    // The loop above would pass if the shader had no inputs; the count ties it to the 14 entries
    // of the vocabulary.
    EXPECT_EQ(shader.GetInputs().size(), ocelon_test::eye_vocabulary().size());
}

}  // namespace
