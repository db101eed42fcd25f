/*
 * Declares the helpers through which shader prims and their attributes share access to
 * sdrMetadata, plus the one that builds namespaced attribute names.
 */
#ifndef OCELON_STANDIN_USD_SHADE_SDR_METADATA_H
#define OCELON_STANDIN_USD_SHADE_SDR_METADATA_H

#include "pxr/pxr.h"
#include "pxr/usd/ndr/declare.h"
#include "pxr/usd/usd/object.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// The sdrMetadata dictionary of an object, its values as strings.
NdrTokenMap UsdShade_GetSdrMetadata(const UsdObject& obj);
// Empty string when the key is absent.
std::string UsdShade_GetSdrMetadataByKey(const UsdObject& obj, const TfToken& key);
// Keys not in the map are left untouched.
void UsdShade_SetSdrMetadata(const UsdObject& obj, const NdrTokenMap& metadata);
void UsdShade_SetSdrMetadataByKey(const UsdObject& obj, const TfToken& key,
                                  const std::string& value);
bool UsdShade_HasSdrMetadata(const UsdObject& obj);
bool UsdShade_HasSdrMetadataByKey(const UsdObject& obj, const TfToken& key);
// Drops the whole dictionary, while the ByKey form removes a single entry.
void UsdShade_ClearSdrMetadata(const UsdObject& obj);
void UsdShade_ClearSdrMetadataByKey(const UsdObject& obj, const TfToken& key);

/// "inputs:" + name or "outputs:" + name.
TfToken UsdShade_PrefixedName(const TfToken& prefix, const TfToken& name);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
