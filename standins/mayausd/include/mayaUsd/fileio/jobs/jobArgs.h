#pragma once
// Arguments of one export job.

#include <mayaUsd/base/api.h>

#include <pxr/base/tf/staticTokens.h>
#include <pxr/base/tf/token.h>
#include <pxr/pxr.h>

#include <set>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

// Values of the job's token arguments (only those this host models).
#define PXRUSDMAYA_JOB_EXPORT_ARGS_TOKENS (absolute)(automatic)(relative)

TF_DECLARE_PUBLIC_TOKENS(UsdMayaJobExportArgsTokens, MAYAUSD_CORE_PUBLIC,
                         PXRUSDMAYA_JOB_EXPORT_ARGS_TOKENS);

struct UsdMayaJobExportArgs {
    MAYAUSD_CORE_PUBLIC UsdMayaJobExportArgs();

    // The USD file written, as given.
    std::string file;
    // How texture paths are written: automatic, absolute or relative.
    TfToken exportRelativeTextures;

    // Shading mode; only "useRegistry" exports materials.
    TfToken shadingMode;
    // Material conversion of the shader writers ("UsdPreviewSurface").
    TfToken convertMaterialsTo;
    // Every conversion the job exports; more than one nests each in a NodeGraph.
    std::set<TfToken> allMaterialConversions;
    // Scope that receives the materials ("Looks").
    TfToken materialsScopeName;
    // Subdivision scheme of exported meshes: none, catmullClark, loop or bilinear.
    TfToken defaultMeshScheme;
    // Name of the root prim that becomes the layer's default prim; empty for none.
    std::string defaultPrim;
    bool stripNamespaces = false;
    // Whether the startup cameras (persp, top, front, side) are exported (-defaultCameras).
    bool exportDefaultCameras = false;
    // Frames written after the default time; empty for a static export.
    std::vector<double> timeSamples;

    // `file` as an absolute path; empty when no file is given.
    MAYAUSD_CORE_PUBLIC std::string GetResolvedFileName() const;
};

PXR_NAMESPACE_CLOSE_SCOPE
