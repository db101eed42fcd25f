// The dependency graph: lazy compute, dirty propagation, connections, plugs and node types.
#include "test_nodes.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnNumericData.h>
#define MNoVersionString  // defined once, in test_nodes.cpp
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPlugArray.h>
#include <maya/MStringArray.h>

#include <standin/maya/messages.h>
#include <standin/maya/session.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Exercises the dependency graph: outputs are computed when read, set inputs only mark them dirty,
// and connections carry both values and dirtiness between nodes. Two graphTestNode instances,
// first and second, are made for each test. GraphTestNode::computed records the names of the plugs
// compute was asked for, and computes() counts them, which is how the tests tell a cached read
// from a fresh one. Other tests cover array plugs, setAttr text for changed values, plug identity,
// type registration and deleted nodes. ConnectTest runs a table of connection commands on the same
// fixture.
class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::maya::reset_session();
        ASSERT_TRUE(register_test_types());
        // The record is static and outlives the session reset, so entries of an earlier test would
        // otherwise be counted here.
        GraphTestNode::computed.clear();
        first = make_node("graphTestNode", "first");
        second = make_node("graphTestNode", "second");
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(second.isNull());
    }
    static MPlug plug(const MObject& node, const char* name) {
        return MFnDependencyNode(node).findPlug(name, true);
    }
    // Matches whole names only: a request for outColorG does not count as one for outColor.
    static int computes(const std::string& name) {
        return static_cast<int>(
            std::count(GraphTestNode::computed.begin(), GraphTestNode::computed.end(), name));
    }
    MObject first;
    MObject second;
};

TEST_F(GraphTest, OutputsAreComputedLazilyOnceUntilAnInputChanges) {
    // Creating the nodes must not compute anything.
    EXPECT_EQ(computes("sum"), 0);
    MPlug sum = plug(first, "sum");
    // sum is the product of its two inputs, 1 * 2 by default. The second read returns the same
    // value without another compute.
    EXPECT_EQ(sum.asFloat(), 2.0f);
    EXPECT_EQ(sum.asFloat(), 2.0f);
    EXPECT_EQ(computes("sum"), 1);

    ASSERT_TRUE(plug(first, "inputA").setValue(4.0f));
    EXPECT_EQ(computes("sum"), 1);  // only marked dirty
    // 4 * 2, computed at this read and not when the input was set.
    EXPECT_EQ(sum.asFloat(), 8.0f);
    EXPECT_EQ(computes("sum"), 2);

    // An input that does not affect sum leaves it clean.
    ASSERT_TRUE(plug(first, "baseColorR").setValue(0.9f));
    EXPECT_EQ(sum.asFloat(), 8.0f);
    EXPECT_EQ(computes("sum"), 2);
}

TEST_F(GraphTest, DirtyStateOfPlugs) {
    MPlug sum = plug(first, "sum");
    // Asking whether a plug is dirty does not compute it, or this could not be true.
    EXPECT_TRUE(standin::maya::is_plug_dirty(sum));  // never computed
    // Read only for its effect: the compute leaves the plug clean.
    sum.asFloat();
    EXPECT_FALSE(standin::maya::is_plug_dirty(sum));
    ASSERT_TRUE(MGlobal::executeCommand("setAttr first.inputA 5"));
    EXPECT_TRUE(standin::maya::is_plug_dirty(sum));
    EXPECT_TRUE(standin::maya::is_plug_dirty(plug(first, "stale")));  // also fed by inputA
    // outColor has to be computed first; as a plug never read it would be dirty anyway, and the
    // check after the next command would say nothing.
    plug(first, "outColor").asMObject();
    ASSERT_TRUE(MGlobal::executeCommand("setAttr first.inputA 6"));
    EXPECT_FALSE(standin::maya::is_plug_dirty(plug(first, "outColor")));  // not fed by it
    // A value that was set directly is held by the plug itself, so there is nothing to compute.
    EXPECT_FALSE(standin::maya::is_plug_dirty(plug(first, "inputA")));
}

TEST_F(GraphTest, ArrayElementsComputeAndConnect) {
    // A locator's world matrix drives a matrix input, as a gaze locator would.
    make_node("limitTestNode", "lim");
    ASSERT_TRUE(MGlobal::executeCommand("createNode transform -n loc"));
    ASSERT_TRUE(MGlobal::executeCommand("connectAttr loc.worldMatrix[0] lim.gaze"));
    ASSERT_TRUE(MGlobal::executeCommand("setAttr loc.translate 1 2 3"));
    MString value;
    ASSERT_TRUE(MGlobal::executeCommand("getAttr lim.gaze", value));
    // The translation fills the start of the last matrix row: 1 2 3 after the twelve numbers of
    // the identity rows.
    EXPECT_EQ(value, "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1");
    MPlug wm = MFnDependencyNode(standin::maya::find_node("loc")).findPlug("worldMatrix", true);
    EXPECT_TRUE(wm.isArray());
    EXPECT_EQ(wm.numElements(), 1u);
    MPlug element = wm.elementByLogicalIndex(0);
    EXPECT_TRUE(element.isElement());
    EXPECT_EQ(element.name(), "loc.worldMatrix[0]");
    EXPECT_EQ(element.logicalIndex(), 0u);
    // Only the y child is set, yet the whole matrix and the input connected to it have to follow.
    ASSERT_TRUE(MGlobal::executeCommand("setAttr loc.ty 5"));
    ASSERT_TRUE(MGlobal::executeCommand("getAttr lim.gaze", value));
    EXPECT_EQ(value, "1 0 0 0 0 1 0 0 0 0 1 0 1 5 3 1");

    // Under a parent, the world matrix carries the parent's and follows it when it moves.
    ASSERT_TRUE(MGlobal::executeCommand("createNode transform -n head; setAttr head.tx 10"));
    ASSERT_TRUE(MGlobal::executeCommand("createNode transform -n aim -p head; setAttr aim.ty 2"));
    ASSERT_TRUE(MGlobal::executeCommand("getAttr aim.worldMatrix[0]", value));
    // The parent's offset and the node's own add up: x is 10 from head and y is 2 from aim.
    EXPECT_EQ(value, "1 0 0 0 0 1 0 0 0 0 1 0 10 2 0 1");
    ASSERT_TRUE(MGlobal::executeCommand("setAttr head.tx 4"));
    ASSERT_TRUE(MGlobal::executeCommand("getAttr aim.worldMatrix[0]", value));
    // aim itself was not touched. Moving head from 10 to 4 must dirty the matrix of its child.
    EXPECT_EQ(value, "1 0 0 0 0 1 0 0 0 0 1 0 4 2 0 1");

    // Shading assignment: array destinations take a given or the next free index.
    ASSERT_TRUE(
        MGlobal::executeCommand("createNode shadingEngine -n eyeSG; createNode mesh -n eyeShape"));
    // An array destination without an index is refused unless -na asks for the next free one.
    EXPECT_FALSE(
        MGlobal::executeCommand("connectAttr eyeShape.instObjGroups[0] eyeSG.dagSetMembers"));
    ASSERT_TRUE(
        MGlobal::executeCommand("connectAttr -na eyeShape.instObjGroups[0] eyeSG.dagSetMembers"));
    // Indices need not be consecutive: 4 is used while 1 to 3 do not exist.
    ASSERT_TRUE(MGlobal::executeCommand("connectAttr eyeShape.instObjGroups[1] eyeSG.dsm[4]"));
    MIntArray indices;
    MPlug dsm =
        MFnDependencyNode(standin::maya::find_node("eyeSG")).findPlug("dagSetMembers", true);
    // Returns the count and fills in logical indices, so the second element is found under 4, not
    // under 1.
    ASSERT_EQ(dsm.getExistingArrayAttributeIndices(indices), 2u);
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(indices[1], 4);
    MPlugArray sources;
    // The two flags ask for connections where this plug is the destination and leave out those
    // where it is the source.
    ASSERT_TRUE(dsm.elementByLogicalIndex(4).connectedTo(sources, true, false));
    EXPECT_EQ(sources[0].name(), "eyeShape.instObjGroups[1]");
    ASSERT_TRUE(MGlobal::executeCommand("connectAttr first.outColor eyeSG.surfaceShader"));
    MPlug ss = MFnDependencyNode(standin::maya::find_node("eyeSG")).findPlug("surfaceShader", true);
    // The parent compounds are connected, but a child of the destination still gets its own
    // component, here blue.
    EXPECT_FLOAT_EQ(ss.child(2).asFloat(), 0.3f);
}

TEST_F(GraphTest, ChangedValuesBecomeSetAttrCommands) {
    MObject lim = make_node("limitTestNode", "lim");
    MFnDependencyNode fn(lim);
    MPlug cl = fn.findPlug("clamped", true);
    MStringArray cmds;
    ASSERT_TRUE(cl.getSetAttrCmds(cmds, MPlug::kChanged));
    // kChanged covers only values that were set explicitly, so a new node yields no commands.
    EXPECT_EQ(cmds.length(), 0u);
    EXPECT_TRUE(cl.isDefaultValue());
    ASSERT_TRUE(cl.setValue(0.5));
    ASSERT_TRUE(cl.getSetAttrCmds(cmds, MPlug::kChanged));
    ASSERT_EQ(cmds.length(), 1u);
    // The plug is written without its node name, which leaves the command to act on a current
    // node.
    EXPECT_EQ(cmds[0], "setAttr \".cl\" 0.5;");
    EXPECT_FALSE(cl.isDefaultValue());
    // Set back to its default: still explicitly set, but no longer different.
    ASSERT_TRUE(cl.setValue(0.25));
    // The last argument asks for long attribute names, .clamped instead of .cl.
    ASSERT_TRUE(cl.getSetAttrCmds(cmds, MPlug::kChanged, true));
    // Still one command, so each call replaces the contents of the array rather than adding to
    // them.
    ASSERT_EQ(cmds.length(), 1u);
    EXPECT_EQ(cmds[0], "setAttr \".clamped\" 0.25;");
    // kNonDefault compares values: 0.25 equals the default and is left out, although it was set
    // explicitly.
    ASSERT_TRUE(cl.getSetAttrCmds(cmds, MPlug::kNonDefault));
    EXPECT_EQ(cmds.length(), 0u);
    MPlug pv = fn.findPlug("pivot", true);
    // Setting one child counts as a change of the parent, and the command then writes all three
    // values: 1 and 3 from the defaults and the new 7.
    ASSERT_TRUE(MGlobal::executeCommand("setAttr lim.pivotY 7"));
    ASSERT_TRUE(pv.getSetAttrCmds(cmds, MPlug::kChanged));
    ASSERT_EQ(cmds.length(), 1u);
    EXPECT_EQ(cmds[0], "setAttr \".pv\" -type \"float3\" 1 7 3;");
    MPlug text = fn.findPlug("text", true);
    // Quotes inside the value must come out escaped, or the command could not be run again.
    text.setString("a \"b\"");
    ASSERT_TRUE(text.getSetAttrCmds(cmds, MPlug::kAll));
    EXPECT_EQ(cmds[0], "setAttr \".tx\" -type \"string\" \"a \\\"b\\\"\";");
}

TEST_F(GraphTest, ChildOfComputedCompoundIsComputedThroughItsParent) {
    ASSERT_TRUE(MGlobal::executeCommand("setAttr first.baseColor 0.2 0.4 0.6"));
    MPlug g = plug(first, "outColorG");
    EXPECT_FLOAT_EQ(g.asFloat(), 0.4f);
    // The child was asked for first, then its parent.
    ASSERT_GE(GraphTestNode::computed.size(), 2u);
    EXPECT_EQ(GraphTestNode::computed[0], "outColorG");
    EXPECT_EQ(GraphTestNode::computed[1], "outColor");
    // Changing one child of the input dirties the whole output.
    ASSERT_TRUE(plug(first, "baseColorB").setValue(1.0f));
    // Reads the compound as one data object and unpacks its three floats. Red is still 0.2 from
    // the command at the top and blue is the new 1.
    MFnNumericData data(plug(first, "outColor").asMObject());
    float r = 0, gg = 0, b = 0;
    ASSERT_TRUE(data.getData(r, gg, b));
    EXPECT_FLOAT_EQ(r, 0.2f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(GraphTest, UnknownParameterFallsBackToTheStoredValue) {
    MPlug stale = plug(first, "stale");
    // The node is asked for stale but does not supply it, so the plug returns the 7 it already
    // holds.
    EXPECT_EQ(stale.asFloat(), 7.0f);
    // Falling back also leaves the plug clean; otherwise every read would ask the node again.
    EXPECT_EQ(computes("stale"), 1);
    EXPECT_EQ(stale.asFloat(), 7.0f);
    EXPECT_EQ(computes("stale"), 1);  // not asked again until dirty
    plug(first, "inputA").setValue(2.0f);
    EXPECT_EQ(stale.asFloat(), 7.0f);
    // Dirtying the input makes the node be asked once more, even though the value stays 7.
    EXPECT_EQ(computes("stale"), 2);
}

TEST_F(GraphTest, DirtinessFlowsThroughConnections) {
    ASSERT_TRUE(MGlobal::executeCommand("connectAttr first.sum second.inputA"));
    MPlug out = plug(second, "sum");
    EXPECT_EQ(out.asFloat(), 4.0f);  // (1 * 2) * 2
    ASSERT_TRUE(plug(first, "inputA").setValue(3.0f));
    // 3 * 2 on the first node, then 6 * 2 on the second. The change reached out through first.sum
    // and second.inputA, neither of which was read in between.
    EXPECT_EQ(out.asFloat(), 12.0f);

    MPlug in = plug(second, "inputA");
    EXPECT_TRUE(in.isDestination());
    EXPECT_TRUE(plug(first, "sum").isSource());
    MPlugArray others;
    ASSERT_TRUE(in.connectedTo(others, true, false));
    ASSERT_EQ(others.length(), 1u);
    EXPECT_EQ(others[0].name(), "first.sum");
    EXPECT_TRUE(in.source() == plug(first, "sum"));

    // A connected destination cannot be set; after disconnecting it keeps its last value.
    EXPECT_FALSE(in.setValue(1.0f));
    ASSERT_TRUE(MGlobal::executeCommand("disconnectAttr first.sum second.inputA"));
    // The last value that came through was first.sum with inputA at 3, so 3 * 2 = 6 remains as the
    // plug's own value.
    EXPECT_EQ(in.asFloat(), 6.0f);
    EXPECT_FALSE(in.isConnected());
    ASSERT_TRUE(in.setValue(1.0f));
    // 1 * 2: the input can be set again and still dirties the output.
    EXPECT_EQ(out.asFloat(), 2.0f);
}

// A connect or disconnect command with its expected outcome. Rows that succeed leave message
// empty, and it is not looked at for them.
struct ConnectCase {
    const char* command;
    bool ok;
    const char* message;  // part of the error shown, when it fails
};

// Shows the command as the label of a row in test output.
void PrintTo(const ConnectCase& c, std::ostream* os) {
    *os << case_label(c.command);
}

class ConnectTest : public GraphTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(ConnectTest, ConnectionRules) {
    // Every row starts with second.inputA already connected, which the rows about replacing and
    // disconnecting depend on.
    ASSERT_TRUE(MGlobal::executeCommand("connectAttr first.sum second.inputA"));
    make_node("limitTestNode", "lim");
    // Drops messages from the setup, so the last one can only come from the command under test.
    standin::maya::clear_messages();
    const ConnectCase& c = GetParam();
    MStatus s = MGlobal::executeCommand(c.command);
    EXPECT_EQ(static_cast<bool>(s), c.ok) << c.command;
    if (!c.ok) {
        auto& msgs = standin::maya::messages();
        ASSERT_FALSE(msgs.empty());
        EXPECT_NE(msgs.back().text.find(c.message), std::string::npos) << msgs.back().text;
    }
}

// A taken destination is refused unless -f replaces its source, and an output cannot be a
// destination. Float compounds connect to each other whether used as colour or point. Feeding
// outColor back into baseColor on the same node is allowed, although the output is computed from
// it.
INSTANTIATE_TEST_SUITE_P(
    Rules, ConnectTest,
    ::testing::Values(
        ConnectCase{"connectAttr second.sum second.inputA", false,
                    "already has an incoming connection from 'first.sm'"},
        ConnectCase{"connectAttr -f second.stale second.inputA", true, ""},
        ConnectCase{"connectAttr first.inputA second.sum", false, "cannot be connected to"},
        ConnectCase{"connectAttr lim.text first.inputA", false, "incompatible"},
        ConnectCase{"connectAttr first.outColor lim.pivot", true, ""},
        ConnectCase{"connectAttr first.outColor first.baseColor", true, ""},
        ConnectCase{"connectAttr first.sum lim.bogus", false, "No object matches name: lim.bogus"},
        ConnectCase{"disconnectAttr first.stale second.inputA", false, "There is no connection"}));

TEST_F(GraphTest, PlugNamesAndIdentity) {
    MPlug g = plug(first, "outColorG");
    EXPECT_EQ(g.name(), "first.outColorG");
    // Without arguments only the attribute's short name is returned, with neither node nor parent.
    EXPECT_EQ(g.partialName(), "ocG");
    // The flags in order are node name, two for indices, alias, full attribute path and long
    // names; the path flag is what adds the parent outColor.
    EXPECT_EQ(g.partialName(true, false, false, false, true, true), "first.outColor.outColorG");
    EXPECT_TRUE(g.isChild());
    // Looking up the short name oc gives a plug equal to the one found by its long name.
    EXPECT_TRUE(g.parent() == plug(first, "oc"));
    MPlug oc = plug(first, "outColor");
    // A plug can be compared with an attribute object directly; this asks only about the attribute
    // and not about the node.
    EXPECT_TRUE(oc == GraphTestNode::outColor);
    EXPECT_FALSE(g == GraphTestNode::outColor);
    EXPECT_TRUE(oc.isCompound());
    EXPECT_TRUE(oc.attribute() == GraphTestNode::outColor);
    EXPECT_TRUE(oc.node() == first);
    // Between two plugs the node counts as well, so the same attribute on another node is not
    // equal.
    EXPECT_FALSE(oc == plug(second, "outColor"));
}

TEST_F(GraphTest, DependencyNodeFunctionSet) {
    MStatus s;
    MFnDependencyNode fn(first, &s);
    ASSERT_TRUE(s);
    EXPECT_EQ(fn.name(), "first");
    EXPECT_EQ(fn.typeName(), "graphTestNode");
    EXPECT_EQ(fn.typeId(), MTypeId(0x7f0001));
    EXPECT_EQ(fn.pluginName(), "coreTests");
    // userNode gives the C++ object behind the handle, and the cast proves that it is the class
    // registered for this type.
    EXPECT_NE(dynamic_cast<GraphTestNode*>(fn.userNode()), nullptr);
    EXPECT_EQ(MFnDependencyNode::classification("graphTestNode"), "utility/general");
    // An unknown type gives an empty string, not an error.
    EXPECT_EQ(MFnDependencyNode::classification("noSuchType"), "");
    EXPECT_TRUE(fn.attribute("sm") == GraphTestNode::sum);
    EXPECT_TRUE(fn.hasAttribute("baseColorB"));

    MPlug byAttr = fn.findPlug(GraphTestNode::a, true, &s);
    ASSERT_TRUE(s);
    EXPECT_TRUE(byAttr == fn.findPlug("inputA", true));
    EXPECT_TRUE(byAttr == fn.findPlug("ia", &s));
    // An unknown name gives a null plug along with the failed status, so either can be tested.
    EXPECT_TRUE(fn.findPlug("nothing", true, &s).isNull());
    EXPECT_EQ(s, MStatus::kInvalidParameter);
    // An attribute of another node type is not a plug of this node.
    fn.findPlug(LimitTestNode::text, true, &s);
    EXPECT_EQ(s, MStatus::kInvalidParameter);

    // An attribute object is not a node, so the function set refuses to attach to it.
    MFnDependencyNode wrong(GraphTestNode::sum, &s);
    EXPECT_EQ(s, MStatus::kInvalidParameter);
}

TEST_F(GraphTest, NodeTypeRegistrationIsRefusedOrRolledBack) {
    MObject obj = standin::maya::create_plugin_object("coreTests");
    MFnPlugin plugin(obj);
    // Same id, then same name.
    EXPECT_FALSE(plugin.registerNode("otherName", 0x7f0001, GraphTestNode::creator,
                                     GraphTestNode::initialize));
    // The id is new here, so only the name can be the reason for the refusal.
    EXPECT_FALSE(plugin.registerNode("graphTestNode", 0x7f0009, GraphTestNode::creator,
                                     GraphTestNode::initialize));
    // A failing initialize fails the registration and leaves no type behind.
    auto failing = []() -> MStatus { return MStatus::kNotImplemented; };
    // The status of initialize is passed on to the caller rather than replaced by a general
    // failure.
    EXPECT_EQ(plugin.registerNode("failingType", 0x7f0003, GraphTestNode::creator, failing),
              MStatus::kNotImplemented);
    MString result;
    EXPECT_FALSE(MGlobal::executeCommand("createNode failingType", result));
    // Attributes are added and affects declared only while a type initializes.
    EXPECT_FALSE(MPxNode::addAttribute(GraphTestNode::sum));
    EXPECT_FALSE(MPxNode::attributeAffects(GraphTestNode::a, GraphTestNode::sum));

    // A type with nodes in the scene cannot be deregistered; without them it can.
    EXPECT_FALSE(plugin.deregisterNode(0x7f0001));
    // SetUp made two nodes of this type, and both have to go before the type can.
    ASSERT_TRUE(MGlobal::executeCommand("delete first second"));
    EXPECT_TRUE(plugin.deregisterNode(0x7f0001));
    EXPECT_FALSE(MGlobal::executeCommand("createNode graphTestNode"));
    // The type is already gone, so a second attempt fails.
    EXPECT_FALSE(plugin.deregisterNode(0x7f0001));
    // The handles stay valid objects after deregistration and a new registration works.
    EXPECT_FALSE(GraphTestNode::sum.isNull());
    // The id and the name are both free again after deregistration.
    EXPECT_TRUE(plugin.registerNode("graphTestNode", 0x7f0001, GraphTestNode::creator,
                                    GraphTestNode::initialize));
    EXPECT_FALSE(make_node("graphTestNode", "again").isNull());
}

TEST_F(GraphTest, DeletedNodesLeaveNullHandles) {
    // A second handle to the node, taken before the deletion, to show that existing copies turn
    // null as well.
    MObject keep = first;
    ASSERT_TRUE(MGlobal::executeCommand("connectAttr first.sum second.inputA"));
    ASSERT_TRUE(MGlobal::executeCommand("delete first"));
    EXPECT_TRUE(keep.isNull());
    MStatus s;
    MFnDependencyNode fn(keep, &s);
    // Attaching to the dead handle is refused through the status.
    EXPECT_FALSE(s);
    EXPECT_TRUE(MPlug(keep, GraphTestNode::sum).isNull());
    // The former destination keeps the value it last received.
    EXPECT_FALSE(plug(second, "inputA").isConnected());
    // 1 * 2 from first.sum, where the input's own default was 1. The test never reads the input
    // while it is connected, so the value has to arrive without such a read.
    EXPECT_EQ(plug(second, "inputA").asFloat(), 2.0f);
}

}  // namespace
