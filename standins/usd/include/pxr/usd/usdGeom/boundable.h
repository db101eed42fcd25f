/*
 * Adds access to a prim's extent on top of what UsdGeomXformable offers. An object is a thin
 * wrapper: it is built on a prim or from another schema object, and the attribute itself lives on
 * the stage.
 */
#ifndef PXR_USD_USD_GEOM_BOUNDABLE_H
#define PXR_USD_USD_GEOM_BOUNDABLE_H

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

/// Xformables with an extent: their bounds in their own space.
class UsdGeomBoundable : public UsdGeomXformable {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractTyped;

    // The default argument makes this the default constructor as well, wrapping a null prim.
    explicit UsdGeomBoundable(const UsdPrim& prim = UsdPrim()) : UsdGeomXformable(prim) {}
    explicit UsdGeomBoundable(const UsdSchemaBase& schemaObj) : UsdGeomXformable(schemaObj) {}
    USDGEOM_API ~UsdGeomBoundable() override;

    USDGEOM_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    USDGEOM_API static UsdGeomBoundable Get(const UsdStagePtr& stage, const SdfPath& path);

    USDGEOM_API UsdAttribute GetExtentAttr() const;
    USDGEOM_API UsdAttribute CreateExtentAttr(VtValue const& defaultValue = VtValue(),
                                              bool writeSparsely = false) const;

protected:
    USDGEOM_API UsdSchemaKind _GetSchemaKind() const override;

private:
    // Lets the registry reach the private static type accessor, which callers outside the class
    // cannot use.
    friend class UsdSchemaRegistry;
    USDGEOM_API static const TfType& _GetStaticTfType();
    // Being virtual, this reports the dynamic class even through a base reference, which the
    // static accessor cannot do.
    USDGEOM_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
