/*
 * Converts between full attribute names and base name plus kind, and traces connections back to
 * the attributes that supply a value. The two GetValueProducingAttributes overloads share one
 * recursive walk, _Follow, which rebuilds each source's full name with GetFullName before stepping
 * to it.
 */
#include "pxr/usd/usdShade/utils.h"

#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/usdShade/connectableAPI.h"
#include "pxr/usd/usdShade/shader.h"
#include "pxr/usd/usdShade/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

std::string UsdShadeUtils::GetPrefixForAttributeType(UsdShadeAttributeType sourceType) {
    switch (sourceType) {
        case UsdShadeAttributeType::Input:
            return UsdShadeTokens->inputs.GetString();
        case UsdShadeAttributeType::Output:
            return UsdShadeTokens->outputs.GetString();
        default:
            return std::string();
    }
}

// Splits on the namespace prefix, whose token includes the colon: "inputs:roughness" gives
// "roughness" and Input. A name with neither prefix comes back whole as Invalid, and GetFullName
// adds no prefix for Invalid, so the round trip holds.
std::pair<TfToken, UsdShadeAttributeType> UsdShadeUtils::GetBaseNameAndType(
    const TfToken& fullName) {
    const std::string& name = fullName.GetString();
    if (TfStringStartsWith(name, UsdShadeTokens->inputs.GetString())) {
        return {TfToken(name.substr(UsdShadeTokens->inputs.size())), UsdShadeAttributeType::Input};
    }
    if (TfStringStartsWith(name, UsdShadeTokens->outputs.GetString())) {
        return {TfToken(name.substr(UsdShadeTokens->outputs.size())),
                UsdShadeAttributeType::Output};
    }
    return {fullName, UsdShadeAttributeType::Invalid};
}

UsdShadeAttributeType UsdShadeUtils::GetType(const TfToken& fullName) {
    return GetBaseNameAndType(fullName).second;
}

TfToken UsdShadeUtils::GetFullName(const TfToken& baseName, UsdShadeAttributeType type) {
    return TfToken(GetPrefixForAttributeType(type) + baseName.GetString());
}

namespace {

// Depth-first walk that appends to result in connection order. Nothing removes duplicates, so a
// producer reached along two routes is listed twice.
void _Follow(const UsdAttribute& attr, bool shaderOutputsOnly, int depth,
             UsdShadeAttributeVector* result) {
    // Bounds the recursion, so a loop of connections ends instead of exhausting the stack. A chain
    // cut off here adds nothing to the result.
    if (depth > 64) {
        return;
    }
    const UsdShadeSourceInfoVector sources = UsdShadeConnectableAPI::GetConnectedSources(attr);
    if (sources.empty()) {
        // An attribute with no sources is the end of a chain. Normally it counts if it has an
        // authored value or is an output; with shaderOutputsOnly it must be an output on a shader
        // prim, so a plain value on an input is left out.
        if (!shaderOutputsOnly
                ? attr.HasAuthoredValue() || UsdShadeOutput::IsOutput(attr)
                : UsdShadeOutput::IsOutput(attr) && attr.GetPrim().IsA<UsdShadeShader>()) {
            result->push_back(attr);
        }
        return;
    }
    for (const UsdShadeConnectionSourceInfo& src : sources) {
        const UsdAttribute next = src.source.GetPrim().GetAttribute(
            UsdShadeUtils::GetFullName(src.sourceName, src.sourceType));
        // A shader output is a final producer and is recorded without looking further. Inputs, and
        // outputs of other prims such as node graphs, merely pass a value along and are followed
        // to their own sources.
        if (src.sourceType == UsdShadeAttributeType::Output &&
            src.source.GetPrim().IsA<UsdShadeShader>()) {
            result->push_back(next);
        } else {
            _Follow(next, shaderOutputsOnly, depth + 1, result);
        }
    }
}

}  // namespace

UsdShadeAttributeVector UsdShadeUtils::GetValueProducingAttributes(const UsdShadeInput& input,
                                                                   bool shaderOutputsOnly) {
    UsdShadeAttributeVector result;
    // An invalid input yields an empty vector instead of starting the walk.
    if (input) {
        _Follow(input.GetAttr(), shaderOutputsOnly, 0, &result);
    }
    return result;
}

UsdShadeAttributeVector UsdShadeUtils::GetValueProducingAttributes(const UsdShadeOutput& output,
                                                                   bool shaderOutputsOnly) {
    UsdShadeAttributeVector result;
    if (output) {
        _Follow(output.GetAttr(), shaderOutputsOnly, 0, &result);
    }
    return result;
}

PXR_NAMESPACE_CLOSE_SCOPE
