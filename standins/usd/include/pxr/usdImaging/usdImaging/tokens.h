/*
 * Declares public tokens for shader identifiers from one list macro, so a name added to
 * USDIMAGING_TOKENS becomes a member, reached for example as UsdImagingTokens->UsdUVTexture.
 */
#ifndef PXR_USD_IMAGING_USD_IMAGING_TOKENS_H
#define PXR_USD_IMAGING_USD_IMAGING_TOKENS_H

#include "pxr/base/tf/staticTokens.h"
#include "pxr/pxr.h"
#include "pxr/usdImaging/usdImaging/api.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Shader identifiers that the imaging library knows by name.
#define USDIMAGING_TOKENS              \
    (UsdPreviewSurface)(UsdUVTexture)( \
        UsdPrimvarReader_float)(UsdPrimvarReader_float2)(UsdPrimvarReader_float3)(UsdPrimvarReader_float4)(UsdPrimvarReader_int)(UsdTransform2d)

TF_DECLARE_PUBLIC_TOKENS(UsdImagingTokens, USDIMAGING_API, USDIMAGING_TOKENS);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
