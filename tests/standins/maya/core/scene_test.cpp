// Scenes: the default node of a new scene and scene messages.
#include <maya/MDagPath.h>
#include <maya/MFileIO.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MSceneMessage.h>

#include <standin/maya/session.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Message names in the order they arrived. It is shared by the whole file because the callback is
// a plain function, so SetUp empties it.
std::vector<std::string> g_events;

// data must point to a zero-terminated string. The text is copied into g_events when the message
// arrives.
void record(void* data) {
    g_events.push_back(static_cast<const char*>(data));
}

// The two flags turn on display and undo; AfterNewCallbackSeesTheNewScene finds the first one
// again in the command log.
void switch_off(void*) {
    MGlobal::executeCommand("setAttr \"hardwareRenderingGlobals.consolidateWorld\" 0", true, true);
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::maya::reset_session();
        g_events.clear();
    }
    static std::string get(const char* plug) {
        MString result;
        EXPECT_TRUE(MGlobal::executeCommand((std::string("getAttr ") + plug).c_str(), result));
        return result.asChar();
    }
};

TEST_F(SceneTest, NewSceneHasRenderingGlobalsWithConsolidationOn) {
    MObject globals = standin::maya::find_node("hardwareRenderingGlobals");
    ASSERT_FALSE(globals.isNull());
    MFnDependencyNode fn(globals);
    EXPECT_TRUE(fn.isDefaultNode());
    EXPECT_EQ(fn.typeName(), "hardwareRenderingGlobals");
    // This plug is kept across the scene change below, to show that it turns null and does not
    // move on to the new scene's node of the same name.
    MPlug cw = fn.findPlug("consolidateWorld", true);
    EXPECT_TRUE(cw.asBool());
    ASSERT_TRUE(MGlobal::executeCommand("setAttr \"hardwareRenderingGlobals.consolidateWorld\" 0"));
    EXPECT_FALSE(cw.asBool());
    ASSERT_TRUE(MGlobal::executeCommand("file -f -new"));
    EXPECT_EQ(get("hardwareRenderingGlobals.consolidateWorld"), "1");
    EXPECT_TRUE(cw.isNull());  // the old scene's node is gone
    EXPECT_EQ(standin::maya::nodes_of_type("hardwareRenderingGlobals").size(), 1u);
}

TEST_F(SceneTest, MessagesFireAroundNewAndOpen) {
    MStatus s;
    // The client data parameter is a non-const pointer, so these are arrays and not literals. They
    // are static because three of the callbacks are still registered when the test returns.
    static char beforeNew[] = "beforeNew", afterNew[] = "afterNew", beforeOpen[] = "beforeOpen",
                afterOpen[] = "afterOpen";
    MCallbackId ids[] = {
        MSceneMessage::addCallback(MSceneMessage::kBeforeNew, record, beforeNew, &s),
        MSceneMessage::addCallback(MSceneMessage::kAfterNew, record, afterNew, &s),
        MSceneMessage::addCallback(MSceneMessage::kBeforeOpen, record, beforeOpen, &s),
        MSceneMessage::addCallback(MSceneMessage::kAfterOpen, record, afterOpen, &s)};
    ASSERT_TRUE(s);
    EXPECT_NE(ids[0], 0u);
    EXPECT_NE(ids[0], ids[1]);

    std::string path = std::string(OCELON_BINARY_DIR) + "/maya_core_scene_messages.ma";
    std::ofstream(path) << "//Maya ASCII 2024 scene\nrequires maya \"2024\";\n";
    ASSERT_TRUE(MGlobal::executeCommand("file -new"));
    ASSERT_TRUE(MGlobal::executeCommand(("file -open \"" + path + "\"").c_str()));
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"beforeNew", "afterNew", "beforeOpen", "afterOpen"}));

    // With the kAfterNew callback gone, the new scene further down records just "beforeNew". The
    // other number is an id that was not handed out here.
    ASSERT_TRUE(MMessage::removeCallback(ids[1]));
    EXPECT_FALSE(MMessage::removeCallback(ids[1]));  // already removed
    EXPECT_FALSE(MMessage::removeCallback(987654));
    g_events.clear();
    ASSERT_TRUE(MFileIO::newFile(true));
    EXPECT_EQ(g_events, (std::vector<std::string>{"beforeNew"}));

    // A null function is refused with id 0. That is why a real id is checked above to differ from
    // 0.
    EXPECT_EQ(MSceneMessage::addCallback(MSceneMessage::kAfterNew, nullptr, nullptr, &s), 0u);
    EXPECT_EQ(s, MStatus::kInvalidParameter);
}

TEST_F(SceneTest, AfterNewCallbackSeesTheNewScene) {
    MSceneMessage::addCallback(MSceneMessage::kAfterNew, switch_off);
    ASSERT_TRUE(MGlobal::executeCommand("file -new -f"));
    const auto& log = standin::maya::command_log();
    // The setAttr stands at index 0 although file -new started before it, so a command enters the
    // log when it finishes, not when it starts.
    ASSERT_EQ(log.size(), 2u);  // the callback's command runs inside file -new
    EXPECT_EQ(log[0].text, "setAttr \"hardwareRenderingGlobals.consolidateWorld\" 0");
    EXPECT_TRUE(log[0].display);
    EXPECT_TRUE(log[0].status);
    // A new scene starts with this attribute at 1. Reading 0 means the callback ran after the
    // default node was made and its change was not overwritten.
    EXPECT_EQ(get("hardwareRenderingGlobals.consolidateWorld"), "0");
}

TEST_F(SceneTest, CurrentFileFollowsRenameAndNew) {
    // The test writes no such file: renaming changes only the name of the scene. A new scene then
    // clears it to an empty string.
    ASSERT_TRUE(MGlobal::executeCommand("file -rename \"/tmp/shots/eyes.ma\""));
    EXPECT_EQ(MFileIO::currentFile(), "/tmp/shots/eyes.ma");
    MString name;
    ASSERT_TRUE(MGlobal::executeCommand("file -q -sn", name));
    EXPECT_EQ(name, "/tmp/shots/eyes.ma");
    ASSERT_TRUE(MGlobal::executeCommand("file -f -new"));
    ASSERT_TRUE(MGlobal::executeCommand("file -q -sn", name));
    EXPECT_EQ(name, "");
}

TEST_F(SceneTest, DagNodesLiveUnderTheirParents) {
    // Builds head, eyeL and eyeLShape as one chain. The first -p names its parent by short name,
    // the second by full path.
    ASSERT_TRUE(MGlobal::executeCommand(
        "createNode transform -n head; createNode transform -n eyeL -p head; "
        "createNode mesh -n eyeLShape -p \"|head|eyeL\""));
    MObject shape = standin::maya::find_node("eyeLShape");
    MStatus s;
    MFnDagNode fn(shape, &s);
    ASSERT_TRUE(s);
    EXPECT_EQ(fn.fullPathName(), "|head|eyeL|eyeLShape");
    // The partial path is the shortest one that is still unique. No other node is called
    // eyeLShape, so the bare name is enough.
    EXPECT_EQ(fn.partialPathName(), "eyeLShape");
    const MFnDependencyNode& dep = fn;
    // The object is seen through its base class here; the cast succeeds because the reference
    // still refers to an MFnDagNode.
    EXPECT_NE(dynamic_cast<const MFnDagNode*>(&dep), nullptr);
    MDagPath path;
    ASSERT_TRUE(MDagPath::getAPathTo(shape, path));
    // The length counts the nodes on the path: head, eyeL and eyeLShape. transform() then gives
    // the lowest transform, which is eyeL and not head.
    EXPECT_EQ(path.length(), 3u);
    EXPECT_TRUE(path.transform() == standin::maya::find_node("eyeL"));
    EXPECT_TRUE(path.hasFn(MFn::kMesh));
    MFnDagNode head(standin::maya::find_node("head"));
    ASSERT_EQ(head.childCount(), 1u);
    EXPECT_TRUE(head.child(0) == standin::maya::find_node("eyeL"));
    EXPECT_FALSE(MDagPath::getAPathTo(standin::maya::find_node("hardwareRenderingGlobals"), path));

    // Parents must be transforms, children DAG nodes.
    EXPECT_FALSE(MGlobal::executeCommand("createNode mesh -p eyeLShape"));
    EXPECT_FALSE(MGlobal::executeCommand("createNode lambert -n lam -p head"));
    // A refused parent must not leave a half-made node behind.
    EXPECT_TRUE(standin::maya::find_node("lam").isNull());
    EXPECT_FALSE(MGlobal::executeCommand("createNode mesh -p nobody"));
    // Deleting a transform deletes what is under it.
    ASSERT_TRUE(MGlobal::executeCommand("delete head"));
    // shape and path were taken before the delete. The handle turns null and the path invalid, so
    // neither still points at the deleted node.
    EXPECT_TRUE(shape.isNull());
    EXPECT_FALSE(path.isValid());
}

}  // namespace
