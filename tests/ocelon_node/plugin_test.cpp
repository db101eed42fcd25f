// Loading and unloading ocelon_node: what each step registers, what each failing host call
// reports and leaves behind, and world consolidation in every scene.
#include "node_plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <maya/MSceneMessage.h>

#include <fstream>

namespace {

using namespace ocelon_test;
using standin::maya::MessageKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads and unloads the plug-in in the host session and reads back what the host then holds: node
// types, fragments, the override, the scene callbacks, the command log and captured stderr. The
// small helpers turn that host state into counts and lists that the tests compare. A parameterised
// suite makes one host call fail per case and checks the reported line of main, the returned
// status and what stays registered. Load the plug-in before reading any of this, and start a
// stderr capture before the call whose reports are wanted.
const char* const kConsolidateOff = "setAttr \"hardwareRenderingGlobals.consolidateWorld\" 0";

// The initial -1 is neither switch value, so a query that writes nothing fails a comparison with 0
// instead of passing as "off".
int consolidate_world() {
    int value = -1;
    MGlobal::executeCommand("getAttr hardwareRenderingGlobals.consolidateWorld", value);
    return value;
}

// Counts logged commands whose text equals the constant exactly. The tests' own "consolidateWorld
// 1" commands and the getAttr above differ in text and add nothing. The flags are checked with
// EXPECT because an ASSERT needs a function returning void.
int consolidate_commands() {
    int count = 0;
    for (const auto& record : standin::maya::command_log()) {
        if (record.text == kConsolidateOff) {
            EXPECT_TRUE(record.display);
            EXPECT_TRUE(record.undoable);
            ++count;
        }
    }
    return count;
}

int after_new_callbacks() {
    return standin::maya::scene_callback_count(MSceneMessage::kAfterNew);
}
int after_open_callbacks() {
    return standin::maya::scene_callback_count(MSceneMessage::kAfterOpen);
}

// The order matters to callers that compare whole vectors: the ten single fragments as listed,
// then the graph, the same order our_registered_fragments builds.
std::vector<std::string> all_fragments() {
    std::vector<std::string> all = kFragmentNames;
    all.push_back("surface");
    return all;
}

TEST(NodePlugin, LoadRegistersNodeFragmentsOverrideAndCallbacks) {
    standin::maya::StderrCapture err;
    ASSERT_TRUE(load_node_plugin());

    EXPECT_THAT(standin::maya::plugin_node_types("ocelon_node"), ElementsAre("dolvexEyeShader"));
    // The last part must be the very string override_registered looks for, because Viewport 2.0
    // pairs a node type with its override through that drawdb classification.
    EXPECT_EQ(MFnDependencyNode::classification("dolvexEyeShader"),
              MString("shader/surface:shader/displacement:drawdb/shader/surface/dolvexEyeShader"));
    EXPECT_EQ(our_registered_fragments(), all_fragments());
    std::vector<std::string> files;
    for (const std::string& name : all_fragments()) {
        files.push_back(kPluginDir + "/fragments/" + name + ".xml");
    }
    // Compares the files in reading order, not just as a set: the graph file comes last, after the
    // fragments it refers to.
    EXPECT_EQ(standin::maya::fragment_files_read(), files);
    EXPECT_TRUE(override_registered());
    EXPECT_EQ(after_new_callbacks(), 1);
    EXPECT_EQ(after_open_callbacks(), 1);
    EXPECT_EQ(consolidate_commands(), 1);
    EXPECT_EQ(consolidate_world(), 0);
    EXPECT_THAT(all_message_texts(), IsEmpty());
    // An empty list here means that no status check fired on the good path, not merely that
    // loading succeeded.
    EXPECT_THAT(reports(err.text()), IsEmpty());
}

TEST(NodePlugin, UnloadTakesEverythingDownAndReloadRegistersAnew) {
    ASSERT_TRUE(load_node_plugin());
    ASSERT_TRUE(unload_node_plugin());
    EXPECT_FALSE(standin::maya::is_plugin_loaded("ocelon_node"));
    EXPECT_FALSE(node_type_registered());
    EXPECT_THAT(our_registered_fragments(), IsEmpty());
    EXPECT_FALSE(override_registered());
    EXPECT_EQ(after_new_callbacks(), 0);
    EXPECT_EQ(after_open_callbacks(), 0);
    // Read before the reload, so the one clearing belongs to the first unload.
    EXPECT_EQ(standin::maya::effect_cache_clear_count(), 1);

    // Without this the count below would cover both loads: 11 files each, 22 in all.
    standin::maya::clear_fragment_files_read();
    ASSERT_TRUE(load_node_plugin());
    EXPECT_TRUE(node_type_registered());
    EXPECT_EQ(our_registered_fragments(), all_fragments());
    EXPECT_EQ(standin::maya::fragment_files_read().size(), 11u);
    EXPECT_TRUE(override_registered());
    EXPECT_EQ(after_new_callbacks(), 1);
    EXPECT_EQ(after_open_callbacks(), 1);

    // The second load's callback identifiers are the ones the unload removes.
    ASSERT_TRUE(unload_node_plugin());
    EXPECT_EQ(after_new_callbacks(), 0);
    EXPECT_EQ(after_open_callbacks(), 0);
    EXPECT_THAT(all_message_texts(), IsEmpty());
}

TEST(NodePlugin, ConsolidationIsSwitchedOffAfterNewAndOpenedScenes) {
    // Consolidation is turned on first, so that a 0 after loading shows the plug-in's doing and
    // not a value that was there already.
    ASSERT_TRUE(run("setAttr hardwareRenderingGlobals.consolidateWorld 1"));
    ASSERT_TRUE(load_node_plugin());
    EXPECT_EQ(consolidate_world(), 0);

    ASSERT_TRUE(run("setAttr hardwareRenderingGlobals.consolidateWorld 1"));
    ASSERT_TRUE(run("file -f -new"));
    EXPECT_EQ(consolidate_world(), 0);
    // One command came from the load and one from the after-new callback. The open below brings
    // the count to 3.
    EXPECT_EQ(consolidate_commands(), 2);

    // The scene file itself switches consolidation on, so the 0 after opening shows that the
    // callback acts once the file's contents have been read.
    const std::string scene = OCELON_BINARY_DIR "/tests/ocelon_node/consolidated.ma";
    std::ofstream(scene) << "//Maya ASCII 2024 scene\n"
                            "requires maya \"2024\";\n"
                            "setAttr \"hardwareRenderingGlobals.consolidateWorld\" 1;\n";
    ASSERT_TRUE(run("file -f -open \"" + scene + "\""));
    EXPECT_EQ(consolidate_world(), 0);
    EXPECT_EQ(consolidate_commands(), 3);

    // Other scene messages leave it alone, and after unloading nothing switches it off.
    ASSERT_TRUE(unload_node_plugin());
    ASSERT_TRUE(run("file -f -new"));
    EXPECT_EQ(consolidate_commands(), 3);
}

// One failing host call during load or unload: the report line, the result, and what stays
// registered afterwards.
struct Registered {
    bool node_type;
    // True expects the full list of eleven and false an empty one; a partly registered set matches
    // neither.
    bool fragments;
    bool override_creator;
    int after_new;
    int after_open;
};

// One row of the failure table. The function and occurrence select the call to fail, while the
// line is where main reports it, so edits that move code in main need the numbers here updated.
struct StepCase {
    const char* name;
    bool unload;           // the fault hits the unload of a complete load
    const char* function;  // host call to fail; null: the renderer is missing
    // Counts from 1 and separates repeated calls to one function: the first addCallback is the
    // after-new one, the second the after-open one. It is unused when the function is null.
    int occurrence;
    int line;       // report line in main
    bool succeeds;  // the entry point still returns success
    Registered after;
};

// GoogleTest prints the parameter through this operator, so a failing case shows its name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const StepCase& c) {
    return os << c.name;
}

class NodePluginStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(NodePluginStep, ReportsItsLineAndLeavesTheRestAsIs) {
    const StepCase& c = GetParam();
    if (c.unload) {
        ASSERT_TRUE(load_node_plugin());
        // Drops the calls made by the complete load from the counts, so that the occurrence is
        // counted from the unload.
        standin::maya::clear_faults();
    }
    if (c.function != nullptr) {
        standin::maya::fail_call(c.function, c.occurrence);
    } else {
        standin::maya::set_renderer_available(false);
    }
    // Capturing starts only now, after the preparatory load, so the text holds the reports of the
    // tested entry point alone.
    standin::maya::StderrCapture err;
    const MStatus status = c.unload ? unload_node_plugin() : load_node_plugin();
    const std::string text = err.text();

    EXPECT_EQ(static_cast<bool>(status), c.succeeds);
    // Exactly one report is allowed. A step that failed and then set off a second failing check
    // would break this.
    EXPECT_THAT(reports(text), ElementsAre("main:" + std::to_string(c.line))) << text;
    EXPECT_EQ(node_type_registered(), c.after.node_type);
    EXPECT_EQ(our_registered_fragments(),
              c.after.fragments ? all_fragments() : std::vector<std::string>());
    EXPECT_EQ(override_registered(), c.after.override_creator);
    EXPECT_EQ(after_new_callbacks(), c.after.after_new);
    EXPECT_EQ(after_open_callbacks(), c.after.after_open);
    EXPECT_THAT(message_texts(MessageKind::Error), IsEmpty());
}

// The rows follow the order of the steps in main, and the expected state shows how far each got. A
// failed load keeps what it had registered: a failing second addCallback leaves one after-new
// callback and no after-open one. A failed unload keeps what it had not reached: a failing
// deregisterNode leaves the node type and both callbacks. ConsolidateCommand is the one row where
// the entry point still succeeds and the later steps run.
INSTANTIATE_TEST_SUITE_P(
    Steps, NodePluginStep,
    ::testing::Values(StepCase{"NodeRegistration",
                               false,
                               "MFnPlugin::registerNode",
                               1,
                               119,
                               false,
                               {false, false, false, 0, 0}},
                      StepCase{
                          "NoRenderer", false, nullptr, 0, 122, false, {true, false, false, 0, 0}},
                      StepCase{"OverrideRegistration",
                               false,
                               "MDrawRegistry::registerSurfaceShadingNodeOverrideCreator",
                               1,
                               128,
                               false,
                               {true, true, false, 0, 0}},
                      StepCase{"ConsolidateCommand",
                               false,
                               "MGlobal::executeCommand",
                               1,
                               133,
                               true,
                               {true, true, true, 1, 1}},
                      StepCase{"AfterNewCallback",
                               false,
                               "MSceneMessage::addCallback",
                               1,
                               137,
                               false,
                               {true, true, true, 0, 0}},
                      StepCase{"AfterOpenCallback",
                               false,
                               "MSceneMessage::addCallback",
                               2,
                               141,
                               false,
                               {true, true, true, 1, 0}},
                      StepCase{"OverrideDeregistration",
                               true,
                               "MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator",
                               1,
                               155,
                               false,
                               {true, true, true, 1, 1}},
                      StepCase{"FragmentRemoval",
                               true,
                               "MShaderManager::clearEffectCache",
                               1,
                               158,
                               false,
                               {true, false, false, 1, 1}},
                      StepCase{"NodeDeregistration",
                               true,
                               "MFnPlugin::deregisterNode",
                               1,
                               161,
                               false,
                               {true, false, false, 1, 1}},
                      StepCase{"AfterNewRemoval",
                               true,
                               "MMessage::removeCallback",
                               1,
                               164,
                               false,
                               {false, false, false, 1, 1}},
                      StepCase{"AfterOpenRemoval",
                               true,
                               "MMessage::removeCallback",
                               2,
                               167,
                               false,
                               {false, false, false, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NodePlugin, FailedConsolidationCommandIsReportedAfterEachSceneChangeAndLoadingGoesOn) {
    standin::maya::fail_call("MGlobal::executeCommand", 1);
    standin::maya::fail_call("MGlobal::executeCommand", 3);
    standin::maya::StderrCapture err;
    ASSERT_TRUE(load_node_plugin());
    ASSERT_TRUE(run("file -f -new"));  // the second command
    ASSERT_TRUE(run("file -f -new"));
    EXPECT_THAT(reports(err.text()), ElementsAre("main:133", "main:133"));
}

}  // namespace
