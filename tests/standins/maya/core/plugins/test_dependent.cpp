// Test plug-in that calls into another plug-in library it links, and leaves a callback behind
// when it is unloaded.
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MSceneMessage.h>

extern "C" int core_test_plugin_marker();

namespace {

void on_after_open(void*) {
    MGlobal::displayInfo("coreTestDependent: after open");
}

}  // namespace

MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "Core Tests");
    MString text("coreTestDependent: marker ");
    text += core_test_plugin_marker();
    MGlobal::displayInfo(text);
    MStatus s;
    MSceneMessage::addCallback(MSceneMessage::kAfterOpen, on_after_open, nullptr, &s);
    return s;
}

MStatus uninitializePlugin(MObject) {
    return MStatus::kSuccess;
}
