// The export job behind mayaUSDExport: materials per shading group of exported meshes, shader
// writers from the registry written once, connections through the writers' attribute names, the
// saved layer.

#include "scene_mesh.h"
#include "support.h"

#include <mayaUsd/fileio/shaderWriter.h>
#include <mayaUsd/fileio/shaderWriterRegistry.h>
#include <standin/maya/messages.h>
#include <standin/mayausd/write_job.h>

#include <gtest/gtest.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/base/tf/registryManager.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/primRange.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdGeom/mesh.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/materialBindingAPI.h>
#include <pxr/usd/usdShade/shader.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Exports small scripted scenes with the mayaUSDExport command and checks both the saved layer and
// what the export asked of its shader writers. A writer registered for usdTestNode defines a
// shader prim and records its calls in g_calls under the node's name. The tests of successful
// exports build a scene from MEL commands, run the export, then open the written file as a USD
// stage and compare prims, connections, bindings or time codes with it. g_calls is shared by the
// whole process, so it has to be cleared before an export whose records are counted.
PXR_NAMESPACE_USING_DIRECTIVE
using mayausd_test::mesh_for;
using mayausd_test::run;

namespace {

// What the job asked of each writer, by node name.
struct Calls {
    // One entry per Write call, so the size is the number of calls.
    std::vector<UsdTimeCode> writes;
    int post_exports = 0;
    std::string file;            // the export's resolved file name
    TfToken relative_textures;   // and its texture path mode
    std::vector<double> frames;  // and the frames it exports
};
// Keyed by the full node name with its namespace, as in ns:eye. operator[] adds a missing entry,
// in the tests as much as in the writers, so a test that counts writers must use size() or count()
// before it reads an entry by name.
std::map<std::string, Calls> g_calls;

class TestShaderWriter : public UsdMayaShaderWriter {
public:
    // The prim is defined during construction, so it exists before Write, which rebuilds its
    // shader object from _usdPrim.
    TestShaderWriter(const MFnDependencyNode& node, const SdfPath& usdPath,
                     UsdMayaWriteJobContext& ctx)
        : UsdMayaShaderWriter(node, usdPath, ctx), m_name(node.name().asChar()) {
        UsdShadeShader shader = UsdShadeShader::Define(GetUsdStage(), GetUsdPath());
        shader.CreateIdAttr(VtValue(TfToken("TestShader")));
        _usdPrim = shader.GetPrim();
    }

    // Runs inside the command, the only time the job's arguments can be seen from here, so they
    // are copied out for the test to compare afterwards. A second call would overwrite them, while
    // writes would grow.
    void Write(const UsdTimeCode& usdTime) override {
        Calls& calls = g_calls[m_name];
        calls.writes.push_back(usdTime);
        calls.file = _GetExportArgs().GetResolvedFileName();
        calls.relative_textures = _GetExportArgs().exportRelativeTextures;
        calls.frames = _GetExportArgs().timeSamples;
        UsdShadeShader shader(_usdPrim);
        // CreateInput and CreateOutput add the prefixes themselves: color becomes inputs:color and
        // out becomes outputs:out. These must stay the names that
        // GetShadingAttributeNameForMayaAttrName returns, or a connection would name an attribute
        // that this writer did not create.
        shader.CreateInput(TfToken("color"), SdfValueTypeNames->Color3f);
        shader.CreateOutput(TfToken("out"), SdfValueTypeNames->Color3f);
    }

    void PostExport() override { ++g_calls[m_name].post_exports; }

    // Gives the full USD property name, prefix included, for either end of a connection. For
    // upstream.oc into top.c, outColor gives outputs:out on upstream and color gives inputs:color
    // on top.
    TfToken GetShadingAttributeNameForMayaAttrName(const TfToken& mayaAttrName) override {
        if (mayaAttrName == TfToken("outColor")) {
            return TfToken("outputs:out");
        }
        if (mayaAttrName == TfToken("color")) {
            return TfToken("inputs:color");
        }
        // The empty token means that the attribute has no USD counterpart here.
        return TfToken();
    }

private:
    std::string m_name;
};

}  // namespace

PXR_NAMESPACE_OPEN_SCOPE

TF_REGISTRY_FUNCTION(UsdMayaShaderWriterRegistry) {
    // Tf runs this body when the registry subscribes to its registry functions, so no test calls
    // it. Fallback marks a writer that may serve when none claims better support for the export's
    // context.
    UsdMayaShaderWriterRegistry::Register(
        TfToken("usdTestNode"),
        [](const UsdMayaJobExportArgs&) { return UsdMayaShaderWriter::ContextSupport::Fallback; },
        [](const MFnDependencyNode& node, const SdfPath& path, UsdMayaWriteJobContext& ctx) {
            return std::make_shared<TestShaderWriter>(node, path, ctx);
        });
}

PXR_NAMESPACE_CLOSE_SCOPE

namespace {

class MayaUsdExportJob : public mayausd_test::SceneTest {
protected:
    // The order matters: the base class loads the plug-in with the test node type, the export
    // plug-in adds the command, and the records are cleared last, just before the test body.
    void SetUp() override {
        SceneTest::SetUp();
        // Loading in each set-up also brings the command back after a test in the same process has
        // unloaded the plug-in.
        ASSERT_EQ(standin::maya::load_plugin(standin::mayausd::plugin_path()), MStatus::kSuccess);
        // A failed assertion inside run marks the test as failed but returns only from run, so the
        // lines after it still execute.
        run("file -f -new");  // an empty scene, also when the tests share a process
        g_calls.clear();
    }

    std::string output(const std::string& name) const {
        return std::string(OCELON_BINARY_DIR "/tests/standins/mayausd/") + name;
    }

    // Takes the absolute path of a property, such as /head/Looks/mainSG.outputs:surface. Comparing
    // the returned vector whole checks the number of sources as well as their paths.
    SdfPathVector sources(const UsdStageRefPtr& stage, const std::string& attr) const {
        SdfPathVector result;
        stage->GetAttributeAtPath(SdfPath(attr)).GetConnections(&result);
        return result;
    }
};

// Three groups cover three ways a material gets its name: mainSG keeps its own, the default-named
// shadingEngine1 takes soloSG from its shader solo, and ns:eyeSG becomes ns_eyeSG because a colon
// cannot stand in a prim name.
TEST_F(MayaUsdExportJob, ExportsOneMaterialPerShadingGroup) {
    run("createNode usdTestNode -n \"top\"");
    run("createNode usdTestNode -n \"upstream\"");
    run("createNode shadingEngine -n \"mainSG\"");
    run("connectAttr top.oc mainSG.ss");
    // Puts a second shader behind the first, so one material has to hold both and the link between
    // them.
    run("connectAttr upstream.oc top.c");
    run("createNode usdTestNode -n \"solo\"");
    run("createNode shadingEngine -n \"shadingEngine1\"");
    run("connectAttr solo.oc shadingEngine1.ss");
    run("createNode usdTestNode -n \"ns:eye\"");
    run("createNode shadingEngine -n \"ns:eyeSG\"");
    run("connectAttr ns:eye.oc ns:eyeSG.ss");
    run("createNode transform -n head");
    // All three meshes lie under head, which is why the three materials share the scope
    // /head/Looks.
    run(mesh_for("mainSG", "mainBall", "head") + mesh_for("shadingEngine1", "soloBall", "head") +
        mesh_for("ns:eyeSG", "eyeBall", "head"));

    const std::string file = output("materials.usda");
    run("mayaUSDExport -file \"" + file + "\" -frameRange 1 3");

    const UsdStageRefPtr stage = UsdStage::Open(file);
    ASSERT_TRUE(stage);
    for (const char* material :
         {"/head/Looks/mainSG", "/head/Looks/soloSG", "/head/Looks/ns_eyeSG"}) {
        EXPECT_TRUE(UsdShadeMaterial(stage->GetPrimAtPath(SdfPath(material)))) << material;
    }
    // The material connects to outputs:surface on the shader, an output the test writer does not
    // create: its own is outputs:out, of type Color3f. The export adds the surface output, and the
    // next check expects it to be a token.
    EXPECT_EQ(sources(stage, "/head/Looks/mainSG.outputs:surface"),
              SdfPathVector{SdfPath("/head/Looks/mainSG/top.outputs:surface")});
    EXPECT_EQ(
        stage->GetAttributeAtPath(SdfPath("/head/Looks/mainSG/top.outputs:surface")).GetTypeName(),
        SdfValueTypeNames->Token);
    // Between two shaders the names come from the writer's mapping instead, so the source here is
    // outputs:out.
    EXPECT_EQ(sources(stage, "/head/Looks/mainSG/top.inputs:color"),
              SdfPathVector{SdfPath("/head/Looks/mainSG/upstream.outputs:out")});
    EXPECT_EQ(sources(stage, "/head/Looks/soloSG.outputs:surface"),
              SdfPathVector{SdfPath("/head/Looks/soloSG/solo.outputs:surface")});
    EXPECT_EQ(sources(stage, "/head/Looks/ns_eyeSG.outputs:surface"),
              SdfPathVector{SdfPath("/head/Looks/ns_eyeSG/ns_eye.outputs:surface")});

    // Shaders are written once, at the default time, whatever the frame range.
    ASSERT_EQ(g_calls.size(), 4u);
    for (const auto& [name, calls] : g_calls) {
        SCOPED_TRACE(name);
        // Stops the test on a wrong count, since the next line reads the first element.
        ASSERT_EQ(calls.writes.size(), 1u);
        EXPECT_TRUE(calls.writes[0].IsDefault());
        EXPECT_EQ(calls.post_exports, 1);
    }
}

// A shading group gets a material only when exported meshes are assigned to it: in the
// materials scope under the root prim holding them all, or on the root when they lie under
// different root prims. Only meshes assigned whole are bound to it.
TEST_F(MayaUsdExportJob, MaterialsOnlyForShadingGroupsOfExportedMeshes) {
    // Statements for a shader and its group: "eye" gives the nodes eye and eyeSG, connected as
    // surface shader.
    const auto group = [](const std::string& shader) {
        return "createNode usdTestNode -n " + shader + ";\ncreateNode shadingEngine -n " + shader +
               "SG;\nconnectAttr " + shader + ".oc " + shader + "SG.ss;\n";
    };
    const std::string eye = group("eye");
    const std::string head = "createNode transform -n head;\n";
    // A complete mesh whose instance is connected to no shading group; a case can append that
    // connection itself.
    const std::string unassigned =
        "createNode transform -n ball;\ncreateNode mesh -n ballShape -p ball;\n"
        "createNode polySphere -n ballSphere;\nconnectAttr ballSphere.out ballShape.i;\n";
    // Each case lists every material expected in the layer, so a surplus one fails too, while
    // bindings are checked only for the meshes named.
    const struct {
        const char* name;
        std::string scene;
        std::set<std::string> materials;
        std::map<std::string, std::string> bindings;  // by mesh prim; empty for none
    } cases[] = {
        {"no member", eye, {}, {}},
        {"one mesh under a root transform",
         eye + head + mesh_for("eyeSG", "ball", "head"),
         {"/head/Looks/eyeSG"},
         {{"/head/ball", "/head/Looks/eyeSG"}}},
        {"meshes under two roots",
         eye + head + mesh_for("eyeSG", "ballA", "head") + mesh_for("eyeSG", "ballB"),
         {"/eyeSG"},
         {{"/head/ballA", "/eyeSG"}, {"/ballB", "/eyeSG"}}},
        // The stand-in has no per-face assignment: an instance in two shading groups is split
        // between them.
        {"mesh assigned in some faces",
         eye + group("iris") + mesh_for("eyeSG", "ball") +
             "connectAttr ballShape.iog irisSG.dsm -na;\n",
         {"/ball/Looks/eyeSG", "/ball/Looks/irisSG"},
         {{"/ball", ""}}},
        {"mesh in no shading group", eye + unassigned, {}, {{"/ball", ""}}},
        // The default shading group, as every new scene has it, gets no material.
        {"mesh in the initial shading group",
         eye + unassigned + "connectAttr ballShape.iog initialShadingGroup.dsm -na;\n",
         {},
         {{"/ball", ""}}},
    };
    const std::string file = output("assignments.usda");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse node names such as eye and ball, so each needs an empty scene to get
        // exactly those names.
        run("file -f -new");
        run(c.scene);
        g_calls.clear();
        run("mayaUSDExport -file \"" + file + "\"");
        // The stage lives for one iteration only. USD hands out a layer that is still held instead
        // of reading the file again, so a stage kept longer could hide what the next export wrote
        // to the same path.
        const UsdStageRefPtr stage = UsdStage::Open(file);
        ASSERT_TRUE(stage);
        // No materials scope is left empty.
        std::set<std::string> materials, scopes, expected_scopes;
        for (const UsdPrim& prim : stage->Traverse()) {
            if (prim.IsA<UsdShadeMaterial>()) {
                materials.insert(prim.GetPath().GetString());
            } else if (prim.GetTypeName() == TfToken("Scope")) {
                scopes.insert(prim.GetPath().GetString());
            }
        }
        // The expected scopes are the parents of the expected materials: /head/Looks/eyeSG needs
        // /head/Looks, /eyeSG sits on the root and needs none, and two materials in /ball/Looks
        // give one entry in the set.
        for (const std::string& material : c.materials) {
            const SdfPath parent = SdfPath(material).GetParentPath();
            if (parent != SdfPath::AbsoluteRootPath()) {
                expected_scopes.insert(parent.GetString());
            }
        }
        EXPECT_EQ(materials, c.materials);
        EXPECT_EQ(scopes, expected_scopes);
        // The shaders of a shading group without a material are not written.
        EXPECT_EQ(g_calls.count("eye"), c.materials.empty() ? 0u : 1u);
        for (const auto& [mesh, material] : c.bindings) {
            SCOPED_TRACE(mesh);
            const UsdPrim prim = stage->GetPrimAtPath(SdfPath(mesh));
            ASSERT_TRUE(prim.IsA<UsdGeomMesh>());
            SdfPathVector targets;
            // An unbound mesh leaves targets empty, which is what an empty material in the table
            // stands for.
            UsdShadeMaterialBindingAPI(prim).GetDirectBindingRel().GetTargets(&targets);
            EXPECT_EQ(targets,
                      material.empty() ? SdfPathVector{} : SdfPathVector{SdfPath(material)});
        }
    }
}

// -materialsScopeName names the scope; a name that is no prim name is a coding error and the
// default is kept.
TEST_F(MayaUsdExportJob, MaterialsScopeNameNamesTheScope) {
    run("createNode usdTestNode -n eye; createNode shadingEngine -n eyeSG;"
        "connectAttr eye.oc eyeSG.ss; createNode transform -n head;" +
        mesh_for("eyeSG", "ball", "head"));
    // 2bad is no identifier because it starts with a digit.
    const struct {
        const char* name;
        const char* material;
        bool error;
    } cases[] = {{"mtl", "/head/mtl/eyeSG", false}, {"2bad", "/head/Looks/eyeSG", true}};
    const std::string file = output("scope_name.usda");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Collects the Tf errors raised from here on, so it must exist before the command runs.
        // The command itself succeeds in both cases; only the mark tells them apart.
        TfErrorMark mark;
        run("mayaUSDExport -file \"" + file + "\" -materialsScopeName " + c.name);
        EXPECT_EQ(!mark.IsClean(), c.error);
        if (c.error) {
            EXPECT_NE(mark.begin()->GetCommentary().find("'2bad' is not a valid identifier"),
                      std::string::npos)
                << mark.begin()->GetCommentary();
        }
        // Drops the expected error, which Tf would otherwise report when the mark goes out of
        // scope.
        mark.Clear();
        const UsdStageRefPtr stage = UsdStage::Open(file);
        ASSERT_TRUE(stage);
        EXPECT_TRUE(stage->GetPrimAtPath(SdfPath(c.material)).IsA<UsdShadeMaterial>());
    }
}

TEST_F(MayaUsdExportJob, WritersSeeTheFileAndTheTextureMode) {
    run("createNode usdTestNode -n \"eye\"");
    run("createNode shadingEngine -n \"eyeSG\"");
    run("connectAttr eye.oc eyeSG.ss");
    run(mesh_for("eyeSG", "ball"));
    const std::string file = output("modes.usda");
    // The empty mode leaves the flag out and expects the default, automatic.
    for (const char* mode : {"", "absolute", "relative", "automatic"}) {
        SCOPED_TRACE(mode);
        g_calls.clear();
        const std::string flag = *mode ? std::string(" -exportRelativeTextures ") + mode : "";
        run("mayaUSDExport -file \"" + file + "\"" + flag);
        // Checked before the lookups below, which would add an empty record for eye if no writer
        // had run.
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls["eye"].file, file);
        EXPECT_EQ(g_calls["eye"].relative_textures, TfToken(*mode ? mode : "automatic"));
    }
}

// The frames of -frameRange, stepped by -frameStride as mayaUsd steps them: from the start while
// within the range. The stage's time codes span them.
TEST_F(MayaUsdExportJob, FramesOfTheRangeAndStride) {
    run("createNode usdTestNode -n \"eye\"");
    run("createNode shadingEngine -n \"eyeSG\"");
    run("connectAttr eye.oc eyeSG.ss");
    run(mesh_for("eyeSG", "ball"));
    const std::string file = output("frames.usda");
    // With 1 to 4 and a stride of 1.5 the frames are 1, 2.5 and 4, and 5.5 is past the end. With a
    // stride of 2 they are 1 and 3, so the end of the range need not be a frame. The flags may
    // come in either order, and without a range there are no frames.
    const struct {
        const char* flags;
        std::vector<double> frames;
    } cases[] = {
        {"", {}},
        {" -frameRange 1 3", {1, 2, 3}},
        {" -frameRange 2 2", {2}},
        {" -frameRange 1 4 -frameStride 1.5", {1, 2.5, 4}},
        {" -frameStride 2 -frameRange 1 4", {1, 3}},
        {" -frameRange 1 2 -fst 0.25", {1, 1.25, 1.5, 1.75, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        g_calls.clear();
        run("mayaUSDExport -file \"" + file + "\"" + c.flags);
        // Exact comparison of doubles works because strides such as 1.5 and 0.25 have exact binary
        // values; a stride like 0.1 would need a tolerance.
        EXPECT_EQ(g_calls["eye"].frames, c.frames);
        const UsdStageRefPtr stage = UsdStage::Open(file);
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->HasAuthoredTimeCodeRange(), !c.frames.empty());
        if (!c.frames.empty()) {
            EXPECT_EQ(stage->GetStartTimeCode(), c.frames.front());
            // The end is the last frame exported, not the end asked for: 3 for the range 1 to 4
            // with a stride of 2.
            EXPECT_EQ(stage->GetEndTimeCode(), c.frames.back());
        }
    }
}

TEST_F(MayaUsdExportJob, UnloadingThePluginRemovesTheCommand) {
    ASSERT_EQ(standin::maya::unload_plugin("mayaUsdPlugin"), MStatus::kSuccess);
    const std::string command = "mayaUSDExport -file \"" + output("none.usda") + "\"";
    // Calls Maya directly because run would fail the test on the very error expected here.
    EXPECT_NE(MGlobal::executeCommand(MString(command.c_str())), MStatus::kSuccess);
}

TEST_F(MayaUsdExportJob, RejectsBadArguments) {
    // A usable path, so that in the cases that pass it the other arguments are what the command
    // rejects.
    const std::string file = output("bad.usda");
    // The first two entries are spelled as std::string because a braced list in a range-for needs
    // one element type. Some ranges are well formed but extreme: at 1e17 adding 1 gives the same
    // double, 0 to 1e9 means a billion frames and one more, and 0 to 100 by 1e-5 about ten
    // million.
    for (const std::string& args :
         {std::string(""), std::string("-file"), "-file \"" + file + "\" -frameRange 3 1",
          "-file \"" + file + "\" -frameRange 1", "-file \"" + file + "\" -frameRange a b",
          "-file \"" + file + "\" -frameRange 1e17 1e17",
          "-file \"" + file + "\" -frameRange 0 1e9", "-file \"" + file + "\" -bogus",
          "-file \"" + file + "\" -exportRelativeTextures",
          "-file \"" + file + "\" -exportRelativeTextures sideways",
          "-file \"" + file + "\" -defaultMeshScheme", "-file \"" + file + "\" -dms smooth",
          "-file \"" + file + "\" -materialsScopeName",
          "-file \"" + file + "\" -frameRange 1 3 -frameStride 0",
          "-file \"" + file + "\" -frameRange 1 3 -frameStride -1",
          "-file \"" + file + "\" -frameRange 1 3 -frameStride",
          "-file \"" + file + "\" -frameRange 0 100 -frameStride 1e-5"}) {
        SCOPED_TRACE(args);
        // Without this, the last message could be one left by an earlier command.
        standin::maya::clear_messages();
        const std::string command = "mayaUSDExport " + args;
        EXPECT_EQ(MGlobal::executeCommand(MString(command.c_str())), MStatus::kFailure);
        const auto& shown = standin::maya::messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().kind, standin::maya::MessageKind::Error);
        // rfind from position 0 can match only at the start, so this tests for the prefix.
        EXPECT_EQ(shown.back().text.rfind("mayaUSDExport: ", 0), 0u) << shown.back().text;
    }
}

}  // namespace
