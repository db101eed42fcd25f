/*
 * Converts between full attribute names and their base name and type, and finds the attributes
 * that supply a value to an input or output. The functions are static and the class declares no
 * state, so they need no instance.
 */
#ifndef PXR_USD_USD_SHADE_UTILS_H
#define PXR_USD_USD_SHADE_UTILS_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usdShade/api.h"
#include "pxr/usd/usdShade/input.h"
#include "pxr/usd/usdShade/output.h"
#include "pxr/usd/usdShade/types.h"

#include <string>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

/// Helpers for the names of shading attributes.
class UsdShadeUtils {
public:
    /// "inputs:" or "outputs:" (empty for Invalid).
    USDSHADE_API static std::string GetPrefixForAttributeType(UsdShadeAttributeType sourceType);
    /// Splits "inputs:foo" into ("foo", Input); other names give Invalid.
    USDSHADE_API static std::pair<TfToken, UsdShadeAttributeType> GetBaseNameAndType(
        const TfToken& fullName);
    // For callers that need just the type half of GetBaseNameAndType.
    USDSHADE_API static UsdShadeAttributeType GetType(const TfToken& fullName);
    // The reverse of GetBaseNameAndType: ("foo", Input) gives "inputs:foo".
    USDSHADE_API static TfToken GetFullName(const TfToken& baseName, UsdShadeAttributeType type);
    USDSHADE_API static UsdShadeAttributeVector GetValueProducingAttributes(
        const UsdShadeInput& input, bool shaderOutputsOnly = false);
    // shaderOutputsOnly defaults to false, as in the overload for inputs.
    USDSHADE_API static UsdShadeAttributeVector GetValueProducingAttributes(
        const UsdShadeOutput& output, bool shaderOutputsOnly = false);
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
