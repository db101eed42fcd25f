// The path list of a property, as an attribute's connections and a relationship's targets are
// edited and composed alike: each layer's opinion is a list edit of the weaker ones'.
#ifndef PXR_USD_USD_PATH_LISTS_H
#define PXR_USD_USD_PATH_LISTS_H

#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/common.h"

PXR_NAMESPACE_OPEN_SCOPE

class UsdStage;

// How errors name the list's items and the property ("connection", "attribute").
struct Usd_PathListNames {
    const char* item;
    const char* property;
};

bool Usd_AddPathListItem(const UsdStage* stage, const SdfPath& property,
                         const Usd_PathListNames& names, const SdfPath& item,
                         UsdListPosition position);
bool Usd_RemovePathListItem(const UsdStage* stage, const SdfPath& property, const SdfPath& item);
bool Usd_SetPathListItems(const UsdStage* stage, const SdfPath& property,
                          const Usd_PathListNames& names, const SdfPathVector& items);
void Usd_ClearPathList(const UsdStage* stage, const SdfPath& property);
// The composed list; true when a layer has an opinion.
bool Usd_GetPathListItems(const UsdStage* stage, const SdfPath& property, SdfPathVector* items);
bool Usd_HasAuthoredPathList(const UsdStage* stage, const SdfPath& property);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
