/*
 * Registers the UsdTyped schema and a family of geometry schema types with TfType, and implements
 * the checks that tie a UsdTyped object to a prim. The registry function supplies the type records
 * that the lookups below rely on. Get wraps a stage's prim without testing its type; that test is
 * made in _IsCompatible.
 */
#include "pxr/usd/usd/typed.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/type.h"
#include "usd/schemaDefs.h"

#include <string>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<UsdTyped, TfType::Bases<UsdSchemaBase>>();
    Usd_RegisterSchema(TfType::Find<UsdTyped>(), TfToken("Typed"));

    // The geometry schemas an installation declares for its plug-in, known here by name.
    const std::pair<const char*, const char*> geometry[] = {
        {"Imageable", "UsdTyped"},         {"Scope", "UsdGeomImageable"},
        {"Xformable", "UsdGeomImageable"}, {"Xform", "UsdGeomXformable"},
        {"Camera", "UsdGeomXformable"},    {"Boundable", "UsdGeomXformable"},
        {"Gprim", "UsdGeomBoundable"},     {"PointBased", "UsdGeomGprim"},
        {"Mesh", "UsdGeomPointBased"},
    };
    // Row order matters: a base is looked up by its full name, so an earlier row must have
    // declared it. The last row turns "Mesh" into the type UsdGeomMesh, derived from
    // UsdGeomPointBased, and registers it under the short name Mesh.
    for (const auto& schema : geometry) {
        const TfType& type = TfType::Declare(std::string("UsdGeom") + schema.first,
                                             {TfType::FindByName(schema.second)});
        Usd_RegisterSchema(type, TfToken(schema.first));
    }
}

UsdTyped::~UsdTyped() = default;

const TfTokenVector& UsdTyped::GetSchemaAttributeNames(bool includeInherited) {
    return UsdSchemaBase::GetSchemaAttributeNames(includeInherited);
}

UsdTyped UsdTyped::Get(const UsdStagePtr& stage, const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdTyped();
    }
    return UsdTyped(stage->GetPrimAtPath(path));
}

UsdSchemaKind UsdTyped::_GetSchemaKind() const {
    return schemaKind;
}

bool UsdTyped::_IsCompatible() const {
    return UsdSchemaBase::_IsCompatible() && GetPrim().IsA(_GetType());
}

const TfType& UsdTyped::_GetStaticTfType() {
    static const TfType type = TfType::Find<UsdTyped>();
    return type;
}

const TfType& UsdTyped::_GetTfType() const {
    return _GetStaticTfType();
}

PXR_NAMESPACE_CLOSE_SCOPE
