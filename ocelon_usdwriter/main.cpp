// Maya entry points of ocelon_usdwriter. The writer registers itself with mayaUsd when the library
// loads; the plug-in only identifies itself to Maya.

// The version text and the signature block are defined here, below.
#define MNoVersionString
#include <maya/MFnPlugin.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

extern "C" {
PLUGIN_EXPORT char MApiVersion[] = "20240000";
PLUGIN_EXPORT char ADSK_PLUGIN_SIGNATURE[128] = {};
}

MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "Dolvex Animation", "Unknown", "Any");
    return MStatus::kSuccess;
}

MStatus uninitializePlugin(MObject) {
    return MStatus::kSuccess;
}
