#pragma once
// Node types defined by the tests, registered through an in-process plug-in object.

#include <maya/MObject.h>
#include <maya/MPxNode.h>
#include <maya/MStatus.h>

#include <string>
#include <vector>

// sum = 2 * a; outColor = color; stale is affected by a but never computed.
struct GraphTestNode : MPxNode {
    static MObject a;
    static MObject color;
    static MObject sum;
    static MObject outColor;
    static MObject stale;
    static std::vector<std::string> computed;  // long partial names of the plugs asked for
    static void* creator();
    static MStatus initialize();
    MStatus compute(const MPlug& plug, MDataBlock& data) override;
};

// Attributes with limits, flags and non-numeric values.
struct LimitTestNode : MPxNode {
    static MObject clamped;  // hard 0..1, soft 0..0.5
    static MObject floor;    // hard minimum 0.015 only
    static MObject free;     // soft 0..1 only
    static MObject count;    // int, hard -2..5
    static MObject flag;     // boolean, default true
    static MObject text;     // string, used as filename
    static MObject gaze;     // float matrix
    static MObject pivot;    // point
    static void* creator();
    static MStatus initialize();
};

// A short label of a table row for test names: letters and digits, the rest as '_'.
std::string case_label(const std::string& text);

// Registers both types (graphTestNode, limitTestNode) for plug-in "coreTests".
MStatus register_test_types();
// Creates a node through the command language and returns it.
MObject make_node(const std::string& type, const std::string& name);
