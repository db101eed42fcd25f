#include <mayaUsd/fileio/jobs/jobArgs.h>

PXR_NAMESPACE_OPEN_SCOPE

UsdMayaJobExportArgs::UsdMayaJobExportArgs()
    : shadingMode("useRegistry"),
      convertMaterialsTo("UsdPreviewSurface"),
      allMaterialConversions{TfToken("UsdPreviewSurface")},
      materialsScopeName("Looks") {}

PXR_NAMESPACE_CLOSE_SCOPE
