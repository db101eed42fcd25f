// A Maya plug-in for the stand-in's tests: node type "usdTestNode" with one attribute of every
// kind the value conversions handle.

#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnNumericData.h>
#include <maya/MFnPlugin.h>
#include <maya/MFnStringData.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MPxNode.h>
#include <maya/MTypeId.h>

namespace {

// Registers a dependency node that only holds values: it defines no compute, so its outColor is
// not derived from its inputs. Loading the plug-in passes the type name, id, creator and
// initialize to Maya; initialize creates the attributes in one array and adds them in that order.
class UsdTestNode : public MPxNode {
public:
    static void* creator() { return new UsdTestNode(); }

    static MStatus initialize() {
        MFnNumericAttribute numeric;
        MFnTypedAttribute typed;
        MFnMatrixAttribute matrix;
        MFnStringData text;
        // Entries of a braced list are evaluated from left to right, so one function set can
        // create many attributes in turn, each create returning its own object. The three children
        // of offset are not listed on their own because adding the compound brings them along.
        const MObject attributes[] = {
            numeric.create("flag", "fl", MFnNumericData::kBoolean, 0),
            numeric.create("count", "cn", MFnNumericData::kInt, 0),
            numeric.create("amount", "am", MFnNumericData::kFloat, 0),
            numeric.create("precise", "pr", MFnNumericData::kDouble, 0),
            numeric.createColor("color", "c"),
            numeric.createPoint("position", "pos"),
            numeric.create("offset", "of",
                           numeric.create("offsetX", "ofx", MFnNumericData::kDouble),
                           numeric.create("offsetY", "ofy", MFnNumericData::kDouble),
                           numeric.create("offsetZ", "ofz", MFnNumericData::kDouble)),
            matrix.create("xform", "xf", MFnMatrixAttribute::kDouble),
            matrix.create("floatXform", "fxf", MFnMatrixAttribute::kFloat),
            typed.create("path", "pa", MFnData::kString, text.create()),
            typed.create("label", "lb", MFnData::kString, text.create()),
            numeric.createColor("outColor", "oc"),
        };
        // Index 9 is "path", counting "flag" as 0; inserting an attribute before it would move the
        // mark to another one. "label" stays a plain string, so the two string attributes can be
        // told apart.
        MFnTypedAttribute(attributes[9]).setUsedAsFilename(true);
        for (const MObject& attribute : attributes) {
            const MStatus status = addAttribute(attribute);
            if (!status) {
                return status;
            }
        }
        return MStatus::kSuccess;
    }
};

// Registration and removal must use the same id, so both read it from here.
const MTypeId kTypeId(0x7F001);

}  // namespace

MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "tests", "1.0", "Any");
    return plugin.registerNode("usdTestNode", kTypeId, &UsdTestNode::creator,
                               &UsdTestNode::initialize);
}

MStatus uninitializePlugin(MObject obj) {
    MFnPlugin plugin(obj);
    return plugin.deregisterNode(kTypeId);
}
