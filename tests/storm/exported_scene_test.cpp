// The example scene as a pipeline carries it into USD: exported by the session tool into a folder
// of its own, its eyeballs and their materials seen through a stage elsewhere, drawn by a real
// Storm from yet another working directory. The textures reach Storm only through the exported
// asset paths.
#include "storm_scene.h"

#include <pxr/base/gf/vec3d.h>
#include <pxr/base/tf/token.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/materialBindingAPI.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
PXR_NAMESPACE_USING_DIRECTIVE
using ocelon::offscreen::Image;
using namespace ocelon::storm_test;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Runs `command` in `cwd`; the exit code, or -1, and its output.
int run_in(const fs::path& cwd, const std::string& command, std::string& output) {
    // The cd happens in the shell that popen starts, so the test's own working directory stays as
    // it is. If the cd fails, && keeps the command from running and the shell's non-zero code
    // comes back. The single quotes let the path hold spaces, and 2>&1 puts the command's errors
    // into the same output.
    const std::string line = "cd '" + cwd.string() + "' && " + command + " 2>&1";
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) {
        return -1;
    }
    std::array<char, 4096> buffer;
    size_t n;
    // Reads up to the end of the pipe before closing it, since a child with more to write would
    // otherwise block or be cut off. The text is appended, so whatever the caller's string already
    // holds stays in front.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), n);
    }
    // pclose waits for the shell and returns a wait status, not an exit code: on Linux an exit
    // with 1 arrives as 256, which WEXITSTATUS turns back into 1. A shell ended by a signal has no
    // exit code and gives -1.
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Restores the working directory when it goes.
class WorkingDirectory {
public:
    // The old directory is stored in the initializer list, before the body changes it; the other
    // way round the destructor would return to `dir`.
    explicit WorkingDirectory(const fs::path& dir) : m_previous(fs::current_path()) {
        fs::current_path(dir);
    }
    // Runs as well when a failed ASSERT returns early from the test, so the tests after it start
    // in the directory they expect.
    ~WorkingDirectory() { fs::current_path(m_previous); }

private:
    fs::path m_previous;
};

struct Eye {
    const char* mesh;
    const char* material;
    const char* texture;  // in examples/textures
    GfVec3d pivot;        // the eyeball's centre
};

// The exported eyeballs, bound to their materials, drawn together from the front: each shows its
// texture on its front, planar-projected UVs carry it there, and its pupil looks at the target.
TEST(StormExportedScene, BothEyesShowTheirTextures) {
    const fs::path root =
        fs::absolute(testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    for (const char* folder : {"export", "scene", "tool", "render"}) {
        fs::create_directories(root / folder);
    }

    // The scene's textures lie in its own folder, which is the Maya project.
    std::string output;
    const int code =
        run_in(root / "tool",
               "env -u MAYA_MODULE_PATH -u MAYA_PLUG_IN_PATH -u PXR_PLUGINPATH_NAME "
               "'" OCELON_SESSION_TOOL "' '" OCELON_SOURCE_DIR "/examples/eyes.ma' --output '" +
                   (root / "export" / "eyes.usda").string() + "'",
               output);
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;

    // The exported layer below a stage of its own, in another folder.
    const UsdStageRefPtr stage = UsdStage::CreateNew((root / "scene" / "eyes.usda").string());
    ASSERT_TRUE(stage);
    stage->GetRootLayer()->InsertSubLayerPath("../export/eyes.usda");
    ASSERT_TRUE(stage->GetRootLayer()->Save());
    const Eye eyes[] = {
        {"/head/eyeL", "/head/Looks/leftEyeSG", "hazel_iris.png", GfVec3d(1.5, 0.5, 0.0)},
        {"/head/eyeR", "/head/Looks/creature_rightEyeSG", "blue_iris.png", GfVec3d(-1.5, 0.5, 0.0)},
    };
    for (const Eye& eye : eyes) {
        const UsdPrim mesh = stage->GetPrimAtPath(SdfPath(eye.mesh));
        ASSERT_TRUE(mesh) << eye.mesh;
        EXPECT_EQ(UsdShadeMaterialBindingAPI(mesh).ComputeBoundMaterial().GetPath(),
                  SdfPath(eye.material));
    }
    GfVec3d target(0.0);
    const UsdAttribute translate =
        stage->GetPrimAtPath(SdfPath("/gazeTarget")).GetAttribute(TfToken("xformOp:translate"));
    ASSERT_TRUE(translate && translate.Get(&target));

    const WorkingDirectory cwd(root / "render");
    StormRenderer renderer(320);
    ASSERT_EQ(renderer.failure(), "");
    renderer.set_camera(GfVec3d(0.0, 0.5, 9.0), GfVec3d(0.0, 0.5, 0.0), 0.1, 100.0);
    const Image image =
        renderer.render(stage, ocelon::storm::Light::upper_left, ocelon::storm::Display::srgb);
    ocelon::offscreen::write_png((root / "eyes.png").string(), image);
    EXPECT_THAT(renderer.take_diagnostics(), testing::IsEmpty());

    for (const Eye& eye : eyes) {
        SCOPED_TRACE(eye.mesh);
        Image texture;
        std::string error;
        ASSERT_TRUE(ocelon::offscreen::read_png(
            std::string(OCELON_SOURCE_DIR "/examples/textures/") + eye.texture, &texture, &error))
            << error;
        const Color pupil =
            sample(image, renderer.project(eye.pivot + (target - eye.pivot).GetNormalized()));
        for (double angle : {0.0, 90.0, 180.0, 270.0}) {
            const double a = angle * kPi / 180.0;
            const double x = 0.3 * std::cos(a);
            const double y = 0.3 * std::sin(a);
            const Color iris = sample(image, renderer.project(eye.pivot + front(x, y)));
            EXPECT_LT((chroma(iris) - texture_chroma(texture, x, y)).GetLength(), 0.08)
                << "iris at " << angle << " degrees: " << describe(iris);
            EXPECT_GT(iris.max(), 2.0f * pupil.max()) << describe(iris) << " " << describe(pupil);
        }
    }
}

// The session tool draws each exported eye material with Storm into a picture of its own.
TEST(StormExportedScene, SessionToolDrawsEveryEyeMaterial) {
    const fs::path root =
        fs::absolute(testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "tool");
    const fs::path pictures = root / "pictures";

    std::string output;
    const int code =
        run_in(root / "tool",
               "env -u MAYA_MODULE_PATH -u MAYA_PLUG_IN_PATH -u PXR_PLUGINPATH_NAME "
               "'" OCELON_SESSION_TOOL "' '" OCELON_SOURCE_DIR "/examples/eyes.ma' --output '" +
                   (root / "eyes.usda").string() + "' --images '" + pictures.string() + "'",
               output);
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;

    const struct {
        const char* node;
        const char* material;
        const char* texture;  // in examples/textures
    } eyes[] = {
        {"leftEyeShader", "/head/Looks/leftEyeSG", "hazel_iris.png"},
        {"creature_rightEyeShader", "/head/Looks/creature_rightEyeSG", "blue_iris.png"},
    };
    // Only for its camera.
    StormRenderer camera(256);
    ASSERT_EQ(camera.failure(), "");
    for (const auto& eye : eyes) {
        SCOPED_TRACE(eye.node);
        const fs::path png = pictures / (std::string(eye.node) + ".usd.png");
        EXPECT_NE(output.find("  wrote " + png.string() + " (" + eye.material +
                              " drawn by Storm, 256x256)\n"),
                  std::string::npos)
            << output;
        Image image;
        std::string error;
        ASSERT_TRUE(ocelon::offscreen::read_png(png.string(), &image, &error)) << error;
        ASSERT_EQ(image.width, 256);
        ASSERT_EQ(image.height, 256);
        Image texture;
        ASSERT_TRUE(ocelon::offscreen::read_png(
            std::string(OCELON_SOURCE_DIR "/examples/textures/") + eye.texture, &texture, &error))
            << error;
        for (double angle : {0.0, 90.0, 180.0, 270.0}) {
            const double a = angle * kPi / 180.0;
            const double x = 0.3 * std::cos(a);
            const double y = 0.3 * std::sin(a);
            const Color iris = sample(image, camera.project(front(x, y)));
            EXPECT_GT(iris.max() - iris.min(), 30.0f)
                << "grey iris at " << angle << " degrees: " << describe(iris);
            EXPECT_LT((chroma(iris) - texture_chroma(texture, x, y)).GetLength(), 0.08)
                << "iris at " << angle << " degrees: " << describe(iris);
        }
    }
}

// A texture file Storm cannot read (it would stop with an error naming no file) is found before
// Storm draws: the session names the material and the file, keeps a picture saying why, and
// fails at the end.
TEST(StormExportedScene, SessionToolNamesATextureStormCannotRead) {
    const fs::path root =
        fs::absolute(testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "textures");
    std::ofstream(root / "textures" / "bad.png") << "not a picture\n";
    std::ofstream(root / "bad.ma") << "//Maya ASCII 2024 scene\n"
                                      "requires maya \"2024\";\n"
                                      "requires \"ocelon_node\" \"1.0\";\n"
                                      "createNode dolvexEyeShader -n \"badEye\";\n"
                                      "\tsetAttr \".f\" -type \"string\" \"textures/bad.png\";\n"
                                      "createNode shadingEngine -n \"badEyeSG\";\n"
                                      "connectAttr \"badEye.oc\" \"badEyeSG.ss\";\n"
                                      "createNode transform -n \"ball\";\n"
                                      "createNode mesh -n \"ballShape\" -p \"ball\";\n"
                                      "createNode polySphere -n \"ballSphere\";\n"
                                      "connectAttr \"ballSphere.out\" \"ballShape.i\";\n"
                                      "connectAttr \"ballShape.iog\" \"badEyeSG.dsm\" -na;\n";
    const fs::path pictures = root / "pictures";

    std::string output;
    const int code = run_in(root,
                            "env -u MAYA_MODULE_PATH -u MAYA_PLUG_IN_PATH -u PXR_PLUGINPATH_NAME "
                            "'" OCELON_SESSION_TOOL "' bad.ma --output out.usda --images '" +
                                pictures.string() + "'",
                            output);
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("    /ball/Looks/badEyeSG: Storm cannot read the texture file " +
                          (root / "textures" / "bad.png").string()),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("Storm reported"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(pictures / "badEye.usd.png"));
    EXPECT_TRUE(fs::exists(pictures / "eyes.png"));
    EXPECT_EQ(output.find("summary:"), std::string::npos) << output;
}

}  // namespace
