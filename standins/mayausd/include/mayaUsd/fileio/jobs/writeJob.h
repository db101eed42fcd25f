#pragma once
// One export of the open Maya scene to a USD layer.

#include <mayaUsd/base/api.h>
#include <mayaUsd/fileio/jobs/jobArgs.h>

#include <pxr/pxr.h>

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

class UsdMaya_WriteJob {
public:
    MAYAUSD_CORE_PUBLIC explicit UsdMaya_WriteJob(const UsdMayaJobExportArgs& iArgs);
    MAYAUSD_CORE_PUBLIC ~UsdMaya_WriteJob();

    UsdMaya_WriteJob(const UsdMaya_WriteJob&) = delete;
    UsdMaya_WriteJob& operator=(const UsdMaya_WriteJob&) = delete;

    // Exports to fileName, a new layer (or the existing one when append is true) that is saved
    // at the end. False when the layer cannot be opened or saved.
    MAYAUSD_CORE_PUBLIC bool Write(const std::string& fileName, bool append);

private:
    UsdMayaJobExportArgs mArgs;
};

PXR_NAMESPACE_CLOSE_SCOPE
