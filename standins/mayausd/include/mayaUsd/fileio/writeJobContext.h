/*
 * Carries one job's arguments and stage to its writers, which read both through const accessors
 * and share the context by reference, since it cannot be copied.
 */
#pragma once
// What the prim writers of one export job share: its arguments and its stage.

#include <mayaUsd/base/api.h>
#include <mayaUsd/fileio/jobs/jobArgs.h>

#include <pxr/pxr.h>
#include <pxr/usd/usd/stage.h>

PXR_NAMESPACE_OPEN_SCOPE

class UsdMaya_WriteJob;

class UsdMayaWriteJobContext {
public:
    MAYAUSD_CORE_PUBLIC virtual ~UsdMayaWriteJobContext();

    const UsdMayaJobExportArgs& GetArgs() const { return mArgs; }
    const UsdStageRefPtr& GetUsdStage() const { return mStage; }

protected:
    // Takes no stage, so a subclass or the friend UsdMaya_WriteJob must fill mStage.
    MAYAUSD_CORE_PUBLIC explicit UsdMayaWriteJobContext(const UsdMayaJobExportArgs& args);

    UsdMayaWriteJobContext(const UsdMayaWriteJobContext&) = delete;
    UsdMayaWriteJobContext& operator=(const UsdMayaWriteJobContext&) = delete;

    UsdMayaJobExportArgs mArgs;
    UsdStageRefPtr mStage;

    friend class UsdMaya_WriteJob;
};

PXR_NAMESPACE_CLOSE_SCOPE
