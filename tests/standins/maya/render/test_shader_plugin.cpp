// A small shading node type for the draw driver tests: attributes of the kinds the viewport maps
// to shader parameters.

#include <maya/MDataBlock.h>
#include <maya/MDataHandle.h>
#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnPlugin.h>
#include <maya/MFnStringData.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MPxNode.h>

namespace {

// Registers a dependency node whose one computed output copies its colour input unchanged. Loading
// the plug-in calls initializePlugin, which hands Maya the creator and initialize callbacks
// together with a classification string. initialize builds the attributes and keeps the two that
// compute needs in static members. All instances share those statics, and compute relies on
// initialize having filled them.
class TestShader : public MPxNode {
public:
    static void* creator() { return new TestShader(); }

    static MStatus initialize() {
        MFnNumericAttribute numeric;
        MFnTypedAttribute typed;
        MFnMatrixAttribute matrix;
        MStatus st;
        const MObject gain = numeric.create("gain", "ga", MFnNumericData::kFloat, 0.5, &st);
        color = numeric.createColor("color", "co", &st);
        // setDefault acts on the attribute the function set currently holds, so it has to come
        // after createColor and before the next create.
        numeric.setDefault(0.2f, 0.4f, 0.6f);
        const MObject enabled = numeric.create("enabled", "en", MFnNumericData::kBoolean, 1, &st);
        const MObject count = numeric.create("count", "cn", MFnNumericData::kInt, 3, &st);
        const MObject mismatch = numeric.create("mismatch", "mm", MFnNumericData::kFloat, 1, &st);
        const MObject frame = matrix.create("frame", "fr", MFnMatrixAttribute::kDouble, &st);
        MFnStringData text;
        const MObject file =
            typed.create("file", "f", MFnData::kString, text.create(MString(""), &st), &st);
        out_color = numeric.createColor("outColor", "oc", &st);
        numeric.setWritable(false);
        for (const MObject& a : {gain, color, enabled, count, mismatch, frame, file, out_color}) {
            st = addAttribute(a);
            if (!st)
                return st;
        }
        // Without this relation a change to color would not mark outColor dirty, and compute would
        // not run again.
        return attributeAffects(color, out_color);
    }

    MStatus compute(const MPlug& plug, MDataBlock& block) override {
        // A request may name the compound or one of its children; both are accepted because the
        // whole colour is computed at once.
        if (plug != out_color && plug.parent() != out_color)
            return MStatus::kUnknownParameter;
        const MFloatVector c = block.inputValue(color).asFloatVector();
        MDataHandle out = block.outputValue(out_color);
        out.asFloatVector() = c;
        out.setClean();
        return MStatus::kSuccess;
    }

    static MObject color;
    static MObject out_color;
};

MObject TestShader::color;
MObject TestShader::out_color;

// The part after the colon is the draw classification, the key under which a viewport override for
// this node type is looked up.
const MString kClassification = "shader/surface:drawdb/shader/surface/renderTestShader";

}  // namespace

MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "test", "1.0", "Any");
    return plugin.registerNode("renderTestShader", MTypeId(0x7f0101), TestShader::creator,
                               TestShader::initialize, MPxNode::kDependNode, &kClassification);
}

MStatus uninitializePlugin(MObject obj) {
    MFnPlugin plugin(obj);
    return plugin.deregisterNode(MTypeId(0x7f0101));
}
