// Resolving texture file names: absolute, project-relative and working-directory paths.

#include "support.h"

#include <maya/MFileIO.h>
#include <maya/MGlobal.h>
#include <maya/MRenderUtil.h>
#include <standin/maya/faults.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using render_test::ScratchDir;

// Runs with the working directory in a folder of its own.
class ExactFileTextureName : public ::testing::Test {
protected:
    // The working directory belongs to the whole process, so the old one is saved before anything
    // changes. The work folder has to exist before the second current_path call, which throws when
    // it is given a missing directory.
    void SetUp() override {
        m_previous = std::filesystem::current_path();
        std::filesystem::create_directories(m_cwd.file("work"));
        std::filesystem::current_path(m_cwd.file("work"));
    }
    // Runs before the fixture's members are destroyed, so the process has already left m_cwd's
    // folder when that ScratchDir goes away.
    void TearDown() override { std::filesystem::current_path(m_previous); }

    ScratchDir m_cwd;
    ScratchDir m_scene;
    std::filesystem::path m_previous;
};

// Asks without frame substitution: the flag is false and the frame text empty. The result says
// whether a file was found, and status may stay null when a test does not look at it.
bool resolve(const std::string& name, MString& out, MStatus* status = nullptr) {
    return MRenderUtil::exactFileTextureName(name.c_str(), false, "", out, status);
}

TEST_F(ExactFileTextureName, ResolvesAbsoluteSceneRelativeAndWorkingDirectoryPaths) {
    const std::string absolute = m_scene.write_png("abs.png", 1, 1);
    m_scene.write_png("scene/textures/iris.png", 1, 1);
    m_cwd.write_png("work/local.png", 1, 1);
    // The same file name now exists in both places, so the path that comes back shows which folder
    // was searched first.
    m_scene.write_png("scene/local.png", 1, 1);
    ASSERT_EQ(MFileIO::setCurrentFile(m_scene.file("scene/eye.ma").c_str()), MStatus::kSuccess);

    MString out;
    // Starts as a failure, so the success expected below proves that the call wrote to it.
    MStatus status(MStatus::kFailure);
    EXPECT_TRUE(resolve(absolute, out, &status));
    EXPECT_EQ(status, MStatus::kSuccess);
    EXPECT_EQ(std::string(out.asChar()), absolute);

    EXPECT_TRUE(resolve("textures/iris.png", out));
    EXPECT_EQ(std::string(out.asChar()), m_scene.file("scene/textures/iris.png"));

    // The scene's folder comes before the working directory.
    EXPECT_TRUE(resolve("local.png", out));
    EXPECT_EQ(std::string(out.asChar()), m_scene.file("scene/local.png"));
    // With the scene's copy gone, the same name falls through to the copy in the working
    // directory.
    std::filesystem::remove(m_scene.file("scene/local.png"));
    EXPECT_TRUE(resolve("local.png", out));
    EXPECT_EQ(std::string(out.asChar()), m_cwd.file("work/local.png"));

    // The form with a context node resolves the same way.
    MString with_context;
    EXPECT_TRUE(MRenderUtil::exactFileTextureName("textures/iris.png", false, "", "eyeShader1",
                                                  with_context));
    EXPECT_EQ(std::string(with_context.asChar()), m_scene.file("scene/textures/iris.png"));
}

TEST_F(ExactFileTextureName, AnOpenedProjectReplacesTheScenesFolder) {
    // Both folders hold the same relative path, so a result from the scene's folder would not pass
    // for the project's.
    m_scene.write_png("scene/textures/iris.png", 1, 1);
    m_scene.write_png("project/textures/iris.png", 1, 1);
    ASSERT_EQ(MFileIO::setCurrentFile(m_scene.file("scene/eye.ma").c_str()), MStatus::kSuccess);
    // The quotes keep the path one MEL argument even if it contains spaces.
    const std::string open = "workspace -openWorkspace \"" + m_scene.file("project") + "\"";
    ASSERT_EQ(MGlobal::executeCommand(open.c_str()), MStatus::kSuccess);

    MString out;
    EXPECT_TRUE(resolve("textures/iris.png", out));
    EXPECT_EQ(std::string(out.asChar()), m_scene.file("project/textures/iris.png"));
}

TEST_F(ExactFileTextureName, ReturnsFalseAndLeavesTheOutputWhenNoFileIsFound) {
    std::filesystem::create_directories(m_cwd.file("work/adir"));
    // An empty name, a missing relative file, a missing absolute file, and a directory that does
    // exist but is no file.
    for (const std::string& name : {std::string(), std::string("nothing.png"),
                                    m_scene.file("nothing.png"), std::string("adir")}) {
        SCOPED_TRACE(name);
        // A text that no lookup would produce, so any write to the output shows up.
        MString out("unchanged");
        EXPECT_FALSE(resolve(name, out));
        EXPECT_EQ(out, "unchanged");
    }
}

TEST_F(ExactFileTextureName, SubstitutesFramesAndTiles) {
    m_cwd.write_png("work/seq.0012.png", 1, 1);
    m_cwd.write_png("work/tok_12.png", 1, 1);
    m_cwd.write_png("work/tile.1002.png", 1, 1);
    MString out;
    // The frame text takes the place of the number in the name: 0001 becomes 0012, padding
    // included.
    EXPECT_TRUE(MRenderUtil::exactFileTextureName("seq.0001.png", true, "0012", out));
    EXPECT_EQ(std::string(out.asChar()), m_cwd.file("work/seq.0012.png"));
    // With the flag off the frame text is ignored. The name is looked up as written, and there is
    // no seq.0001.png in the folder.
    EXPECT_FALSE(MRenderUtil::exactFileTextureName("seq.0001.png", false, "0012", out));
    EXPECT_TRUE(MRenderUtil::exactFileTextureName("tok_<f>.png", true, "12", out));
    EXPECT_EQ(std::string(out.asChar()), m_cwd.file("work/tok_12.png"));
    // Tile 1002 is the sole tile on disk, so the token must match an existing tile and not just
    // turn into 1001.
    EXPECT_TRUE(MRenderUtil::exactFileTextureName("tile.<UDIM>.png", false, "", out));
    EXPECT_EQ(std::string(out.asChar()), m_cwd.file("work/tile.1002.png"));
}

TEST_F(ExactFileTextureName, FaultReportsTheCodeAndResolvesNothing) {
    const std::string absolute = m_scene.write_png("abs.png", 1, 1);
    // The fault covers one call. The first resolve takes it, and the last one finds the same file
    // again.
    standin::maya::fail_call("MRenderUtil::exactFileTextureName", 1, MStatus::kInvalidParameter);
    MString out("unchanged");
    MStatus status;
    EXPECT_FALSE(resolve(absolute, out, &status));
    EXPECT_EQ(status, MStatus::kInvalidParameter);
    EXPECT_EQ(out, "unchanged");
    EXPECT_TRUE(resolve(absolute, out, &status));
}

}  // namespace
