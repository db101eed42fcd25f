// The discovery plug-in over other definition files. Each case registers its own copy of the
// plug-in folder; the definition path is fixed for the life of a process, so every case runs
// in a process of its own.
#include "diagnostics.h"

#include <pxr/base/plug/plugin.h>
#include <pxr/base/plug/registry.h>
#include <pxr/base/tf/type.h>
#include <pxr/usd/ndr/discoveryPlugin.h>
#include <pxr/usd/sdr/registry.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

// Points USD's plug-in registry at a fixture folder, makes a discovery plug-in through its
// registered factory, and compares what it discovers and reports with exact expected text. The
// fixture cases create their diagnostics collector before calling load, then take errors and
// warnings after each step of interest, so a repeated call is judged by its own messages.
// Registration has to come before the type lookup and before the shader registry is first asked
// for. The last two cases skip load and register the built plug-in instead, then look it up by
// name and through the shader registry.
PXR_NAMESPACE_USING_DIRECTIVE

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Answers each source type query with an empty token, so a source type seen in the results, such
// as glslfx, has to come from the definition file.
class NoContext : public NdrDiscoveryPluginContext {
public:
    TfToken GetSourceType(const TfToken&) const override { return TfToken(); }
};

std::string fixture_dir(const std::string& fixture) {
    return OCELON_NDR_FIXTURE_DIR "/" + fixture;
}

// Gives the path as the plug-in is expected to print it in its errors; it is compared as text, so
// the separators and folder names count.
std::string definition_of(const std::string& fixture) {
    return fixture_dir(fixture) + "/resources/eye_shader/shader_def.usda";
}

// Registers the fixture's plug-in folder and makes a discovery plug-in through its factory.
NdrDiscoveryPluginRefPtr load(const std::string& fixture) {
    // The type name becomes known when the plug-in description is registered, so this has to run
    // before FindByName.
    PlugRegistry::GetInstance().RegisterPlugins(fixture_dir(fixture));
    auto* factory = TfType::FindByName("OcelonNdr").GetFactory<NdrDiscoveryPluginFactoryBase>();
    // Without a factory the result is a null pointer, which the ASSERT_TRUE in each calling test
    // turns into a failure before the plug-in is used.
    return factory ? factory->New() : NdrDiscoveryPluginRefPtr();
}

// Reduces each result to identifier and source type, for example First:glslfx, and keeps the
// discovery order so that ElementsAre checks the order too.
std::vector<std::string> identifiers(const NdrNodeDiscoveryResultVec& results) {
    std::vector<std::string> ids;
    for (const NdrNodeDiscoveryResult& r : results) {
        ids.push_back(r.identifier.GetString() + ":" + r.sourceType.GetString());
    }
    return ids;
}

// The fixed start of a failed TF_VERIFY on the resource path; the tests append the message that
// follows it. It is a plain pointer, so it is wrapped in std::string before the concatenation.
const char* const kVerify =
    "TF_DIAGNOSTIC_CODING_ERROR_TYPE Failed verification: ' !path.empty() ' -- ";

// Only active, defined, concrete root prims that are shaders are discovered, in stage order.
TEST(OcelonNdrFixtures, OnlyRootShaderDefinitionsInStageOrder) {
    ocelon_test::Diagnostics diagnostics;
    const NdrDiscoveryPluginRefPtr plugin = load("traversal");
    ASSERT_TRUE(plugin);
    EXPECT_THAT(identifiers(plugin->DiscoverNodes(NoContext())),
                ElementsAre("First:glslfx", "Second:glslfx"));
    EXPECT_THAT(diagnostics.TakeErrors(), IsEmpty());
    EXPECT_THAT(diagnostics.TakeWarnings(), IsEmpty());

    // The shader registry runs the discovery plug-ins when it is first created, so it is asked for
    // after load. Other plug-ins may add nodes of their own, hence a superset and not an exact
    // list.
    const NdrIdentifierVec known = SdrRegistry::GetInstance().GetNodeIdentifiers();
    EXPECT_THAT(known, testing::IsSupersetOf({TfToken("First"), TfToken("Second")}));
    for (const char* hidden :
         {"Inactive", "AbstractShader", "OnlyOver", "NestedShader", "MatShader", "Source"}) {
        EXPECT_THAT(known, testing::Not(testing::Contains(TfToken(hidden)))) << hidden;
    }
}

TEST(OcelonNdrFixtures, ShadersWithoutResolvableSourceAreReportedAndSkipped) {
    ocelon_test::Diagnostics diagnostics;
    const NdrDiscoveryPluginRefPtr plugin = load("no_source");
    ASSERT_TRUE(plugin);
    // After is found as well, so a shader that yields nothing does not end the walk over the
    // remaining prims.
    EXPECT_THAT(identifiers(plugin->DiscoverNodes(NoContext())),
                ElementsAre("Before:glslfx", "After:glslfx"));
    const std::string tail =
        " with no valid discovery results. This is likely because there are no resolvable "
        "info:sourceAsset values.";
    // Both shaders give an error, in stage order, but the warning checked below names
    // </Unresolved> alone: that is the one with an asset value that failed to resolve.
    EXPECT_THAT(diagnostics.TakeErrors(),
                ElementsAre("TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE Found shader definition "
                            "</Unresolved>" +
                                tail,
                            "TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE Found shader definition "
                            "</UniversalOnly>" +
                                tail));
    EXPECT_THAT(diagnostics.TakeWarnings(),
                ElementsAre("Unable to resolve info:sourceAsset "
                            "</Unresolved.info:glslfx:sourceAsset> with value "
                            "@./missing.glslfx@."));
}

// The open fails on every call; the missing resource is verified once.
TEST(OcelonNdrFixtures, MissingDefinitionFile) {
    ocelon_test::Diagnostics diagnostics;
    const NdrDiscoveryPluginRefPtr plugin = load("missing_file");
    ASSERT_TRUE(plugin);
    // The quoted path is empty because the failed resource lookup gives an empty path, and that is
    // what the plug-in then tries to open.
    const std::string openFailed =
        "TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE Could not open file '' on a USD stage.";
    const std::string layerFailed = "TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE Failed to open layer @@";

    EXPECT_THAT(plugin->DiscoverNodes(NoContext()), IsEmpty());
    // Three errors in the order of the steps: the resource lookup, the layer open, the stage open.
    // The second call below repeats the last two, since the lookup result is kept.
    EXPECT_THAT(diagnostics.TakeErrors(),
                ElementsAre(std::string(kVerify) + "Could not find shader resource: "
                                                   "shader_def.usda\n",
                            layerFailed, openFailed));
    EXPECT_THAT(plugin->DiscoverNodes(NoContext()), IsEmpty());
    EXPECT_THAT(diagnostics.TakeErrors(), ElementsAre(layerFailed, openFailed));

    // The folder itself exists.
    EXPECT_THAT(plugin->GetSearchURIs(),
                ElementsAre(fixture_dir("missing_file") + "/resources/eye_shader"));
    EXPECT_THAT(diagnostics.TakeErrors(), IsEmpty());
}

TEST(OcelonNdrFixtures, MissingResourceFolder) {
    ocelon_test::Diagnostics diagnostics;
    const NdrDiscoveryPluginRefPtr plugin = load("missing_resources");
    ASSERT_TRUE(plugin);
    // Held by reference so that the address can be compared with that of a second call. The same
    // address and no new error show that the failed lookup is stored and not repeated.
    const NdrStringVec& uris = plugin->GetSearchURIs();
    EXPECT_THAT(uris, ElementsAre(""));
    EXPECT_THAT(diagnostics.TakeErrors(),
                ElementsAre(std::string(kVerify) + "Could not find shader resource: \n"));
    EXPECT_EQ(&plugin->GetSearchURIs(), &uris);
    EXPECT_THAT(diagnostics.TakeErrors(), IsEmpty());

    EXPECT_THAT(plugin->DiscoverNodes(NoContext()), IsEmpty());
    // Other errors may accompany this one, so the test asks for its presence and leaves the rest
    // of the list open.
    EXPECT_THAT(diagnostics.TakeErrors(),
                testing::Contains("TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE Could not open file '' on a "
                                  "USD stage."));
}

TEST(OcelonNdrFixtures, LayerWithoutPrimsYieldsNothingQuietly) {
    ocelon_test::Diagnostics diagnostics;
    const NdrDiscoveryPluginRefPtr plugin = load("header_only");
    ASSERT_TRUE(plugin);
    // A layer that opens but has no root prims is a valid, empty definition: no nodes, and nothing
    // to report.
    EXPECT_THAT(plugin->DiscoverNodes(NoContext()), IsEmpty());
    EXPECT_THAT(diagnostics.TakeErrors(), IsEmpty());
    EXPECT_THAT(diagnostics.TakeWarnings(), IsEmpty());
}

TEST(OcelonNdrFixtures, EmptyFileIsNotALayer) {
    ocelon_test::Diagnostics diagnostics;
    const NdrDiscoveryPluginRefPtr plugin = load("empty_file");
    ASSERT_TRUE(plugin);
    EXPECT_THAT(plugin->DiscoverNodes(NoContext()), IsEmpty());
    // Kept in a variable because taking the errors hands them over once. The size is asserted
    // first, as the checks below index up to errors[2].
    const std::vector<std::string> errors = diagnostics.TakeErrors();
    ASSERT_EQ(errors.size(), 3u) << testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("is not a valid usda layer"));
    EXPECT_THAT(errors[1], HasSubstr("Failed to open layer @"));
    // Here the file exists, so the lookup succeeds and the message carries the real path, unlike
    // the missing file case where it is empty.
    EXPECT_EQ(errors[2], "TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE Could not open file '" +
                             definition_of("empty_file") + "' on a USD stage.");
}

// Both forms of PXR_PLUGINPATH_NAME entry find the built plug-in: the module's usd folder
// (through its Includes) and the plug-in folder itself.
TEST(OcelonNdrFixtures, ModuleUsdFolderIncludesThePlugin) {
    PlugRegistry::GetInstance().RegisterPlugins(OCELON_USD_PLUGIN_DIR);
    const PlugPluginPtr plugin = PlugRegistry::GetInstance().GetPluginWithName("ocelon_ndr");
    ASSERT_TRUE(plugin);
    // The same resource path is expected in the next case, so the plug-in resolves its resources
    // alike whichever folder was registered.
    EXPECT_EQ(plugin->GetResourcePath(), OCELON_USD_PLUGIN_DIR "/ocelon_ndr/resources");
    EXPECT_TRUE(SdrRegistry::GetInstance().GetShaderNodeByIdentifier(TfToken("DolvexEyeShader")));
}

TEST(OcelonNdrFixtures, PluginFolderAlone) {
    PlugRegistry::GetInstance().RegisterPlugins(OCELON_USD_PLUGIN_DIR "/ocelon_ndr");
    const PlugPluginPtr plugin = PlugRegistry::GetInstance().GetPluginWithName("ocelon_ndr");
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->GetResourcePath(), OCELON_USD_PLUGIN_DIR "/ocelon_ndr/resources");
    EXPECT_TRUE(SdrRegistry::GetInstance().GetShaderNodeByIdentifier(TfToken("DolvexEyeShader")));
}

}  // namespace
