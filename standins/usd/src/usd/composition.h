#ifndef OCELON_STANDIN_USD_COMPOSITION_H
#define OCELON_STANDIN_USD_COMPOSITION_H

#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/usd/common.h"
#include "sdf/layerData.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// The specs that contribute to a prim, strongest first: the prim's own
/// spec, the classes it inherits from (depth first), then specs implied by
/// the inherits of its ancestors.
struct Usd_PrimIndex {
    std::vector<SdfPath> paths;
    std::vector<const Sdf_PrimData*> specs;

    bool Exists() const { return !specs.empty(); }
};

/// The index of a prim, kept in a cache: the reference holds until the next prim spec is
/// added, removed or destroyed.
const Usd_PrimIndex& Usd_GetPrimIndex(const Sdf_LayerData& data, const SdfPath& primPath);

/// Specs of a property, strongest first.
std::vector<const Sdf_PropertyData*> Usd_PropertySpecs(const Sdf_LayerData& data,
                                                       const SdfPath& propPath);

/// def or class if any contributing spec defines the prim (a class reached
/// through an inherit counts as def), else over.
SdfSpecifier Usd_ComposedSpecifier(const Usd_PrimIndex& index);

/// The strongest opinion of a field; dictionaries merge key by key.
bool Usd_ComposeField(const std::vector<const Sdf_Fields*>& fields, const TfToken& key,
                      VtValue* value);

/// The layer data of the stage's root layer (null for an expired stage).
Sdf_LayerData* Usd_GetData(const UsdStage* stage);

PXR_NAMESPACE_CLOSE_SCOPE

PXR_NAMESPACE_OPEN_SCOPE

/// The root-layer spec of a prim, adding over specs where none exist; marks
/// the layer dirty.
Sdf_PrimData* Usd_AuthorPrimSpec(const UsdStage* stage, const SdfPath& primPath);

/// The root-layer spec of a property; a new spec copies the type,
/// variability and kind of the composed property.
Sdf_PropertyData* Usd_AuthorPropertySpec(const UsdStage* stage, const SdfPath& propPath);

/// The fields of every spec of the object at path (prim or property),
/// strongest first.
std::vector<const Sdf_Fields*> Usd_FieldsOf(const Sdf_LayerData& data, const SdfPath& path);

PXR_NAMESPACE_CLOSE_SCOPE
#endif
