// The session tool end to end: a whole session on the example scene, and the failures a user
// meets first.

#include <gtest/gtest.h>
#include <pxr/usd/sdf/path.h>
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
