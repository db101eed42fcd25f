/*
 * Defines two node types and the helpers with which tests register, create and label things. The
 * graph type records each compute request in a shared list and derives its outputs from its
 * inputs, so tests can see what was evaluated and when. The limit type computes nothing here and
 * offers attributes with different ranges, defaults and data types. register_test_types has to
 * succeed before make_node can create either of them.
 */
#include "test_nodes.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnPlugin.h>
#include <maya/MFnStringData.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MGlobal.h>

#include <standin/maya/session.h>

#include <cctype>

MObject GraphTestNode::a;
MObject GraphTestNode::color;
MObject GraphTestNode::sum;
MObject GraphTestNode::outColor;
MObject GraphTestNode::stale;
// Shared by all instances and appended to by compute. Nothing in this file empties it, so a test
// that counts entries must clear it first.
std::vector<std::string> GraphTestNode::computed;

void* GraphTestNode::creator() {
    return new GraphTestNode;
}

// The function set n moves to each attribute as it is created, so a setter applies to the create
// call just above it. Attributes are added before attributeAffects links them, because that call
// needs both ends to be on the type already.
MStatus GraphTestNode::initialize() {
    MFnNumericAttribute n;
    a = n.create("inputA", "ia", MFnNumericData::kFloat, 1.0);
    color = n.createColor("baseColor", "bc");
    n.setDefault(0.1f, 0.2f, 0.3f);
    sum = n.create("sum", "sm", MFnNumericData::kFloat, 0.0);
    n.setWritable(false);
    n.setStorable(false);
    outColor = n.createColor("outColor", "oc");
    n.setWritable(false);
    stale = n.create("stale", "st", MFnNumericData::kFloat, 7.0);
    n.setWritable(false);
    for (MObject* attr : {&a, &color, &sum, &outColor, &stale}) {
        MStatus s = addAttribute(*attr);
        if (!s) {
            return s;
        }
    }
    // inputA drives both sum and stale, so changing it dirties the two together, while baseColor
    // dirties outColor alone.
    for (auto [from, to] : {std::pair{&a, &sum}, {&color, &outColor}, {&a, &stale}}) {
        MStatus s = attributeAffects(*from, *to);
        if (!s) {
            return s;
        }
    }
    return MStatus::kSuccess;
}

MStatus GraphTestNode::compute(const MPlug& plug, MDataBlock& data) {
    // Recorded before any branch, so requests that end in an error are listed too. The last
    // argument asks for long names, which gives "sum" and not "sm".
    computed.push_back(plug.partialName(false, false, false, false, false, true).asChar());
    if (plug == sum) {
        // The output first, as computes often do: the reference outlives the input read.
        float& out = data.outputValue(sum).asFloat();
        out = 2.0f * data.inputValue(a).asFloat();
        return data.setClean(plug);
    }
    if (plug == outColor) {
        MStatus s;
        // A failed input read is returned before the output is written, so outColor is not marked
        // clean in that case.
        MDataHandle in = data.inputValue(color, &s);
        if (!s) {
            return s;
        }
        data.outputValue(outColor).asFloatVector() = in.asFloatVector();
        return data.setClean(plug);
    }
    // stale ends up here: it depends on inputA, but no branch computes it.
    return MStatus::kUnknownParameter;
}

MObject LimitTestNode::clamped;
MObject LimitTestNode::floor;
MObject LimitTestNode::free;
MObject LimitTestNode::count;
MObject LimitTestNode::flag;
MObject LimitTestNode::text;
MObject LimitTestNode::gaze;
MObject LimitTestNode::pivot;

void* LimitTestNode::creator() {
    return new LimitTestNode;
}

// The attributes differ in their limits: clamped has hard and soft ones, floor has just a minimum,
// free just soft ones, and count an integer range from -2 to 5. As in the other type, each setter
// belongs to the create call above it.
MStatus LimitTestNode::initialize() {
    MFnNumericAttribute n;
    clamped = n.create("clamped", "cl", MFnNumericData::kFloat, 0.25);
    n.setMin(0.0);
    n.setSoftMin(0.0);
    n.setSoftMax(0.5);
    n.setMax(1.0);
    n.setKeyable(true);
    floor = n.create("floor", "fl", MFnNumericData::kFloat, 0.5);
    n.setMin(0.015);
    free = n.create("free", "fr", MFnNumericData::kFloat, 0.4);
    n.setSoftMin(0.0);
    n.setSoftMax(1.0);
    count = n.create("count", "cn", MFnNumericData::kInt, 0);
    n.setMin(-2.0);
    n.setMax(5.0);
    flag = n.create("flag", "fg", MFnNumericData::kBoolean, 1);
    pivot = n.createPoint("pivot", "pv");
    n.setDefault(1.0, 2.0, 3.0);
    MFnTypedAttribute t;
    MFnStringData empty;
    text = t.create("text", "tx", MFnData::kString, empty.create());
    t.setUsedAsFilename(true);
    MFnMatrixAttribute m;
    gaze = m.create("gaze", "gz", MFnMatrixAttribute::kFloat);
    for (MObject* attr : {&clamped, &floor, &free, &count, &flag, &pivot, &text, &gaze}) {
        MStatus s = addAttribute(*attr);
        if (!s) {
            return s;
        }
    }
    return MStatus::kSuccess;
}

// No library is loaded: the types are registered through a plug-in object made for the purpose. If
// the first registration fails, the second is not tried.
MStatus register_test_types() {
    MObject obj = standin::maya::create_plugin_object("coreTests", "/tmp/coreTests");
    MFnPlugin plugin(obj);
    MString graphClass("utility/general");
    MStatus s = plugin.registerNode("graphTestNode", 0x7f0001, GraphTestNode::creator,
                                    GraphTestNode::initialize, MPxNode::kDependNode, &graphClass);
    if (!s) {
        return s;
    }
    return plugin.registerNode("limitTestNode", 0x7f0002, LimitTestNode::creator,
                               LimitTestNode::initialize);
}

// The node is looked up by the name the command returns, not by the one asked for, since Maya
// renames a node when the name is taken.
MObject make_node(const std::string& type, const std::string& name) {
    MString result;
    MGlobal::executeCommand(MString(("createNode " + type + " -n \"" + name + "\"").c_str()),
                            result);
    return standin::maya::find_node(result.asChar());
}

// Makes a short label of at most 48 characters: "DIR/missing.so" becomes "DIR_missing_so". The
// cast matters because isalnum is undefined for negative char values.
std::string case_label(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 48)) {
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return out;
}
