#pragma once
// Base of the writers that export one Maya node to USD.

#include <mayaUsd/base/api.h>
#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/utils/util.h>

#include <maya/MFnDependencyNode.h>
#include <maya/MObject.h>
#include <pxr/pxr.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usd/timeCode.h>

#include <memory>

PXR_NAMESPACE_OPEN_SCOPE

class UsdMayaWriteJobContext;

class UsdMayaPrimWriter {
public:
    MAYAUSD_CORE_PUBLIC UsdMayaPrimWriter(const MFnDependencyNode& depNodeFn,
                                          const SdfPath& usdPath, UsdMayaWriteJobContext& jobCtx);
    MAYAUSD_CORE_PUBLIC virtual ~UsdMayaPrimWriter();

    UsdMayaPrimWriter(const UsdMayaPrimWriter&) = delete;
    UsdMayaPrimWriter& operator=(const UsdMayaPrimWriter&) = delete;

    // Writes the node's values at usdTime. The base writes nothing; subclasses call it first.
    MAYAUSD_CORE_PUBLIC virtual void Write(const UsdTimeCode& usdTime);
    // Called once after the last Write; the base makes single time samples static (when Write
    // saw a time other than the default).
    MAYAUSD_CORE_PUBLIC virtual void PostExport();
    MAYAUSD_CORE_PUBLIC virtual bool ExportsGprims() const;
    MAYAUSD_CORE_PUBLIC virtual bool ShouldPruneChildren() const;
    MAYAUSD_CORE_PUBLIC virtual const SdfPathVector& GetModelPaths() const;
    MAYAUSD_CORE_PUBLIC virtual const UsdMayaUtil::MDagPathMap<SdfPath>& GetDagToUsdPathMapping()
        const;

    MAYAUSD_CORE_PUBLIC bool GetExportVisibility() const;
    MAYAUSD_CORE_PUBLIC void SetExportVisibility(const bool exportVis);

    MAYAUSD_CORE_PUBLIC const MObject& GetMayaObject() const;
    MAYAUSD_CORE_PUBLIC const SdfPath& GetUsdPath() const;
    MAYAUSD_CORE_PUBLIC const UsdPrim& GetUsdPrim() const;
    MAYAUSD_CORE_PUBLIC const UsdStageRefPtr& GetUsdStage() const;

    // Turns every attribute of the prim that has exactly one time sample into a default value.
    MAYAUSD_CORE_PUBLIC void MakeSingleSamplesStatic();
    MAYAUSD_CORE_PUBLIC void MakeSingleSamplesStatic(UsdAttribute attr);

protected:
    MAYAUSD_CORE_PUBLIC virtual bool _HasAnimCurves() const;

    MAYAUSD_CORE_PUBLIC void _SetUsdPrim(const UsdPrim& usdPrim);
    MAYAUSD_CORE_PUBLIC const UsdMayaJobExportArgs& _GetExportArgs() const;

    UsdPrim _usdPrim;
    UsdMayaWriteJobContext& _writeJobCtx;

private:
    MObject _mayaObject;
    SdfPath _usdPath;
    bool _exportVisibility = true;
    bool _wroteTimeSamples = false;
};

typedef std::shared_ptr<UsdMayaPrimWriter> UsdMayaPrimWriterSharedPtr;

PXR_NAMESPACE_CLOSE_SCOPE
