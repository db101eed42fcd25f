// Fault injection, the status-check report and captured output.
#include "test_nodes.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MGlobal.h>

#include <standin/maya/faults.h>
#include <standin/maya/messages.h>
#include <standin/maya/session.h>

#include <gtest/gtest.h>

namespace {

using standin::maya::call_count;
using standin::maya::fail_call;

// Arms failures on named API calls and checks that the chosen call fails, that its effect is
// withheld and that later calls work again. Faults are armed with fail_call under a
// "Class::method" name and an occurrence number, and call_count reports how often that name was
// called. The fixture only resets the session, so a test that needs the test node types registers
// them itself. The last test captures stderr to check the text of the status-check macros.
class FaultsTest : public ::testing::Test {
protected:
    void SetUp() override { standin::maya::reset_session(); }
};

TEST_F(FaultsTest, TheArmedOccurrenceFailsWithItsCode) {
    // The 2 picks the second call from now: the first setKeyable passes, the second returns the
    // given code, and the third passes again because a fault is used once.
    fail_call("MFnNumericAttribute::setKeyable", 2, MStatus::kInsufficientMemory);
    MFnNumericAttribute n;
    MObject a = n.create("a", "a", MFnNumericData::kFloat);
    EXPECT_TRUE(n.setKeyable(true));
    EXPECT_EQ(n.setKeyable(true), MStatus::kInsufficientMemory);
    EXPECT_TRUE(n.setKeyable(false));
    EXPECT_FALSE(n.isKeyable());  // the failed call changed nothing
    // Calls through any function set also count under the base class name.
    MFnTypedAttribute t;
    t.create("s", "s", MFnData::kString);
    t.setKeyable(true);
    // The faulted call is counted as well. The base class name collects both function sets, 3
    // numeric and 1 typed, which gives 4.
    EXPECT_EQ(call_count("MFnNumericAttribute::setKeyable"), 3);
    EXPECT_EQ(call_count("MFnTypedAttribute::setKeyable"), 1);
    EXPECT_EQ(call_count("MFnAttribute::setKeyable"), 4);
    // Armed under the base class name, yet it strikes a call made through the typed function set.
    fail_call("MFnAttribute::setAffectsAppearance", 1);
    EXPECT_FALSE(t.setAffectsAppearance(true));
    EXPECT_FALSE(t.affectsAppearance());

    // Functions with a status argument report the fault there and return nothing.
    fail_call("MFnNumericAttribute::createColor", 1, MStatus::kNotFound);
    MStatus s;
    EXPECT_TRUE(n.createColor("c", "c", &s).isNull());
    EXPECT_EQ(s, MStatus::kNotFound);
    standin::maya::clear_faults();
    // Clearing the faults also sets the call counts back to zero.
    EXPECT_EQ(call_count("MFnAttribute::setKeyable"), 0);
    EXPECT_FALSE(n.createColor("c", "c", &s).isNull());
    EXPECT_TRUE(s);
    (void)a;
}

TEST_F(FaultsTest, FaultedCommandDoesNothingAndIsLogged) {
    // No code is given, so the call fails with kFailure.
    fail_call("MGlobal::executeCommand", 1);
    EXPECT_EQ(
        MGlobal::executeCommand("setAttr hardwareRenderingGlobals.consolidateWorld 0", true, true),
        MStatus::kFailure);
    // The command would have set this to 0; a plug that still reads true shows that the command
    // never ran.
    EXPECT_TRUE(MFnDependencyNode(standin::maya::find_node("hardwareRenderingGlobals"))
                    .findPlug("consolidateWorld", true)
                    .asBool());
    ASSERT_EQ(standin::maya::command_log().size(), 1u);
    EXPECT_EQ(standin::maya::command_log()[0].status, MStatus::kFailure);
    // The same command now succeeds, since the single armed fault has been used up.
    EXPECT_TRUE(MGlobal::executeCommand("setAttr hardwareRenderingGlobals.consolidateWorld 0"));
}

TEST_F(FaultsTest, ComputeSeesDataBlockFaults) {
    ASSERT_TRUE(register_test_types());
    MObject node = make_node("graphTestNode", "g");
    MPlug oc = MFnDependencyNode(node).findPlug("outColor", true);
    // The fault strikes inside the node's compute, not in the test's own calls, because compute
    // reads its inputs through the data block.
    fail_call("MDataBlock::inputValue", 1);
    MStatus s;
    // The value is dropped; the read is made only to trigger the compute.
    oc.asMObject(&s);
    EXPECT_TRUE(s);  // the plug read works; the failed compute leaves the output dirty
    EXPECT_EQ(call_count("MDataBlock::inputValue"), 1);
    // Computed again on the next read, now without the fault.
    EXPECT_FLOAT_EQ(MFnDependencyNode(node).findPlug("outColorB", true).asFloat(), 0.3f);
    // One call from the failed compute and one from the repeat, so the first compute stopped at
    // its failed input.
    EXPECT_EQ(call_count("MDataBlock::inputValue"), 2);
}

// Must equal the line of the macro inside failing_step, two lines below this one. Adding or
// removing any line between them, even a comment, makes the expected report wrong.
const int kCheckLine = __LINE__ + 2;
MStatus failing_step() {
    CHECK_MSTATUS_AND_RETURN_IT(MStatus(MStatus::kInvalidParameter));
    // Not reached: the macro above reports the failure and returns the status to the caller.
    return MStatus::kSuccess;
}

TEST_F(FaultsTest, StatusCheckReportText) {
    // Has to exist before failing_step runs, as the report is written to stderr at that moment.
    standin::maya::StderrCapture capture;
    MStatus s = failing_step();
    CHECK_MSTATUS(MStatus(MStatus::kSuccess));
    MGlobal::displayWarning("watch out");
    std::string text = capture.text();
    EXPECT_EQ(s, MStatus::kInvalidParameter);
    std::string report = std::string("\nAPI error detected in ") + __FILE__ + " at line " +
                         std::to_string(kCheckLine) + "\n";
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the report.
    EXPECT_EQ(text.rfind(report, 0), 0u) << text;
    std::string rest = text.substr(report.size());
    EXPECT_NE(rest.find("(kInvalidParameter)"), std::string::npos) << rest;
    EXPECT_NE(rest.find("// Warning: watch out"), std::string::npos) << rest;
    auto& msgs = standin::maya::messages();
    // The status report goes to stderr only. The warning goes to stderr and to the message list,
    // which is why the list has one entry.
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].kind, standin::maya::MessageKind::Warning);
    EXPECT_EQ(msgs[0].text, "watch out");
}

}  // namespace
