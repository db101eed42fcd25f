// The Maya plug-in of the mayaUsd stand-in: registers mayaUSDExport while loaded.

#include <maya/MFnPlugin.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <standin/maya/session.h>
#include <standin/mayausd/write_job.h>

MStatus initializePlugin(MObject obj) {
    MFnPlugin plugin(obj, "mayaUsd stand-in", "1.0", "Any");
    standin::maya::register_command("mayaUSDExport", &standin::mayausd::export_command);
    return MStatus::kSuccess;
}

MStatus uninitializePlugin(MObject) {
    standin::maya::deregister_command("mayaUSDExport");
    return MStatus::kSuccess;
}
