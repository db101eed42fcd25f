#pragma once
// Reading Maya plug values as USD values.

#include <mayaUsd/base/api.h>

#include <maya/MPlug.h>
#include <pxr/base/tf/token.h>
#include <pxr/base/tf/type.h>
#include <pxr/base/vt/value.h>
#include <pxr/pxr.h>
#include <pxr/usd/sdf/valueTypeName.h>

PXR_NAMESPACE_OPEN_SCOPE

struct UsdMayaWriteUtil {
    // The plug's value in the C++ type of typeName, or an empty value when the attribute kind
    // and the requested type do not combine. Colours are linearised only when the role is
    // Color and linearizeColors is true.
    MAYAUSD_CORE_PUBLIC static VtValue GetVtValue(const MPlug& attrPlug,
                                                  const SdfValueTypeName& typeName,
                                                  const bool linearizeColors = true);
    MAYAUSD_CORE_PUBLIC static VtValue GetVtValue(const MPlug& attrPlug, const TfType& type,
                                                  const TfToken& role,
                                                  const bool linearizeColors = true);
};

PXR_NAMESPACE_CLOSE_SCOPE
