// The shader manager: shader instances from registered fragments, the effect cache, and what
// setParameter binds.

#include "support.h"

#include <maya/MFloatMatrix.h>
#include <maya/MFloatVector.h>
#include <maya/MFragmentManager.h>
#include <maya/MMatrix.h>
#include <maya/MShaderManager.h>
#include <maya/MStateManager.h>
#include <maya/MTextureManager.h>
#include <maya/MViewport2Renderer.h>
#include <standin/maya/faults.h>
#include <standin/maya/viewport.h>

#include <gtest/gtest.h>

namespace {

using MHWRender::MShaderInstance;
using render_test::fragment_graph;
using render_test::ScratchDir;
using render_test::shade_fragment;

// Dereferences the renderer pointer unchecked, so the helper only works where theRenderer returns
// a renderer. The fixtures below build on it for the fragment, texture and shader managers.
MHWRender::MRenderer& renderer() {
    return *MHWRender::MRenderer::theRenderer(true);
}
const MHWRender::MShaderManager& shaders() {
    return *renderer().getShaderManager();
}

// Thirteen properties that between them cover the parameter kinds the tests set, plus three that
// must not become parameters: need, label and stage. Only gain, tint and on have defaults. The
// string is built during static initialisation, before any test body runs.
const std::string kPiece = shade_fragment(
    "piece",
    "<float name=\"gain\"/><float3 name=\"tint\"/><float4 name=\"rgba\"/><int name=\"count\"/>"
    "<bool name=\"on\"/><float4x4 name=\"frame\"/><texture2 name=\"map\"/>"
    "<sampler name=\"mapSampler\"/><float name=\"weights\" size=\"3\"/>"
    "<float3 name=\"Pw\" semantic=\"Pw\" flags=\"varyingInputParam\"/>"
    "<float3 name=\"need\" flags=\"isRequirementOnly\"/><string name=\"label\"/>"
    "<undefined name=\"stage\"/>",
    "<float name=\"gain\" value=\"2\"/><float3 name=\"tint\" value=\"0.1,0.2,0.3\"/>"
    "<bool name=\"on\" value=\"true\"/>");

// Registers the fragment first because the graph's fragment_ref names it. The ASSERT macros return
// from this helper only, so after a failed registration the calling test still goes on.
void register_graph() {
    auto* fm = renderer().getFragmentManager();
    ASSERT_EQ(fm->addShadeFragmentFromBuffer(kPiece.c_str(), false), "piece");
    // The graph renames some properties on the way out: color stands for p.tint and image for
    // p.map. It gives gain its own value, 4 against the fragment's 2, and leaves color without
    // one, so the tests can tell which default wins.
    const std::string graph = fragment_graph(
        "pieceGraph", "<fragment_ref name=\"p\" ref=\"piece\"/>", "",
        "<float name=\"gain\" ref=\"p.gain\"/><float3 name=\"color\" ref=\"p.tint\"/>"
        "<texture2 name=\"image\" ref=\"p.map\"/><sampler name=\"imageSampler\" "
        "ref=\"p.mapSampler\"/>"
        "<float4x4 name=\"frame\" ref=\"p.frame\"/><bool name=\"on\" ref=\"p.on\"/>",
        "<float name=\"gain\" value=\"4\"/>", "<float3 name=\"outColor\" ref=\"p.outColor\"/>");
    ASSERT_EQ(fm->addFragmentGraphFromBuffer(graph.c_str()), "pieceGraph");
}

// Copies the MStringArray into a standard vector so that one EXPECT_EQ checks the names, their
// number and their order.
std::vector<std::string> names(const MShaderInstance& shader) {
    MStringArray list;
    shader.parameterList(list);
    std::vector<std::string> out;
    for (unsigned int i = 0; i < list.length(); ++i)
        out.push_back(list[i].asChar());
    return out;
}

// An empty output name is accepted for a graph. The parameter list follows the order of the
// graph's properties section and uses the exposed names, not those inside the piece fragment.
TEST(ShaderManager, BuildsInstancesWhoseParametersAreTheExposedProperties) {
    register_graph();
    MShaderInstance* shader = shaders().getFragmentShader("pieceGraph", "", false);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(names(*shader),
              (std::vector<std::string>{"gain", "color", "image", "imageSampler", "frame", "on"}));
    EXPECT_EQ(shader->parameterType("gain"), MShaderInstance::kFloat);
    EXPECT_EQ(shader->parameterType("color"), MShaderInstance::kFloat3);
    EXPECT_EQ(shader->parameterType("image"), MShaderInstance::kTexture2);
    EXPECT_EQ(shader->parameterType("imageSampler"), MShaderInstance::kSampler);
    // A float4x4 property is reported as the row variant of the matrix type.
    EXPECT_EQ(shader->parameterType("frame"), MShaderInstance::kFloat4x4Row);
    EXPECT_EQ(shader->parameterType("nothing"), MShaderInstance::kInvalid);
    // Defaults: the graph's value first, else the fragment's.
    const auto params = standin::maya::shader_parameters(*shader);
    // Gain resolves to the graph's 4 although the fragment says 2. Color has no value in the
    // graph, so it falls through to tint's 0.1, 0.2, 0.3 in the fragment.
    EXPECT_EQ(params.at("gain").floats, std::vector<float>{4.0f});
    EXPECT_EQ(params.at("color").floats, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(params.at("on").ints, std::vector<int>{1});
    // A default fills the value but does not mark the parameter as set; that flag is kept for
    // setParameter.
    EXPECT_FALSE(params.at("gain").set);
    EXPECT_EQ(standin::maya::shader_fragment(*shader), "pieceGraph");
    // The live count covers instances as a whole, so this holds only while the test owns a single
    // shader and nothing else has left one behind.
    EXPECT_EQ(standin::maya::live_shader_instance_count(), 1);
    shaders().releaseShader(shader);
    EXPECT_EQ(standin::maya::live_shader_instance_count(), 0);
}

// Of the thirteen declared properties ten are listed. Dropped are need, flagged isRequirementOnly,
// label, a string, and stage, whose type is undefined. Varying inputs such as Pw stay in the list.
TEST(ShaderManager, ShadeFragmentInstancesSkipRequirementsAndUntypedInputs) {
    register_graph();
    MShaderInstance* shader = shaders().getFragmentShader("piece", "outColor", false);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(names(*shader),
              (std::vector<std::string>{"gain", "tint", "rgba", "count", "on", "frame", "map",
                                        "mapSampler", "weights", "Pw"}));
    EXPECT_TRUE(shader->isArrayParameter("weights"));
    EXPECT_FALSE(shader->isArrayParameter("gain"));
    EXPECT_TRUE(shader->isVaryingParameter("Pw"));
    EXPECT_EQ(shader->semantic("Pw"), "Pw");
    shaders().releaseShader(shader);
    // An unknown output of a known fragment and an unknown fragment both give a null instance, so
    // callers must check the pointer before use.
    EXPECT_EQ(shaders().getFragmentShader("piece", "noSuchOutput", false), nullptr);
    EXPECT_EQ(shaders().getFragmentShader("noSuchFragment", "", false), nullptr);
}

// Sets seven parameters with matching types, then tries nine mismatched calls, and only then reads
// the values. A refused call that wrote anyway would show up as a changed value at the end.
TEST(ShaderManager, SetParameterRecordsValuesOfTheRightKindOnly) {
    register_graph();
    MShaderInstance* shader = shaders().getFragmentShader("piece", "", false);
    ASSERT_NE(shader, nullptr);
    const float rgba[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float weights[3] = {1.0f, 2.0f, 3.0f};
    // MMatrix starts as the identity. The 5 at row 0, column 3 marks one off-diagonal cell, so the
    // check further down can tell row order from column order.
    MMatrix m;
    m(0, 3) = 5.0;
    EXPECT_EQ(shader->setParameter("gain", 0.25f), MStatus::kSuccess);
    EXPECT_EQ(shader->setParameter("tint", MFloatVector(1.0f, 2.0f, 3.0f)), MStatus::kSuccess);
    EXPECT_EQ(shader->setParameter("rgba", rgba), MStatus::kSuccess);
    EXPECT_EQ(shader->setParameter("count", 7), MStatus::kSuccess);
    EXPECT_EQ(shader->setParameter("on", false), MStatus::kSuccess);
    EXPECT_EQ(shader->setParameter("frame", m), MStatus::kSuccess);
    EXPECT_EQ(shader->setArrayParameter("weights", weights, 3), MStatus::kSuccess);

    // The calls run while this array is being initialised, in the order written, so all nine
    // refusals have happened before the parameters are read below. The loop only compares the
    // stored statuses.
    const struct {
        const char* what;
        MStatus status;
    } refused[] = {
        {"unknown name", shader->setParameter("nothing", 1.0f)},
        {"float to float3", shader->setParameter("tint", 1.0f)},
        {"int to bool", shader->setParameter("on", 1)},
        {"bool to int", shader->setParameter("count", true)},
        {"matrix to float4", shader->setParameter("rgba", MFloatMatrix())},
        {"null floats", shader->setParameter("rgba", static_cast<const float*>(nullptr))},
        {"array too long", shader->setArrayParameter("weights", weights, 4)},
        {"array to a single float", shader->setArrayParameter("gain", weights, 1)},
        {"single value to an array", shader->setParameter("weights", 1.0f)},
    };
    // The trace names the failing row, since the expectation itself is the same for each of them.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.status, MStatus::kInvalidParameter);
    }

    const auto params = standin::maya::shader_parameters(*shader);
    EXPECT_EQ(params.at("gain").floats, std::vector<float>{0.25f});
    EXPECT_EQ(params.at("tint").floats, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(params.at("rgba").floats, std::vector<float>(rgba, rgba + 4));
    EXPECT_EQ(params.at("count").ints, std::vector<int>{7});
    EXPECT_EQ(params.at("on").ints, std::vector<int>{0});
    // The size is asserted first because the next lines index into the vector. Row-major storage
    // puts cell (0, 3) at index 0 * 4 + 3 = 3, where the 5 is expected; column-major storage would
    // put it at 12. Index 0 keeps the identity's 1.
    ASSERT_EQ(params.at("frame").floats.size(), 16u);
    EXPECT_EQ(params.at("frame").floats[3], 5.0f);
    EXPECT_EQ(params.at("frame").floats[0], 1.0f);
    EXPECT_EQ(params.at("weights").floats, std::vector<float>(weights, weights + 3));
    // Gain received one accepted value and one refused array call, so a count of 1 shows that
    // refusals are not counted.
    EXPECT_EQ(params.at("gain").set_count, 1);
    EXPECT_FALSE(params.at("map").set);
    shaders().releaseShader(shader);
}

// Follows two references through their life: the test acquires a texture and a sampler, binds
// them, drops its own references, and then checks that the shader alone keeps both alive.
TEST(ShaderManager, BoundTexturesAndSamplersAreHeldUntilTheInstanceGoes) {
    register_graph();
    ScratchDir dir;
    const std::string png = dir.write_png("eye.png", 4, 2);
    MShaderInstance* shader = shaders().getFragmentShader("pieceGraph", "", false);
    MHWRender::MTextureManager* textures = renderer().getTextureManager();
    MHWRender::MTextureAssignment assignment{textures->acquireTexture(png.c_str())};
    ASSERT_NE(assignment.texture, nullptr);
    MHWRender::MSamplerStateDesc desc;
    const MHWRender::MSamplerState* sampler = MHWRender::MStateManager::acquireSamplerState(desc);
    ASSERT_NE(sampler, nullptr);

    EXPECT_EQ(shader->setParameter("image", assignment), MStatus::kSuccess);
    EXPECT_EQ(shader->setParameter("imageSampler", *sampler), MStatus::kSuccess);
    // Kind checks apply to resources too: a texture cannot go to a float, nor a sampler to a
    // texture. Neither refusal may take a reference, or the counts below would come out too high.
    EXPECT_EQ(shader->setParameter("gain", assignment), MStatus::kInvalidParameter);
    EXPECT_EQ(shader->setParameter("image", *sampler), MStatus::kInvalidParameter);
    // Gives up the test's own references. The counts of 1 that follow therefore belong to the
    // shader's bindings.
    textures->releaseTexture(assignment.texture);
    MHWRender::MStateManager::releaseSamplerState(sampler);
    EXPECT_EQ(standin::maya::texture_reference_count(png), 1);
    EXPECT_EQ(standin::maya::live_sampler_count(), 1);

    const auto params = standin::maya::shader_parameters(*shader);
    // The recorded path is the resolved one, so the expected path is made canonical as well; a
    // temporary folder reached through a symbolic link would otherwise compare unequal.
    EXPECT_EQ(params.at("image").texture_path, std::filesystem::canonical(png).string());
    ASSERT_TRUE(params.at("imageSampler").sampler_desc);
    EXPECT_EQ(params.at("imageSampler").sampler_desc->filter, desc.filter);

    // Unbinding with an empty assignment gives the reference back.
    MHWRender::MTextureAssignment none{nullptr};
    EXPECT_EQ(shader->setParameter("image", none), MStatus::kSuccess);
    // The texture goes at once while the shader is still alive. The sampler stays bound until the
    // shader is released.
    EXPECT_EQ(standin::maya::live_texture_count(), 0);
    shaders().releaseShader(shader);
    EXPECT_EQ(standin::maya::live_sampler_count(), 0);
}

// Effects are cached by fragment name and outlive both the instance and the registration. The test
// replaces piece under the same name and shows that the old parameters persist until the cache is
// cleared.
TEST(ShaderManager, EffectCacheKeepsRemovedFragmentsUntilCleared) {
    register_graph();
    auto* fm = renderer().getFragmentManager();
    MShaderInstance* first = shaders().getFragmentShader("piece", "", false);
    shaders().releaseShader(first);
    // Releasing the instance leaves its effect cached. The graph is absent because it was
    // registered but never built into a shader.
    EXPECT_EQ(standin::maya::cached_effects(), std::vector<std::string>{"piece"});

    // Re-registering a changed fragment: the cached effect is still the old one.
    ASSERT_TRUE(fm->removeFragment("pieceGraph"));
    ASSERT_TRUE(fm->removeFragment("piece"));
    ASSERT_EQ(fm->addShadeFragmentFromBuffer(
                  shade_fragment("piece", "<float name=\"only\"/>").c_str(), false),
              "piece");
    MShaderInstance* stale = shaders().getFragmentShader("piece", "", false);
    // The registered piece now has the single property only, yet ten parameters come back, which
    // is the old fragment's list.
    EXPECT_EQ(names(*stale).size(), 10u);
    shaders().releaseShader(stale);

    // The fault hits the first clearEffectCache call alone, with the given status. That failed
    // call must leave the cached effect in place and not count as a clear; the second call goes
    // through.
    standin::maya::fail_call("MShaderManager::clearEffectCache", 1, MStatus::kInsufficientMemory);
    EXPECT_EQ(shaders().clearEffectCache(), MStatus::kInsufficientMemory);
    EXPECT_EQ(standin::maya::cached_effects().size(), 1u);
    EXPECT_EQ(standin::maya::effect_cache_clear_count(), 0);

    EXPECT_EQ(shaders().clearEffectCache(), MStatus::kSuccess);
    EXPECT_EQ(standin::maya::effect_cache_clear_count(), 1);
    EXPECT_TRUE(standin::maya::cached_effects().empty());
    // With the cache empty, the instance is built from the fragment registered now.
    MShaderInstance* fresh = shaders().getFragmentShader("piece", "", false);
    EXPECT_EQ(names(*fresh), std::vector<std::string>{"only"});
    shaders().releaseShader(fresh);
}

// A fault with no status given reports kFailure. Gain keeps its default of 2 after the failed
// call, and the same call succeeds when repeated.
TEST(ShaderManager, SetParameterFaultLeavesTheValue) {
    register_graph();
    MShaderInstance* shader = shaders().getFragmentShader("piece", "", false);
    standin::maya::fail_call("MShaderInstance::setParameter", 1);
    EXPECT_EQ(shader->setParameter("gain", 9.0f), MStatus::kFailure);
    EXPECT_EQ(standin::maya::shader_parameters(*shader).at("gain").floats,
              std::vector<float>{2.0f});
    EXPECT_EQ(shader->setParameter("gain", 9.0f), MStatus::kSuccess);
    // The failed call is counted along with the successful one.
    EXPECT_EQ(standin::maya::call_count("MShaderInstance::setParameter"), 2);
    shaders().releaseShader(shader);
}

}  // namespace
