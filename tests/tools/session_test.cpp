// The session tool end to end: a whole session on the example scene, its pictures, and the
// failures a user meets first.

#include "contact_sheet.h"
#include "ocelon/offscreen.h"

#include <gtest/gtest.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/primRange.h>
#include <pxr/usd/usd/relationship.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/shader.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
// Runs the built session tool as a separate process and judges it from outside: by its exit code,
// its output, the USD layer it exports and the PNG files it writes. run_tool starts the process,
// and the SessionTool fixture gives each test an emptied folder for its scenes, module files and
// results. The picture tests read the PNGs back, compare them with one another and check the
// contact sheet against sheet_layout. OCELON_SESSION_IMAGING decides at compile time whether
// pictures drawn by Storm are expected as well.
PXR_NAMESPACE_USING_DIRECTIVE

namespace {

struct ToolRun {
    // Stays -1 when the process could not be started, a value that no normal exit can give.
    int exit_code = -1;
    std::string output;  // standard output and error
};

// Runs the tool with `env` (assignments put before the command) and `args`.
ToolRun run_tool(const std::string& env, const std::string& args) {
    // Unsetting the three variables keeps the caller's Maya and USD search paths out of the run.
    // The assignments in `env` come after the -u options, so a test can set MAYA_MODULE_PATH to a
    // value of its own. The shell splits this string, so paths given in it must be free of spaces
    // and shell characters. The final 2>&1 joins standard error to the output that popen reads.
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
    // The pipe is read to its end before pclose; closing it earlier would lose output and break
    // the tool's further writes. Appending by count keeps the bytes as they came, without needing
    // a terminating zero.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit, so any other ending of the child is
    // given as -1.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A transform `head` holding, for each of `groups`, a default sphere assigned to that shading
// group: mayaUsd makes a shading group's material only for the meshes assigned to it, here in
// /head/Looks.
std::string eyeballs_for(const std::vector<std::string>& groups) {
    std::string text = "createNode transform -n \"head\";\n";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string ball = "ball" + std::to_string(i + 1);
        text += "createNode transform -n \"" + ball + "\" -p \"head\";\n" +
                "createNode mesh -n \"" + ball + "Shape\" -p \"" + ball + "\";\n" +
                "createNode polySphere -n \"" + ball + "Sphere\";\n" + "connectAttr \"" + ball +
                "Sphere.out\" \"" + ball + "Shape.i\";\n" + "connectAttr \"" + ball +
                "Shape.iog\" \"" + groups[i] + ".dsm\" -na;\n";
    }
    return text;
}

// Names a folder after the running test, so tests do not see each other's files. It is emptied
// before a test and not removed afterwards, which leaves the scenes, layers and pictures of the
// last run there to look at.
class SessionTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(OCELON_BINARY_DIR) / "tests" / "tools" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files of an earlier run must go first: they could satisfy a check for a new file, or
        // upset the count of entries in the picture folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // A module folder holding one ocelon module file with `body` below its header.
    std::string module_folder(const std::string& name, const std::string& root,
                              const std::string& body) {
        // The header line gives the module's name, version and root; the lines of `body` below it
        // belong to that module.
        return module_file(name, "+ ocelon 1.0.0 " + root + "\n" + body);
    }
    // A module folder holding one module file of `text`.
    std::string module_file(const std::string& name, const std::string& text) {
        const fs::path folder = dir_ / name;
        fs::create_directories(folder);
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before a tool run reads it. The folder is returned, not the file, because
        // MAYA_MODULE_PATH lists folders.
        std::ofstream(folder / "ocelon.mod") << text;
        return folder.string();
    }
    fs::path dir_;
};

TEST_F(SessionTool, WholeSessionOnTheExampleScene) {
    const fs::path out = dir_ / "eyes.usda";
    const ToolRun run =
        run_tool("-u WORK_SYNCHRONIZE_ASYNC_DESTROY_CALLS", "--output " + out.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
#ifdef OCELON_OVER_REAL_USD
    // The tool starts OpenUSD with its destructions made synchronous, and OpenUSD says so.
    EXPECT_NE(run.output.find("WORK_SYNCHRONIZE_ASYNC_DESTROY_CALLS is overridden to 'true'"),
              std::string::npos)
        << run.output;
#endif
    EXPECT_NE(run.output.find("loaded ocelon_node from " OCELON_MODULE_DIR "/plug-ins"),
              std::string::npos)
        << run.output;
    // Colour management is on: the sRGB textures go through Maya's input transform.
    EXPECT_NE(run.output.find("fragment graph \"surface_colorManagement_sRGB_to_renderingSpace\""),
              std::string::npos)
        << run.output;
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
    } textures[] = {{"/head/Looks/leftEyeSG/eye_texture", "hazel_iris.png"},
                    {"/head/Looks/creature_rightEyeSG/eye_texture", "blue_iris.png"}};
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
                            "connectAttr \"foundEye.oc\" \"eyesSG.ss\";\n"
                         << eyeballs_for({"eyesSG"});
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

// An eye shader feeding another's pupilColor, each the surface shader of its own material.
const std::string kChainedScene =
    "//Maya ASCII 2024 scene\n"
    "requires maya \"2024\";\n"
    "requires \"ocelon_node\" \"1.0\";\n"
    "createNode dolvexEyeShader -n \"irisEye\";\n"
    "\tsetAttr \".isx\" 0.45;\n"
    "createNode shadingEngine -n \"irisEyeSG\";\n"
    "createNode dolvexEyeShader -n \"rig:pupilEye\";\n"
    "createNode shadingEngine -n \"rig:pupilEyeSG\";\n"
    "connectAttr \"irisEye.oc\" \"irisEyeSG.ss\";\n"
    "connectAttr \"rig:pupilEye.oc\" \"rig:pupilEyeSG.ss\";\n"
    "connectAttr \"irisEye.oc\" \"rig:pupilEye.pc\";\n" +
    eyeballs_for({"irisEyeSG", "rig:pupilEyeSG"});

// mayaUsd exports a shading node in every material it is upstream of: an eye shader feeding
// another's pupilColor is written in both materials, and the session counts per material.
TEST_F(SessionTool, EyeShaderUpstreamOfTwoMaterials) {
    const fs::path scene = dir_ / "chained.ma";
    std::ofstream(scene) << kChainedScene;
    const fs::path out = dir_ / "chained.usda";
    const ToolRun run = run_tool("", scene.string() + " --output " + out.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char* line :
         {"  irisEye: exported to /head/Looks/irisEyeSG/irisEye, "
          "/head/Looks/rig_pupilEyeSG/irisEye\n",
          "  rig:pupilEye: exported to /head/Looks/rig_pupilEyeSG/rig_pupilEye\n",
          "summary: 2 eye shader(s) drawn, 3 exported to "}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }

    UsdStageRefPtr stage = UsdStage::Open(out.string());
    ASSERT_TRUE(stage);
    for (const char* path :
         {"/head/Looks/irisEyeSG/irisEye", "/head/Looks/rig_pupilEyeSG/rig_pupilEye",
          "/head/Looks/rig_pupilEyeSG/irisEye"}) {
        TfToken id;
        EXPECT_TRUE(UsdShadeShader(stage->GetPrimAtPath(SdfPath(path))).GetShaderId(&id) &&
                    id == "DolvexEyeShader")
            << path;
    }
}

using ocelon::offscreen::Image;

Image read_picture(const fs::path& path) {
    Image image;
    std::string error;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed read is recorded
    // and the test goes on with whatever is in `image`. Callers therefore compare sizes before
    // they rely on pixels.
    EXPECT_TRUE(ocelon::offscreen::read_png(path.string(), &image, &error)) << error;
    return image;
}

// Mean absolute difference per channel between two pictures of the same size, 0..255.
double mean_difference(const Image& a, const Image& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) {
        // Marks pictures that cannot be compared. Being negative, it fails a check for exactly 0.0
        // as well as one for a value above 0.0.
        return -1.0;
    }
    double sum = 0.0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        // Alpha counts as a channel: two opaque pictures whose red differs by 40 everywhere, and
        // nothing else, give 40 / 4 = 10.
        sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    }
    return sum / a.rgba.size();
}

// Adds the differences of red, green and blue and ignores alpha, so the range is 0 to 765. For
// example, (10, 20, 30) and (40, 20, 10) are 30 + 0 + 20 = 50 apart.
int colour_distance(const std::array<std::uint8_t, 4>& a, const std::array<std::uint8_t, 4>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The part of `sheet` at `at` as large as `like`.
Image region(const Image& sheet, ocelon::session::SheetPoint at, const Image& like) {
    // The result has the size of `like` even where the sheet ends earlier, so mean_difference can
    // compare the two. Pixels beyond the sheet are not read and stay as the constructor left them.
    Image part(like.width, like.height);
    for (int y = 0; y < like.height && at.y + y < sheet.height; ++y) {
        for (int x = 0; x < like.width && at.x + x < sheet.width; ++x) {
            part.set_pixel(x, y, sheet.pixel(at.x + x, at.y + y));
        }
    }
    return part;
}

// The contact sheet in `dir` has one row per entry of `cells`, each the pictures named (in `dir`)
// side by side; an empty name is a cell without a picture, unlike every named one.
void expect_sheet(const fs::path& dir, const std::vector<std::vector<std::string>>& cells) {
    const Image sheet = read_picture(dir / "eyes.png");
    const int rows = static_cast<int>(cells.size());
    // The first row sets the number of columns, so `cells` must not be empty and its rows must be
    // equally long.
    const int columns = static_cast<int>(cells[0].size());
    const ocelon::session::SheetLayout layout =
        ocelon::session::sheet_layout(rows, columns, 256, 256);
    // A failed assertion leaves only this helper, not the test that called it; both tests call it
    // as their last step.
    ASSERT_EQ(sheet.width, layout.width);
    ASSERT_EQ(sheet.height, layout.height);
    // Collected before any cell is compared, because an empty cell must differ from the named
    // pictures of later rows too.
    std::vector<Image> named;
    for (const auto& row : cells) {
        for (const std::string& file : row) {
            if (!file.empty()) {
                named.push_back(read_picture(dir / file));
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::string& file = cells[r][c];
            if (!file.empty()) {
                const Image picture = read_picture(dir / file);
                // Exactly 0.0 is a fair demand: the sum is made of whole numbers, and it is zero
                // only if the cell is a byte-for-byte copy of the file.
                EXPECT_EQ(mean_difference(region(sheet, layout.cell(r, c), picture), picture), 0.0)
                    << "row " << r << ", column " << c << ": " << file;
                continue;
            }
            for (const Image& picture : named) {
                EXPECT_GT(mean_difference(region(sheet, layout.cell(r, c), picture), picture), 0.0)
                    << "row " << r << ", column " << c << " shows a picture";
            }
        }
    }
}

// A scene of the eye shaders `a` in "rig:eyeSG" and `b` in "rig_eyeSG", two shading groups whose
// names meet in one material.
std::string groups_that_meet(const std::string& a, const std::string& b) {
    return "//Maya ASCII 2024 scene\n"
           "requires maya \"2024\";\n"
           "requires \"ocelon_node\" \"1.0\";\n"
           "createNode dolvexEyeShader -n \"" +
           a + "\";\ncreateNode shadingEngine -n \"rig:eyeSG\";\ncreateNode dolvexEyeShader -n \"" +
           b + "\";\ncreateNode shadingEngine -n \"rig_eyeSG\";\nconnectAttr \"" + a +
           ".oc\" \"rig:eyeSG.ss\";\nconnectAttr \"" + b + ".oc\" \"rig_eyeSG.ss\";\n" +
           eyeballs_for({"rig:eyeSG", "rig_eyeSG"});
}

// Exported names that meet lose an eye: eye shaders on one prim (the session fails with the
// export's warning, which names both nodes and the path, and each node's line says what it
// shares), or shading groups on one material (its slots are one group's, so the other eye is
// drawn nowhere).
TEST_F(SessionTool, NamesThatMeetFailTheSession) {
    const std::string shared_material =
        "the shading groups rig:eyeSG and rig_eyeSG are both exported to </head/Looks/rig_eyeSG>: "
        "the "
        "material keeps the shaders of only one of them\n";
    const std::string warning =
        "The eye shaders rig:eye and rig_eye are both exported to </head/Looks/rig_eyeSG/rig_eye>: "
        "rig_eye is left out of the export.";
    const struct {
        const char* a;
        const char* b;
        std::vector<std::string> lines;
    } cases[] = {
        {"rig:eye",
         "rig_eye",
         {"ocelon_session: warning: export: " + warning + "\n",
          "  rig:eye: exported to /head/Looks/rig_eyeSG/rig_eye (so is rig_eye)\n",
          "  rig_eye: exported to /head/Looks/rig_eyeSG/rig_eye (so is rig:eye)\n",
          "ocelon_session: also: " + shared_material, "ocelon_session: error: " + warning + "\n"}},
        {"leftEye", "rightEye", {"ocelon_session: error: " + shared_material}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b);
        const fs::path scene = dir_ / (std::string(c.b) + ".ma");
        std::ofstream(scene) << groups_that_meet(c.a, c.b);
        const ToolRun run =
            run_tool("", scene.string() + " --output " + (dir_ / "out.usda").string());
        EXPECT_EQ(run.exit_code, 1) << run.output;
        for (const std::string& line : c.lines) {
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
        }
        EXPECT_EQ(run.output.find("summary:"), std::string::npos) << run.output;
    }
}

// An eye on a shading group's displacement slot is exported on an output the definition does not
// declare: the session says so instead of "matching", draws the pictures, says why on the eye's
// USD picture, and fails.
TEST_F(SessionTool, AnEyeOnTheDisplacementSlotIsReported) {
    const fs::path scene = dir_ / "displaced.ma";
    std::ofstream(scene) << "//Maya ASCII 2024 scene\n"
                            "requires maya \"2024\";\n"
                            "requires \"ocelon_node\" \"1.0\";\n"
                            "createNode dolvexEyeShader -n \"surfaceEye\";\n"
                            "createNode dolvexEyeShader -n \"bumpEye\";\n"
                            "createNode shadingEngine -n \"eyeSG\";\n"
                            "connectAttr \"surfaceEye.oc\" \"eyeSG.ss\";\n"
                            "connectAttr \"bumpEye.oc\" \"eyeSG.ds\";\n"
                         << eyeballs_for({"eyeSG"});
    const fs::path pictures = dir_ / "pictures";
    const ToolRun run = run_tool("", scene.string() + " --output " + (dir_ / "out.usda").string() +
                                         " --images " + pictures.string());
    EXPECT_EQ(run.exit_code, 1) << run.output;
    for (const char* line :
         {"  /head/Looks/eyeSG/bumpEye: 1 inputs, MISMATCH\n"
          "      output displacement is not declared by the definition: the eye is on its "
          "material's displacement slot, where no renderer draws it\n",
          "  /head/Looks/eyeSG/surfaceEye: 1 inputs, all declared with their types\n",
          "ocelon_session: error: 1 exported input(s) or output(s) disagree with the "
          "definition\n"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("matching"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_regular_file(pictures / "eyes.png")) << run.output;
#ifdef OCELON_SESSION_IMAGING
    // The two eyes share the material's one picture, but the displaced eye's says why it is not
    // drawn; the sheet shows each eye's own.
    Image surface, bump;
    std::string error;
    ASSERT_TRUE(
        ocelon::offscreen::read_png((pictures / "surfaceEye.usd.png").string(), &surface, &error))
        << error;
    ASSERT_TRUE(ocelon::offscreen::read_png((pictures / "bumpEye.usd.png").string(), &bump, &error))
        << error;
    int written = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < bump.width; ++x) {
            const auto p = bump.pixel(x, y);
            written += p[0] > 200 && p[1] > 150 && p[2] < 140 ? 1 : 0;
            EXPECT_EQ(surface.pixel(x, y)[0] > 200, false);
        }
    }
    EXPECT_GT(written, 100);
    expect_sheet(pictures, {{"scene.viewport.png", "scene.usd.png"},
                            {"surfaceEye.viewport.png", "surfaceEye.usd.png"},
                            {"bumpEye.viewport.png", "bumpEye.usd.png"}});
#endif
}

// --images keeps what the viewport drew of each eye and of the scene and, where the tool has
// Storm, what Storm drew of its exported material and of the exported scene, and a contact sheet
// of both, the scene's row first, then a row per eye in scene order.
TEST_F(SessionTool, ImagesOfTheExampleScene) {
    const fs::path out = dir_ / "eyes.usda";
    const fs::path pictures = dir_ / "new" / "pictures";
    const ToolRun run = run_tool("", "--output " + out.string() + " --images " + pictures.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const char* const stems[] = {"leftEyeShader", "creature_rightEyeShader"};
#ifdef OCELON_SESSION_IMAGING
    const std::vector<std::string> kinds = {"viewport", "usd"};
#else
    const std::vector<std::string> kinds = {"viewport"};
    EXPECT_NE(run.output.find("  no USD pictures in " + pictures.string() +
                              ": this ocelon_session is built without OpenUSD imaging (Storm)\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(".usd.png"), std::string::npos) << run.output;
#endif
    std::vector<fs::path> files = {pictures / "eyes.png"};
    for (const std::string& kind : kinds) {
        for (const char* stem : stems) {
            files.push_back(pictures / (std::string(stem) + "." + kind + ".png"));
        }
        // The example's eyeballs: the scene's pictures.
        files.push_back(pictures / ("scene." + kind + ".png"));
    }
    for (const fs::path& file : files) {
        const std::string line = "  wrote " + file.string() + " (";
        const size_t at = run.output.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << run.output;
        EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()),
              static_cast<long>(files.size()));

    // Each eye is drawn over the background: its pole faces the camera at the centre, with the
    // pupil around it and the iris above; the two eyes differ.
    std::vector<std::vector<Image>> drawn(kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        for (const char* stem : stems) {
            const Image image =
                read_picture(pictures / (std::string(stem) + "." + kinds[k] + ".png"));
            ASSERT_EQ(image.width, 256) << stem;
            ASSERT_EQ(image.height, 256) << stem;
            const auto background = image.pixel(2, 2);
            const auto pupil = image.pixel(128, 108);
            const auto iris = image.pixel(128, 88);
            EXPECT_GT(colour_distance(image.pixel(128, 128), background), 30) << stem;
            EXPECT_GT(colour_distance(iris, background), 30) << stem << " " << kinds[k];
            // Shown through the view transform, the dark pupil is lighter than it is stored.
            EXPECT_GT(colour_distance(iris, pupil), 40) << stem << " " << kinds[k];
            drawn[k].push_back(image);
        }
        EXPECT_GT(mean_difference(drawn[k][0], drawn[k][1]), 2.0) << kinds[k];
        EXPECT_GT(colour_distance(drawn[k][0].pixel(128, 88), drawn[k][1].pixel(128, 88)), 30)
            << kinds[k] << ": hazel and blue irises";
    }

    std::vector<std::vector<std::string>> cells(1);  // the scene's row first
    for (const std::string& kind : kinds) {
        cells.back().push_back("scene." + kind + ".png");
    }
    for (const char* stem : stems) {
        cells.emplace_back();
        for (const std::string& kind : kinds) {
            cells.back().push_back(std::string(stem) + "." + kind + ".png");
        }
    }
    expect_sheet(pictures, cells);
}

// Each eye's preview is drawn on a sphere centred at its pivot, seen from 4 units in front of it:
// an eye whose pivot is far from the origin looks as one at the origin (the same gaze, straight
// at the camera, with its pupil at the picture's centre), in both halves.
TEST_F(SessionTool, PreviewsAreCentredOnTheEyePivot) {
    const std::string texture =
        (fs::path(OCELON_MODULE_DIR) / "examples/textures/blue_iris.png").string();
    const fs::path scene = dir_ / "pivots.ma";
    std::ofstream(scene)
        << "//Maya ASCII 2024 scene\n"
           "requires maya \"2024\";\n"
           "requires \"ocelon_node\" \"1.0\";\n"
           "createNode dolvexEyeShader -n \"originEye\";\n"
           "\tsetAttr \".f\" -type \"string\" \""
        << texture
        << "\";\n"
           "createNode dolvexEyeShader -n \"sideEye\";\n"
           "\tsetAttr \".f\" -type \"string\" \""
        << texture
        << "\";\n"
           "\tsetAttr \".ep\" -type \"double3\" 1.5 0.5 0 ;\n"
           "\tsetAttr \".gl\" -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 1.5 0.5 10 1;\n";
    for (const char* eye : {"originEye", "sideEye"}) {
        std::ofstream(scene, std::ios::app)
            << "createNode shadingEngine -n \"" << eye << "SG\";\n"
            << "connectAttr \"" << eye << ".oc\" \"" << eye << "SG.ss\";\n";
    }
    std::ofstream(scene, std::ios::app) << eyeballs_for({"originEyeSG", "sideEyeSG"});
    const fs::path pictures = dir_ / "pictures";
    const ToolRun run = run_tool("", scene.string() + " --output " + (dir_ / "out.usda").string() +
                                         " --images " + pictures.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
#ifdef OCELON_SESSION_IMAGING
    const std::vector<std::string> kinds = {"viewport", "usd"};
#else
    const std::vector<std::string> kinds = {"viewport"};
#endif
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        const Image origin = read_picture(pictures / ("originEye." + kind + ".png"));
        const Image side = read_picture(pictures / ("sideEye." + kind + ".png"));
        ASSERT_EQ(side.width, 256);
        const auto iris = side.pixel(128, 100);
        EXPECT_GT(colour_distance(iris, side.pixel(2, 2)), 30);
        EXPECT_GT(colour_distance(iris, side.pixel(128, 128)), 40) << "no pupil at the centre";
        const double difference = mean_difference(origin, side);
        EXPECT_GE(difference, 0.0);
        EXPECT_LT(difference, 1.0);
    }
#ifdef OCELON_SESSION_IMAGING
    const double difference = mean_difference(read_picture(pictures / "sideEye.viewport.png"),
                                              read_picture(pictures / "sideEye.usd.png"));
    EXPECT_GE(difference, 0.0);
    EXPECT_LT(difference, 3.0);
#endif
}

// Where the scene pictures' camera sees a world point: on +Z of the centre of the box
// [low, high], as far as fits the box's bounding sphere into the 40 degree field, looking down -Z.
struct SceneView {
    std::array<double, 3> centre;
    double distance;
    double scale;  // pixels per unit at the centre's depth

    SceneView(const std::array<double, 3>& low, const std::array<double, 3>& high) {
        double radius2 = 0.0;
        for (int i = 0; i < 3; ++i) {
            centre[i] = 0.5 * (low[i] + high[i]);
            radius2 += 0.25 * (high[i] - low[i]) * (high[i] - low[i]);
        }
        const double half_field = 20.0 * 3.14159265358979323846 / 180.0;
        distance = std::sqrt(radius2) / std::sin(half_field);
        scale = 128.0 / (distance * std::tan(half_field));
    }
    std::array<double, 2> pixel(const std::array<double, 3>& p) const {
        const double at = scale * distance / (distance - (p[2] - centre[2]));
        return {128.0 + (p[0] - centre[0]) * at, 128.0 - (p[1] - centre[1]) * at};
    }
};

#ifdef OCELON_SESSION_IMAGING
// The centroid of the pixels darker than `dark` within `radius` of `around`; (-1, -1) for none.
std::array<double, 2> dark_centroid(const Image& image, const std::array<double, 2>& around,
                                    double radius, int dark) {
    double sum[2] = {0.0, 0.0};
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.pixel(x, y);
            if (std::hypot(x + 0.5 - around[0], y + 0.5 - around[1]) <= radius &&
                std::max({p[0], p[1], p[2]}) < dark) {
                sum[0] += x + 0.5;
                sum[1] += y + 0.5;
                ++count;
            }
        }
    }
    return count ? std::array<double, 2>{sum[0] / count, sum[1] / count}
                 : std::array<double, 2>{-1.0, -1.0};
}
#endif

// With --images, the session draws the scene itself: the viewport draws each eyeball with its
// eye shader into one frame, Storm draws the exported layer from the same camera, and the
// contact sheet shows both in a first row of its own. Each eye is on its eyeball, its pupil
// where its gaze meets the eyeball, its iris in its texture's colour.
TEST_F(SessionTool, PicturesOfTheWholeScene) {
    fs::copy_file(fs::path(OCELON_SOURCE_DIR) / "tests/tools/fixtures/eyeballs.ma",
                  dir_ / "eyeballs.ma");
    fs::create_directories(dir_ / "textures");
    for (const char* texture : {"hazel_iris.png", "blue_iris.png"}) {
        fs::copy_file(fs::path(OCELON_MODULE_DIR) / "examples/textures" / texture,
                      dir_ / "textures" / texture);
    }
    const fs::path pictures = dir_ / "pictures";
    const ToolRun run =
        run_tool("", (dir_ / "eyeballs.ma").string() + " --output " +
                         (dir_ / "eyeballs.usda").string() + " --images " + pictures.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::vector<std::string> lines = {
        "  wrote " + (pictures / "scene.viewport.png").string() +
        " (the scene drawn by the viewport, 2 of 2 mesh(es), 256x256)\n"};
#ifdef OCELON_SESSION_IMAGING
    const std::vector<std::string> kinds = {"viewport", "usd"};
    lines.push_back("  wrote " + (pictures / "scene.usd.png").string() +
                    " (the scene drawn by Storm, 256x256)\n");
#else
    const std::vector<std::string> kinds = {"viewport"};
    lines.push_back("  no USD picture of the scene in " + pictures.string() +
                    ": this ocelon_session is built without OpenUSD imaging (Storm)\n");
#endif
    for (const std::string& line : lines) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }

    // Two unit spheres at (-1.5, 0.5, 0) and (1.5, 0.5, 0), both eyes gazing at (0, 0.5, 12).
    const SceneView view({-2.5, -0.5, -1.0}, {2.5, 1.5, 1.0});
    const struct {
        const char* eye;
        std::array<double, 3> pivot;
        bool blue;  // else hazel
    } eyes[] = {{"rightEyeShader", {-1.5, 0.5, 0.0}, true},
                {"leftEyeShader", {1.5, 0.5, 0.0}, false}};
    // Where the gaze from the pivot meets the eyeball.
    auto pupil_of = [](const std::array<double, 3>& pivot) {
        const std::array<double, 3> gaze = {-pivot[0], 0.0, 12.0};
        const double length = std::hypot(gaze[0], gaze[2]);
        return std::array<double, 3>{pivot[0] + gaze[0] / length, pivot[1],
                                     pivot[2] + gaze[2] / length};
    };
    std::vector<Image> drawn;
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        const Image image = read_picture(pictures / ("scene." + kind + ".png"));
        ASSERT_EQ(image.width, 256);
        ASSERT_EQ(image.height, 256);
        const auto background = image.pixel(2, 2);
        EXPECT_LT(colour_distance(image.pixel(128, 128), background), 6) << "between the eyes";
        for (const auto& e : eyes) {
            SCOPED_TRACE(e.eye);
            const std::array<double, 3> pupil = pupil_of(e.pivot);
            std::array<double, 3> iris = pupil;
            iris[1] += 0.3;  // between pupil and limbus, above the pupil
            const auto p = view.pixel(pupil);
            const auto centre = view.pixel(e.pivot);
            const auto ball = image.pixel(int(centre[0]), int(centre[1]));
            EXPECT_GT(colour_distance(ball, background), 30) << "no eyeball at its centre";
            const auto at_pupil = image.pixel(int(p[0]), int(p[1]));
            const auto at_iris = image.pixel(int(view.pixel(iris)[0]), int(view.pixel(iris)[1]));
            // Through the view transform the pupil, and its highlight, are lifted.
            EXPECT_LT(std::max({at_pupil[0], at_pupil[1], at_pupil[2]}), 80) << "no dark pupil";
            EXPECT_GT(colour_distance(at_iris, at_pupil), 30)
                << int(at_iris[0]) << " " << int(at_iris[1]) << " " << int(at_iris[2]) << " / "
                << int(at_pupil[0]) << " " << int(at_pupil[1]) << " " << int(at_pupil[2]);
            if (e.blue) {
                EXPECT_GT(at_iris[2], at_iris[1] + 10) << "not the blue iris";
            } else {
                EXPECT_GT(at_iris[1], at_iris[2] + 10) << "not the hazel iris";
            }
        }
        drawn.push_back(image);
    }
#ifdef OCELON_SESSION_IMAGING
    // The two agree as the eyes' own pictures do: within 6/255 per channel on average over
    // what either covers, the pupils within 2 pixels.
    const Image& viewport = drawn[0];
    const Image& storm = drawn[1];
    const auto background = viewport.pixel(2, 2);
    double mean[3] = {0.0, 0.0, 0.0};
    int covered = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const auto a = viewport.pixel(x, y);
            const auto b = storm.pixel(x, y);
            if (colour_distance(a, background) <= 6 && colour_distance(b, background) <= 6) {
                continue;
            }
            ++covered;
            for (int ch = 0; ch < 3; ++ch) {
                mean[ch] += std::abs(a[ch] - b[ch]);
            }
        }
    }
    EXPECT_GT(covered, 2000);
    std::string measured = "mean difference over " + std::to_string(covered) + " pixels:";
    for (double& m : mean) {
        m /= std::max(covered, 1);
        measured += " " + std::to_string(m);
        EXPECT_LE(m, 6.0) << measured;
    }
    for (const auto& e : eyes) {
        const auto around = view.pixel(pupil_of(e.pivot));
        const auto a = dark_centroid(viewport, around, 0.3 * view.scale, 48);
        const auto b = dark_centroid(storm, around, 0.3 * view.scale, 48);
        EXPECT_GE(a[0], 0.0) << e.eye;
        EXPECT_GE(b[0], 0.0) << e.eye;
        const double apart = std::hypot(a[0] - b[0], a[1] - b[1]);
        measured += std::string("; ") + e.eye + "'s pupils " + std::to_string(apart) + " apart";
        EXPECT_LE(apart, 2.0) << e.eye << ": pupil at " << a[0] << ", " << a[1]
                              << " in the viewport, at " << b[0] << ", " << b[1] << " in Storm";
    }
    RecordProperty("measured", measured);
    expect_sheet(pictures, {{"scene.viewport.png", "scene.usd.png"},
                            {"leftEyeShader.viewport.png", "leftEyeShader.usd.png"},
                            {"rightEyeShader.viewport.png", "rightEyeShader.usd.png"}});
#else
    expect_sheet(
        pictures,
        {{"scene.viewport.png"}, {"leftEyeShader.viewport.png"}, {"rightEyeShader.viewport.png"}});
#endif
}

// The viewport draws a scene's meshes with their eye shaders and lists each mesh it does not
// draw; a scene without meshes gets no scene pictures, and as mayaUsd then makes no material,
// no eye is exported and the session fails saying why.
TEST_F(SessionTool, ScenePicturesOfMeshesWithoutEyes) {
    const std::string header =
        "//Maya ASCII 2024 scene\n"
        "requires maya \"2024\";\n"
        "requires \"ocelon_node\" \"1.0\";\n"
        "createNode dolvexEyeShader -n \"eye\";\n"
        "createNode shadingEngine -n \"eyeSG\";\n"
        "connectAttr \"eye.oc\" \"eyeSG.ss\";\n";
    const struct {
        const char* what;
        std::string scene;
        std::vector<std::string> lines;
        bool pictures;
    } cases[] = {
        {"no meshes",
         header,
         {"  no scene pictures: the scene has no meshes\n",
          "ocelon_session: warning: eye is on no exported material, as no mesh is assigned to its "
          "shading group(s) eyeSG: it is not exported\n",
          "ocelon_session: error: no eye shader is exported to " + (dir_ / "out.usda").string() +
              ": the export makes a material only for a shading group with a mesh assigned, and "
              "no eye shader is upstream of one\n"},
         false},
        {"meshes on other shaders",
         header + "createNode transform -n \"ball\";\n"
                  "createNode mesh -n \"ballShape\" -p \"ball\";\n"
                  "createNode polySphere -n \"sphere\";\n"
                  "createNode transform -n \"box\";\n"
                  "\tsetAttr \".t\" -type \"double3\" 3 0 0 ;\n"
                  "createNode mesh -n \"boxShape\" -p \"box\";\n"
                  "createNode polyCube -n \"cube\";\n"
                  "createNode transform -n \"card\";\n"
                  "createNode mesh -n \"cardShape\" -p \"card\";\n"
                  "createNode polyPlane -n \"plane\";\n"
                  "createNode lambert -n \"grey\";\n"
                  "createNode shadingEngine -n \"greySG\";\n"
                  "connectAttr \"grey.oc\" \"greySG.ss\";\n"
                  "connectAttr \"sphere.out\" \"ballShape.i\";\n"
                  "connectAttr \"cube.out\" \"boxShape.i\";\n"
                  "connectAttr \"plane.out\" \"cardShape.i\";\n"
                  "connectAttr \"ballShape.iog\" \"eyeSG.dsm\" -na;\n"
                  "connectAttr \"boxShape.iog\" \"greySG.dsm\" -na;\n",
         {"  scene: |box|boxShape is not drawn: the surface shader of its shading group greySG is "
          "grey, a lambert, not an eye shader\n",
          "  scene: |card|cardShape is not drawn: it is in no shading group\n",
          "(the scene drawn by the viewport, 1 of 3 mesh(es), 256x256)\n"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path scene = dir_ / "scene.ma";
        std::ofstream(scene) << c.scene;
        const fs::path pictures = dir_ / (c.pictures ? "other_shaders" : "no_meshes");
        const ToolRun run =
            run_tool("", scene.string() + " --output " + (dir_ / "out.usda").string() +
                             " --images " + pictures.string());
        EXPECT_EQ(run.exit_code, c.pictures ? 0 : 1) << run.output;
        for (const std::string& line : c.lines) {
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
        }
        EXPECT_EQ(fs::exists(pictures / "scene.viewport.png"), c.pictures);
        if (!c.pictures) {
            EXPECT_FALSE(fs::exists(pictures / "scene.usd.png"));
            EXPECT_EQ(run.output.find("USD picture of the scene"), std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("summary:"), std::string::npos) << run.output;
        }
    }
}

// Each row of the sheet shows the picture of the material its eye is the surface shader of, also
// when the eye is exported into another material too; an eye in no material has none, nor has
// one whose shading group no mesh is assigned to (mayaUsd makes no material for it).
TEST_F(SessionTool, ContactSheetShowsEachEyesOwnMaterial) {
    const fs::path scene = dir_ / "chained.ma";
    std::ofstream(scene) << kChainedScene << "createNode dolvexEyeShader -n \"looseEye\";\n"
                         << "createNode dolvexEyeShader -n \"barEye\";\n"
                         << "createNode shadingEngine -n \"barEyeSG\";\n"
                         << "connectAttr \"barEye.oc\" \"barEyeSG.ss\";\n";
    const ToolRun run = run_tool("", scene.string() + " --output " + (dir_ / "out.usda").string() +
                                         " --images " + dir_.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (
        const std::string& line : std::vector<std::string>{
            "ocelon_session: warning: looseEye is on no material (no shading group uses it): it is "
            "not exported\n",
            "ocelon_session: warning: barEye is on no exported material, as no mesh is assigned to "
            "its shading group(s) barEyeSG: it is not exported\n",
            "  barEye: on shading groups without meshes, not exported\n",
            "summary: 4 eye shader(s) drawn, 3 exported to " + (dir_ / "out.usda").string() +
                ", all matching the DolvexEyeShader definition; 1 on no material, not exported; 1 "
                "on shading groups without meshes, not exported\n"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
#ifdef OCELON_SESSION_IMAGING
    expect_sheet(dir_, {{"scene.viewport.png", "scene.usd.png"},
                        {"irisEye.viewport.png", "irisEye.irisEyeSG.usd.png"},
                        {"rig_pupilEye.viewport.png", "rig_pupilEye.usd.png"},
                        {"looseEye.viewport.png", ""},
                        {"barEye.viewport.png", ""}});
    EXPECT_FALSE(fs::exists(dir_ / "barEye.usd.png"));
#else
    expect_sheet(dir_, {{"scene.viewport.png"},
                        {"irisEye.viewport.png"},
                        {"rig_pupilEye.viewport.png"},
                        {"looseEye.viewport.png"},
                        {"barEye.viewport.png"}});
#endif
}

// A texture file that is there but cannot be read, as not an image or cut short: the viewport
// and Storm say so, naming the node and the file, the other eyes are drawn and the sheet is
// written, and the session fails at the end naming each file.
TEST_F(SessionTool, UnreadableTexturesAreNamedAndTheRestIsDrawn) {
    const fs::path textures = dir_ / "textures";
    fs::create_directories(textures);
    const fs::path good = fs::path(OCELON_MODULE_DIR) / "examples/textures/blue_iris.png";
    std::ofstream(textures / "notes.png") << "not a picture\n";
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(textures / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const fs::path scene = dir_ / "unreadable.ma";
    std::ofstream(scene) << "//Maya ASCII 2024 scene\n"
                            "requires maya \"2024\";\n"
                            "requires \"ocelon_node\" \"1.0\";\n"
                            "createNode dolvexEyeShader -n \"notesEye\";\n"
                            "\tsetAttr \".f\" -type \"string\" \"textures/notes.png\";\n"
                            "createNode dolvexEyeShader -n \"goodEye\";\n"
                            "\tsetAttr \".f\" -type \"string\" \""
                         << good.string()
                         << "\";\n"
                            "createNode dolvexEyeShader -n \"cutEye\";\n"
                            "\tsetAttr \".f\" -type \"string\" \"textures/cut.png\";\n";
    for (const char* eye : {"notesEye", "goodEye", "cutEye"}) {
        std::ofstream(scene, std::ios::app)
            << "createNode shadingEngine -n \"" << eye << "SG\";\n"
            << "connectAttr \"" << eye << ".oc\" \"" << eye << "SG.ss\";\n";
    }
    std::ofstream(scene, std::ios::app) << eyeballs_for({"notesEyeSG", "goodEyeSG", "cutEyeSG"});
    const fs::path pictures = dir_ / "pictures";
    const ToolRun run = run_tool("", scene.string() + " --output " + (dir_ / "out.usda").string() +
                                         " --images " + pictures.string());
    EXPECT_EQ(run.exit_code, 1) << run.output;
    const std::string notes = (textures / "notes.png").string();
    const std::string cut = (textures / "cut.png").string();
    std::vector<std::string> lines = {
        "notesEye: cannot read the texture file '" + notes + "'; the eye is drawn without it.",
        "cutEye: cannot read the texture file '" + cut + "'; the eye is drawn without it.",
        "ocelon_session: error: texture files that cannot be read:",
        "    notesEye: the viewport cannot read the texture file " + notes,
        "    cutEye: the viewport cannot read the texture file " + cut,
        "wrote " + (pictures / "eyes.png").string()};
#ifdef OCELON_SESSION_IMAGING
    lines.push_back("    /head/Looks/notesEyeSG: Storm cannot read the texture file " + notes);
    lines.push_back("    /head/Looks/cutEyeSG: Storm cannot read the texture file " + cut);
    std::vector<std::vector<std::string>> cells = {{"scene.viewport.png", "scene.usd.png"},
                                                   {"notesEye.viewport.png", "notesEye.usd.png"},
                                                   {"goodEye.viewport.png", "goodEye.usd.png"},
                                                   {"cutEye.viewport.png", "cutEye.usd.png"}};
    // Storm drew the good eye, and the other two pictures say why they are not drawn.
    const Image drawn = read_picture(pictures / "goodEye.usd.png");
    ASSERT_EQ(drawn.width, 256);
    ASSERT_EQ(drawn.height, 256);
    EXPECT_GT(colour_distance(drawn.pixel(128, 88), drawn.pixel(2, 2)), 30);
    for (const char* file : {"notesEye.usd.png", "cutEye.usd.png"}) {
        EXPECT_GT(mean_difference(read_picture(pictures / file), drawn), 10.0) << file;
    }
#else
    std::vector<std::vector<std::string>> cells = {{"scene.viewport.png"},
                                                   {"notesEye.viewport.png"},
                                                   {"goodEye.viewport.png"},
                                                   {"cutEye.viewport.png"}};
#endif
    for (const std::string& line : lines) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("goodEye: cannot read"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("goodEye: the viewport"), std::string::npos) << run.output;
    expect_sheet(pictures, cells);
}

// A scene of a studio: plug-ins that are not here, nodes of their types around and upstream of
// the eyes. The session warns about them and goes on; the eyes are drawn and exported.
TEST_F(SessionTool, SceneWithPluginsThatAreNotLoaded) {
    const fs::path scene = dir_ / "studio.ma";
    std::ofstream(scene) << R"(//Maya ASCII 2024 scene
requires maya "2024";
requires -nodeType "aiStandardSurface" "mtoa" "5.3.1";
requires "ocelon_node" "1.0";
createNode aiStandardSurface -n "skin";
	setAttr ".base" 0.8;
createNode shadingEngine -n "skinSG";
createNode dolvexEyeShader -n "eye";
createNode shadingEngine -n "eyeSG";
connectAttr "skin.outColor" "skinSG.ss";
connectAttr "skin.outColor" "eye.pc";
connectAttr "eye.oc" "eyeSG.ss";
)" << eyeballs_for({"eyeSG"});
    const fs::path out = dir_ / "studio.usda";
    const ToolRun run = run_tool("", scene.string() + " --output " + out.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char* line : {"line 3: Required plug-in \"mtoa\" could not be loaded.",
                             "line 5: Unrecognized node type 'aiStandardSurface' of the plug-in",
                             "summary: 1 eye shader(s) drawn, 1 exported to "}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
    // The eye's pupil colour is fed by the unknown node: it is read by a primvar reader.
    UsdStageRefPtr stage = UsdStage::Open(out.string());
    ASSERT_TRUE(stage);
    const UsdShadeShader eye(stage->GetPrimAtPath(SdfPath("/head/Looks/eyeSG/eye")));
    ASSERT_TRUE(eye);
    EXPECT_TRUE(eye.GetInput(TfToken("PupilColor")).HasConnectedSource());
}

// A scene file exactly as the host saves it (its startup camera, default nodes addressed with
// `select -ne`, their standard and added attributes, layers, a light linker, a script node)
// opens without a word, and the eye is exported onto the eyeball; the startup camera is not.
TEST_F(SessionTool, SceneFileAsTheHostSavesIt) {
    fs::copy_file(fs::path(OCELON_SOURCE_DIR) / "tests/tools/fixtures/saved_by_maya.ma",
                  dir_ / "saved_by_maya.ma");
    fs::copy_file(fs::path(OCELON_MODULE_DIR) / "examples/textures/hazel_iris.png",
                  dir_ / "hazel_iris.png");
    const fs::path out = dir_ / "saved_by_maya.usda";
    const ToolRun run =
        run_tool("", (dir_ / "saved_by_maya.ma").string() + " --output " + out.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char* word : {"Warning", "Error", "warning", "error"}) {
        EXPECT_EQ(run.output.find(word), std::string::npos) << word << "\n" << run.output;
    }
    UsdStageRefPtr stage = UsdStage::Open(out.string());
    ASSERT_TRUE(stage);
    const UsdPrim mesh = stage->GetPrimAtPath(SdfPath("/eyeball"));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh.GetTypeName(), TfToken("Mesh"));
    SdfPathVector bound;
    mesh.GetRelationship(TfToken("material:binding")).GetTargets(&bound);
    EXPECT_EQ(bound, SdfPathVector{SdfPath("/eyeball/Looks/eyeShaderSG")});
    EXPECT_TRUE(
        UsdShadeShader(stage->GetPrimAtPath(SdfPath("/eyeball/Looks/eyeShaderSG/eyeShader"))));
    EXPECT_FALSE(stage->GetPrimAtPath(SdfPath("/persp")));
}

// The production example over its frames: the viewport draws the frame asked for (else the
// range's start), where the animated pupil and look-at target are; the export spans the range.
TEST_F(SessionTool, ProductionExampleOverItsFrames) {
    const std::string scene = std::string(OCELON_MODULE_DIR) + "/examples/production.ma";
    const fs::path out = dir_ / "production.usda";
    const struct {
        const char* frames;
        const char* drawn;
        const char* pupil;  // hero_leftEye's pupilScaleX as drawn
        const char* gaze;   // the look-at target's translation in its gaze locator
    } cases[] = {
        {"--frame-range 1 24", "1", "0.18", "-4 1.25 20 1"},
        {"--frame-range 1 24 --frame 12", "12", "0.3", "4 2.5 20 1"},
    };
    const fs::path pictures = dir_ / "pictures";
    for (const auto& c : cases) {
        const ToolRun run = run_tool("", scene + " --output " + out.string() + " " + c.frames +
                                             " --images " + pictures.string());
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const std::string leftEye = run.output.substr(run.output.find("  hero_leftEye:"));
        const std::string drawing = std::string("drawing in the viewport at frame ") + c.drawn;
        EXPECT_NE(run.output.find(drawing + "\n"), std::string::npos) << drawing << run.output;
        for (const std::string& line :
             {std::string("pupilScaleX = ") + c.pupil + "\n",
              std::string("gazeLocator = 1 0 0 0 0 1 0 0 0 0 1 0 ") + c.gaze + "\n"}) {
            EXPECT_NE(leftEye.find(line), std::string::npos) << line << "\n" << run.output;
        }
        for (const char* line : {"Required plug-in \"mtoa\" could not be loaded.",
                                 "summary: 4 eye shader(s) drawn, 4 exported to "}) {
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
        }
        const UsdStageRefPtr stage = UsdStage::Open(out.string());
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->GetStartTimeCode(), 1.0);
        EXPECT_EQ(stage->GetEndTimeCode(), 24.0);
#ifdef OCELON_SESSION_IMAGING
        // Storm draws the exported eyes at the frame the viewport drew.
        for (const std::string eye : {"hero_leftEye", "hero_rightEye"}) {
            const double difference =
                mean_difference(read_picture(pictures / (eye + ".viewport.png")),
                                read_picture(pictures / (eye + ".usd.png")));
            EXPECT_GE(difference, 0.0) << eye;
            EXPECT_LT(difference, 3.0) << eye << " at frame " << c.drawn;
        }
#endif
    }
    for (const char* bad : {"--frame x", "--frame-range 1 two", "--frame-range 1 \"3;quit\""}) {
        const ToolRun run = run_tool("", scene + " " + bad);
        EXPECT_EQ(run.exit_code, 2) << bad << "\n" << run.output;
    }
}

TEST_F(SessionTool, Failures) {
    const std::string root = OCELON_MODULE_DIR;
    const fs::path file = dir_ / "file";
    // A plain file is the obstacle for two cases: no folder can be made at its path or below it.
    std::ofstream(file) << "not a folder";
    const fs::path taken = dir_ / "taken";
    // A folder that bears the name of the first eye's picture makes writing that file fail,
    // although the picture folder itself is fine.
    fs::create_directories(taken / "leftEyeShader.viewport.png");
    // The helpers write their module files while this table is initialised, so these are in place
    // before the first run. The "definition missing" module has the real root but no line for USD,
    // so the plug-in can load while the shader definition stays unknown.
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
        {"picture folder below a file", "",
         "--output " + (dir_ / "out.usda").string() + " --images " + (file / "pictures").string(),
         "cannot create the picture folder " + (file / "pictures").string() + ": "},
        {"picture folder is a file", "",
         "--output " + (dir_ / "out.usda").string() + " --images " + file.string(),
         "cannot create the picture folder " + file.string() + ": "},
        {"picture file is a folder", "",
         "--output " + (dir_ / "out.usda").string() + " --images " + taken.string(),
         "cannot write " + (taken / "leftEyeShader.viewport.png").string()},
    };
    for (const auto& c : cases) {
        const ToolRun run = run_tool(c.env, c.args);
        EXPECT_EQ(run.exit_code, 1) << c.what << "\n" << run.output;
        // The message is searched with the tool's prefix, and text may follow it. The cases ending
        // in a colon and a space use this to leave the system's reason open.
        EXPECT_NE(run.output.find("ocelon_session: error: " + c.message), std::string::npos)
            << c.what << "\n"
            << run.output;
    }
}

}  // namespace
