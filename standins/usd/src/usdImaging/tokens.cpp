/*
 * Builds one table of shader identifier tokens and hands the same instance to all users of the
 * accessor. The allTokens list is filled from the other members, so it must stay declared after
 * them in the class.
 */
#include "pxr/usdImaging/usdImaging/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

UsdImagingTokensType::UsdImagingTokensType()
    : UsdPreviewSurface("UsdPreviewSurface"),
      UsdUVTexture("UsdUVTexture"),
      UsdPrimvarReader_float("UsdPrimvarReader_float"),
      UsdPrimvarReader_float2("UsdPrimvarReader_float2"),
      UsdPrimvarReader_float3("UsdPrimvarReader_float3"),
      UsdPrimvarReader_float4("UsdPrimvarReader_float4"),
      UsdPrimvarReader_int("UsdPrimvarReader_int"),
      UsdTransform2d("UsdTransform2d"),
      allTokens({UsdPreviewSurface, UsdUVTexture, UsdPrimvarReader_float, UsdPrimvarReader_float2,
                 UsdPrimvarReader_float3, UsdPrimvarReader_float4, UsdPrimvarReader_int,
                 UsdTransform2d}) {}

const UsdImagingTokensType& UsdImagingTokensAccessor::Get() {
    // Created on the first call and never deleted, so the tokens stay usable while other static
    // objects are destroyed at exit.
    static const UsdImagingTokensType* tokens = new UsdImagingTokensType;
    return *tokens;
}

const UsdImagingTokensAccessor UsdImagingTokens;

PXR_NAMESPACE_CLOSE_SCOPE
