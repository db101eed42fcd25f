/*
 * Views a prim that exists to carry a transformation for what lies below it. It adds no attributes
 * or ops of its own: the op calls, such as AddTranslateOp and GetLocalTransformation, come from
 * UsdGeomXformable.
 */
#ifndef PXR_USD_USD_GEOM_XFORM_H
#define PXR_USD_USD_GEOM_XFORM_H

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
#include "pxr/usd/usdGeom/tokens.h"
#include "pxr/usd/usdGeom/xformable.h"

PXR_NAMESPACE_OPEN_SCOPE

/// A transform without geometry of its own ("Xform").
class UsdGeomXform : public UsdGeomXformable {
public:
    // Concrete, unlike its base UsdGeomXformable, so Define is available here.
    static const UsdSchemaKind schemaKind = UsdSchemaKind::ConcreteTyped;

    explicit UsdGeomXform(const UsdPrim& prim = UsdPrim()) : UsdGeomXformable(prim) {}
    explicit UsdGeomXform(const UsdSchemaBase& schemaObj) : UsdGeomXformable(schemaObj) {}
    USDGEOM_API ~UsdGeomXform() override;

    USDGEOM_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    // Get authors nothing and may return an invalid object; use Define when the prim has to be
    // created.
    USDGEOM_API static UsdGeomXform Get(const UsdStagePtr& stage, const SdfPath& path);
    USDGEOM_API static UsdGeomXform Define(const UsdStagePtr& stage, const SdfPath& path);

protected:
    USDGEOM_API UsdSchemaKind _GetSchemaKind() const override;

private:
    friend class UsdSchemaRegistry;
    USDGEOM_API static const TfType& _GetStaticTfType();
    USDGEOM_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
