/*
 * Builds write job contexts: the base keeps the export arguments, and the derived WriteJobContext
 * also takes a stage that its caller already has.
 */
#include <mayaUsd/fileio/writeJobContext.h>

#include <standin/mayausd/write_job.h>

PXR_NAMESPACE_OPEN_SCOPE

UsdMayaWriteJobContext::UsdMayaWriteJobContext(const UsdMayaJobExportArgs& args) : mArgs(args) {}

UsdMayaWriteJobContext::~UsdMayaWriteJobContext() = default;

PXR_NAMESPACE_CLOSE_SCOPE

namespace standin::mayausd {

WriteJobContext::WriteJobContext(const PXR_NS::UsdMayaJobExportArgs& args,
                                 const PXR_NS::UsdStageRefPtr& stage)
    : PXR_NS::UsdMayaWriteJobContext(args) {
    // Assigned in the body, once the base constructor has run.
    mStage = stage;
}

WriteJobContext::~WriteJobContext() = default;

}  // namespace standin::mayausd
