// Test plug-in that calls into another plug-in library it links.
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>

extern "C" int core_test_plugin_marker();

MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "Core Tests");
    MString text("coreTestDependent: marker ");
    text += core_test_plugin_marker();
    MGlobal::displayInfo(text);
    return MStatus::kSuccess;
}

MStatus uninitializePlugin(MObject) { return MStatus::kSuccess; }
