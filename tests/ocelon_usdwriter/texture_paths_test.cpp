// The eye texture's file through mayaUSDExport: resolved in the Maya project as a file node
// resolves it, written by the job's -exportRelativeTextures, and found from the exported layer
// whatever the working directory.

#include "scene_mesh.h"
#include "writer_support.h"

#include <gtest/gtest.h>
#include <maya/MGlobal.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/stage.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
PXR_NAMESPACE_USING_DIRECTIVE
using mayausd_test::mesh_for;
using ocelon_test::run;

namespace {

// The eye shaders of the scene, each in its own shading group with a mesh under `head`, with the
// file name it holds.
struct EyeNode {
    const char* name;
    std::string file;       // the file plug's text; empty when a file node drives it
    std::string file_node;  // the file node's text driving the plug
};

// A project with textures, a scene in its scenes/ folder, a library outside the project, an
// export folder and a working directory that hold neither.
class TexturePaths : public ocelon_test::MayaExportTest {
protected:
    void SetUp() override {
        MayaExportTest::SetUp();
        fs::remove_all(m_root);
        for (const char* folder : {"project/scenes", "out", "cwd"}) {
            fs::create_directories(m_root / folder);
        }
        for (const char* file :
             {"project/textures/iris.png", "project/textures/tile.1001.png", "library/iris.png"}) {
            fs::create_directories((m_root / file).parent_path());
            std::ofstream(m_root / file) << "texture";
        }
        m_previous_cwd = fs::current_path();
        fs::current_path(m_root / "cwd");
    }
    void TearDown() override { fs::current_path(m_previous_cwd); }

    std::string path(const std::string& relative) const { return (m_root / relative).string(); }

    // Opens the project and the scene holding `eyes`.
    void open_scene(const std::vector<EyeNode>& eyes) {
        std::string text =
            "//Maya ASCII 2024 scene\nrequires maya \"2024\";\n"
            "requires \"ocelon_node\" \"1.0\";\n"
            "createNode transform -n \"head\";\n";
        for (const EyeNode& eye : eyes) {
            const std::string name = eye.name;
            text += "createNode dolvexEyeShader -n \"" + name + "\";\n";
            if (!eye.file.empty()) {
                text += "\tsetAttr \".f\" -type \"string\" \"" + eye.file + "\";\n";
            }
            text += "createNode shadingEngine -n \"" + name + "SG\";\n";
            text += "connectAttr \"" + name + ".oc\" \"" + name + "SG.ss\";\n";
            text += mesh_for(name + "SG", name + "Ball", "head");
            if (!eye.file_node.empty()) {
                text += "createNode file -n \"" + name + "File\";\n";
                text += "\tsetAttr \".ftn\" -type \"string\" \"" + eye.file_node + "\";\n";
                text += "connectAttr \"" + name + "File.ftn\" \"" + name + ".f\";\n";
            }
        }
        const std::string scene = path("project/scenes/eyes.ma");
        std::ofstream(scene) << text;
        run("workspace -openWorkspace \"" + path("project") + "\"");
        run("file -open \"" + scene + "\"");
    }

    // Exports to out/<name>.usda with `mode` (none: the default) and opens the layer.
    UsdStageRefPtr export_as(const std::string& name, const std::string& mode) {
        const std::string file = path("out/" + name + ".usda");
        run("mayaUSDExport -file \"" + file + "\"" +
            (mode.empty() ? std::string() : " -exportRelativeTextures " + mode));
        return UsdStage::Open(file);
    }

    static UsdAttribute file_input(const UsdStageRefPtr& stage, const std::string& eye) {
        return stage->GetPrimAtPath(SdfPath("/head/Looks/" + eye + "SG/eye_texture"))
            .GetAttribute(TfToken("inputs:file"));
    }

    const fs::path m_root = fs::path(OCELON_BINARY_DIR) / "tests/ocelon_usdwriter/texture_paths" /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::path m_previous_cwd;
};

TEST_F(TexturePaths, WrittenByModeAndFoundFromTheLayer) {
    const std::vector<EyeNode> eyes = {
        {"insideEye", "textures/iris.png", ""},
        {"outsideEye", path("library/iris.png"), ""},
        {"udimEye", "textures/tile.<UDIM>.png", ""},
        {"drivenEye", "", "textures/iris.png"},
        {"missingEye", "textures/missing.png", ""},
        {"goneEye", path("project/textures/gone.png"), ""},
    };
    open_scene(eyes);

    const std::string inside = path("project/textures/iris.png");
    const std::string outside = path("library/iris.png");
    const std::string udim = path("project/textures/tile.<UDIM>.png");
    const std::string gone = path("project/textures/gone.png");
    using Paths = std::map<std::string, std::string>;
    // Inside the project relative to the layer's folder, outside it absolute; the automatic mode
    // is the default. A name Maya finds no file for stays as Maya holds it.
    const Paths automatic = {
        {"insideEye", "../project/textures/iris.png"},
        {"outsideEye", outside},
        {"udimEye", "../project/textures/tile.<UDIM>.png"},
        {"drivenEye", "../project/textures/iris.png"},
        {"missingEye", "textures/missing.png"},
        {"goneEye", gone},
    };
    const struct {
        const char* name;
        const char* mode;
        Paths expected;
    } cases[] = {
        {"default", "", automatic},
        {"automatic", "automatic", automatic},
        {"absolute",
         "absolute",
         {{"insideEye", inside},
          {"outsideEye", outside},
          {"udimEye", udim},
          {"drivenEye", inside},
          {"missingEye", "textures/missing.png"},
          {"goneEye", gone}}},
        {"relative",
         "relative",
         {{"insideEye", "../project/textures/iris.png"},
          {"outsideEye", "../library/iris.png"},
          {"udimEye", "../project/textures/tile.<UDIM>.png"},
          {"drivenEye", "../project/textures/iris.png"},
          {"missingEye", "textures/missing.png"},
          {"goneEye", gone}}},
    };
    const Paths files = {{"insideEye", inside}, {"outsideEye", outside}, {"drivenEye", inside}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UsdStageRefPtr stage = export_as(c.name, c.mode);
        ASSERT_TRUE(stage);
        for (const EyeNode& eye : eyes) {
            SCOPED_TRACE(eye.name);
            SdfAssetPath written;
            ASSERT_TRUE(file_input(stage, eye.name).Get(&written));
            EXPECT_EQ(written.GetAssetPath(), c.expected.at(eye.name));

            const auto file = files.find(eye.name);
            if (file != files.end()) {
                std::error_code ec;
                EXPECT_TRUE(fs::equivalent(written.GetResolvedPath(), file->second, ec))
                    << "resolved to '" << written.GetResolvedPath() << "'";
            }
        }
        // The tiles are found from the layer by their number.
        SdfAssetPath tiles;
        ASSERT_TRUE(file_input(stage, "udimEye").Get(&tiles));
        const std::string tile = TfStringReplace(
            stage->GetRootLayer()->ComputeAbsolutePath(tiles.GetAssetPath()), "<UDIM>", "1001");
        std::error_code ec;
        EXPECT_TRUE(fs::equivalent(tile, path("project/textures/tile.1001.png"), ec)) << tile;
    }
}

// Relative names are looked for in the project, not beside the scene file.
TEST_F(TexturePaths, NamesResolveInTheProjectNotBesideTheScene) {
    fs::create_directories(m_root / "project/scenes/textures");
    std::ofstream(m_root / "project/scenes/textures/local.png") << "texture";
    open_scene({{"localEye", "textures/local.png", ""}, {"insideEye", "textures/iris.png", ""}});

    const UsdStageRefPtr stage = export_as("eyes", "");
    ASSERT_TRUE(stage);
    SdfAssetPath local, inside;
    ASSERT_TRUE(file_input(stage, "localEye").Get(&local));
    ASSERT_TRUE(file_input(stage, "insideEye").Get(&inside));
    EXPECT_EQ(local.GetAssetPath(), "textures/local.png");
    EXPECT_EQ(inside.GetAssetPath(), "../project/textures/iris.png");
}

// The eye texture's sourceColorSpace follows the colour space Maya's file rules give the name the
// node holds: sRGB and raw are written, other spaces (scene-linear floating-point images) not.
TEST_F(TexturePaths, SourceColorSpaceFromTheFileRules) {
    run("colorManagementFileRules -add \"rawMaps\" -pattern \"*_data*\" -extension \"png\" "
        "-colorSpace \"Raw\"");
    open_scene({{"srgbEye", "textures/iris.png", ""},
                {"rawEye", "textures/iris_data.png", ""},
                {"linearEye", "textures/iris.exr", ""},
                {"missingEye", "textures/missing.png", ""},
                {"drivenEye", "", "textures/iris_data.png"},
                {"plainEye", "", ""}});
    const UsdStageRefPtr stage = export_as("spaces", "");
    run("colorManagementFileRules -remove \"rawMaps\"");
    ASSERT_TRUE(stage);
    const std::map<std::string, std::string> expected = {
        {"srgbEye", "sRGB"},    {"rawEye", "raw"},    {"linearEye", ""},
        {"missingEye", "sRGB"}, {"drivenEye", "raw"}, {"plainEye", ""}};
    for (const auto& [eye, space] : expected) {
        const UsdAttribute input =
            stage->GetPrimAtPath(SdfPath("/head/Looks/" + eye + "SG/eye_texture"))
                .GetAttribute(TfToken("inputs:sourceColorSpace"));
        TfToken written;
        EXPECT_EQ(input && input.Get(&written) ? written.GetString() : std::string(), space) << eye;
        if (input) {
            EXPECT_EQ(input.GetTypeName(), SdfValueTypeNames->Token) << eye;
        }
    }
}

}  // namespace
