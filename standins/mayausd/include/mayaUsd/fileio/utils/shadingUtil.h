#pragma once
// Helpers of the shading export.

#include <mayaUsd/base/api.h>

#include <pxr/base/tf/token.h>
#include <pxr/pxr.h>

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

namespace UsdMayaShadingUtil {

// Rewrites a texture file name for the USD file `usdFileName` by `relativeMode`
// (UsdMayaJobExportArgsTokens): `relative` to the USD file's folder, `absolute`, or
// `automatic`: relative when the texture lies inside the current Maya project, absolute
// otherwise. With `isUDIM` the tile number becomes <UDIM>.
MAYAUSD_CORE_PUBLIC void ResolveUsdTextureFileName(std::string& fileTextureName,
                                                   const std::string& usdFileName,
                                                   const TfToken& relativeMode, bool isUDIM);

}  // namespace UsdMayaShadingUtil

PXR_NAMESPACE_CLOSE_SCOPE
