// The session tool end to end: a whole session on the example scene, and the failures a user
// meets first.

#include <gtest/gtest.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/primRange.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/shader.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
PXR_NAMESPACE_USING_DIRECTIVE

namespace {

struct ToolRun {
    int exit_code = -1;
    std::string output;  // standard output and error
};

// Runs the tool with `env` (assignments put before the command) and `args`.
ToolRun run_tool(const std::string& env, const std::string& args) {
    const std::string command =
        "env -u MAYA_MODULE_PATH -u MAYA_PLUG_IN_PATH -u PXR_PLUGINPATH_NAME " + env +
        " " OCELON_SESSION_TOOL " " + args + " 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SessionTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(OCELON_BINARY_DIR) / "tests" / "tools" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // A module folder holding one ocelon module file with `body` below its header.
    std::string module_folder(const std::string& name, const std::string& root,
                              const std::string& body) {
        return module_file(name, "+ ocelon 1.0.0 " + root + "\n" + body);
    }
    // A module folder holding one module file of `text`.
    std::string module_file(const std::string& name, const std::string& text) {
        const fs::path folder = dir_ / name;
        fs::create_directories(folder);
        std::ofstream(folder / "ocelon.mod") << text;
        return folder.string();
    }
    fs::path dir_;
};

TEST_F(SessionTool, WholeSessionOnTheExampleScene) {
    const fs::path out = dir_ / "eyes.usda";
    const ToolRun run = run_tool("", "--output " + out.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("loaded ocelon_node from " OCELON_MODULE_DIR "/plug-ins"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("fragment graph \"surface\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("hazel_iris.png"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("anisotropic sampler"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("summary: 2 eye shader(s) drawn, 2 exported to " + out.string() +
                              ", all matching the DolvexEyeShader definition"),
              std::string::npos)
        << run.output;

    UsdStageRefPtr stage = UsdStage::Open(out.string());
    ASSERT_TRUE(stage);
    int eye_shaders = 0;
    for (const UsdPrim& prim : stage->Traverse()) {
        TfToken id;
        if (UsdShadeShader(prim) && UsdShadeShader(prim).GetShaderId(&id) &&
            id == "DolvexEyeShader") {
            ++eye_shaders;
            EXPECT_TRUE(UsdShadeShader(prim).GetInput(TfToken("EyeColor"))) << prim.GetPath();
        }
    }
    EXPECT_EQ(eye_shaders, 2);
    EXPECT_EQ(run.output.find("warning"), std::string::npos) << run.output;

    // The textures are found from the exported layer, in another folder than the scene's and
    // the working directory.
    const struct {
        const char* prim;
        const char* texture;
    } textures[] = {{"/Looks/leftEyeSG/eye_texture", "hazel_iris.png"},
                    {"/Looks/creature_rightEyeSG/eye_texture", "blue_iris.png"}};
    for (const auto& t : textures) {
        SdfAssetPath file;
        ASSERT_TRUE(
            stage->GetPrimAtPath(SdfPath(t.prim)).GetAttribute(TfToken("inputs:file")).Get(&file))
            << t.prim;
        std::error_code ec;
        EXPECT_TRUE(fs::equivalent(file.GetResolvedPath(),
                                   fs::path(OCELON_MODULE_DIR) / "examples/textures" / t.texture,
                                   ec))
            << t.prim << ": " << file.GetAssetPath() << " resolved to '" << file.GetResolvedPath()
            << "'";
    }
}

// Each eye shader whose texture file is missing is named with the file; the session goes on.
TEST_F(SessionTool, WarnsAboutMissingTextures) {
    fs::create_directories(dir_ / "textures");
    fs::copy_file(fs::path(OCELON_MODULE_DIR) / "examples/textures/blue_iris.png",
                  dir_ / "textures/blue_iris.png");
    const fs::path scene = dir_ / "missing.ma";
    std::ofstream(scene) << "//Maya ASCII 2024 scene\n"
                            "requires maya \"2024\";\n"
                            "requires \"ocelon_node\" \"1.0\";\n"
                            "createNode dolvexEyeShader -n \"foundEye\";\n"
                            "\tsetAttr \".f\" -type \"string\" \"textures/blue_iris.png\";\n"
                            "createNode dolvexEyeShader -n \"rig:lostEye\";\n"
                            "\tsetAttr \".f\" -type \"string\" \"textures/lost.png\";\n"
                            "createNode dolvexEyeShader -n \"goneEye\";\n"
                            "\tsetAttr \".f\" -type \"string\" \"/no/such/gone.png\";\n"
                            "createNode dolvexEyeShader -n \"plainEye\";\n"
                            "createNode shadingEngine -n \"eyesSG\";\n"
                            "connectAttr \"foundEye.oc\" \"eyesSG.ss\";\n";
    const fs::path out = dir_ / "out.usda";
    const ToolRun run = run_tool("", scene.string() + " --output " + out.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char* line :
         {"ocelon_session: warning: rig:lostEye: texture file textures/lost.png does not exist",
          "ocelon_session: warning: goneEye: texture file /no/such/gone.png does not exist",
          "summary: 4 eye shader(s) drawn"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("foundEye: texture"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("plainEye: texture"), std::string::npos) << run.output;
}

// mayaUsd exports a shading node in every material it is upstream of: an eye shader feeding
// another's pupilColor is written in both materials, and the session counts per material.
TEST_F(SessionTool, EyeShaderUpstreamOfTwoMaterials) {
    const fs::path scene = dir_ / "chained.ma";
    std::ofstream(scene) << "//Maya ASCII 2024 scene\n"
                            "requires maya \"2024\";\n"
                            "requires \"ocelon_node\" \"1.0\";\n"
                            "createNode dolvexEyeShader -n \"irisEye\";\n"
                            "\tsetAttr \".isx\" 0.45;\n"
                            "createNode shadingEngine -n \"irisEyeSG\";\n"
                            "createNode dolvexEyeShader -n \"rig:pupilEye\";\n"
                            "createNode shadingEngine -n \"rig:pupilEyeSG\";\n"
                            "connectAttr \"irisEye.oc\" \"irisEyeSG.ss\";\n"
                            "connectAttr \"rig:pupilEye.oc\" \"rig:pupilEyeSG.ss\";\n"
                            "connectAttr \"irisEye.oc\" \"rig:pupilEye.pc\";\n";
    const fs::path out = dir_ / "chained.usda";
    const ToolRun run = run_tool("", scene.string() + " --output " + out.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char* line :
         {"  /Looks/irisEyeSG: 1 eye shader(s)\n", "  /Looks/rig_pupilEyeSG: 2 eye shader(s)\n",
          "summary: 2 eye shader(s) drawn, 3 exported to "}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }

    UsdStageRefPtr stage = UsdStage::Open(out.string());
    ASSERT_TRUE(stage);
    for (const char* path : {"/Looks/irisEyeSG/irisEye", "/Looks/rig_pupilEyeSG/rig_pupilEye",
                             "/Looks/rig_pupilEyeSG/irisEye"}) {
        TfToken id;
        EXPECT_TRUE(UsdShadeShader(stage->GetPrimAtPath(SdfPath(path))).GetShaderId(&id) &&
                    id == "DolvexEyeShader")
            << path;
    }
}

// Built without OpenUSD imaging, --images explains in one line why there is no picture and the
// session goes on.
TEST_F(SessionTool, ImagesWithoutImagingExplainWhy) {
#ifdef OCELON_SESSION_IMAGING
    GTEST_SKIP() << "built with OpenUSD imaging: the Storm tests draw the pictures";
#else
    const fs::path out = dir_ / "eyes.usda";
    const fs::path pictures = dir_ / "pictures";
    const ToolRun run = run_tool("", "--output " + out.string() + " --images " + pictures.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::string line = "  no USD pictures in " + pictures.string() +
                             ": this ocelon_session is built without OpenUSD imaging (Storm)\n";
    const size_t at = run.output.find(line);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(".usd.png"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(pictures));
    EXPECT_NE(run.output.find("summary: 2 eye shader(s) drawn, 2 exported to " + out.string()),
              std::string::npos)
        << run.output;
#endif
}

TEST_F(SessionTool, Failures) {
    const std::string root = OCELON_MODULE_DIR;
    const struct {
        const char* what;
        std::string env;
        std::string args;
        std::string message;
    } cases[] = {
        {"missing scene", "", (dir_ / "none.ma").string(),
         "scene file " + (dir_ / "none.ma").string() + " does not exist"},
        {"plug-in path without the plug-ins",
         "MAYA_MODULE_PATH=" +
             module_folder("no_plugins", (dir_ / "empty").string(), "plug-ins: plug-ins\n"),
         "", "cannot load the Maya plug-in ocelon_node from MAYA_PLUG_IN_PATH"},
        {"definition missing",
         "MAYA_MODULE_PATH=" + module_folder("no_usd", root, "plug-ins: plug-ins\n"),
         "--output " + (dir_ / "out.usda").string(),
         "the shader registry has no definition of DolvexEyeShader"},
        {"no module", "MAYA_MODULE_PATH=" + (dir_ / "nowhere").string(), "",
         "no ocelon module found on MAYA_MODULE_PATH"},
        {"modules only for other platforms and versions",
         "MAYA_MODULE_PATH=" + module_file("elsewhere", "+ PLATFORM:win64 ocelon 1.0.0 " + root +
                                                            "\nplug-ins: plug-ins\n"
                                                            "+ MAYAVERSION:2019 ocelon 1.0.0 " +
                                                            root + "\nplug-ins: plug-ins\n"),
         "", "no ocelon module found on MAYA_MODULE_PATH"},
    };
    for (const auto& c : cases) {
        const ToolRun run = run_tool(c.env, c.args);
        EXPECT_EQ(run.exit_code, 1) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find("ocelon_session: error: " + c.message), std::string::npos)
            << c.what << "\n"
            << run.output;
    }
}

}  // namespace
