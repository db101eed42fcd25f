// The draw driver: shading nodes drawn through their registered overrides.

#include "support.h"

#include <maya/MDrawRegistry.h>
#include <maya/MFileIO.h>
#include <maya/MFnAttribute.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFragmentManager.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MPxSurfaceShadingNodeOverride.h>
#include <maya/MShaderManager.h>
#include <maya/MStateManager.h>
#include <maya/MTextureManager.h>
#include <maya/MViewport2Renderer.h>
#include <standin/maya/faults.h>
#include <standin/maya/session.h>
#include <standin/maya/viewport.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using render_test::fragment_graph;
using render_test::ScratchDir;
using render_test::shade_fragment;
using standin::maya::DrawResult;
using ::testing::ElementsAre;

// Draws shading nodes through a simulated viewport and checks which calls the override receives,
// in which order, and what ends up on its shader. The fixture registers a fragment, a graph around
// it and one node; a test then registers a creator and calls draw. TestOverride both logs into the
// shared Script and takes its answers from it, so a test can change the behaviour between two
// draws without touching the override. A build asks for the fragment and the mappings, while
// updateDG and updateShader run on later draws too.
const char* kClass = "drawdb/shader/surface/renderTestShader";

// What the test override saw and how it behaves.
struct Script {
    // Kept in call order, constructor and destructor included. Tests clear it to look at one draw
    // alone.
    std::vector<std::string> events;
    std::string fragment = "testGraph";
    // The two flags are separate bits, 1 and 4, which is why the first test expects the combined
    // value 5.
    MHWRender::DrawAPI apis = MHWRender::kOpenGL | MHWRender::kOpenGLCoreProfile;
    std::string rebuild_on;               // attribute whose change needs a rebuild
    bool bind_by_parameter_name = false;  // ignores the resolved names (a faulty override)
    std::string texture;
    // Written only when a texture was acquired, so it keeps its former value otherwise. The tests
    // therefore also look at the parameter name the draw result reports.
    MStatus texture_status;
    MStatus sampler_status;
    std::vector<std::string> mappings;  // "parameter->resolved" as updateShader saw them
    MStatus attach_status;              // attaching a function set in updateDG
};

// One instance serves every override, and it is returned by reference so that const methods can
// log too. SetUp assigns a fresh Script, which keeps one test's events and settings out of the
// next.
Script& script() {
    static Script s;
    return s;
}

// Follows the usual life of an override: built once for a node, asked for its fragment and
// mappings at each build, then updated at each draw. What it keeps for itself is the node and one
// sampler state; everything a test inspects goes to script().
class TestOverride : public MHWRender::MPxSurfaceShadingNodeOverride {
public:
    // Matches the function pointer type the registry takes. The new object is handed to the
    // viewport, which destroys it on release, deregistration or reset.
    static MHWRender::MPxSurfaceShadingNodeOverride* creator(const MObject& obj) {
        return new TestOverride(obj);
    }
    explicit TestOverride(const MObject& obj) : MPxSurfaceShadingNodeOverride(obj), m_node(obj) {
        script().events.push_back("create");
    }
    ~TestOverride() override {
        script().events.push_back("destroy");
        // An override that was created but never reached its sampler binding holds none, as when
        // create_override is used without a draw.
        if (m_sampler)
            MHWRender::MStateManager::releaseSamplerState(m_sampler);
    }
    // Not logged, so the event lists in the tests leave this call out. The value is read afresh,
    // and changing script().apis affects an override that already exists.
    MHWRender::DrawAPI supportedDrawAPIs() const override { return script().apis; }
    MString fragmentName() const override {
        script().events.push_back("fragmentName");
        return script().fragment.c_str();
    }
    // The order of the appends is checked by the tests: custom mappings come first in the final
    // list, in this order, and the automatic ones follow. The map and the sampler name no
    // attribute because updateShader binds them itself.
    void getCustomMappings(MHWRender::MAttributeParameterMappingList& mappings) override {
        script().events.push_back("getCustomMappings");
        const MHWRender::MAttributeParameterMapping map("map", "", false, true);
        const MHWRender::MAttributeParameterMapping sampler("mapSampler", "", false, true);
        const MHWRender::MAttributeParameterMapping transparency("transparency", "outTransparency",
                                                                 true, true);
        // The last argument refuses renaming. With the suffix "_1" in force, "map" resolves to
        // "map_1" but "count" stays "count".
        const MHWRender::MAttributeParameterMapping count("count", "count", true, false);
        mappings.append(map);
        mappings.append(sampler);
        mappings.append(transparency);
        mappings.append(count);
        // Names no parameter of the graph: it resolves to nothing.
        const MHWRender::MAttributeParameterMapping ghost("ghost", "", false, true);
        mappings.append(ghost);
    }
    // The null test comes first because the attribute is read through the plug. With rebuild_on
    // set to "count", a change of "gain" gives false and a change of "count" gives true.
    bool valueChangeRequiresFragmentRebuild(const MPlug* plug) const override {
        return plug && MFnAttribute(plug->attribute()).name() == script().rebuild_on.c_str();
    }
    // Attaches a function set just to record its status. It is the only place where the override
    // constructs one, so the fault test can count exactly one call per draw.
    void updateDG() override {
        script().events.push_back("updateDG");
        MFnDependencyNode fn(m_node, &script().attach_status);
    }
    // Logs the mappings, then binds the sampler and the texture under the names the shader knows.
    // The numeric parameters are left alone here, since the driver copies mapped attribute values
    // itself.
    void updateShader(MHWRender::MShaderInstance& shader,
                      const MHWRender::MAttributeParameterMappingList& mappings) override {
        script().events.push_back("updateShader");
        // Keeps only the list from the latest call; without this, a second draw would append to
        // the first one's entries.
        script().mappings.clear();
        for (unsigned int i = 0; i < mappings.length(); ++i) {
            const auto* m = mappings.getMapping(i);
            script().mappings.push_back(std::string(m->parameterName().asChar()) + "->" +
                                        m->resolvedParameterName().asChar());
        }
        // The lookup goes by declared name, which stays the same when a parameter is renamed. Only
        // the resolved name changes, so the mapping found here leads from one to the other.
        const auto* map = mappings.findByParameterName("map");
        const auto* sampler = mappings.findByParameterName("mapSampler");
        if (!map || !sampler)
            return;
        // For a renamed map this picks "map" when the script asks for the faulty behaviour and
        // "map_1" otherwise. The shader accepts only the second.
        const MString map_name =
            script().bind_by_parameter_name ? map->parameterName() : map->resolvedParameterName();
        const MString sampler_name = script().bind_by_parameter_name
                                         ? sampler->parameterName()
                                         : sampler->resolvedParameterName();
        // This method runs at every draw, so the state is acquired once and kept. The destructor
        // gives back that single reference.
        if (!m_sampler) {
            MHWRender::MSamplerStateDesc desc;
            desc.filter = MHWRender::MSamplerState::kAnisotropic;
            m_sampler = MHWRender::MStateManager::acquireSamplerState(desc);
        }
        script().sampler_status = shader.setParameter(sampler_name, *m_sampler);
        MHWRender::MTextureManager* textures =
            MHWRender::MRenderer::theRenderer(true)->getTextureManager();
        MHWRender::MTextureAssignment assignment{
            textures->acquireTexture(script().texture.c_str(), 0, true, MString(), -1)};
        // Without a texture, neither the binding nor the recorded status is touched.
        if (assignment.texture) {
            script().texture_status = shader.setParameter(map_name, assignment);
            // The release has to follow setParameter: by then the shader instance holds its own
            // reference, and the count drops to one instead of zero.
            textures->releaseTexture(assignment.texture);
        }
    }
    MString primaryColorParameter() const override { return "color"; }

private:
    MObject m_node;
    const MHWRender::MSamplerState* m_sampler = nullptr;
};

// An override that keeps every base default but the fragment.
class PlainOverride : public MHWRender::MPxSurfaceShadingNodeOverride {
public:
    static MHWRender::MPxSurfaceShadingNodeOverride* creator(const MObject& obj) {
        return new PlainOverride(obj);
    }
    explicit PlainOverride(const MObject& obj) : MPxSurfaceShadingNodeOverride(obj) {}
    MString fragmentName() const override { return "testGraph"; }
};

// The parameters cover the cases of automatic mapping. "mismatch" has a type other than its
// attribute's, "extra" has no attribute at all and falls back on the default 7, and the others
// either match an attribute or are mapped by TestOverride.
const std::string kSurface = shade_fragment(
    "testSurface",
    "<float name=\"gain\"/><float3 name=\"color\"/><bool name=\"enabled\"/>"
    "<float4x4 name=\"frame\"/><int name=\"count\"/><float3 name=\"mismatch\"/>"
    "<texture2 name=\"map\"/><sampler name=\"mapSampler\"/><float3 name=\"transparency\"/>"
    "<float name=\"extra\"/>",
    "<float name=\"extra\" value=\"7\"/>");

// Wraps the fragment in a graph that exposes each parameter under its own name. An entry is split
// at the colon: "float4x4:frame" becomes a float4x4 element named "frame" with the ref "s.frame",
// where "s" is the local name of the fragment.
std::string graph() {
    std::string exposed;
    for (const char* p : {"float:gain", "float3:color", "bool:enabled", "float4x4:frame",
                          "int:count", "float3:mismatch", "texture2:map", "sampler:mapSampler",
                          "float3:transparency", "float:extra"}) {
        const std::string s = p;
        const std::string type = s.substr(0, s.find(':'));
        const std::string name = s.substr(s.find(':') + 1);
        exposed += "<" + type + " name=\"" + name + "\" ref=\"s." + name + "\"/>";
    }
    return fragment_graph("testGraph", "<fragment_ref name=\"s\" ref=\"testSurface\"/>", "",
                          exposed, "", "<float3 name=\"outColor\" ref=\"s.outColor\"/>");
}

// Gives each test a registered graph, a texture on disk and one node, but no override. Tests call
// register_override themselves, because some check what happens before it.
class DrawDriver : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(standin::maya::load_plugin(RENDER_TEST_PLUGIN), MStatus::kSuccess);
        MHWRender::MFragmentManager* fm = MHWRender::MRenderer::theRenderer()->getFragmentManager();
        // The fragment goes in before the graph, because a graph is accepted only when the
        // fragments it refers to are registered.
        ASSERT_EQ(fm->addShadeFragmentFromBuffer(kSurface.c_str(), false), "testSurface");
        ASSERT_EQ(fm->addFragmentGraphFromBuffer(graph().c_str()), "testGraph");
        m_texture = m_dir.write_png("eye.png", 2, 2);
        // Resets the log before the texture path is stored; the other way round, the path would be
        // wiped.
        script() = Script();
        script().texture = m_texture;
        m_node = create("shader1");
    }

    void TearDown() override {
        // The status is not checked, because a test may already have dropped the registration, as
        // the last one does with its own reset.
        MHWRender::MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator(kClass, "test");
        standin::maya::reset_viewport();
    }

    // Uses EXPECT checks because fatal assertions need a function returning void. A failed
    // creation is reported, and the test goes on with a null object.
    static MObject create(const std::string& name) {
        EXPECT_EQ(MGlobal::executeCommand(("createNode renderTestShader -n " + name).c_str()),
                  MStatus::kSuccess);
        const MObject node = standin::maya::find_node(name);
        EXPECT_FALSE(node.isNull());
        return node;
    }

    // A classification takes one creator at a time, so a test can call this again only after
    // deregistering or resetting the viewport.
    static void register_override(
        MHWRender::MDrawRegistry::SurfaceShadingNodeOverrideCreator c = TestOverride::creator) {
        ASSERT_EQ(
            MHWRender::MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(kClass, "test", c),
            MStatus::kSuccess);
    }

    // Attaches to m_node at each call, so it follows the member when a test puts another node
    // there.
    MPlug plug(const char* attribute) const {
        return MFnDependencyNode(m_node).findPlug(attribute, true);
    }

    ScratchDir m_dir;
    std::string m_texture;
    MObject m_node;
};

TEST_F(DrawDriver, CreatesOneOverridePerNodeAndAsksForTheFragmentOnce) {
    register_override();
    const DrawResult first = standin::maya::draw(m_node);
    ASSERT_TRUE(first.drawn) << first.problem;
    EXPECT_TRUE(first.override_created);
    EXPECT_TRUE(first.rebuilt);
    EXPECT_EQ(first.fragment, "testGraph");
    EXPECT_EQ(first.primary_color_parameter, "color");
    EXPECT_EQ(first.supported_draw_apis, 5);
    EXPECT_THAT(script().events, ElementsAre("create", "fragmentName", "getCustomMappings",
                                             "updateDG", "updateShader"));

    // Cleared so that the next list shows the second draw alone. The missing "fragmentName" and
    // "getCustomMappings" prove that the shader was reused.
    script().events.clear();
    const DrawResult second = standin::maya::draw(m_node);
    ASSERT_TRUE(second.drawn);
    EXPECT_FALSE(second.override_created);
    EXPECT_FALSE(second.rebuilt);
    EXPECT_THAT(script().events, ElementsAre("updateDG", "updateShader"));
    EXPECT_EQ(standin::maya::live_override_count(), 1);

    // Another node of the type gets an override of its own.
    const MObject other = create("shader2");
    EXPECT_TRUE(standin::maya::draw(other).override_created);
    EXPECT_EQ(standin::maya::live_override_count(), 2);
    EXPECT_NE(standin::maya::override_for(other), standin::maya::override_for(m_node));
}

// Automatic mapping walks the graph's parameters in order and skips those with a custom mapping,
// so "count" appears once and without the "auto" mark.
TEST_F(DrawDriver, MapsSameNamedAttributesAfterTheCustomMappingsAndCopiesTheirValues) {
    register_override();
    const DrawResult r = standin::maya::draw(m_node);
    ASSERT_TRUE(r.drawn) << r.problem;
    std::vector<std::string> mappings;
    for (const auto& m : r.mappings) {
        mappings.push_back(m.parameter + "=" + m.attribute + (m.automatic ? " auto" : ""));
    }
    // "mismatch" differs in type and "extra" has no attribute: neither is mapped.
    EXPECT_THAT(mappings, ElementsAre("map=", "mapSampler=", "transparency=outTransparency",
                                      "count=count", "ghost=", "gain=gain auto", "color=color auto",
                                      "enabled=enabled auto", "frame=frame auto"));
    EXPECT_EQ(r.parameters.at("gain").floats, std::vector<float>{0.5f});
    EXPECT_EQ(r.parameters.at("color").floats, (std::vector<float>{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(r.parameters.at("enabled").ints, std::vector<int>{1});
    EXPECT_EQ(r.parameters.at("count").ints, std::vector<int>{3});
    EXPECT_EQ(r.parameters.at("frame").floats.size(), 16u);
    EXPECT_FALSE(r.parameters.at("mismatch").set);
    // A mapping does not by itself mean a value: "transparency" names an attribute, yet nothing is
    // copied into it.
    EXPECT_FALSE(r.parameters.at("transparency").set);
    EXPECT_EQ(r.parameters.at("extra").floats, std::vector<float>{7.0f});

    // Values are copied at each draw, so the new gain of 0.9 arrives without a rebuild.
    ASSERT_EQ(plug("gain").setFloat(0.9f), MStatus::kSuccess);
    const DrawResult again = standin::maya::draw(m_node);
    EXPECT_FALSE(again.rebuilt);
    EXPECT_EQ(again.parameters.at("gain").floats, std::vector<float>{0.9f});
}

TEST_F(DrawDriver, ReportsTheTextureAndSamplerTheOverrideBound) {
    register_override();
    const DrawResult r = standin::maya::draw(m_node);
    ASSERT_TRUE(r.drawn) << r.problem;
    EXPECT_EQ(script().texture_status, MStatus::kSuccess);
    EXPECT_EQ(r.texture_parameter, "map");
    // The reported path is canonical, so the expected one is resolved as well; a temporary folder
    // reached through a link would otherwise not compare equal.
    EXPECT_EQ(r.texture_path, std::filesystem::canonical(m_texture).string());
    EXPECT_EQ(r.sampler_parameter, "mapSampler");
    ASSERT_TRUE(r.sampler_desc);
    EXPECT_EQ(r.sampler_desc->filter, MHWRender::MSamplerState::kAnisotropic);
    // The instance holds the texture; the override gave its own reference back.
    EXPECT_EQ(standin::maya::texture_reference_count(m_texture), 1);
    EXPECT_EQ(standin::maya::live_sampler_count(), 1);
}

TEST_F(DrawDriver, RenamedParametersAreReachableOnlyThroughTheirResolvedNames) {
    register_override();
    standin::maya::set_rename_suffix("_1");
    // A forced name wins over the suffix, giving "samplerOfMap" and not "mapSampler_1".
    standin::maya::force_parameter_rename("mapSampler", "samplerOfMap");
    const DrawResult r = standin::maya::draw(m_node);
    ASSERT_TRUE(r.drawn) << r.problem;
    EXPECT_THAT(script().mappings, ElementsAre("map->map_1", "mapSampler->samplerOfMap",
                                               "transparency->transparency_1", "count->count",
                                               "ghost->", "gain->gain_1", "color->color_1",
                                               "enabled->enabled_1", "frame->frame_1"));
    EXPECT_EQ(r.texture_parameter, "map_1");
    EXPECT_EQ(r.sampler_parameter, "samplerOfMap");
    EXPECT_EQ(r.parameters.count("map"), 0u);
    EXPECT_EQ(r.parameters.at("gain_1").floats, std::vector<float>{0.5f});
    EXPECT_EQ(r.parameters.count("extra"), 1u);  // unmapped: keeps its name

    // An override that binds by the declared names binds nothing.
    standin::maya::release_overrides();
    script().bind_by_parameter_name = true;
    const DrawResult faulty = standin::maya::draw(m_node);
    EXPECT_EQ(script().texture_status, MStatus::kInvalidParameter);
    EXPECT_EQ(script().sampler_status, MStatus::kInvalidParameter);
    EXPECT_EQ(faulty.texture_parameter, "");
    EXPECT_EQ(faulty.sampler_parameter, "");
}

TEST_F(DrawDriver, FaultsReachTheOverridesCallsNotTheViewportsOwn) {
    register_override();
    standin::maya::clear_faults();
    // Only the first counted call fails. The first draw still succeeds with a failed attach, and
    // the second draw attaches normally.
    standin::maya::fail_call("MFnDependencyNode::MFnDependencyNode", 1);
    ASSERT_TRUE(standin::maya::draw(m_node).drawn);
    EXPECT_EQ(script().attach_status, MStatus::kFailure);
    // Exactly one call is counted, the one in updateDG, so function sets the driver uses for
    // itself stay out of the count.
    EXPECT_EQ(standin::maya::call_count("MFnDependencyNode::MFnDependencyNode"), 1);
    ASSERT_TRUE(standin::maya::draw(m_node).drawn);
    EXPECT_EQ(script().attach_status, MStatus::kSuccess);
}

TEST_F(DrawDriver, AnOverrideCanBeMadeWithoutDrawing) {
    EXPECT_EQ(standin::maya::create_override(m_node), nullptr);
    register_override();
    MHWRender::MPxShadingNodeOverride* ov = standin::maya::create_override(m_node);
    ASSERT_NE(ov, nullptr);
    // A second request returns the existing override, which is why only one "create" is logged.
    EXPECT_EQ(standin::maya::create_override(m_node), ov);
    EXPECT_THAT(script().events, ElementsAre("create"));
    // The first draw uses it and builds its shader.
    const DrawResult r = standin::maya::draw(m_node);
    EXPECT_FALSE(r.override_created);
    // The override existed before this draw but its shader did not, so the two flags differ.
    EXPECT_TRUE(r.rebuilt);
    EXPECT_EQ(standin::maya::override_for(m_node), ov);
    standin::maya::release_override(m_node);
    EXPECT_EQ(standin::maya::override_for(m_node), nullptr);
    EXPECT_EQ(script().events.back(), "destroy");
}

TEST_F(DrawDriver, RebuildsWhenAskedOrWhenAValueChangeNeedsIt) {
    register_override();
    ASSERT_TRUE(standin::maya::draw(m_node).drawn);
    standin::maya::request_rebuild(m_node);
    script().events.clear();
    DrawResult r = standin::maya::draw(m_node);
    EXPECT_TRUE(r.rebuilt);
    EXPECT_THAT(script().events,
                ElementsAre("fragmentName", "getCustomMappings", "updateDG", "updateShader"));
    // The rebuilt shader replaces the old one; two live instances would mean the first was leaked.
    EXPECT_EQ(standin::maya::live_shader_instance_count(), 1);

    script().rebuild_on = "count";
    ASSERT_EQ(plug("gain").setFloat(0.1f), MStatus::kSuccess);
    EXPECT_FALSE(standin::maya::draw(m_node).rebuilt);
    ASSERT_EQ(plug("count").setInt(9), MStatus::kSuccess);
    r = standin::maya::draw(m_node);
    EXPECT_TRUE(r.rebuilt);
    EXPECT_EQ(r.parameters.at("count").ints, std::vector<int>{9});
}

TEST_F(DrawDriver, DrawsNothingWhenSomethingIsMissing) {
    EXPECT_NE(standin::maya::draw(m_node).problem.find("no override registered"),
              std::string::npos);
    register_override();

    standin::maya::set_renderer_available(false);
    EXPECT_FALSE(standin::maya::draw(m_node).drawn);
    // The renderer is checked before an override is made, so the failed draw leaves none behind.
    EXPECT_EQ(standin::maya::live_override_count(), 0);
    standin::maya::set_renderer_available(true);

    script().apis = MHWRender::kDirectX11;
    DrawResult r = standin::maya::draw(m_node);
    EXPECT_FALSE(r.drawn);
    EXPECT_EQ(r.problem, "the override does not support the draw API");
    // Only the viewport's API changes here. The override still answers DirectX 11, and now the two
    // agree.
    standin::maya::set_draw_api(MHWRender::kDirectX11);
    EXPECT_TRUE(standin::maya::draw(m_node).drawn);

    script().fragment = "noSuchGraph";
    // The fragment name is asked for only at a build, so without this request the draw would keep
    // using the existing shader.
    standin::maya::request_rebuild(m_node);
    r = standin::maya::draw(m_node);
    EXPECT_FALSE(r.drawn);
    EXPECT_EQ(r.fragment, "noSuchGraph");
    // Asked again at the next draw.
    script().fragment = "testGraph";
    // No new request is needed: after a failed build the next draw tries again.
    EXPECT_TRUE(standin::maya::draw(m_node).rebuilt);
}

TEST_F(DrawDriver, BaseDefaultsDeclareOpenGLOnly) {
    register_override(PlainOverride::creator);
    standin::maya::set_draw_api(MHWRender::kOpenGL);
    DrawResult r = standin::maya::draw(m_node);
    ASSERT_TRUE(r.drawn) << r.problem;
    EXPECT_EQ(r.supported_draw_apis, MHWRender::kOpenGL);
    EXPECT_EQ(r.primary_color_parameter, "");
    EXPECT_EQ(r.transparency_parameter, "");
    EXPECT_EQ(r.bump_attribute, "");
    // With no custom mappings, every same-named attribute is mapped, "count" included.
    EXPECT_EQ(r.mappings.size(), 5u);
    MHWRender::MPxShadingNodeOverride* ov = standin::maya::override_for(m_node);
    EXPECT_TRUE(ov->allowConnections());
    EXPECT_FALSE(ov->valueChangeRequiresFragmentRebuild(nullptr));
    EXPECT_EQ(ov->outputForConnection(MPlug(), MPlug()), "");
    // The base answers OpenGL only, and the API is checked at each draw, so an override that has
    // just drawn is refused under the core profile.
    standin::maya::set_draw_api(MHWRender::kOpenGLCoreProfile);
    EXPECT_FALSE(standin::maya::draw(m_node).drawn);
}

TEST_F(DrawDriver, OverridesGoWithTheirNodeTheirRegistrationOrAReset) {
    register_override();
    ASSERT_TRUE(standin::maya::draw(m_node).drawn);
    ASSERT_TRUE(standin::maya::draw(create("shader2")).drawn);
    // Both overrides asked for the same sampler description and share one state, so two live
    // overrides count as one sampler.
    EXPECT_EQ(standin::maya::live_sampler_count(), 1);

    standin::maya::release_override(m_node);
    EXPECT_EQ(standin::maya::live_override_count(), 1);
    EXPECT_THAT(script().events, ::testing::Contains("destroy"));

    // A new scene deletes the nodes.
    ASSERT_EQ(MFileIO::newFile(true), MStatus::kSuccess);
    EXPECT_EQ(standin::maya::live_override_count(), 0);
    EXPECT_EQ(standin::maya::live_shader_instance_count(), 0);
    EXPECT_EQ(standin::maya::live_sampler_count(), 0);
    EXPECT_EQ(standin::maya::live_texture_count(), 0);

    // Deregistering destroys the overrides made by the creator.
    m_node = create("shader3");
    ASSERT_TRUE(standin::maya::draw(m_node).drawn);
    script().events.clear();
    ASSERT_EQ(MHWRender::MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator(kClass, "test"),
              MStatus::kSuccess);
    EXPECT_THAT(script().events, ElementsAre("destroy"));
    EXPECT_EQ(standin::maya::live_override_count(), 0);
    EXPECT_FALSE(standin::maya::draw(m_node).drawn);

    register_override();
    ASSERT_TRUE(standin::maya::draw(m_node).override_created);
    // A reset drops the registrations as well as the overrides, unlike release_override, which
    // leaves the creator in place.
    standin::maya::reset_viewport();
    EXPECT_EQ(standin::maya::live_override_count(), 0);
    EXPECT_TRUE(standin::maya::draw_registrations().empty());
}

}  // namespace
