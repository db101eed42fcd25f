// Test plug-in: a node type doubling its input, and an after-new callback.
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MPxNode.h>
#include <maya/MSceneMessage.h>

namespace {

// compute writes output from input and then marks the plug clean. The numbers are easy to trace:
// 21 in gives 42 out, and the default input of 1.0 gives 2.0.
struct Doubler : MPxNode {
    static MObject input;
    static MObject output;
    static void* creator() { return new Doubler; }
    static MStatus initialize() {
        MFnNumericAttribute n;
        input = n.create("input", "in", MFnNumericData::kDouble, 1.0);
        output = n.create("output", "out", MFnNumericData::kDouble, 0.0);
        // n stays attached to the attribute it created last, so this makes output read-only and
        // leaves input writable.
        n.setWritable(false);
        MStatus s = addAttribute(input);
        if (s) {
            s = addAttribute(output);
        }
        if (s) {
            s = attributeAffects(input, output);
        }
        return s;
    }
    MStatus compute(const MPlug& plug, MDataBlock& data) override {
        if (plug != output) {
            return MStatus::kUnknownParameter;
        }
        data.outputValue(output).asDouble() = 2.0 * data.inputValue(input).asDouble();
        return data.setClean(plug);
    }
};
MObject Doubler::input;
MObject Doubler::output;

// Set by initializePlugin and read by uninitializePlugin, so the id has to outlive both calls.
MCallbackId g_after_new = 0;

void on_after_new(void*) {
    MGlobal::displayInfo("coreTestPlugin: after new");
}

}  // namespace

// C linkage gives the function an unmangled name, which the dependent plug-in declares the same
// way and links against.
extern "C" PLUGIN_EXPORT int core_test_plugin_marker() {
    return 42;
}

MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "Core Tests", "2.5", "Any");
    MGlobal::displayInfo("coreTestPlugin: load path " + plugin.loadPath());
    MStatus s = plugin.registerNode("coreDoubler", 0x7f0101, Doubler::creator, Doubler::initialize);
    if (!s) {
        return s;
    }
    g_after_new = MSceneMessage::addCallback(MSceneMessage::kAfterNew, on_after_new, nullptr, &s);
    return s;
}

// The node type goes first and the callback second. When deregistration fails, the early return
// leaves the callback registered and g_after_new unchanged, so a later unload can run the same
// steps again.
MStatus uninitializePlugin(MObject obj) {
    MFnPlugin plugin(obj);
    MGlobal::displayInfo("coreTestPlugin: unload");
    MStatus s = plugin.deregisterNode(0x7f0101);
    if (!s) {
        return s;
    }
    return MMessage::removeCallback(g_after_new);
}
