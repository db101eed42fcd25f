// The viewport renders: small fragment graphs combined into one GLSL program and drawn on the
// preview sphere, probed in the picture.

#include "support.h"

#include <maya/MDrawRegistry.h>
#include <maya/MFragmentManager.h>
#include <maya/MGlobal.h>
#include <maya/MPxSurfaceShadingNodeOverride.h>
#include <maya/MShaderManager.h>
#include <maya/MStateManager.h>
#include <maya/MTextureManager.h>
#include <maya/MViewport2Renderer.h>
#include <standin/maya/session.h>
#include <standin/maya/viewport.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

using render_test::fragment_graph;
using render_test::ScratchDir;
using render_test::shade_fragment;
using standin::maya::DrawResult;

// The classification string the override is registered under. SetUp and TearDown both pass this
// constant together with "test", because deregistering has to name the same pair that was
// registered.
const char* kClass = "drawdb/shader/surface/renderTestShader";

// What the override draws and binds.
struct Binding {
    // Name of a registered fragment or fragment graph. Override::fragmentName() hands it out, and
    // the fixture's draw() sets it.
    std::string fragment;
    std::string texture;  // bound to "map" with the sampler on "mapSampler"
    // Read when an Override acquires its sampler state, which it does once. A change made after
    // that needs a new Override to take effect.
    MHWRender::MSamplerStateDesc sampler;
};

// The registry creates overrides through a function that receives nothing but the node, so a test
// cannot pass its choices to the constructor. This one static instance carries them instead. It
// outlives the individual tests, which is why SetUp assigns a fresh Binding.
Binding& binding() {
    static Binding b;
    return b;
}

// Takes its fragment name, texture path and sampler description from binding() at the moment they
// are asked for, not at construction. The one thing it keeps between calls is the acquired sampler
// state, which it owns until it is destroyed.
class Override : public MHWRender::MPxSurfaceShadingNodeOverride {
public:
    // Has the plain function signature the registry expects. The new object belongs to the caller.
    static MHWRender::MPxSurfaceShadingNodeOverride* creator(const MObject& obj) {
        return new Override(obj);
    }
    explicit Override(const MObject& obj) : MPxSurfaceShadingNodeOverride(obj) {}
    // Gives back the state that updateShader acquired. The pointer is still null when no texture
    // was ever bound to this override, and then there is nothing to release.
    ~Override() override {
        if (m_sampler)
            MHWRender::MStateManager::releaseSamplerState(m_sampler);
    }
    MHWRender::DrawAPI supportedDrawAPIs() const override { return MHWRender::kAllDevices; }
    // Evaluated at call time, so a new name in binding() has an effect once the shader is built
    // again. The fixture's draw() requests that rebuild.
    MString fragmentName() const override { return binding().fragment.c_str(); }
    void updateShader(MHWRender::MShaderInstance& shader,
                      const MHWRender::MAttributeParameterMappingList&) override {
        // The fragments drawn without a texture declare neither "map" nor "mapSampler", so there
        // is no parameter to set for them.
        if (binding().texture.empty())
            return;
        // Acquired on the first update with a texture and reused by later ones. This keeps one
        // acquire matched by the one release in the destructor.
        if (!m_sampler)
            m_sampler = MHWRender::MStateManager::acquireSamplerState(binding().sampler);
        shader.setParameter("mapSampler", *m_sampler);
        MHWRender::MTextureManager* textures =
            MHWRender::MRenderer::theRenderer()->getTextureManager();
        MHWRender::MTextureAssignment assignment{
            textures->acquireTexture(binding().texture.c_str(), MString())};
        shader.setParameter("map", assignment);
        // Drops the reference taken by acquireTexture in this call, so repeated updates do not
        // pile up references. It has to follow setParameter, which still needs the texture.
        textures->releaseTexture(assignment.texture);
    }

private:
    // Null until the first updateShader with a texture.
    const MHWRender::MSamplerState* m_sampler = nullptr;
};

using Rgba = std::array<int, 4>;

// Finds the pixel that shows a world-space point, using the draw's own projection. It does not
// test visibility: if something nearer covers the point, the colour is that of the nearer surface.
// A point outside the picture yields -1 in the four channels. That cannot pass Near against a
// colour from bytes() with its default alpha, since 255 is far from -1.
Rgba pixel(const DrawResult& r, const double world[3]) {
    double p[2];
    r.project(world, p);
    const int x = static_cast<int>(p[0]);
    const int y = static_cast<int>(p[1]);
    if (x < 0 || y < 0 || x >= r.picture.width || y >= r.picture.height)
        return {-1, -1, -1, -1};
    // Rows are stored one after another with four bytes per pixel. In a picture 256 wide, pixel
    // (10, 2) starts at (2 * 256 + 10) * 4 = 2088. The cast makes the whole product a size_t
    // computation.
    const size_t at = (static_cast<size_t>(y) * r.picture.width + x) * 4;
    return {r.picture.rgba[at], r.picture.rgba[at + 1], r.picture.rgba[at + 2],
            r.picture.rgba[at + 3]};
}

// A colour in [0, 1] as the framebuffer stores it.
Rgba bytes(double r, double g, double b, double a = 1.0) {
    // Clamping comes before scaling, so 2.0 gives 255 and -1.0 gives 0. Rounding is to the nearest
    // integer with halves going up here: 0.5 * 255 = 127.5 becomes 128.
    auto to = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
    return {to(r), to(g), to(b), to(a)};
}

// Compares the four channels, alpha included, and allows a difference of 3 out of 255, about
// 0.012. That absorbs rounding and interpolation but still separates the colours the tests choose.
// On failure the listener gets the whole pixel, not just the channel that differed.
MATCHER_P(Near, expected, "") {
    for (size_t i = 0; i < 4; ++i) {
        if (std::abs(arg[i] - expected[i]) > 3) {
            *result_listener << "is " << arg[0] << "," << arg[1] << "," << arg[2] << "," << arg[3];
            return false;
        }
    }
    return true;
}

// The front of the unit sphere at (x, y).
std::array<double, 3> front(double x, double y) {
    // Solves x² + y² + z² = 1 for the positive z, the side facing the camera. For (-0.5, 0.5) z is
    // sqrt(0.5), about 0.707. The caller must keep x² + y² at or below 1, or the root is not a
    // number.
    return {x, y, std::sqrt(1.0 - x * x - y * y)};
}

// A fragment `name` returning `type` from `body`, given the properties' XML and the GLSL
// parameter list.
std::string fragment(const std::string& name, const std::string& properties,
                     const std::string& params, const std::string& type, const std::string& body,
                     const std::string& values = "", const std::string& output = "") {
    // Derives the XML output element from the GLSL return type. Whatever is neither vec4 nor vec3
    // is treated as a float, so another type needs an explicit `output`.
    const std::string element = type == "vec4" ? "float4" : type == "vec3" ? "float3" : "float";
    // For example, name "grey", type "vec3" and body "return vec3(0.5);" give the source "vec3
    // grey() { return vec3(0.5); }" and a float3 output called outColor. The function has to carry
    // the fragment's name, because shade_fragment makes the document call `name`.
    return shade_fragment(name, properties, values,
                          output.empty() ? "<" + element + " name=\"outColor\"/>" : output,
                          type + " " + name + "(" + params + ") { " + body + " }");
}

// A fragment whose GLSL declares a struct before its source.
std::string with_declaration(const std::string& name, const std::string& properties,
                             const std::string& outputs, const std::string& declaration,
                             const std::string& source) {
    std::string xml = shade_fragment(name, properties, "", outputs, source);
    // Expects the declaration to start with "struct " (seven characters) and to have a space after
    // the name. In "struct testOutput { ..." the next space is at 17, so the ten characters from 7
    // on give "testOutput".
    const std::string struct_name = declaration.substr(7, declaration.find(' ', 7) - 7);
    // The declaration goes directly in front of the first <source> element. This depends on
    // shade_fragment writing that tag literally: if the search found nothing, insert would throw
    // std::out_of_range.
    xml.insert(xml.find("<source>"), "<declaration name=\"" + struct_name + "\"><![CDATA[" +
                                         declaration + "]]></declaration>");
    return xml;
}

// A light accumulator: Maya runs what feeds it once per light.
const std::string kAccum =
    "<fragment uiName=\"accum\" name=\"accum\" type=\"plumbing\" class=\"ShadeFragment\" "
    "version=\"1.0\">"
    "<properties><float3 name=\"scaledDiffuse\"/><float3 name=\"scaledSpecular\"/>"
    "<string name=\"selector\"/></properties>"
    "<values><string name=\"selector\" value=\"mayaLightSelector16\"/></values>"
    "<outputs><alias name=\"scaledDiffuse\" struct_name=\"float3\"/>"
    "<alias name=\"scaledSpecular\" struct_name=\"float3\"/></outputs>"
    "<implementation><implementation render=\"OGSRenderer\" language=\"GLSL\" "
    "lang_version=\"3.0\"><function_name val=\"\"/><source><![CDATA[]]></source>"
    "</implementation></implementation></fragment>";

// Gives each test a registered override, a node called shader1 that uses it, and colour management
// switched off. A test then registers its fragments with add() and add_graph(), draws them by name
// with draw(), and reads the result with pixel().
class Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded first because the createNode command below needs the renderTestShader node type.
        ASSERT_EQ(standin::maya::load_plugin(RENDER_TEST_PLUGIN), MStatus::kSuccess);
        ASSERT_EQ(MHWRender::MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(
                      kClass, "test", Override::creator),
                  MStatus::kSuccess);
        // Clears the texture, sampler and fragment name that an earlier test may have left in the
        // static.
        binding() = Binding();
        ASSERT_EQ(MGlobal::executeCommand("createNode renderTestShader -n shader1"),
                  MStatus::kSuccess);
        m_node = standin::maya::find_node("shader1");
        // The pictures show the programs' colours as they compute them.
        ASSERT_EQ(MGlobal::executeCommand("colorManagementPrefs -e -cmEnabled 0"),
                  MStatus::kSuccess);
    }

    // GoogleTest also runs this after a fatal failure in SetUp, so it does not touch m_node. The
    // reset drops draw settings and built programs, which keeps one test's draws from affecting
    // the next.
    void TearDown() override {
        MHWRender::MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator(kClass, "test");
        standin::maya::reset_viewport();
    }

    static MHWRender::MFragmentManager& fragments() {
        return *MHWRender::MRenderer::theRenderer()->getFragmentManager();
    }

    // Registration reports failure by returning an empty name, and the document is then printed.
    // The ASSERT macros need a function returning void, and a failure here leaves this helper, not
    // the calling test, which continues to its next statement.
    static void add(const std::string& xml) {
        ASSERT_NE(fragments().addShadeFragmentFromBuffer(xml.c_str(), false), "") << xml;
    }

    // The tests register the fragments a graph refers to before they add the graph itself.
    static void add_graph(const std::string& xml) {
        ASSERT_NE(fragments().addFragmentGraphFromBuffer(xml.c_str()), "") << xml;
    }

    // Publishes the name through binding() and then asks for a rebuild, so that the override is
    // queried for it again. Tests that want to see whether something else causes a rebuild call
    // standin::maya::draw(m_node) directly, since that makes no such request.
    DrawResult draw(const std::string& fragment) {
        binding().fragment = fragment;
        standin::maya::request_rebuild(m_node);
        return standin::maya::draw(m_node);
    }

    MObject m_node;
};

TEST_F(Renderer, AProgramThatDoesNotCompileFailsTheDrawWithTheLog) {
    // The dangling "+" is a GLSL syntax error. The document itself is well formed, so registering
    // it succeeds and the failure shows up when the program is compiled.
    add(fragment("broken", "", "", "vec3", "return vec3(1.0) +;"));
    const DrawResult r = draw("broken");
    EXPECT_FALSE(r.drawn);
    EXPECT_THAT(r.problem, ::testing::HasSubstr("does not build"));
    EXPECT_THAT(r.problem, ::testing::HasSubstr("fragment shader"));
    EXPECT_THAT(r.problem, ::testing::ContainsRegex("error"));
    // The failed result still carries the generated source, which makes the compiler's log
    // readable against it.
    EXPECT_THAT(r.program.fragment, ::testing::HasSubstr("return vec3(1.0) +;"));
    EXPECT_TRUE(r.picture.rgba.empty());

    // A function whose signature does not take the fragment's properties fails alike.
    add(shade_fragment("mismatched", "<float name=\"gain\"/>", "", "<float3 name=\"outColor\"/>",
                       "vec3 mismatched() { return vec3(1.0); }"));
    // The "gain" property calls for an argument that the function does not accept, so GLSL finds
    // no matching function. The log is expected to name it.
    const DrawResult m = draw("mismatched");
    EXPECT_FALSE(m.drawn);
    EXPECT_THAT(m.problem, ::testing::HasSubstr("mismatched"));
}

// With colour management on, the picture is the program's colour through the view transform
// (an sRGB encode), and turning it on or off builds the shader anew; Maya's input transform for
// sRGB decodes a colour to the rendering space, and a space Maya does not know has none.
TEST_F(Renderer, ColourManagementTransformsInAndOut) {
    MString transform, input, output;
    ASSERT_TRUE(fragments().getColorManagementFragmentInfo("sRGB", transform, input, output));
    EXPECT_EQ(input, MString("colorIn"));
    EXPECT_EQ(output, MString("colorOut"));
    EXPECT_TRUE(fragments().hasFragment(transform));
    // The transform fragment exists, as hasFragment has just shown, yet it is not listed among the
    // registered ones. That list is still empty because this test has added nothing so far.
    EXPECT_EQ(standin::maya::registered_fragments(), std::vector<std::string>());
    MString identity;
    EXPECT_TRUE(fragments().getColorManagementFragmentInfo("Raw", identity, input, output));
    EXPECT_NE(identity, transform);
    // Starts with a recognisable value to show that a failed lookup leaves the output argument
    // alone.
    MString unknown = "unchanged";
    EXPECT_FALSE(
        fragments().getColorManagementFragmentInfo("No Such Space", unknown, input, output));
    EXPECT_EQ(unknown, MString("unchanged"));

    add(fragment("midGrey", "", "", "vec3", "return vec3(0.5);"));
    add_graph(
        "<fragment_graph name=\"decoded\" ref=\"decoded\" class=\"FragmentGraph\" "
        "version=\"1.0\"><fragments><fragment_ref name=\"h\" ref=\"midGrey\"/>"
        "<fragment_ref name=\"t\" ref=\"" +
        std::string(transform.asChar()) +
        "\"/></fragments><connections><connect from=\"h.outColor\" to=\"t.colorIn\"/>"
        "</connections><properties/><outputs><float3 name=\"outColor\" ref=\"t.colorOut\"/>"
        "</outputs></fragment_graph>");
    const auto centre = front(0.0, 0.0);
    DrawResult r = draw("decoded");
    ASSERT_TRUE(r.drawn) << r.problem;
    // Decoding sRGB 0.5 gives ((0.5 + 0.055) / 1.055)^2.4, about 0.214. The view transform is off,
    // so that linear value is what the picture holds.
    EXPECT_THAT(pixel(r, centre.data()), Near(bytes(0.214, 0.214, 0.214)));

    ASSERT_EQ(MGlobal::executeCommand("colorManagementPrefs -e -cmEnabled 1"), MStatus::kSuccess);
    // Drawn without the fixture's helper, because its rebuild request would hide whether the
    // preference change alone caused the rebuild.
    r = standin::maya::draw(m_node);
    EXPECT_TRUE(r.rebuilt);
    // The graph still decodes 0.5 to 0.214, and the view transform now encodes it back to 0.5.
    EXPECT_THAT(pixel(r, centre.data()), Near(bytes(0.5, 0.5, 0.5)));
    r = draw("midGrey");
    // Here nothing decodes the grey first, so the encode acts on 0.5 itself: 1.055 * 0.5^(1 / 2.4)
    // - 0.055 is about 0.735.
    EXPECT_THAT(pixel(r, centre.data()), Near(bytes(0.735, 0.735, 0.735)));
    // The counterpart of the rebuild checks: drawing again with nothing changed keeps the shader.
    EXPECT_FALSE(standin::maya::draw(m_node).rebuilt);
    ASSERT_EQ(MGlobal::executeCommand("colorManagementPrefs -e -cmEnabled 0"), MStatus::kSuccess);
    r = standin::maya::draw(m_node);
    EXPECT_TRUE(r.rebuilt);
    EXPECT_THAT(pixel(r, centre.data()), Near(bytes(0.5, 0.5, 0.5)));
}

// An effect keeps its program until clearEffectCache; the next effects are combined from the
// fragments registered then, and only a program not seen before is compiled (until a reset).
TEST_F(Renderer, EffectsKeepTheirProgramUntilTheCacheIsCleared) {
    // Swaps the body behind an unchanged name. The old fragment is removed first so that the name
    // is free for the new one.
    const auto replace_grey = [](const char* body) {
        fragments().removeFragment("grey");
        add(fragment("grey", "", "", "vec3", body));
    };
    const auto centre = front(0.0, 0.0);
    add(fragment("grey", "", "", "vec3", "return vec3(0.5);"));
    DrawResult r = draw("grey");
    ASSERT_TRUE(r.drawn) << r.problem;
    // A second draw of the same effect, there to show that the build count stays at 1.
    ASSERT_TRUE(standin::maya::draw(m_node).drawn);
    EXPECT_EQ(standin::maya::program_build_count(), 1);

    replace_grey("return vec3(0.25);");
    r = draw("grey");
    // The registered fragment now returns 0.25, but the cached effect still draws the old 0.5,
    // even though draw() requested a rebuild.
    EXPECT_THAT(pixel(r, centre.data()), Near(bytes(0.5, 0.5, 0.5)));
    EXPECT_EQ(standin::maya::program_build_count(), 1);

    const MHWRender::MShaderManager* shaders =
        MHWRender::MRenderer::theRenderer()->getShaderManager();
    ASSERT_TRUE(shaders->clearEffectCache());
    r = draw("grey");
    EXPECT_THAT(pixel(r, centre.data()), Near(bytes(0.25, 0.25, 0.25)));
    EXPECT_EQ(standin::maya::program_build_count(), 2);

    replace_grey("return vec3(0.5);");
    ASSERT_TRUE(shaders->clearEffectCache());
    r = draw("grey");
    EXPECT_THAT(pixel(r, centre.data()), Near(bytes(0.5, 0.5, 0.5)));
    // The effect was combined anew, but its source equals that of the very first program, which is
    // still known. The count therefore stays at 2 while the picture goes back to 0.5.
    EXPECT_EQ(standin::maya::program_build_count(), 2);

    // A reset forgets the programs with the count: the same program is built again.
    standin::maya::reset_viewport();
    EXPECT_EQ(standin::maya::program_build_count(), 0);
    // After the reset the creator and the fragment are registered again, as for a fresh viewport.
    // The node from SetUp is used on.
    ASSERT_EQ(MHWRender::MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(
                  kClass, "test", Override::creator),
              MStatus::kSuccess);
    add(fragment("grey", "", "", "vec3", "return vec3(0.5);"));
    ASSERT_TRUE(draw("grey").drawn);
    EXPECT_EQ(standin::maya::program_build_count(), 1);
}

// The graph's final colour reaches an RGBA8 framebuffer clamped, blended over the background
// by its opacity.
TEST_F(Renderer, TheFinalColourIsClampedAndBlendedOverTheBackground) {
    // The two outputs differ on purpose, white in outColor and opaque green in outSurfaceFinal, so
    // the picture tells which one was taken as the final colour. The expected result is green.
    const std::string surface_struct = with_declaration(
        "withStruct", "",
        "<struct name=\"outSurface\" struct_name=\"testOutput\"/><float3 name=\"outColor\"/>"
        "<float4 name=\"outSurfaceFinal\"/>",
        "struct testOutput { vec3 outColor; vec4 outSurfaceFinal; };",
        "testOutput withStruct() { testOutput o; o.outColor = vec3(1.0); "
        "o.outSurfaceFinal = vec4(0.0, 1.0, 0.0, 1.0); return o; }");
    add(surface_struct);
    // The struct declared by a structure fragment of the graph, which passes it on: its outputs
    // are an alias of the struct and the struct's members.
    add("<fragment uiName=\"pack\" name=\"pack\" type=\"structure\" class=\"ShadeFragment\" "
        "version=\"1.0\"><properties><struct name=\"packed\" struct_name=\"Packed\"/>"
        "</properties><outputs><alias name=\"packed\" struct_name=\"Packed\"/>"
        "<float3 name=\"outColor\"/><float4 name=\"outSurfaceFinal\"/></outputs>"
        "<implementation><implementation render=\"OGSRenderer\" language=\"GLSL\" "
        "lang_version=\"3.0\"><function_name val=\"\"/><declaration name=\"Packed\">"
        "<![CDATA[struct Packed { vec3 outColor; vec4 outSurfaceFinal; };]]></declaration>"
        "</implementation></implementation></fragment>");
    // makePacked uses the type Packed without declaring it and so depends on "pack" being in the
    // same graph. Its outColor is black and its outSurfaceFinal yellow, which again shows which
    // output is drawn.
    add(shade_fragment("makePacked", "", "", "<struct name=\"out\" struct_name=\"Packed\"/>",
                       "Packed makePacked() { Packed p; p.outColor = vec3(0.0); "
                       "p.outSurfaceFinal = vec4(1.0, 1.0, 0.0, 1.0); return p; }"));
    add_graph(fragment_graph(
        "packed",
        "<fragment_ref name=\"make\" ref=\"makePacked\"/><fragment_ref name=\"pack\" "
        "ref=\"pack\"/>",
        "<connect from=\"make.out\" to=\"pack.packed\"/>", "", "",
        "<float3 name=\"outColor\" ref=\"pack.outColor\"/>"
        "<float4 name=\"outSurfaceFinal\" ref=\"pack.outSurfaceFinal\"/>"));
    // One channel above the range, one below and one inside it: (2.0, -1.0, 0.5) is stored as
    // (1.0, 0.0, 0.5).
    add(fragment("over", "", "", "vec3", "return vec3(2.0, -1.0, 0.5);"));
    // Half opaque over blue: 0.5 * (1, 0, 0) + 0.5 * (0, 0, 1) = (0.5, 0, 0.5). The expected alpha
    // is 1, because the background is opaque.
    add(fragment("halfRed", "", "", "vec4", "return vec4(1.0, 0.0, 0.0, 0.5);"));
    const struct {
        const char* fragment;
        Rgba expected;
    } cases[] = {
        {"over", bytes(1.0, 0.0, 0.5)},
        {"halfRed", bytes(0.5, 0.0, 0.5)},  // over the blue background
        {"withStruct", bytes(0.0, 1.0, 0.0)},
        {"packed", bytes(1.0, 1.0, 0.0)},
    };
    standin::maya::DrawSettings settings;
    settings.background[0] = 0.0f;
    settings.background[1] = 0.0f;
    settings.background[2] = 1.0f;
    standin::maya::set_draw_settings(settings);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        const DrawResult r = draw(c.fragment);
        ASSERT_TRUE(r.drawn) << r.problem;
        ASSERT_EQ(r.picture.width, 256);
        ASSERT_EQ(r.picture.height, 256);
        const auto centre = front(0.0, 0.0);
        EXPECT_THAT(pixel(r, centre.data()), Near(c.expected));
        // Above the sphere of radius 1 but still within the picture, so the plain background must
        // show here.
        const double outside[3] = {0.0, 1.3, 0.0};
        EXPECT_THAT(pixel(r, outside), Near(bytes(0.0, 0.0, 1.0)));
    }
}

// Lw, HLw, diffuseI and specularI come from Maya's lights only inside the loop that an
// accumulator makes; elsewhere they keep their values.
TEST_F(Renderer, TheLightLoopRunsOncePerLightOnlyForAnAccumulator) {
    add(kAccum);
    // One light's share: its colour (diffuse) and its direction (specular), both seen at the
    // centre of the sphere.
    add(with_declaration(
        "share",
        "<float3 name=\"Lw\"/><float3 name=\"HLw\"/><float3 name=\"diffuseI\"/>"
        "<float3 name=\"specularI\"/>",
        "<struct name=\"out\" struct_name=\"share_output\"/><float3 name=\"diffuse\"/>"
        "<float3 name=\"direction\"/>",
        "struct share_output { vec3 diffuse; vec3 direction; };",
        "share_output share(vec3 Lw, vec3 HLw, vec3 diffuseI, vec3 specularI) { share_output o; "
        "o.diffuse = diffuseI; o.direction = (Lw + HLw) * 0.25; return o; }"));
    // Packs both results into one colour: red is the diffuse sum, green the direction's y raised
    // by 0.5 so that negative values remain visible, and blue the direction's z.
    add(fragment("show", "<float3 name=\"d\"/><float3 name=\"s\"/>", "vec3 d, vec3 s", "vec3",
                 "return vec3(d.x, s.y + 0.5, s.z);"));
    const std::string exposed =
        "<float3 name=\"Lw\" ref=\"share.Lw\"/><float3 name=\"HLw\" ref=\"share.HLw\"/>"
        "<float3 name=\"diffuseI\" ref=\"share.diffuseI\"/>"
        "<float3 name=\"specularI\" ref=\"share.specularI\"/>";
    // These values must show up when there is no accumulator and must be replaced inside the loop.
    // In "direct" they give a diffuse of 0.25 and a direction of (0, 0.4, 0) * 0.25 = (0, 0.1, 0),
    // hence the expected (0.25, 0.6, 0).
    const std::string values =
        "<float3 name=\"diffuseI\" value=\"0.25,0.25,0.25\"/>"
        "<float3 name=\"Lw\" value=\"0,0.4,0\"/><float3 name=\"HLw\" value=\"0,0,0\"/>";
    add_graph(fragment_graph(
        "looped",
        "<fragment_ref name=\"share\" ref=\"share\"/><fragment_ref name=\"accum\" ref=\"accum\"/>"
        "<fragment_ref name=\"show\" ref=\"show\"/>",
        "<connect from=\"share.diffuse\" to=\"accum.scaledDiffuse\"/>"
        "<connect from=\"share.direction\" to=\"accum.scaledSpecular\"/>"
        "<connect from=\"accum.scaledDiffuse\" to=\"show.d\"/>"
        "<connect from=\"accum.scaledSpecular\" to=\"show.s\"/>",
        exposed, values, "<float3 name=\"outColor\" ref=\"show.outColor\"/>"));
    // The same share and show fragments with the same properties and values as "looped", connected
    // without accum. A difference between the two pictures therefore comes from the accumulator.
    add_graph(fragment_graph(
        "direct",
        "<fragment_ref name=\"share\" ref=\"share\"/><fragment_ref name=\"show\" ref=\"show\"/>",
        "<connect from=\"share.diffuse\" to=\"show.d\"/>"
        "<connect from=\"share.direction\" to=\"show.s\"/>",
        exposed, values, "<float3 name=\"outColor\" ref=\"show.outColor\"/>"));

    // Builds a grey light shining along (x, y, z), scaled to unit length. The vector must not be
    // zero, since its length is a divisor.
    auto light = [](float x, float y, float z, float grey) {
        standin::maya::DrawLight l;
        const float n = std::sqrt(x * x + y * y + z * z);
        l.direction[0] = x / n;
        l.direction[1] = y / n;
        l.direction[2] = z / n;
        l.color[0] = l.color[1] = l.color[2] = grey;
        return l;
    };
    // At the centre of the sphere the view is +Z: a light shining along -Z gives Lw = HLw =
    // (0, 0, 1), so the blue channel is half the number of such lights (then clamped).
    const struct {
        const char* name;
        const char* graph;
        // An empty list makes the draw use a default light. The first case expects it to look like
        // one white light shining along -Z.
        std::vector<standin::maya::DrawLight> lights;
        // The sums can be followed by hand. Three lights of 0.1, 0.2 and 0.05 add up to 0.35 in
        // red, and their blue of 3 * 0.5 = 1.5 is clamped to 1. Of twenty lights of 0.05 sixteen
        // count, giving 0.8 where all twenty would give 1.0. The light from below has Lw = (0, -1,
        // 0) and HLw = (0, -0.707, 0.707), so green is 0.5 - 0.25 - 0.177 = 0.073 and blue 0.177.
        Rgba expected;
    } cases[] = {
        {"default light", "looped", {}, bytes(1.0, 0.5, 0.5)},
        {"one dim light", "looped", {light(0, 0, -1, 0.3f)}, bytes(0.3, 0.5, 0.5)},
        {"three lights",
         "looped",
         {light(0, 0, -1, 0.1f), light(0, 0, -1, 0.2f), light(0, 0, -1, 0.05f)},
         bytes(0.35, 0.5, 1.0)},
        {"light from below",
         "looped",
         {light(0, 1, 0, 0.5f)},  // Lw = (0, -1, 0)
         bytes(0.5, 0.5 - 0.25 - 0.25 * std::sqrt(0.5), 0.25 * std::sqrt(0.5))},
        {"at most sixteen", "looped",
         std::vector<standin::maya::DrawLight>(20, light(0, 0, -1, 0.05f)), bytes(0.8, 0.5, 1.0)},
        // Without an accumulator the light parameters keep the graph's values.
        {"no accumulator", "direct", {light(0, 0, -1, 0.9f)}, bytes(0.25, 0.6, 0.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Default settings apart from the lights, so no case inherits lights from the one before.
        standin::maya::DrawSettings settings;
        settings.lights = c.lights;
        standin::maya::set_draw_settings(settings);
        const DrawResult r = draw(c.graph);
        ASSERT_TRUE(r.drawn) << r.problem << "\n" << r.program.fragment;
        const auto centre = front(0.0, 0.0);
        EXPECT_THAT(pixel(r, centre.data()), Near(c.expected)) << r.program.fragment;
    }
}

// The mesh and camera semantics: world position, normal and view, object-space reference
// position and uv.
TEST_F(Renderer, SemanticsComeFromTheMeshAndCamera) {
    // The preview sphere moved by 0.2 along X, its pref half its points; the probe is the
    // object-space point (0.6, 0, 0.8).
    standin::maya::DrawMesh mesh = standin::maya::preview_sphere_mesh();
    // Halving the points makes pref distinguishable from both the object-space and the world-space
    // position.
    for (const float c : mesh.points)
        mesh.pref.push_back(0.5f * c);
    // The matrix follows Maya's row-vector convention, with the translation in the last row.
    mesh.world[3][0] = 0.2;
    standin::maya::DrawSettings settings;
    settings.mesh = mesh;
    standin::maya::set_draw_settings(settings);
    // The object-space point (0.6, 0, 0.8) after the move of 0.2 along X.
    const double probe[3] = {0.8, 0.0, 0.8};
    const double view[3] = {-0.8, 0.0, 3.2};  // towards the camera at (0, 0, 4)
    const double length = std::sqrt(view[0] * view[0] + view[2] * view[2]);

    const struct {
        const char* semantic;
        // Halving and shifting maps [-1, 1] into the displayable [0, 1]. Pw (0.8, 0, 0.8) becomes
        // (0.9, 0.5, 0.9). Nw is (0.6, 0, 0.8), unaffected by the translation, and becomes (0.8,
        // 0.5, 0.9). Pm reads the pref point (0.3, 0, 0.4) and becomes (0.65, 0.5, 0.7).
        Rgba expected;  // the value * 0.5 + 0.5
    } cases[] = {
        {"Pw", bytes(0.9, 0.5, 0.9)},
        {"Nw", bytes(0.8, 0.5, 0.9)},
        {"Vw", bytes(0.5 + 0.5 * view[0] / length, 0.5, 0.5 + 0.5 * view[2] / length)},
        {"Pm", bytes(0.65, 0.5, 0.7)},
        {"mayaUvCoordSemantic", bytes(0.9, 0.75, 0.5)},  // uv (0.8, 0.5), blue 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.semantic);
        const std::string semantic = c.semantic;
        // The uv semantic differs from the rest in two ways: its value is a float2, and its
        // property carries the varyingInputParam flag.
        const bool uv = semantic == "mayaUvCoordSemantic";
        // Gives each semantic its own fragment and graph name, because the ones from earlier cases
        // stay registered during the loop.
        const std::string name = "show" + std::string(uv ? "uv" : c.semantic);
        add(fragment(name, uv ? "<float2 name=\"x\"/>" : "<float3 name=\"x\"/>",
                     uv ? "vec2 x" : "vec3 x", "vec3",
                     uv ? "return vec3(x * 0.5 + 0.5, 0.5);" : "return x * 0.5 + 0.5;"));
        add_graph(fragment_graph(
            name + "Graph", "<fragment_ref name=\"f\" ref=\"" + name + "\"/>", "",
            std::string(uv ? "<float2" : "<float3") + " name=\"x\" ref=\"f.x\" semantic=\"" +
                semantic + "\"" + (uv ? " flags=\"varyingInputParam\"" : "") + "/>",
            "", "<float3 name=\"outColor\" ref=\"f.outColor\"/>"));
        const DrawResult r = draw(name + "Graph");
        ASSERT_TRUE(r.drawn) << r.problem;
        EXPECT_THAT(pixel(r, probe), Near(c.expected));
    }
}

// The override's texture and sampler reach the program: the image's top on the sphere's top
// (v = 0 is its bottom row), sampled with the sampler's filter.
TEST_F(Renderer, TheBoundTextureIsSampledWithTheBoundSampler) {
    // Declared at test scope because the folder goes with the object, and the draws below still
    // have to read the image from it.
    ScratchDir dir;
    // Rows top to bottom: red, green / blue, white.
    const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    binding().texture = dir.file("quads.png");
    // The last argument is the row stride: 2 pixels * 3 bytes = 6. stbi_write_png returns 0 on
    // failure.
    ASSERT_NE(stbi_write_png(binding().texture.c_str(), 2, 2, 3, pixels, 6), 0);
    // The document lists the texture and the sampler as two properties, while the GLSL function
    // takes a single sampler2D that bears the sampler's name.
    add(shade_fragment("textured",
                       "<texture2 name=\"map\"/><sampler name=\"mapSampler\"/>"
                       "<float2 name=\"uv\" semantic=\"mayaUvCoordSemantic\" "
                       "flags=\"varyingInputParam\"/>",
                       "", "<float3 name=\"outColor\"/>",
                       "vec3 textured(sampler2D mapSampler, vec2 uv) "
                       "{ return texture(mapSampler, uv).rgb; }"));
    const struct {
        MHWRender::MSamplerState::TextureFilter filter;
        // On the preview sphere u = x / 2 + 0.5 and v = y / 2 + 0.5. The point (-0.5, 0.5) thus
        // has uv (0.25, 0.75), the centre of the red texel. At x = 0.02 u is 0.51, just inside the
        // green texel, so point filtering gives pure green. At x = 0 u is 0.5, halfway between the
        // two texel centres, so linear filtering gives their mean.
        std::array<double, 3> at;
        Rgba expected;
    } cases[] = {
        {MHWRender::MSamplerState::kMinMagMipPoint, front(-0.5, 0.5), bytes(1, 0, 0)},
        {MHWRender::MSamplerState::kMinMagMipPoint, front(0.5, 0.5), bytes(0, 1, 0)},
        {MHWRender::MSamplerState::kMinMagMipPoint, front(-0.5, -0.5), bytes(0, 0, 1)},
        {MHWRender::MSamplerState::kMinMagMipPoint, front(0.5, -0.5), bytes(1, 1, 1)},
        // Between the two top texels: one of them, or their mean.
        {MHWRender::MSamplerState::kMinMagMipPoint, front(0.02, 0.5), bytes(0, 1, 0)},
        {MHWRender::MSamplerState::kMinMagMipLinear, front(0.0, 0.5), bytes(0.5, 0.5, 0)},
    };
    for (const auto& c : cases) {
        binding().sampler.filter = c.filter;
        binding().sampler.addressU = binding().sampler.addressV =
            MHWRender::MSamplerState::kTexClamp;
        standin::maya::release_overrides();  // a new override acquires the new sampler
        const DrawResult r = draw("textured");
        ASSERT_TRUE(r.drawn) << r.problem;
        // The name under which updateShader bound the texture.
        EXPECT_EQ(r.texture_parameter, "map");
        EXPECT_THAT(pixel(r, c.at.data()), Near(c.expected))
            << "filter " << c.filter << " at " << c.at[0] << ", " << c.at[1];
    }
}

// Settings the renderer cannot draw with fail the draw and say why; the next good ones draw.
TEST_F(Renderer, UnusableSettingsFailTheDraw) {
    add(fragment("grey", "", "", "vec3", "return vec3(0.5);"));
    // A minimal valid mesh, with three floats per vertex for points and normals and no uvs. The
    // bad mesh cases each spoil one thing in a copy of it, and the unspoiled one is drawn at the
    // end.
    standin::maya::DrawMesh triangle;
    triangle.points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    triangle.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    triangle.triangles = {0, 1, 2};
    const struct {
        const char* problem;
        // Applied to default settings, so a failure can be traced to this one change.
        std::function<void(standin::maya::DrawSettings&)> change;
    } cases[] = {
        {"picture size", [](auto& s) { s.width = 0; }},
        {"picture size", [](auto& s) { s.height = 100000; }},
        {"field of view", [](auto& s) { s.vertical_fov_degrees = 180.0; }},
        {"clipping planes", [](auto& s) { s.near_plane = 0.0; }},
        {"clipping planes", [](auto& s) { s.far_plane = s.near_plane; }},
        {"no direction",
         [](auto& s) {
             s.lights.resize(1, standin::maya::DrawLight{{0, 0, 0}});
         }},
        {"names a vertex",
         [&](auto& s) {
             s.mesh = triangle;
             // Three vertices have the indices 0 to 2, so 3 is out of range.
             s.mesh->triangles = {0, 1, 3};
         }},
        {"normals",
         [&](auto& s) {
             s.mesh = triangle;
             // Leaves eight floats where three normals need nine.
             s.mesh->normals.pop_back();
         }},
        {"uvs",
         [&](auto& s) {
             s.mesh = triangle;
             // One uv pair for three vertices. Having no uvs at all is accepted, as the final draw
             // of the plain triangle shows.
             s.mesh->uvs = {0, 0};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        standin::maya::DrawSettings settings;
        c.change(settings);
        standin::maya::set_draw_settings(settings);
        const DrawResult r = draw("grey");
        EXPECT_FALSE(r.drawn);
        EXPECT_THAT(r.problem, ::testing::HasSubstr(c.problem));
    }
    standin::maya::DrawSettings settings;
    settings.mesh = triangle;
    standin::maya::set_draw_settings(settings);
    const DrawResult r = draw("grey");
    EXPECT_TRUE(r.drawn) << r.problem;
    // Inside the triangle, since x and y are positive and their sum is below 1.
    const double inside[3] = {0.2, 0.2, 0.0};
    EXPECT_THAT(pixel(r, inside), Near(bytes(0.5, 0.5, 0.5)));
    standin::maya::reset_viewport();
    EXPECT_FALSE(standin::maya::draw_settings().mesh);
}

// What lies nearer than the near plane or farther than the far plane is not drawn.
TEST_F(Renderer, TheClippingPlanesCutTheMesh) {
    add(fragment("grey", "", "", "vec3", "return vec3(0.5);"));
    const double pole[3] = {0.0, 0.0, 1.0};  // the preview sphere spans 3 to 5 from the camera
    const struct {
        double near_plane;
        double far_plane;
        // Whether the pixel at the pole shows the mesh. The draw itself succeeds in all four
        // cases, even when the planes cut away the whole sphere. With the near plane at 3.5 the
        // front cap is gone, but the pixel stays grey because the inside of the far half, 5 from
        // the camera, shows through the opening.
        bool drawn;
    } cases[] = {{0.1, 100.0, true}, {0.1, 2.5, false}, {3.5, 100.0, true}, {5.5, 100.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.near_plane);
        SCOPED_TRACE(c.far_plane);
        standin::maya::DrawSettings settings;
        // Black, to differ from both the grey mesh and whatever the default background may be.
        settings.background[0] = settings.background[1] = settings.background[2] = 0.0f;
        settings.near_plane = c.near_plane;
        settings.far_plane = c.far_plane;
        standin::maya::set_draw_settings(settings);
        const DrawResult r = draw("grey");
        ASSERT_TRUE(r.drawn) << r.problem;
        EXPECT_THAT(pixel(r, pole), Near(c.drawn ? bytes(0.5, 0.5, 0.5) : bytes(0.0, 0.0, 0.0)));
    }
}

// Draws that do not clear go over the last picture, its colour and depth kept: one frame of
// several meshes, the nearer in front. The next draw that clears starts a new frame.
TEST_F(Renderer, DrawsWithoutClearingMakeOneFrame) {
    add(fragment("grey", "", "", "vec3", "return vec3(0.5);"));
    add(fragment("white", "", "", "vec3", "return vec3(1.0);"));
    standin::maya::DrawSettings settings;
    settings.background[0] = settings.background[1] = settings.background[2] = 0.0f;
    standin::maya::set_draw_settings(settings);
    // Drawn with clearing still on, so this sphere starts the frame that the next draw adds to.
    ASSERT_TRUE(draw("grey").drawn);
    // A second sphere to the right and behind the first, partly hidden by it.
    settings.clear = false;
    settings.mesh = standin::maya::preview_sphere_mesh();
    // Translation in the last row: 0.9 to the right and 1 away from the camera.
    const double moved[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0.9, 0, -1, 1}};
    settings.mesh->world = MMatrix(moved);
    standin::maya::set_draw_settings(settings);
    const DrawResult both = draw("white");
    ASSERT_TRUE(both.drawn) << both.problem;
    const double first_only[3] = {-0.6, 0.0, 0.8};
    const double pole[3] = {0.0, 0.0, 1.0};
    const double second_only[3] = {1.7, 0.0, -0.8};
    EXPECT_THAT(pixel(both, first_only), Near(bytes(0.5, 0.5, 0.5)));
    // Both spheres cover this pixel and the white one is drawn later. It stays grey because the
    // depth of the first draw was kept.
    EXPECT_THAT(pixel(both, pole), Near(bytes(0.5, 0.5, 0.5))) << "the nearer sphere is in front";
    EXPECT_THAT(pixel(both, second_only), Near(bytes(1.0, 1.0, 1.0)));

    settings.clear = true;
    standin::maya::set_draw_settings(settings);
    const DrawResult fresh = draw("white");
    ASSERT_TRUE(fresh.drawn) << fresh.problem;
    // The settings still hold the moved sphere, so after clearing nothing covers this spot and the
    // black background is back.
    EXPECT_THAT(pixel(fresh, first_only), Near(bytes(0.0, 0.0, 0.0)));
}

// Without an OpenGL context (no EGL vendor here) nothing is drawn, and the draw says why.
TEST(RendererWithoutGl, NoContextFailsTheDraw) {
    // A plain TEST under its own suite name, so the fixture's SetUp does not run and the
    // registration steps are repeated here.
    ASSERT_EQ(standin::maya::load_plugin(RENDER_TEST_PLUGIN), MStatus::kSuccess);
    ASSERT_EQ(MHWRender::MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(
                  kClass, "test", Override::creator),
              MStatus::kSuccess);
    ASSERT_NE(MHWRender::MRenderer::theRenderer()->getFragmentManager()->addShadeFragmentFromBuffer(
                  fragment("grey", "", "", "vec3", "return vec3(0.5);").c_str(), false),
              "");
    binding() = Binding();
    binding().fragment = "grey";
    ASSERT_EQ(MGlobal::executeCommand("createNode renderTestShader -n shader1"), MStatus::kSuccess);
    const DrawResult r = standin::maya::draw(standin::maya::find_node("shader1"));
    EXPECT_FALSE(r.drawn);
    // Just the beginning is fixed. What follows the colon is the reason, which can differ between
    // machines.
    EXPECT_THAT(r.problem, ::testing::StartsWith("no OpenGL context: "));
    EXPECT_TRUE(r.picture.rgba.empty());
}

}  // namespace
