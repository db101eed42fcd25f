// Opening Maya ASCII scene files.
#include "test_nodes.h"

#include <maya/MFileIO.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MSceneMessage.h>

#include <standin/maya/messages.h>
#include <standin/maya/session.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

// Opens Maya ASCII files through both the file command and MFileIO::open and checks the resulting
// scene, current file and messages. write() stores a text under a name taken from the test and
// returns its path; the tests open that path and read plugs back with get(). They cover a good
// scene, a table of bad statements, opens attempted during another open, and files that are
// refused. SetUp resets the session, and tests that count messages clear the log just before the
// open under test.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::maya::reset_session();
        ASSERT_TRUE(register_test_types());
    }
    std::string write(const std::string& text) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of table tests contain a '/', which would point into a directory that does not
        // exist, so anything but letters and digits becomes '_'.
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        std::string path = std::string(OCELON_BINARY_DIR) + "/maya_core_" + name + ".ma";
        // A second write in the same test replaces the text under the same path.
        std::ofstream(path) << text;
        return path;
    }
    static std::string get(const std::string& plug) {
        MString result;
        EXPECT_TRUE(MGlobal::executeCommand(("getAttr " + plug).c_str(), result)) << plug;
        return result.asChar();
    }
};

// The scene packs in what a reader can trip over: a value split over two lines, a ';' inside a
// string, both comment styles, a namespace in a node name, and a default node chosen with select.
const char* kGoodScene = R"(//Maya ASCII 2024 scene
//Name: eyes.ma
requires maya "2024";
currentUnit -l centimeter -a degree -t film;
fileInfo "application" "maya";
createNode limitTestNode -n "rig:eyeL";
	setAttr ".pv" -type "double3" 0.2 0.4
		0.6 ;
	setAttr ".tx" -type "string" "/maps/eye;L.png";  // a ';' inside a string
	setAttr -k on ".cl" 0.5;
/* a block
   comment */
createNode graphTestNode -n "shaderA";
	setAttr ".ia" 3;
createNode graphTestNode -n "shaderB";
select -ne :hardwareRenderingGlobals;
	setAttr ".cw" no;
connectAttr "shaderA.sum" "shaderB.inputA";
)";

TEST_F(SceneFileTest, OpenRunsTheFile) {
    std::string path = write(kGoodScene);
    ASSERT_TRUE(MGlobal::executeCommand(("file -f -o \"" + path + "\"").c_str()));
    EXPECT_EQ(MFileIO::currentFile(), path.c_str());
    EXPECT_EQ(get("rig:eyeL.pivot"), "0.2 0.4 0.6");
    EXPECT_EQ(get("rig:eyeL.text"), "/maps/eye;L.png");
    EXPECT_EQ(get("rig:eyeL.clamped"), "0.5");
    EXPECT_EQ(get("hardwareRenderingGlobals.consolidateWorld"), "0");
    // shaderA doubles its 3 to 6, which the connection passes to shaderB, which doubles it to 12.
    EXPECT_EQ(get("shaderB.sum"), "12");
    EXPECT_TRUE(standin::maya::messages().empty());
    EXPECT_EQ(standin::maya::nodes_of_type("graphTestNode").size(), 2u);

    // Opening replaces the scene.
    ASSERT_TRUE(MFileIO::open(path.c_str()));
    // Had the second open added to the scene, there would be four.
    EXPECT_EQ(standin::maya::nodes_of_type("graphTestNode").size(), 2u);
    // select -ne picks the existing default node, so setting it creates no second one.
    EXPECT_EQ(standin::maya::nodes_of_type("hardwareRenderingGlobals").size(), 1u);
}

struct BadScene {
    const char* name;
    const char* body;  // follows the header line
    int line;          // of the reported error
    const char* message;
};

// GoogleTest finds this by its name and argument type and prints the label instead of the raw
// bytes of the struct.
void PrintTo(const BadScene& c, std::ostream* os) {
    *os << case_label(c.name);
}

class BadSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BadScene> {};

// Each bad statement is reported with the file and its line; the rest of the file still runs
// and the open reports failure.
TEST_P(BadSceneTest, ReportsFileAndLine) {
    const BadScene& c = GetParam();
    std::string path = write(std::string("//Maya ASCII 2024 scene\n") + c.body +
                             "\ncreateNode limitTestNode -n \"after\";\n");
    standin::maya::clear_messages();
    EXPECT_FALSE(MFileIO::open(path.c_str()));
    const auto& msgs = standin::maya::messages();
    ASSERT_GE(msgs.size(), 1u);
    std::string expected = "file: " + path + " line " + std::to_string(c.line) + ": ";
    // rfind with position 0 matches only at the very start, so the message must begin with the
    // file and line.
    EXPECT_EQ(msgs[0].text.rfind(expected, 0), 0u) << msgs[0].text;
    EXPECT_NE(msgs[0].text.find(c.message), std::string::npos) << msgs[0].text;
    // Past an open quote the text can no longer be split reliably into statements, so "after" is
    // not expected in that case.
    if (std::string(c.message) != "Unterminated string") {
        EXPECT_FALSE(standin::maya::find_node("after").isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneTest,
    ::testing::Values(
        BadScene{"UnknownPlug", "createNode limitTestNode -n \"a\";\n\tsetAttr \".bogus\" 1;", 3,
                 "No object matches name: .bogus"},
        BadScene{"RelativeWithoutNode", "setAttr \".cl\" 1;", 2, "No object matches name: .cl"},
        BadScene{"UnknownCommand", "\n\nmakeEyes -big;", 4, "Cannot find procedure \"makeEyes\"."},
        BadScene{"BadValue",
                 "createNode limitTestNode -n \"a\";\nsetAttr \"a.cl\"\n  -type \"double3\" 1 2 3;",
                 3, "does not match"},
        BadScene{"BadConnection", "connectAttr \"a.b\" \"c.d\";", 2, "No object matches name: a.b"},
        BadScene{"Unterminated", "createNode limitTestNode -n \"a;", 2, "Unterminated string"}));

// A scene that opens a scene (here itself) while it is read: that line fails, the rest runs.
TEST_F(SceneFileTest, NoSceneIsOpenedWhileOneIsRead) {
    // The scene has to contain its own path, so an empty file is written first to learn it and is
    // then overwritten.
    const std::string path = write("");
    write("//Maya ASCII 2024 scene\nfile -f -o \"" + path +
          "\";\ncreateNode limitTestNode -n \"after\";\n");
    standin::maya::clear_messages();
    EXPECT_FALSE(MFileIO::open(path.c_str()));
    EXPECT_FALSE(standin::maya::find_node("after").isNull());
    EXPECT_EQ(MFileIO::currentFile(), path.c_str());
    const auto& msgs = standin::maya::messages();
    // The refused inner open is logged first, then the outer open's summary that errors were
    // found.
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].text,
              "file: Cannot open \"" + path + "\" while \"" + path + "\" is being opened.");
    EXPECT_NE(msgs[1].text.find("Errors were found"), std::string::npos);
}

// A kBeforeOpen callback that opens a scene: its open fails, the first one goes on.
TEST_F(SceneFileTest, NoSceneIsOpenedBeforeOneOpens) {
    struct Call {
        std::string path;
        int calls = 0;
        MStatus status;
    } call;
    call.path = write("//Maya ASCII 2024 scene\ncreateNode limitTestNode -n \"opened\";\n");
    // It captures nothing, so it converts to the plain function pointer that addCallback takes;
    // the record travels through the data pointer.
    const auto open_again = [](void* data) {
        Call& c = *static_cast<Call*>(data);
        ++c.calls;
        c.status = MFileIO::open(c.path.c_str());
    };
    MStatus s;
    const MCallbackId id =
        MSceneMessage::addCallback(MSceneMessage::kBeforeOpen, open_again, &call, &s);
    ASSERT_TRUE(s);
    standin::maya::clear_messages();
    EXPECT_TRUE(MFileIO::open(call.path.c_str()));
    // The callback holds a pointer to the local record, so it is removed before that goes away.
    MMessage::removeCallback(id);
    // One call shows that the refused open did not trigger the callback again, which would have
    // recursed.
    EXPECT_EQ(call.calls, 1);
    // A new MStatus means success, so a failure here can come only from the inner open.
    EXPECT_FALSE(call.status);
    EXPECT_FALSE(standin::maya::find_node("opened").isNull());
    EXPECT_EQ(MFileIO::currentFile(), call.path.c_str());
    const auto& msgs = standin::maya::messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, "file: Cannot open \"" + call.path + "\" while \"" + call.path +
                                "\" is being opened.");
}

TEST_F(SceneFileTest, UnreadableFilesLeaveTheSceneAlone) {
    MGlobal::executeCommand("createNode limitTestNode -n keep");
    standin::maya::clear_messages();
    EXPECT_FALSE(MFileIO::open("/nonexistent/scene.ma"));
    // The text is a valid command, but it lacks the header line that marks a Maya ASCII file.
    std::string notMaya = write("createNode limitTestNode;\n");
    EXPECT_FALSE(MGlobal::executeCommand(("file -o \"" + notMaya + "\"").c_str()));
    EXPECT_FALSE(MFileIO::open(""));
    EXPECT_FALSE(MGlobal::executeCommand("file -o \"\""));
    const auto& msgs = standin::maya::messages();
    // Each of the four failed opens logs one message, so the indexes below follow the order of the
    // calls.
    ASSERT_EQ(msgs.size(), 4u);
    EXPECT_NE(msgs[0].text.find("/nonexistent/scene.ma"), std::string::npos);
    EXPECT_NE(msgs[1].text.find("is not a Maya ASCII scene file"), std::string::npos);
    EXPECT_EQ(msgs[2].text, "file: Cannot open file \"\": no such file.");
    EXPECT_EQ(msgs[3].text, msgs[2].text);
    // The node made before the failed opens is still there, so a file is refused before the
    // current scene is cleared.
    EXPECT_FALSE(standin::maya::find_node("keep").isNull());
}

}  // namespace
