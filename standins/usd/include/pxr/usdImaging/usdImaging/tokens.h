#ifndef PXR_USD_IMAGING_USD_IMAGING_TOKENS_H
#define PXR_USD_IMAGING_USD_IMAGING_TOKENS_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usdImaging/usdImaging/api.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// Shader identifiers that the imaging library knows by name.
struct UsdImagingTokensType {
    USDIMAGING_API UsdImagingTokensType();

    const TfToken UsdPreviewSurface;
    const TfToken UsdUVTexture;
    const TfToken UsdPrimvarReader_float;
    const TfToken UsdPrimvarReader_float2;
    const TfToken UsdPrimvarReader_float3;
    const TfToken UsdPrimvarReader_float4;
    const TfToken UsdPrimvarReader_int;
    const TfToken UsdTransform2d;
    const std::vector<TfToken> allTokens;
};

/// Pointer-like access to the token set, built on first use.
struct UsdImagingTokensAccessor {
    const UsdImagingTokensType* operator->() const { return &Get(); }
    const UsdImagingTokensType& operator*() const { return Get(); }
    USDIMAGING_API static const UsdImagingTokensType& Get();
};

USDIMAGING_API extern const UsdImagingTokensAccessor UsdImagingTokens;

PXR_NAMESPACE_CLOSE_SCOPE

#endif
