/*
 * Views a prim that only groups others. It derives from UsdGeomImageable and not from
 * UsdGeomXformable, so it has no xform op calls and children take no transformation from it.
 */
#ifndef PXR_USD_USD_GEOM_SCOPE_H
#define PXR_USD_USD_GEOM_SCOPE_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "pxr/usd/usd/timeCode.h"
#include "pxr/usd/usdGeom/api.h"
#include "pxr/usd/usdGeom/imageable.h"
#include "pxr/usd/usdGeom/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

/// A grouping prim without a transformation ("Scope").
class UsdGeomScope : public UsdGeomImageable {
public:
    // Being concrete, the type can be authored with Define.
    static const UsdSchemaKind schemaKind = UsdSchemaKind::ConcreteTyped;

    explicit UsdGeomScope(const UsdPrim& prim = UsdPrim()) : UsdGeomImageable(prim) {}
    explicit UsdGeomScope(const UsdSchemaBase& schemaObj) : UsdGeomImageable(schemaObj) {}
    USDGEOM_API ~UsdGeomScope() override;

    USDGEOM_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    // Get only looks up the path and authors nothing, so the result can be invalid; Define is the
    // call that writes a prim to the stage.
    USDGEOM_API static UsdGeomScope Get(const UsdStagePtr& stage, const SdfPath& path);
    USDGEOM_API static UsdGeomScope Define(const UsdStagePtr& stage, const SdfPath& path);

protected:
    USDGEOM_API UsdSchemaKind _GetSchemaKind() const override;

private:
    friend class UsdSchemaRegistry;
    USDGEOM_API static const TfType& _GetStaticTfType();
    USDGEOM_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
