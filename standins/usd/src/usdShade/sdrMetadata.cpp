/*
 * Reads and writes the sdrMetadata dictionary of a prim or attribute, so that shaders and outputs
 * share one implementation. Values of other types are turned into strings on reading, and the
 * setters store strings. Writing a whole map goes through the single-key setter.
 */
#include "usdShade/sdrMetadata.h"

#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/vt/dictionary.h"
#include "pxr/usd/usdShade/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Strings and tokens are returned directly as text; other types go through TfStringify, so an
// integer 3 reads as "3".
std::string _Stringify(const VtValue& v) {
    if (v.IsHolding<std::string>()) {
        return v.UncheckedGet<std::string>();
    }
    if (v.IsHolding<TfToken>()) {
        return v.UncheckedGet<TfToken>().GetString();
    }
    return TfStringify(v);
}

}  // namespace

// An object without the dictionary gives an empty map.
NdrTokenMap UsdShade_GetSdrMetadata(const UsdObject& obj) {
    NdrTokenMap result;
    VtDictionary dict;
    if (obj.GetMetadata(UsdShadeTokens->sdrMetadata, &dict)) {
        for (const auto& entry : dict) {
            result[TfToken(entry.first)] = _Stringify(entry.second);
        }
    }
    return result;
}

std::string UsdShade_GetSdrMetadataByKey(const UsdObject& obj, const TfToken& key) {
    VtValue value;
    if (obj.GetMetadataByDictKey(UsdShadeTokens->sdrMetadata, key, &value)) {
        return _Stringify(value);
    }
    return std::string();
}

void UsdShade_SetSdrMetadata(const UsdObject& obj, const NdrTokenMap& metadata) {
    // Merges rather than replaces: writing {b: 2} over {a: 1} leaves both keys.
    for (const auto& entry : metadata) {
        UsdShade_SetSdrMetadataByKey(obj, entry.first, entry.second);
    }
}

void UsdShade_SetSdrMetadataByKey(const UsdObject& obj, const TfToken& key,
                                  const std::string& value) {
    obj.SetMetadataByDictKey(UsdShadeTokens->sdrMetadata, key, VtValue(value));
}

bool UsdShade_HasSdrMetadata(const UsdObject& obj) {
    return obj.HasMetadata(UsdShadeTokens->sdrMetadata);
}

bool UsdShade_HasSdrMetadataByKey(const UsdObject& obj, const TfToken& key) {
    return obj.HasMetadataDictKey(UsdShadeTokens->sdrMetadata, key);
}

void UsdShade_ClearSdrMetadata(const UsdObject& obj) {
    obj.ClearMetadata(UsdShadeTokens->sdrMetadata);
}

void UsdShade_ClearSdrMetadataByKey(const UsdObject& obj, const TfToken& key) {
    obj.ClearMetadataByDictKey(UsdShadeTokens->sdrMetadata, key);
}

// Adds no separator, so the prefix must bring its own colon: "outputs:" and "surface" give
// "outputs:surface".
TfToken UsdShade_PrefixedName(const TfToken& prefix, const TfToken& name) {
    return TfToken(prefix.GetString() + name.GetString());
}

PXR_NAMESPACE_CLOSE_SCOPE
