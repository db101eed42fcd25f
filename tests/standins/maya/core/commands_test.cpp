// The command language of MGlobal::executeCommand.
#include "test_nodes.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>

#include <standin/maya/messages.h>
#include <standin/maya/session.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs command strings through MGlobal::executeCommand and checks their results, error messages,
// log entries and effect on nodes. The run() helper is for commands that must succeed and hands
// back their result text, while commands meant to fail call executeCommand directly. Every test
// starts from a reset session with the test types registered but no test nodes, so each creates
// the nodes it names. BadCommandTest feeds a table of refused commands through one body, and the
// last tests cover locking, the command log and commands registered from C++.
class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::maya::reset_session();
        ASSERT_TRUE(register_test_types());
    }
    // Uses EXPECT rather than ASSERT because ASSERT works only in functions returning void. After
    // a failure the test therefore goes on with whatever result holds.
    static std::string run(const std::string& command) {
        MString result;
        MStatus s = MGlobal::executeCommand(command.c_str(), result);
        EXPECT_TRUE(s) << command;
        return result.asChar();
    }
};

TEST_F(CommandsTest, CreateSetAndGet) {
    // Without -n the name is the type name plus a number, counted up for each new node.
    EXPECT_EQ(run("createNode limitTestNode"), "limitTestNode1");
    EXPECT_EQ(run("createNode limitTestNode"), "limitTestNode2");
    EXPECT_EQ(run("createNode limitTestNode -n \"rig:eye1\""), "rig:eye1");
    // The requested name is taken, so its trailing number is raised from 1 to 2. The flag may also
    // stand before the type.
    EXPECT_EQ(run("createNode -n \"rig:eye1\" limitTestNode"), "rig:eye2");

    // pivot is a float compound, yet double3 is accepted for it because the number of values
    // matches. The values also print as typed, not as widened floats.
    run("setAttr \"rig:eye1.pivot\" -type double3 0.2 0.4 0.6");
    EXPECT_EQ(run("getAttr rig:eye1.pivot"), "0.2 0.4 0.6");
    // Short attribute names work like long ones, the type may be left out, and -3 is read as a
    // number, not as a flag.
    run("setAttr rig:eye1.pv 1 2.5 -3");
    EXPECT_EQ(run("getAttr rig:eye1.pivot"), "1 2.5 -3");
    EXPECT_EQ(run("getAttr rig:eye1.pivotY"), "2.5");
    // Shortest digits, with whole numbers in full.
    run("setAttr rig:eye1.pv 10 100000 0.1");
    EXPECT_EQ(run("getAttr rig:eye1.pivot"), "10 100000 0.1");
    run("setAttr rig:eye1.pv 1e20 -2.5e-7 1234.5");
    EXPECT_EQ(run("getAttr rig:eye1.pivot"), "1e+20 -2.5e-07 1234.5");
    // Floats print their own value: whole ones in full, others at the fewest float digits.
    for (const char* text : {"264718096", "0.45", "3e-10"}) {
        // Each text must survive the trip through a float unchanged. 0.45 held as a float is about
        // 0.449999988 and must still print as 0.45, while 264718096 is exact in a float and must
        // not be shortened to an exponent form.
        run(std::string("setAttr rig:eye1.free ") + text);
        EXPECT_EQ(run("getAttr rig:eye1.free"), text);
    }

    // There are two levels of escaping: C++ turns the literal into \"left\" inside a quoted
    // command string, and the command parser then reduces that to plain quotes.
    run("setAttr -type \"string\" rig:eye1.text \"/maps/eye \\\"left\\\".png\"");
    EXPECT_EQ(run("getAttr rig:eye1.text"), "/maps/eye \"left\".png");

    // Booleans take words as well as numbers but are printed as 0 or 1.
    run("setAttr rig:eye1.flag false");
    EXPECT_EQ(run("getAttr rig:eye1.flag"), "0");
    run("setAttr rig:eye1.flag on");
    EXPECT_EQ(run("getAttr rig:eye1.fg"), "1");

    // The sixteen numbers are given row by row, so the translation 0.5 2 -1 sits at the start of
    // the last row.
    run("setAttr rig:eye1.gaze -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 0.5 2 -1 1");
    EXPECT_EQ(run("getAttr rig:eye1.gaze"), "1 0 0 0 0 1 0 0 0 0 1 0 0.5 2 -1 1");
    MFnDependencyNode fn(standin::maya::find_node("rig:eye1"));
    // Nothing above sets floor, so this reads its default and shows that the other sets left it
    // alone.
    EXPECT_EQ(fn.findPlug("floor", true).asFloat(), 0.5f);
    EXPECT_EQ(run("getAttr -type rig:eye1.gaze"), "matrix");

    // Several statements run in order; the result is the last one's.
    EXPECT_EQ(run("setAttr rig:eye1.clamped 0.75; getAttr rig:eye1.clamped"), "0.75");
    // A missing object is an answer, not an error: run() expects success for both calls.
    EXPECT_EQ(run("objExists rig:eye1"), "1");
    EXPECT_EQ(run("objExists nobody"), "0");
}

// A command that must be refused, with enough of its error text to tell the reason apart from
// others.
struct BadCommand {
    const char* command;
    const char* message;  // part of the error shown
};

// Makes GoogleTest print the command itself for a failing row instead of the raw bytes of the
// struct.
void PrintTo(const BadCommand& c, std::ostream* os) {
    *os << case_label(c.command);
}

class BadCommandTest : public CommandsTest, public ::testing::WithParamInterface<BadCommand> {};

// Bad input is refused with a message and a failed status, and changes nothing.
TEST_P(BadCommandTest, IsRefusedWithAMessage) {
    // Both nodes must exist before the messages are cleared, so that whatever is left in the list
    // comes from the command under test.
    run("createNode limitTestNode -n lim");
    run("createNode graphTestNode -n g");
    standin::maya::clear_messages();
    const BadCommand& c = GetParam();
    MString result;
    MStatus s = MGlobal::executeCommand(c.command, result);
    EXPECT_FALSE(s) << c.command;
    const auto& msgs = standin::maya::messages();
    // Exactly one message is required, so a command may not report the same failure twice. The
    // check is fatal because msgs[0] is read next.
    ASSERT_EQ(msgs.size(), 1u) << c.command;
    EXPECT_EQ(msgs[0].kind, standin::maya::MessageKind::Error);
    EXPECT_NE(msgs[0].text.find(c.message), std::string::npos) << msgs[0].text;
    // These are the defaults of the new node. They catch a command that writes part of its data
    // before refusing, such as the row giving two values to pivot.
    EXPECT_EQ(run("getAttr lim.clamped"), "0.25");
    EXPECT_EQ(run("getAttr lim.pivot"), "1 2 3");
}

// Rows aimed at lim differ from a valid command in one respect each. A node name without an
// attribute is no plug, a quoted "0.5" is a string and not a number, and the error for g.sum names
// the plug by its short name, g.sm.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandTest,
    ::testing::Values(
        BadCommand{"createNode noSuchType", "createNode: Unknown object type: noSuchType"},
        BadCommand{"createNode", "createNode: Wrong number of arguments"},
        BadCommand{"createNode limitTestNode -bogus", "Invalid flag '-bogus'"},
        BadCommand{"setAttr lim.nothing 1", "No object matches name: lim.nothing"},
        BadCommand{"setAttr nobody.clamped 1", "No object matches name: nobody.clamped"},
        BadCommand{"setAttr lim 1", "No object matches name: lim"},
        BadCommand{"setAttr lim.clamped abc", "Error reading data element number 1: abc"},
        BadCommand{"setAttr lim.pivot 1 2", "takes 3 values, 2 given"},
        BadCommand{"setAttr lim.pivot -type double2 1 2", "does not match"},
        BadCommand{"setAttr lim.clamped", "No data was provided"},
        BadCommand{"setAttr lim.gaze -type \"matrix\" 1 0 0", "takes 16 values"},
        BadCommand{"setAttr lim.text -type \"matrix\" 1", "is a string"},
        BadCommand{"setAttr lim.clamped \"0.5\"", "Error reading data element number 1"},
        BadCommand{"setAttr g.sum 3", "The attribute 'g.sm' is not writable."},
        BadCommand{"setAttr -type \"string\" lim.text \"unterminated", "Unterminated string"},
        BadCommand{"getAttr lim.nothing", "No object matches name: lim.nothing"},
        BadCommand{"setAttrs lim.clamped 1", "Cannot find procedure \"setAttrs\"."},
        BadCommand{"file -open", "-open needs one file name"},
        BadCommand{"delete nobody", "No object matches name: nobody"},
        BadCommand{"delete hardwareRenderingGlobals", "Cannot delete default node"}));

TEST_F(CommandsTest, LockedAttributeIsNotSet) {
    run("createNode limitTestNode -n lim");
    // With a flag like -lock the data may be left out, whereas a plain setAttr without data is
    // refused.
    run("setAttr -lock on lim.clamped");
    EXPECT_FALSE(MGlobal::executeCommand("setAttr lim.clamped 0.5"));
    EXPECT_EQ(run("getAttr -lock lim.clamped"), "1");
    // A set that fails after -lock unlocked the plug for it leaves the lock on.
    EXPECT_FALSE(MGlobal::executeCommand("setAttr -lock on lim.clamped abc"));
    EXPECT_EQ(run("getAttr -lock lim.clamped"), "1");
    run("setAttr -lock off lim.clamped");
    // The same command failed above, so the lock was the only thing in its way.
    run("setAttr lim.clamped 0.5");
    EXPECT_EQ(run("getAttr lim.clamped"), "0.5");
}

TEST_F(CommandsTest, CommandLogRecordsEveryCall) {
    // Empties the log so that the two calls below are entries 0 and 1.
    standin::maya::clear_command_log();
    // The two flags are display and undoable. The second call passes false and true, so swapped
    // fields in the log would show.
    MGlobal::executeCommand("createNode limitTestNode -n lim", true, true);
    MString result;
    MGlobal::executeCommand("getAttr lim.nothing", result, false, true);
    const auto& log = standin::maya::command_log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, "createNode limitTestNode -n lim");
    EXPECT_TRUE(log[0].display);
    EXPECT_TRUE(log[0].undoable);
    EXPECT_TRUE(log[0].status);
    EXPECT_FALSE(log[1].display);
    EXPECT_TRUE(log[1].undoable);
    // A failed command is logged too, with its failure as the status.
    EXPECT_FALSE(log[1].status);
}

TEST_F(CommandsTest, RegisteredCommandsGetTheirWords) {
    // The registered lambda holds a reference to this local, so the command must be deregistered
    // before the test returns.
    std::vector<std::string> seen;
    standin::maya::register_command(
        "exportThing", [&](const std::vector<std::string>& args, std::string& result) -> MStatus {
            seen = args;
            result = "exported";
            return args.empty() ? MStatus::kInvalidParameter : MStatus::kSuccess;
        });
    EXPECT_EQ(run("exportThing -file \"/tmp/out put.usda\" -v"), "exported");
    // The command name is not among the words, and the quoted path arrives as one word with its
    // space kept and its quotes removed.
    EXPECT_EQ(seen, (std::vector<std::string>{"-file", "/tmp/out put.usda", "-v"}));
    // The status returned by the registered function reaches the caller unchanged.
    EXPECT_EQ(MGlobal::executeCommand("exportThing"), MStatus::kInvalidParameter);
    standin::maya::deregister_command("exportThing");
    // The -v matters: with an argument the function would have succeeded, so a failure here means
    // that the command is gone.
    EXPECT_FALSE(MGlobal::executeCommand("exportThing -v"));
}

}  // namespace
