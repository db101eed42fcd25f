#ifndef OCELON_STANDIN_USD_COMPOSITION_H
#define OCELON_STANDIN_USD_COMPOSITION_H

#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/usd/common.h"
#include "sdf/layerData.h"
#include "usd/schemaDefs.h"

#include <string>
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

/// Whether the prim is on the stage (false for an empty path or an expired stage).
bool Usd_PrimExists(const UsdStage* stage, const SdfPath& primPath);

/// Throws UsdExpiredPrimAccessError for a prim that is not on its stage: "Used null prim" for
/// an empty path, else "Used expired prim <path> ".
[[noreturn]] void Usd_ThrowExpiredPrimAccessError(const SdfPath& primPath);

/// "null prim", "expired prim </A> ", or "[inactive ]['Type' ]prim </A> on stage with
/// rootLayer @id@" for a prim on its stage.
std::string Usd_DescribePrim(const UsdStage* stage, const SdfPath& primPath);

/// The coding error of metadata that cannot be set: the object has no spec to hold it.
void Usd_PostNoSpecError(const UsdStage* stage, const SdfPath& path);

/// The type name of the strongest spec that has one.
const TfToken& Usd_ComposedTypeName(const Sdf_LayerData& data, const SdfPath& primPath);

/// The schema's definition of the property at propPath, for the prim's composed type.
const Usd_SchemaProperty* Usd_SchemaPropertyOf(const Sdf_LayerData& data, const SdfPath& propPath);

/// What defines the property at propPath: its strongest spec, else the prim's schema.
enum class Usd_PropertyKind { None, Attribute, Relationship };
Usd_PropertyKind Usd_DefiningKind(const Sdf_LayerData& data, const SdfPath& propPath);

PXR_NAMESPACE_CLOSE_SCOPE

PXR_NAMESPACE_OPEN_SCOPE

/// The root-layer spec of a prim, adding over specs where none exist; marks
/// the layer dirty.
Sdf_PrimData* Usd_AuthorPrimSpec(const UsdStage* stage, const SdfPath& primPath);

/// The root-layer spec of a property; a new spec copies the type, variability and kind of the
/// composed property, or of the schema's definition when no layer has one.
Sdf_PropertyData* Usd_AuthorPropertySpec(const UsdStage* stage, const SdfPath& propPath);

/// The fields of every spec of the object at path (prim or property),
/// strongest first.
std::vector<const Sdf_Fields*> Usd_FieldsOf(const Sdf_LayerData& data, const SdfPath& path);

PXR_NAMESPACE_CLOSE_SCOPE
#endif
