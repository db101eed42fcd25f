#pragma once
// Arguments of one export job.

#include <mayaUsd/base/api.h>

#include <pxr/base/tf/token.h>
#include <pxr/pxr.h>

#include <set>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

struct UsdMayaJobExportArgs {
    MAYAUSD_CORE_PUBLIC UsdMayaJobExportArgs();

    // Shading mode; only "useRegistry" exports materials.
    TfToken shadingMode;
    // Material conversion of the shader writers ("UsdPreviewSurface").
    TfToken convertMaterialsTo;
    // Every conversion the job exports; more than one nests each in a NodeGraph.
    std::set<TfToken> allMaterialConversions;
    // Scope that receives the materials ("Looks").
    TfToken materialsScopeName;
    // Name of the root prim that becomes the layer's default prim; empty for none.
    std::string defaultPrim;
    bool stripNamespaces = false;
    // Frames written after the default time; empty for a static export.
    std::vector<double> timeSamples;
};

PXR_NAMESPACE_CLOSE_SCOPE
