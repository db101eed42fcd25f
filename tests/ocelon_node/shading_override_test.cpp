// Drawing eye shader nodes in the viewport through the plug-in's shading override: mappings,
// texture path resolution, and what is bound to the shader instance when.
#include "node_plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <maya/MPxSurfaceShadingNodeOverride.h>
#include <maya/MShaderManager.h>
#include <maya/MViewport2Renderer.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace ocelon_test;
using MHWRender::MSamplerState;
using ::testing::IsEmpty;

// A small RGB image file in the test's build folder.
std::string write_image(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(OCELON_BINARY_DIR) / "tests" / "ocelon_node" / "images";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    // Only the first pixel gets a colour; the other 45 of the 48 bytes are zero. The tests look at
    // paths and bindings, not at colours.
    const unsigned char pixels[4 * 4 * 3] = {200, 10, 10};
    // The last argument is the row stride, 4 pixels of 3 bytes, or 12. The writer returns 0 on
    // failure, which is recorded without stopping because this function must return a path.
    EXPECT_NE(stbi_write_png(path.c_str(), 4, 4, 3, pixels, 4 * 3), 0);
    return path;
}

// Gives each test a loaded plug-in and one undrawn node named eye1. No override has been made yet,
// so a test's first draw creates it and starts from an empty file attribute.
class ShadingOverride : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(load_node_plugin());
        m_node = create_eye_shader();
        ASSERT_FALSE(m_node.isNull());
        // Also restarts the call counts, so the two counters below see only what the test itself
        // causes.
        standin::maya::clear_faults();
    }
    void set_file(const std::string& path) {
        // A failed ASSERT here leaves only this helper. The test is marked as failed but carries
        // on with the old file value.
        ASSERT_TRUE(MFnDependencyNode(m_node).findPlug("file", true).setString(path.c_str()));
    }
    // Counts the path lookups made through Maya, the work the override should save when the file
    // value has not changed.
    static int resolutions() {
        return standin::maya::call_count("MRenderUtil::exactFileTextureName");
    }
    static int sampler_acquisitions() {
        return standin::maya::call_count("MStateManager::acquireSamplerState");
    }
    // Gives -1 when the shader has no parameter of that name, which keeps it apart from 0, a
    // parameter that exists but was never set.
    int set_count(const standin::maya::DrawResult& result, const std::string& parameter) {
        const auto it = result.parameters.find(parameter);
        return it == result.parameters.end() ? -1 : it->second.set_count;
    }

    MObject m_node;
};

TEST_F(ShadingOverride, DrawsTheSurfaceGraphWithItsOwnMappingsFirst) {
    const standin::maya::DrawResult result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    EXPECT_TRUE(result.override_created);
    EXPECT_EQ(result.fragment, "surface");
    EXPECT_EQ(result.supported_draw_apis, 5);
    EXPECT_EQ(result.primary_color_parameter, "diffuseColor");
    // Fatal, because the checks below index the first three entries.
    ASSERT_GE(result.mappings.size(), 3u);
    const auto& m = result.mappings;
    EXPECT_EQ(m[0].parameter, "transparency");
    // The names differ, so matching by equal names could not make this link; the override has to
    // ask for it.
    EXPECT_EQ(m[0].attribute, "outTransparency");
    EXPECT_TRUE(m[0].allow_connection && m[0].allow_rename && !m[0].automatic);
    EXPECT_EQ(m[1].parameter, "eyeTexture");
    // With no attribute named, the host has no value to feed in. The override binds the texture
    // itself, and the same goes for the sampler below.
    EXPECT_EQ(m[1].attribute, "");
    EXPECT_TRUE(!m[1].allow_connection && m[1].allow_rename && !m[1].automatic);
    EXPECT_EQ(m[2].parameter, "eyeTextureSampler");
    EXPECT_EQ(m[2].attribute, "");
    EXPECT_TRUE(!m[2].allow_connection && m[2].allow_rename && !m[2].automatic);

    // The look parameters are carried by the node's same-named attributes.
    std::vector<std::string> automatic;
    for (const auto& mapping : result.mappings) {
        if (mapping.automatic) {
            automatic.push_back(mapping.parameter);
        }
    }
    // The matcher wants exactly these twelve in any order, so a new look parameter with a
    // same-named attribute must be added here as well.
    EXPECT_THAT(automatic, ::testing::UnorderedElementsAre(
                               "gazeLocator", "eyePivot", "irisScaleX", "irisScaleY", "pupilScaleX",
                               "pupilScaleY", "catEye", "pupilColor", "ior", "specularRoughness",
                               "irisDepth", "enablePref"));
}

TEST_F(ShadingOverride, AttributeValuesReachTheShaderThroughAutomaticMapping) {
    ASSERT_TRUE(run("setAttr eye1.irisScaleX 0.7"));
    ASSERT_TRUE(run("setAttr eye1.pupilColor 0.1 0.2 0.3"));
    const standin::maya::DrawResult result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    // Compared exactly, which works because the attribute value arrives as the float nearest to
    // 0.7, the same as the literal.
    EXPECT_THAT(result.parameters.at("irisScaleX").floats, ::testing::ElementsAre(0.7f));
    EXPECT_THAT(result.parameters.at("pupilColor").floats,
                ::testing::ElementsAre(0.1f, 0.2f, 0.3f));
}

TEST_F(ShadingOverride, BindsTheTextureAndAnAnisotropicSampler) {
    const std::string image = write_image("eye.png");
    set_file(image);
    const standin::maya::DrawResult result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    EXPECT_EQ(result.texture_parameter, "eyeTexture");
    // Compared as paths rather than strings, so a difference in separators alone does not count.
    EXPECT_EQ(std::filesystem::path(result.texture_path), std::filesystem::path(image));
    EXPECT_EQ(result.sampler_parameter, "eyeTextureSampler");
    ASSERT_TRUE(result.sampler_desc.has_value());
    // Only the filter departs from the defaults. Comparing with a freshly built description checks
    // that the other fields were left alone, without repeating their values here.
    MHWRender::MSamplerStateDesc expected;
    expected.filter = MSamplerState::kAnisotropic;
    const MHWRender::MSamplerStateDesc& desc = *result.sampler_desc;
    EXPECT_EQ(desc.filter, expected.filter);
    EXPECT_EQ(desc.addressU, expected.addressU);
    EXPECT_EQ(desc.addressV, expected.addressV);
    EXPECT_EQ(desc.addressW, expected.addressW);
    EXPECT_EQ(desc.maxAnisotropy, expected.maxAnisotropy);
    EXPECT_EQ(desc.minLOD, expected.minLOD);
    EXPECT_EQ(desc.maxLOD, expected.maxLOD);
    EXPECT_EQ(desc.comparisonFn, expected.comparisonFn);

    // Only the shader instance holds the texture; the override gave its reference back.
    EXPECT_EQ(standin::maya::texture_reference_count(image), 1);
    // One draw costs one lookup and one acquisition; the next test shows that further draws do not
    // add to them needlessly.
    EXPECT_EQ(resolutions(), 1);
    EXPECT_EQ(sampler_acquisitions(), 1);
}

// Follows the lookup count through five draws: 1 for the first file, still 1 when the same value
// is set again, 2 for the second file, still 2 for a draw without a change, and 3 on going back to
// the first.
TEST_F(ShadingOverride, OnlyAChangedFileValueIsResolvedAndBoundAgain) {
    const std::string first = write_image("first.png");
    const std::string second = write_image("second.png");
    set_file(first);
    auto result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    EXPECT_EQ(set_count(result, "eyeTexture"), 1);

    set_file(first);  // the same value
    result = standin::maya::draw(m_node);
    EXPECT_EQ(resolutions(), 1);
    EXPECT_EQ(set_count(result, "eyeTexture"), 1);
    // The sampler's count is the same as the texture's because both are set in one pass; neither
    // is set again when nothing changed.
    EXPECT_EQ(set_count(result, "eyeTextureSampler"), 1);

    set_file(second);
    result = standin::maya::draw(m_node);
    EXPECT_EQ(resolutions(), 2);
    EXPECT_EQ(set_count(result, "eyeTexture"), 2);
    // Setting the sampler again does not mean acquiring it again: the acquisition count at the end
    // of this test is still 1.
    EXPECT_EQ(set_count(result, "eyeTextureSampler"), 2);
    EXPECT_EQ(std::filesystem::path(result.texture_path), std::filesystem::path(second));
    result = standin::maya::draw(m_node);
    EXPECT_EQ(resolutions(), 2);
    EXPECT_EQ(set_count(result, "eyeTexture"), 2);

    set_file(first);  // back again: only the last value is remembered
    result = standin::maya::draw(m_node);
    EXPECT_EQ(resolutions(), 3);
    EXPECT_EQ(std::filesystem::path(result.texture_path), std::filesystem::path(first));
    // The replaced texture must not be kept alive by the shader or by the override.
    EXPECT_EQ(standin::maya::texture_reference_count(second), 0);
    EXPECT_EQ(sampler_acquisitions(), 1);
}

TEST_F(ShadingOverride, AFileMayaNoLongerFindsUnbindsThePreviousTexture) {
    const std::string image = write_image("found.png");
    for (const std::string& gone : {std::string(), image + ".missing"}) {
        // Binds the good image anew in each round, so both cases start with a texture that has to
        // be removed.
        set_file(image);
        auto result = standin::maya::draw(m_node);
        ASSERT_EQ(std::filesystem::path(result.texture_path), std::filesystem::path(image));

        set_file(gone);  // cleared, or naming a file that is not there
        result = standin::maya::draw(m_node);
        ASSERT_TRUE(result.drawn) << result.problem;
        EXPECT_EQ(result.texture_parameter, "") << gone;
        // Zero references show that the old texture was really taken off the shader and not just
        // left out of the result.
        EXPECT_EQ(standin::maya::texture_reference_count(image), 0) << gone;
        // Losing the texture does not affect the sampler, which stays bound.
        EXPECT_EQ(result.sampler_parameter, "eyeTextureSampler");
    }
    EXPECT_THAT(all_message_texts(), IsEmpty());
}

TEST_F(ShadingOverride, AnUnreadableTextureIsWarnedAboutOnceAndDrawnWithout) {
    const std::string image = write_image("unreadable_first.png");
    const std::filesystem::path dir = std::filesystem::path(image).parent_path();
    const std::string not_an_image = (dir / "not_an_image.png").string();
    std::ofstream(not_an_image) << "not a picture\n";
    set_file(image);
    ASSERT_TRUE(standin::maya::draw(m_node).drawn);
    // Keeps the list for the warning check below to what the unreadable file causes.
    standin::maya::clear_messages();

    set_file(not_an_image);
    auto result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    EXPECT_EQ(result.texture_parameter, "");
    // A failed read also removes the previous picture; otherwise the eye would go on showing the
    // old file.
    EXPECT_EQ(standin::maya::texture_reference_count(image), 0);
    // The rebuild makes the override bind again with the same bad file. The single warning
    // expected below shows that this second pass stays quiet.
    standin::maya::request_rebuild(m_node);
    result = standin::maya::draw(m_node);
    EXPECT_EQ(result.texture_parameter, "");
    // The text begins with the node's name, so a user with several eyes can tell which one is
    // meant.
    EXPECT_THAT(message_texts(standin::maya::MessageKind::Warning),
                ::testing::ElementsAre("eye1: cannot read the texture file '" + not_an_image +
                                       "'; the eye is drawn without it."));
}

// With colour management on, the texture's colour goes through Maya's input transform for the
// colour space its file rule gives (none for raw); with it off the graph reads it as stored. The
// graph follows the setting, and goes with the plug-in.
TEST_F(ShadingOverride, TheTextureGoesThroughMayasInputTransform) {
    const std::string image = write_image("managed.png");
    const std::string data = write_image("managed_data.png");
    set_file(image);
    auto result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    // The graph's name is "surface", an underscore and the transform fragment's name, so each
    // transform has a graph of its own and textures sharing a transform get the same name.
    EXPECT_EQ(result.fragment, "surface_colorManagement_sRGB_to_renderingSpace");
    const auto info = standin::maya::fragment_info(result.fragment);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->fragments.at("colorTransform"), "colorManagement_sRGB_to_renderingSpace");
    // The transform sits between the texture read and the prepare step: the texel goes into
    // colorIn, and colorOut feeds the graph in its place.
    EXPECT_THAT(info->connections,
                ::testing::IsSupersetOf({std::pair<std::string, std::string>{
                                             "eyeMap.outTexel", "colorTransform.colorIn"},
                                         {"colorTransform.colorOut", "prepare.texel"}}));
    // Looks at the generated program too, since a fragment could be listed in the graph without
    // being called.
    EXPECT_THAT(result.program.fragment,
                ::testing::HasSubstr("colorManagement_sRGB_to_renderingSpace("));

    // The pattern matches managed_data.png but not managed.png, so only the second image becomes
    // raw.
    ASSERT_TRUE(
        run("colorManagementFileRules -add \"data\" -pattern \"*_data*\" -extension "
            "\"*\" -colorSpace \"Raw\""));
    set_file(data);
    // The rule change is followed by a requested rebuild, because the graph is chosen when the
    // override is asked for its fragment name.
    standin::maya::request_rebuild(m_node);
    EXPECT_EQ(standin::maya::draw(m_node).fragment, "surface");
    // With the rule gone, the same file falls back to the sRGB transform, so the choice depends on
    // the current rules and not on the path alone.
    ASSERT_TRUE(run("colorManagementFileRules -remove \"data\""));
    standin::maya::request_rebuild(m_node);
    EXPECT_EQ(standin::maya::draw(m_node).fragment,
              "surface_colorManagement_sRGB_to_renderingSpace");

    ASSERT_TRUE(run("colorManagementPrefs -e -cmEnabled 0"));
    // No rebuild is requested here, unlike after the rule changes: switching colour management
    // must bring one about by itself, as the rebuilt flag confirms.
    result = standin::maya::draw(m_node);
    EXPECT_TRUE(result.rebuilt);
    EXPECT_EQ(result.fragment, "surface");
    // The change of graph makes a new shader, and the texture has to be bound to that one as well.
    EXPECT_EQ(result.texture_parameter, "eyeTexture");
    ASSERT_TRUE(run("colorManagementPrefs -e -cmEnabled 1"));
    EXPECT_EQ(standin::maya::draw(m_node).fragment,
              "surface_colorManagement_sRGB_to_renderingSpace");
    EXPECT_THAT(all_message_texts(), IsEmpty());

    // The order matters: the overrides go first, then the new scene removes the node, since Maya
    // does not unload a plug-in whose nodes are still in use.
    standin::maya::release_overrides();
    ASSERT_TRUE(run("file -new -force"));
    ASSERT_TRUE(unload_node_plugin());
    // This graph is made while drawing and is not in kFragmentNames, so the list of registered
    // fragments would not show it left behind.
    EXPECT_FALSE(standin::maya::fragment_info("surface_colorManagement_sRGB_to_renderingSpace"));
}

TEST_F(ShadingOverride, ARebuildLooksTheNamesUpAndBindsAgainWithoutResolving) {
    set_file(write_image("rebuild.png"));
    ASSERT_TRUE(standin::maya::draw(m_node).drawn);
    // Gives the rebuilt shader's parameters new names, so a binding that used names remembered
    // from the first draw would miss.
    standin::maya::set_rename_suffix("_r1");
    standin::maya::request_rebuild(m_node);
    const auto result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    EXPECT_TRUE(result.rebuilt);
    // The same override object lives through the rebuild, which is why it can keep the resolved
    // path and the sampler.
    EXPECT_FALSE(result.override_created);
    EXPECT_EQ(result.texture_parameter, "eyeTexture_r1");
    EXPECT_EQ(result.sampler_parameter, "eyeTextureSampler_r1");
    // The count is 1 and not 2 because it belongs to the new parameter, which is bound once.
    EXPECT_EQ(set_count(result, "eyeTexture_r1"), 1);
    // Still the first draw's lookup: a rebuild alone does not make the file value count as
    // changed.
    EXPECT_EQ(resolutions(), 1);
    EXPECT_EQ(sampler_acquisitions(), 1);
    EXPECT_EQ(standin::maya::live_sampler_count(), 1);
}

TEST_F(ShadingOverride, RenamedParametersAreBoundUnderTheirResolvedNames) {
    // The names are forced before the first draw, so the override has to take them from the
    // mappings from the start.
    standin::maya::force_parameter_rename("eyeTexture", "eye_map");
    standin::maya::force_parameter_rename("eyeTextureSampler", "eye_map_sampler");
    set_file(write_image("renamed.png"));
    const auto result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    EXPECT_EQ(result.texture_parameter, "eye_map");
    EXPECT_EQ(result.sampler_parameter, "eye_map_sampler");
    // The original name is not a parameter of this shader at all, hence -1 and not 0.
    EXPECT_EQ(set_count(result, "eyeTexture"), -1);
}

TEST_F(ShadingOverride, AnEmptyFileIsNeverResolvedAndBindsOnlyTheSampler) {
    auto result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    // An empty value is never handed to Maya's lookup, neither on the first draw nor after the
    // rebuild below.
    EXPECT_EQ(resolutions(), 0);
    EXPECT_EQ(result.texture_parameter, "");
    EXPECT_EQ(result.sampler_parameter, "eyeTextureSampler");
    EXPECT_EQ(standin::maya::live_texture_count(), 0);
    standin::maya::request_rebuild(m_node);
    result = standin::maya::draw(m_node);
    EXPECT_EQ(resolutions(), 0);
    EXPECT_EQ(result.texture_parameter, "");
}

TEST_F(ShadingOverride, SamplerIsAcquiredOnceAndReleasedWithTheOverride) {
    set_file(write_image("sampler.png"));
    // Only the first acquisition fails, so the draw after the rebuild can succeed.
    standin::maya::fail_call("MStateManager::acquireSamplerState", 1);
    auto result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    EXPECT_EQ(result.sampler_parameter, "");  // not bound, but the texture still is
    EXPECT_EQ(result.texture_parameter, "eyeTexture");

    standin::maya::request_rebuild(m_node);
    result = standin::maya::draw(m_node);
    EXPECT_EQ(result.sampler_parameter, "eyeTextureSampler");
    standin::maya::request_rebuild(m_node);
    result = standin::maya::draw(m_node);
    // Two calls for three draws: one that failed, one that succeeded, and none for the third draw,
    // which reuses the sampler.
    EXPECT_EQ(sampler_acquisitions(), 2);
    EXPECT_EQ(standin::maya::live_sampler_count(), 1);

    // Sampler states are acquired by reference, so the override must hand its own back when it is
    // destroyed; the zero counts below show that neither the sampler nor the texture outlives it.
    standin::maya::release_override(m_node);
    EXPECT_EQ(standin::maya::live_override_count(), 0);
    EXPECT_EQ(standin::maya::live_sampler_count(), 0);
    EXPECT_EQ(standin::maya::live_texture_count(), 0);
}

TEST_F(ShadingOverride, WithoutATextureManagerOnlyTheSamplerIsBound) {
    set_file(write_image("no_manager.png"));
    // Takes away the texture manager but leaves the sampler side working, so the two bindings can
    // be told apart.
    standin::maya::set_texture_manager_available(false);
    auto result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    EXPECT_EQ(result.sampler_parameter, "eyeTextureSampler");
    EXPECT_EQ(result.texture_parameter, "");

    // No retry until the next rebuild or file change.
    standin::maya::set_texture_manager_available(true);
    result = standin::maya::draw(m_node);
    EXPECT_EQ(result.texture_parameter, "");
    standin::maya::request_rebuild(m_node);
    result = standin::maya::draw(m_node);
    EXPECT_EQ(result.texture_parameter, "eyeTexture");
}

TEST_F(ShadingOverride, SamplerIsBoundFirstAndItsFailureDoesNotKeepTheTextureOut) {
    set_file(write_image("set_parameter.png"));
    // The failing call is the first one the override makes. The sampler ends up unbound and the
    // texture bound, which shows both the order and that the second call does not depend on the
    // first.
    standin::maya::fail_call("MShaderInstance::setParameter", 1);
    const auto result = standin::maya::draw(m_node);
    ASSERT_TRUE(result.drawn) << result.problem;
    EXPECT_EQ(result.sampler_parameter, "");
    EXPECT_EQ(result.texture_parameter, "eyeTexture");
}

// The override driven by hand with mapping lists of a test's own.
class ShadingOverrideDirect : public ShadingOverride {
protected:
    // The override exists only once the node has been drawn, so a draw comes before it is fetched.
    void SetUp() override {
        ShadingOverride::SetUp();
        ASSERT_TRUE(standin::maya::draw(m_node).drawn);
        m_override = dynamic_cast<MHWRender::MPxSurfaceShadingNodeOverride*>(
            standin::maya::override_for(m_node));
        ASSERT_NE(m_override, nullptr);
        const MHWRender::MShaderManager* shaders =
            MHWRender::MRenderer::theRenderer()->getShaderManager();
        // A separate instance of the graph, owned by the fixture, so the bindings made by hand do
        // not mix with those of the draw.
        m_shader = shaders->getFragmentShader("surface", "outSurfaceFinal", true);
        ASSERT_NE(m_shader, nullptr);
        // Forgets the draw's sampler acquisition in the counts, though the override still holds
        // that sampler; the tests below rely on both.
        standin::maya::clear_faults();
    }
    // Runs even when SetUp stopped early, hence the null check. The shader came from
    // getFragmentShader and must be given back; the override belongs to the host and is left
    // alone.
    void TearDown() override {
        if (m_shader != nullptr) {
            MHWRender::MRenderer::theRenderer()->getShaderManager()->releaseShader(m_shader);
        }
    }
    // Reads the fixture's own shader, so the counts reflect only the updateShader calls a test
    // makes by hand.
    std::map<std::string, standin::maya::ParameterValue> parameters() const {
        return standin::maya::shader_parameters(*m_shader);
    }

    MHWRender::MPxSurfaceShadingNodeOverride* m_override = nullptr;
    MHWRender::MShaderInstance* m_shader = nullptr;
};

TEST_F(ShadingOverrideDirect, CustomMappingsAreAppendedAfterWhatTheListHolds) {
    MHWRender::MAttributeParameterMappingList mappings;
    // An entry put in beforehand shows that the override appends and neither clears nor reorders
    // the list: 1 entry plus its own 3 gives 4.
    mappings.append(MHWRender::MAttributeParameterMapping("diffuseColor", "color", true, true));
    m_override->getCustomMappings(mappings);
    ASSERT_EQ(mappings.length(), 4u);
    EXPECT_EQ(mappings.getMapping(0)->parameterName(), MString("diffuseColor"));
    EXPECT_EQ(mappings.getMapping(1)->parameterName(), MString("transparency"));
    EXPECT_EQ(mappings.getMapping(2)->parameterName(), MString("eyeTexture"));
    EXPECT_EQ(mappings.getMapping(3)->parameterName(), MString("eyeTextureSampler"));
}

TEST_F(ShadingOverrideDirect, MissingMappingsBindNothingUntilTheNextFragmentName) {
    const MHWRender::MAttributeParameterMappingList empty;
    // More than a name check: this call also marks the parameter names as needing a lookup, which
    // the next updateShader carries out.
    EXPECT_EQ(m_override->fragmentName(), MString("surface"));
    m_override->updateShader(*m_shader, empty);
    // No mapping means no name to bind to, and the sampler is not even requested.
    EXPECT_EQ(sampler_acquisitions(), 0);

    // The flag is spent: a full list does nothing until fragmentName asks again.
    MHWRender::MAttributeParameterMappingList full;
    m_override->getCustomMappings(full);
    m_override->updateShader(*m_shader, full);
    // The parameter exists, or at() would throw; 0 means that nothing has set it yet.
    EXPECT_EQ(parameters().at("eyeTextureSampler").set_count, 0);

    // Called for its effect only, to have the names looked up again, this time in the full list.
    m_override->fragmentName();
    m_override->updateShader(*m_shader, full);
    EXPECT_EQ(parameters().at("eyeTextureSampler").set_count, 1);
    EXPECT_EQ(sampler_acquisitions(), 0);  // the draw's sampler is reused
}

}  // namespace
