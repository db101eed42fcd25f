// Colour management of the scene: its preferences on defaultColorMgtGlobals, the file rules and
// the events that tell of changes.
#include <maya/MEventMessage.h>
#include <maya/MGlobal.h>
#include <maya/MStringArray.h>

#include <standin/maya/session.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each test starts from a reset session, so preferences and file rules set by one test cannot
// reach the next. The tests act through script commands: run() for those that must succeed,
// fails() for those that must be refused.
class ColorManagement : public ::testing::Test {
protected:
    void SetUp() override { standin::maya::reset_session(); }
    // A refused command is recorded as a failure with its text, but the test goes on. EXPECT_TRUE
    // is needed here because gtest's ASSERT macros return without a value, which a function
    // returning a string cannot do.
    static std::string run(const std::string& command) {
        MString result;
        EXPECT_TRUE(MGlobal::executeCommand(command.c_str(), result)) << command;
        return result.asChar();
    }
    static bool fails(const std::string& command) {
        MString result;
        return !MGlobal::executeCommand(command.c_str(), result);
    }
};

TEST_F(ColorManagement, OnByDefaultAndKeptByTheScene) {
    EXPECT_EQ(run("colorManagementPrefs -q -cmEnabled"), "1");
    EXPECT_EQ(run("getAttr defaultColorMgtGlobals.cme"), "1");
    EXPECT_EQ(run("colorManagementPrefs -q -renderingSpaceName"), "scene-linear Rec.709-sRGB");
    MStringArray spaces;
    ASSERT_TRUE(MGlobal::executeCommand("colorManagementPrefs -q -inputSpaceNames", spaces));
    ASSERT_EQ(spaces.length(), 3u);
    EXPECT_EQ(spaces[0], MString("Raw"));
    EXPECT_EQ(spaces[1], MString("sRGB"));
    EXPECT_EQ(spaces[2], MString("scene-linear Rec.709-sRGB"));

    // The switch belongs to the scene: after it is turned off, a new scene brings back the default
    // of 1.
    run("colorManagementPrefs -e -cmEnabled 0");
    EXPECT_EQ(run("colorManagementPrefs -q -cmEnabled"), "0");
    run("file -new");
    EXPECT_EQ(run("colorManagementPrefs -q -cmEnabled"), "1");

    // A scene saved with colour management off opens with it off.
    const std::filesystem::path scene =
        std::filesystem::temp_directory_path() / "ocelon_color_management_off.ma";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the open command below reads it. Management is on at this point, so the 0 read
    // after opening must come from the scene's ".cme" line.
    std::ofstream(scene) << "//Maya ASCII 2024 scene\n"
                            "requires maya \"2024\";\n"
                            "createNode colorManagementGlobals -s -n \"defaultColorMgtGlobals\";\n"
                            "\tsetAttr \".cme\" no;\n"
                            "\tsetAttr \".cfe\" yes;\n"
                            "\tsetAttr \".vtn\" -type \"string\" \"sRGB gamma\";\n";
    run("file -open \"" + scene.string() + "\"");
    EXPECT_EQ(run("colorManagementPrefs -q -cmEnabled"), "0");
    std::filesystem::remove(scene);

    // In order: a flag with neither -q nor -e, a query that names no flag, a value that is not a
    // boolean, and an unknown flag.
    for (const char* bad :
         {"colorManagementPrefs -cmEnabled", "colorManagementPrefs -q",
          "colorManagementPrefs -e -cmEnabled maybe", "colorManagementPrefs -q -noSuchFlag"}) {
        EXPECT_TRUE(fails(bad)) << bad;
    }
}

TEST_F(ColorManagement, FileRulesNewestFirstThenTheDefaults) {
    // With no rules added, exr and hdr files get the scene-linear space. The others get sRGB,
    // including an upper-case extension and a name with no extension.
    const struct {
        const char* file;
        const char* space;
    } defaults[] = {{"textures/iris.png", "sRGB"},
                    {"/abs/iris.JPG", "sRGB"},
                    {"iris.exr", "scene-linear Rec.709-sRGB"},
                    {"sky.hdr", "scene-linear Rec.709-sRGB"},
                    {"no_extension", "sRGB"}};
    for (const auto& d : defaults) {
        EXPECT_EQ(run(std::string("colorManagementFileRules -evaluate \"") + d.file + "\""),
                  d.space)
            << d.file;
    }
    // Both rules match a_data.png, and "pngs" wins because it was added later. a_data.tif matches
    // "maps" alone, so it gives Raw. Once "pngs" is removed, a_data.png falls back to "maps" and
    // gives Raw too.
    run("colorManagementFileRules -add \"maps\" -pattern \"*_data*\" -extension \"*\" "
        "-colorSpace \"Raw\"");
    run("colorManagementFileRules -add \"pngs\" -pattern \"*\" -extension \"png\" -colorSpace "
        "\"scene-linear Rec.709-sRGB\"");
    EXPECT_EQ(run("colorManagementFileRules -evaluate \"a_data.png\""),
              "scene-linear Rec.709-sRGB");
    EXPECT_EQ(run("colorManagementFileRules -evaluate \"a_data.tif\""), "Raw");
    run("colorManagementFileRules -remove \"pngs\"");
    EXPECT_EQ(run("colorManagementFileRules -evaluate \"a_data.png\""), "Raw");
    // The rule is already gone, so removing it a second time must fail.
    EXPECT_TRUE(fails("colorManagementFileRules -remove \"pngs\""));
    EXPECT_TRUE(fails("colorManagementFileRules -add \"x\" -colorSpace \"No Such Space\""));
    EXPECT_TRUE(fails("colorManagementFileRules"));

    // "maps" is still in place here. The tif going from Raw back to sRGB shows that a reset drops
    // added rules.
    standin::maya::reset_session();
    EXPECT_EQ(run("colorManagementFileRules -evaluate \"a_data.tif\""), "sRGB");
}

// The data pointer must be the address of an int that outlives the registration.
void count_call(void* data) {
    ++*static_cast<int*>(data);
}

TEST_F(ColorManagement, EnabledChangedFiresOnAChangeOnly) {
    int changes = 0;
    MStatus status;
    const MCallbackId id =
        MEventMessage::addEventCallback("colorMgtEnabledChanged", count_call, &changes, &status);
    ASSERT_TRUE(status);
    // Management is already on, so this sets the same value and no event may fire. Likewise, the
    // two commands that turn it off below count as one change.
    run("colorManagementPrefs -e -cmEnabled 1");
    EXPECT_EQ(changes, 0);
    run("colorManagementPrefs -e -cmEnabled 0");
    run("colorManagementPrefs -e -cmEnabled 0");
    EXPECT_EQ(changes, 1);
    run("colorManagementPrefs -e -cmEnabled 1");
    EXPECT_EQ(changes, 2);
    // Turning management off afterwards is a real change, since it was on, so a count that stays
    // at 2 proves the callback is gone.
    ASSERT_TRUE(MMessage::removeCallback(id));
    run("colorManagementPrefs -e -cmEnabled 0");
    EXPECT_EQ(changes, 2);

    MStringArray names;
    MEventMessage::getEventNames(names);
    std::vector<std::string> listed;
    for (unsigned int i = 0; i < names.length(); ++i) {
        listed.push_back(names[i].asChar());
    }
    for (const char* event : {"colorMgtEnabledChanged", "colorMgtWorkingSpaceChanged",
                              "colorMgtConfigChanged", "colorMgtConfigFilePathChanged"}) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), event), listed.end()) << event;
    }
    // An unknown event name is reported through the status argument.
    MEventMessage::addEventCallback("noSuchEvent", count_call, &changes, &status);
    EXPECT_EQ(status, MStatus::kInvalidParameter);
}

}  // namespace
