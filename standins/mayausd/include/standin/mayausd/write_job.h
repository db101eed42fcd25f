#pragma once
// Test controls of the mayaUsd stand-in: a job context over a caller's stage, the export
// command, and the Maya plug-in that registers it.

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/writeJobContext.h>

#include <maya/MStatus.h>
#include <pxr/pxr.h>
#include <pxr/usd/usd/stage.h>

#include <string>
#include <vector>

namespace standin::mayausd {

// A write job context whose stage is given, for driving writers directly.
class WriteJobContext : public PXR_NS::UsdMayaWriteJobContext {
public:
    MAYAUSD_CORE_PUBLIC WriteJobContext(const PXR_NS::UsdMayaJobExportArgs& args,
                                        const PXR_NS::UsdStageRefPtr& stage);
    MAYAUSD_CORE_PUBLIC ~WriteJobContext() override;
};

// The mayaUSDExport command: -file <path> [-frameRange <start> <end>] [-defaultPrim <name>]
// [-exportRelativeTextures automatic|absolute|relative]
// [-defaultMeshScheme none|catmullClark|loop|bilinear].
MAYAUSD_CORE_PUBLIC MStatus export_command(const std::vector<std::string>& args,
                                           std::string& result);

// Path of the Maya plug-in "mayaUsdPlugin", which registers mayaUSDExport while loaded.
MAYAUSD_CORE_PUBLIC std::string plugin_path();

}  // namespace standin::mayausd
