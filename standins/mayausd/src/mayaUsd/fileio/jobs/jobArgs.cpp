/*
 * Gives the export arguments their defaults, which the command then overrides flag by flag, and
 * resolves the output file name.
 */
#include <mayaUsd/fileio/jobs/jobArgs.h>

#include <filesystem>

PXR_NAMESPACE_OPEN_SCOPE

TF_DEFINE_PUBLIC_TOKENS(UsdMayaJobExportArgsTokens, PXRUSDMAYA_JOB_EXPORT_ARGS_TOKENS);

UsdMayaJobExportArgs::UsdMayaJobExportArgs()
    : exportRelativeTextures(UsdMayaJobExportArgsTokens->automatic),
      shadingMode("useRegistry"),
      convertMaterialsTo("UsdPreviewSurface"),
      allMaterialConversions{TfToken("UsdPreviewSurface")},
      materialsScopeName("Looks"),
      defaultMeshScheme("catmullClark") {}

std::string UsdMayaJobExportArgs::GetResolvedFileName() const {
    if (file.empty()) {
        return file;
    }
    // The error code overload does not throw; on failure the path, and so the result, is empty.
    // Normalizing is purely textual: /a/b/../c.usd becomes /a/c.usd without consulting symbolic
    // links.
    std::error_code ec;
    return std::filesystem::absolute(file, ec).lexically_normal().string();
}

PXR_NAMESPACE_CLOSE_SCOPE
