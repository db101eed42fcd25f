/*
 * Base behaviour for writers that turn one Maya node into one USD prim: it holds the node, the
 * path, the prim and the job context, and gives neutral answers that subclasses can replace. Write
 * records whether a non-default time was used, and PostExport relies on that to reduce lone time
 * samples to default values. A subclass has to set the prim itself, as the constructor leaves it
 * alone.
 */
#include <mayaUsd/fileio/primWriter.h>

#include <mayaUsd/fileio/writeJobContext.h>

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

UsdMayaPrimWriter::UsdMayaPrimWriter(const MFnDependencyNode& depNodeFn, const SdfPath& usdPath,
                                     UsdMayaWriteJobContext& jobCtx)
    : _writeJobCtx(jobCtx), _mayaObject(depNodeFn.object()), _usdPath(usdPath) {}

UsdMayaPrimWriter::~UsdMayaPrimWriter() = default;

// Authors nothing; it only notes the use of a real time. A subclass that overrides it without
// calling it loses the clean-up in PostExport unless it sets the flag itself.
void UsdMayaPrimWriter::Write(const UsdTimeCode& usdTime) {
    if (!usdTime.IsDefault()) {
        _wroteTimeSamples = true;
    }
}

void UsdMayaPrimWriter::PostExport() {
    // A writer written at the default time only has no samples to make static.
    if (_wroteTimeSamples) {
        MakeSingleSamplesStatic();
    }
}

bool UsdMayaPrimWriter::ExportsGprims() const {
    return false;
}

bool UsdMayaPrimWriter::ShouldPruneChildren() const {
    return false;
}

const SdfPathVector& UsdMayaPrimWriter::GetModelPaths() const {
    // Allocated once and not freed, so the returned reference stays valid even during static
    // destruction.
    static const SdfPathVector* const empty = new SdfPathVector();
    return *empty;
}

const UsdMayaUtil::MDagPathMap<SdfPath>& UsdMayaPrimWriter::GetDagToUsdPathMapping() const {
    static const UsdMayaUtil::MDagPathMap<SdfPath>* const empty =
        new UsdMayaUtil::MDagPathMap<SdfPath>();
    return *empty;
}

bool UsdMayaPrimWriter::GetExportVisibility() const {
    return _exportVisibility;
}

void UsdMayaPrimWriter::SetExportVisibility(const bool exportVis) {
    _exportVisibility = exportVis;
}

const MObject& UsdMayaPrimWriter::GetMayaObject() const {
    return _mayaObject;
}

const SdfPath& UsdMayaPrimWriter::GetUsdPath() const {
    return _usdPath;
}

const UsdPrim& UsdMayaPrimWriter::GetUsdPrim() const {
    return _usdPrim;
}

const UsdStageRefPtr& UsdMayaPrimWriter::GetUsdStage() const {
    return _writeJobCtx.GetUsdStage();
}

void UsdMayaPrimWriter::MakeSingleSamplesStatic() {
    if (!_usdPrim) {
        return;
    }
    for (const UsdAttribute& attr : _usdPrim.GetAttributes()) {
        MakeSingleSamplesStatic(attr);
    }
}

// Attributes with no samples or with several are left alone. A single sample of 0.2 at frame 5
// becomes a default value of 0.2.
void UsdMayaPrimWriter::MakeSingleSamplesStatic(UsdAttribute attr) {
    std::vector<double> times;
    if (!attr || !attr.GetTimeSamples(&times) || times.size() != 1) {
        return;
    }
    VtValue value;
    // The value has to be read before the sample is cleared, or it would be lost.
    if (!attr.Get(&value, times.front())) {
        return;
    }
    attr.ClearAtTime(times.front());
    attr.Set(value, UsdTimeCode::Default());
}

bool UsdMayaPrimWriter::_HasAnimCurves() const {
    return false;
}

void UsdMayaPrimWriter::_SetUsdPrim(const UsdPrim& usdPrim) {
    _usdPrim = usdPrim;
}

const UsdMayaJobExportArgs& UsdMayaPrimWriter::_GetExportArgs() const {
    return _writeJobCtx.GetArgs();
}

PXR_NAMESPACE_CLOSE_SCOPE
