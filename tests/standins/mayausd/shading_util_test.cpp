// Texture file names as the shading export writes them: relative to the USD file, absolute, or
// by whether they lie inside the Maya project.

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/utils/shadingUtil.h>
#include <standin/maya/session.h>

#include <gtest/gtest.h>
#include <maya/MFileIO.h>
#include <maya/MGlobal.h>
#include <maya/MString.h>

#include <filesystem>
#include <string>

// Checks how a texture path is rewritten for a USD file, given a path mode and a switch for UDIM
// tiles. The fixture resets the Maya session and gives each test its own directory tree with a
// project folder in it, which is removed afterwards. Tests first establish the project, by opening
// a workspace or by naming a scene, because the automatic mode depends on it. They then compare
// what resolve returns with the expected text.
PXR_NAMESPACE_USING_DIRECTIVE

namespace {

namespace fs = std::filesystem;

class ResolveUsdTextureFileName : public ::testing::Test {
protected:
    void SetUp() override {
        // A workspace opened by an earlier test would otherwise still be the project, and the
        // second test needs none to be open.
        standin::maya::reset_session();
        // Creating "out" also creates the project folder above it, which must exist before it can
        // be opened as a workspace.
        fs::create_directories(m_project / "out");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The utility edits the name in place; taking it by value leaves the caller's string untouched
    // and allows the result to be returned.
    std::string resolve(std::string name, const std::string& usd_file, const TfToken& mode,
                        bool udim = false) {
        UsdMayaShadingUtil::ResolveUsdTextureFileName(name, usd_file, mode, udim);
        return name;
    }

    // m_root has to be declared before m_project, since members are initialised in declaration
    // order and m_project is built from it. The test's name in the path keeps the trees of
    // different tests apart.
    const fs::path m_root = fs::path(OCELON_BINARY_DIR) / "tests/standins/mayausd/shading_util" /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path m_project = m_root / "project";
};

TEST_F(ResolveUsdTextureFileName, FollowsTheModeAndTheProject) {
    const std::string project = m_project.string();
    const std::string command = "workspace -openWorkspace \"" + project + "\"";
    ASSERT_EQ(MGlobal::executeCommand(MString(command.c_str())), MStatus::kSuccess);
    MString root;
    ASSERT_EQ(MGlobal::executeCommand("workspace -q -rootDirectory", root), MStatus::kSuccess);
    // The query answers with a trailing slash that the path given to the command did not have.
    EXPECT_EQ(std::string(root.asChar()), project + "/");

    const std::string usd = project + "/out/eyes.usda";
    // Neither image is created on disk, so the results below follow from the paths alone.
    const std::string inside = project + "/textures/iris.png";
    const std::string outside = m_root.string() + "/library/iris.png";
    const auto& t = *UsdMayaJobExportArgsTokens;
    struct Case {
        TfToken mode;
        std::string name;
        std::string usd;
        bool udim;
        std::string expected;
    };
    // Relative results start from the folder of the USD file: from project/out, one step up
    // reaches project/textures and two steps reach library beside the project. For UDIM only the
    // tile number in the file name is replaced, so the folder 2024 stays although it also has four
    // digits, and iris.png without a number is unchanged.
    for (const Case& c : {
             Case{t.automatic, inside, usd, false, "../textures/iris.png"},
             Case{t.automatic, outside, usd, false, outside},
             Case{t.relative, outside, usd, false, "../../library/iris.png"},
             Case{t.absolute, inside, usd, false, inside},
             // A name Maya did not resolve to a file stays as Maya holds it.
             Case{t.automatic, "textures/missing.png", usd, false, "textures/missing.png"},
             Case{t.relative, "textures/missing.png", usd, false, "textures/missing.png"},
             // Packages keep full paths.
             Case{t.relative, inside, project + "/out/eyes.usdz", false, inside},
             Case{t.automatic, project + "/textures/iris.1002.png", usd, true,
                  "../textures/iris.<UDIM>.png"},
             Case{t.absolute, project + "/2024/iris_1001.png", usd, true,
                  project + "/2024/iris_<UDIM>.png"},
             Case{t.absolute, project + "/2024/iris.png", usd, true, project + "/2024/iris.png"},
         }) {
        SCOPED_TRACE(c.mode.GetString() + " " + c.name + " for " + c.usd);
        EXPECT_EQ(resolve(c.name, c.usd, c.mode, c.udim), c.expected);
    }
}

TEST_F(ResolveUsdTextureFileName, TheProjectIsTheScenesFolderUntilOneIsOpened) {
    const std::string scene = (m_project / "scenes" / "eyes.ma").string();
    ASSERT_EQ(MFileIO::setCurrentFile(scene.c_str()), MStatus::kSuccess);
    MString root;
    ASSERT_EQ(MGlobal::executeCommand("workspace -q -rootDirectory", root), MStatus::kSuccess);
    EXPECT_EQ(std::string(root.asChar()), (m_project / "scenes").string() + "/");

    const std::string usd = (m_project / "out" / "eyes.usda").string();
    const auto& t = *UsdMayaJobExportArgsTokens;
    // The project is the scenes folder, so a file below it becomes relative, counted from out and
    // not from scenes.
    EXPECT_EQ(resolve((m_project / "scenes/tex/a.png").string(), usd, t.automatic),
              "../scenes/tex/a.png");
    // This file lies beside scenes and therefore outside the project, so automatic keeps the full
    // path.
    EXPECT_EQ(resolve((m_project / "tex/a.png").string(), usd, t.automatic),
              (m_project / "tex/a.png").string());

    EXPECT_NE(MGlobal::executeCommand("workspace -openWorkspace \"/no/such/project\""),
              MStatus::kSuccess);
}

}  // namespace
