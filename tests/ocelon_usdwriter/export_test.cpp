// A whole export through mayaUSDExport: a scene file with two eye shaders in two shading groups,
// compared with the baseline layer kept beside it.

#include "diagnostics.h"
#include "scene_mesh.h"
#include "writer_support.h"

#include <gtest/gtest.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/output.h>
#include <pxr/usd/usdShade/shader.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

PXR_NAMESPACE_USING_DIRECTIVE
using mayausd_test::mesh_for;
using ocelon_test::run;

namespace {

const std::string kFixtures = OCELON_SOURCE_DIR "/tests/ocelon_usdwriter/fixtures";

// Binary mode keeps line endings as they are. A file that cannot be opened yields an empty string,
// not an error.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The exported layer is the baseline, byte for byte; otherwise it is kept beside it as .new.
void expect_baseline(const std::string& exported, const std::string& baseline) {
    const std::string actual = read_file(exported);
    ASSERT_FALSE(actual.empty());
    if (actual != read_file(baseline)) {
        std::ofstream(baseline + ".new", std::ios::binary) << actual;
        FAIL() << "the export differs from " << baseline << "; the new layer is " << baseline
               << ".new";
    }
}

class UsdWriterExport : public ocelon_test::MayaExportTest {
protected:
    std::string export_scene(const std::string& scene, const std::string& output) {
        run("file -open \"" + kFixtures + "/" + scene + "\"");
        return export_open_scene(output);
    }
    // Exports the scene that the scene file `text` holds.
    std::string export_text(const std::string& text, const std::string& output) {
        const std::string scene = std::string(OCELON_BINARY_DIR "/tests/ocelon_usdwriter/") +
                                  output.substr(0, output.rfind('.')) + ".ma";
        std::ofstream(scene) << text;
        run("file -open \"" + scene + "\"");
        return export_open_scene(output);
    }
    std::string export_open_scene(const std::string& output) {
        const std::string path = std::string(OCELON_BINARY_DIR "/tests/ocelon_usdwriter/") + output;
        run("mayaUSDExport -file \"" + path + "\" -frameRange 1 3");
        return path;
    }
};

const char* const kSceneHeader =
    "//Maya ASCII 2024 scene\n"
    "requires maya \"2024\";\n"
    "requires \"ocelon_node\" \"1.0\";\n";

TEST_F(UsdWriterExport, SceneExportMatchesTheBaseline) {
    const std::string exported = export_scene("two_eyes.ma", "two_eyes.usda");
    expect_baseline(exported, kFixtures + "/two_eyes.usda");
}

TEST_F(UsdWriterExport, MaterialsConnectToTheEyeShaders) {
    const UsdStageRefPtr stage = UsdStage::Open(export_scene("two_eyes.ma", "connections.usda"));
    ASSERT_TRUE(stage);
    struct Row {
        const char* material;
        const char* shader;
    };
    for (const Row& row : {Row{"/head/Looks/leftEyeSG", "/head/Looks/leftEyeSG/leftEyeShader"},
                           Row{"/head/Looks/creature_rightEyeSG",
                               "/head/Looks/creature_rightEyeSG/creature_rightEyeShader"}}) {
        SCOPED_TRACE(row.material);
        const UsdShadeMaterial material(stage->GetPrimAtPath(SdfPath(row.material)));
        ASSERT_TRUE(material);
        const UsdAttribute surface = material.GetPrim().GetAttribute(TfToken("outputs:surface"));
        SdfPathVector sources;
        surface.GetConnections(&sources);
        EXPECT_EQ(sources, SdfPathVector{SdfPath(std::string(row.shader) + ".outputs:surface")});
    }
    // The gaze locator driven by the transform is read by a primvar reader.
    EXPECT_TRUE(stage->GetPrimAtPath(SdfPath("/head/Looks/leftEyeSG/GazeLocator")));
    EXPECT_FALSE(stage->GetPrimAtPath(SdfPath("/head/Looks/creature_rightEyeSG/GazeLocator")));
    EXPECT_TRUE(stage->GetPrimAtPath(SdfPath("/head/Looks/leftEyeSG/Pref")));
}

// The production example (characters in namespaces, a renderer's nodes that are not loaded, an
// animated look-at target and pupils) exported over its frames, against its baseline. The scene
// is copied with its textures, so that the texture paths written beside the export are the same
// on every machine.
TEST_F(UsdWriterExport, ProductionExampleMatchesTheBaseline) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(OCELON_BINARY_DIR) / "tests/ocelon_usdwriter/production";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(OCELON_SOURCE_DIR) / "examples", dir, fs::copy_options::recursive);
    run("file -open \"" + (dir / "production.ma").string() + "\"");
    const std::string exported = (dir / "production.usda").string();
    run("mayaUSDExport -file \"" + exported + "\" -frameRange 1 24");
    expect_baseline(exported, kFixtures + "/production.usda");
}

// Over a frame range, each frame is read at its time: a keyed plug exported as a value gets a
// time sample per frame of the stride, a keyed plug read by a primvar reader gets them on the
// reader's fallback, and what does not change across the frames keeps only its default value.
TEST_F(UsdWriterExport, FramesOfTheRangeAreReadAtTheirTimes) {
    run("file -open \"" + kFixtures + "/keyed_eye.ma\"");
    const std::string path = std::string(OCELON_BINARY_DIR "/tests/ocelon_usdwriter/keyed.usda");
    const auto samples = [](const UsdAttribute& attr) {
        std::map<double, VtValue> out;
        std::vector<double> times;
        attr.GetTimeSamples(&times);
        for (const double t : times) {
            attr.Get(&out[t], UsdTimeCode(t));
        }
        return out;
    };
    const struct {
        const char* flags;
        std::map<double, VtValue> pref;
        std::map<double, VtValue> pupil;  // the pupilScaleX reader's fallback
    } cases[] = {
        {"-frameRange 1 3",
         {{1.0, VtValue(0)}, {2.0, VtValue(0)}, {3.0, VtValue(1)}},
         {{1.0, VtValue(0.1f)}, {2.0, VtValue(0.2f)}, {3.0, VtValue(0.4f)}}},
        {"-frameRange 1 3 -frameStride 2",
         {{1.0, VtValue(0)}, {3.0, VtValue(1)}},
         {{1.0, VtValue(0.1f)}, {3.0, VtValue(0.4f)}}},
        {"-frameRange 0 2", {}, {{0.0, VtValue(0.1f)}, {1.0, VtValue(0.1f)}, {2.0, VtValue(0.2f)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        run("mayaUSDExport -file \"" + path + "\" " + c.flags);
        const UsdStageRefPtr stage = UsdStage::Open(path);
        ASSERT_TRUE(stage);
        const UsdPrim eye = stage->GetPrimAtPath(SdfPath("/ball/Looks/eyeSG/eye"));
        ASSERT_TRUE(eye);
        EXPECT_EQ(samples(eye.GetAttribute(TfToken("inputs:EnablePref"))), c.pref);
        EXPECT_EQ(samples(stage->GetAttributeAtPath(
                      SdfPath("/ball/Looks/eyeSG/PupilScaleX.inputs:fallback"))),
                  c.pupil);
        for (const char* unchanging : {"/ball/Looks/eyeSG/eye.inputs:IrisScaleX",
                                       "/ball/Looks/eyeSG/eye_texture.inputs:file",
                                       "/ball/Looks/eyeSG/PupilScaleX.inputs:varname"}) {
            const UsdAttribute attr = stage->GetAttributeAtPath(SdfPath(unchanging));
            EXPECT_TRUE(attr.HasAuthoredValue()) << unchanging;
            EXPECT_EQ(attr.GetNumTimeSamples(), 0u) << unchanging;
        }
    }
}

// One eye shader feeding another's pupil colour in one shading group: both are written into the
// material, each with its own texture, and the pupil colour that the upstream eye gives reaches
// the reader's fallback.
TEST_F(UsdWriterExport, TwoEyesInOneMaterialKeepTheirOwnTextures) {
    const UsdStageRefPtr stage = UsdStage::Open(
        export_text(std::string(kSceneHeader) +
                        "createNode dolvexEyeShader -n \"irisEye\";\n"
                        "\tsetAttr \".f\" -type \"string\" \"textures/iris_a.png\";\n"
                        "\tsetAttr \".pc\" -type \"float3\" 0.8 0.1 0.05 ;\n"
                        "createNode dolvexEyeShader -n \"rig:pupilEye\";\n"
                        "\tsetAttr \".f\" -type \"string\" \"textures/iris_b.png\";\n"
                        "createNode shadingEngine -n \"rig:pupilEyeSG\";\n"
                        "connectAttr \"rig:pupilEye.oc\" \"rig:pupilEyeSG.ss\";\n"
                        "connectAttr \"irisEye.oc\" \"rig:pupilEye.pc\";\n" +
                        mesh_for("rig:pupilEyeSG", "ball"),
                    "two_in_one.usda"));
    ASSERT_TRUE(stage);
    const std::string material = "/ball/Looks/rig_pupilEyeSG/";
    struct Eye {
        const char* shader;
        const char* texture;
        const char* file;
    };
    // The surface shader is written first and keeps the fixed name.
    for (const Eye& eye : {Eye{"rig_pupilEye", "eye_texture", "textures/iris_b.png"},
                           Eye{"irisEye", "irisEye_texture", "textures/iris_a.png"}}) {
        SCOPED_TRACE(eye.shader);
        const UsdPrim texture = stage->GetPrimAtPath(SdfPath(material + eye.texture));
        SdfAssetPath file;
        ASSERT_TRUE(texture.GetAttribute(TfToken("inputs:file")).Get(&file));
        EXPECT_EQ(file.GetAssetPath(), eye.file);
        SdfPathVector sources;
        stage->GetPrimAtPath(SdfPath(material + eye.shader))
            .GetAttribute(TfToken("inputs:EyeColor"))
            .GetConnections(&sources);
        EXPECT_EQ(sources, SdfPathVector{SdfPath(material + eye.texture + ".outputs:rgb")});
    }
    GfVec3f pupil;
    ASSERT_TRUE(stage->GetPrimAtPath(SdfPath(material + "PupilColor"))
                    .GetAttribute(TfToken("inputs:fallback"))
                    .Get(&pupil));
    EXPECT_EQ(pupil, GfVec3f(0.8f, 0.1f, 0.05f));
}

// Two shading groups and two eye shaders whose names meet: the export says so, naming both
// nodes and the path, and keeps the first eye as it was.
TEST_F(UsdWriterExport, NamesThatMeetAreReported) {
    ocelon_test::Diagnostics diagnostics;
    const UsdStageRefPtr stage = UsdStage::Open(export_text(
        std::string(kSceneHeader) +
            "createNode dolvexEyeShader -n \"rig:eye\";\n"
            "\tsetAttr \".isx\" 0.3;\n"
            "createNode shadingEngine -n \"rig:eyeSG\";\n"
            "createNode dolvexEyeShader -n \"rig_eye\";\n"
            "\tsetAttr \".isx\" 0.5;\n"
            "createNode shadingEngine -n \"rig_eyeSG\";\n"
            "connectAttr \"rig:eye.oc\" \"rig:eyeSG.ss\";\n"
            "connectAttr \"rig_eye.oc\" \"rig_eyeSG.ss\";\n" +
            "createNode transform -n \"head\";\n" + mesh_for("rig:eyeSG", "ballA", "head") +
            mesh_for("rig_eyeSG", "ballB", "head"),
        "names_meet.usda"));
    ASSERT_TRUE(stage);
    EXPECT_EQ(
        diagnostics.TakeWarnings(),
        std::vector<std::string>{"The eye shaders rig:eye and rig_eye are both exported to "
                                 "</head/Looks/rig_eyeSG/rig_eye>: rig_eye is left out of the "
                                 "export."});
    float scale = 0.0f;
    ASSERT_TRUE(stage->GetPrimAtPath(SdfPath("/head/Looks/rig_eyeSG/rig_eye"))
                    .GetAttribute(TfToken("inputs:IrisScaleX"))
                    .Get(&scale));
    EXPECT_FLOAT_EQ(scale, 0.3f);
}

}  // namespace
