/*
 * Registers the Vt and Gf value types with TfType, which VtValue::GetType relies on to look up the
 * type of what it holds.
 */
#include "pxr/base/vt/types.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/dictionary.h"
#include "pxr/base/vt/value.h"

PXR_NAMESPACE_OPEN_SCOPE

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<VtValue>();
    TfType::Define<VtDictionary>();
    TfType::Define<GfHalf>();
    TfType::Define<GfVec2f>();
    TfType::Define<GfVec2d>();
    TfType::Define<GfVec3f>();
    TfType::Define<GfVec3d>();
    TfType::Define<GfVec4f>();
    TfType::Define<GfVec4d>();
    TfType::Define<GfMatrix4d>();
    TfType::Define<GfMatrix4f>();
    // An array is a separate TfType from its element, so defining GfVec3f does not cover
    // VtVec3fArray.
    TfType::Define<VtBoolArray>();
    TfType::Define<VtIntArray>();
    TfType::Define<VtFloatArray>();
    TfType::Define<VtDoubleArray>();
    TfType::Define<VtStringArray>();
    TfType::Define<VtTokenArray>();
    TfType::Define<VtVec2fArray>();
    TfType::Define<VtVec3fArray>();
    TfType::Define<VtVec4fArray>();
    TfType::Define<VtMatrix4dArray>();
}

PXR_NAMESPACE_CLOSE_SCOPE
