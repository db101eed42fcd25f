/*
 * Adds access to the sidedness and orientation attributes of a prim, on top of the extent that
 * UsdGeomBoundable exposes. The class declares no data members of its own, so converting between
 * schema classes changes the view and not the prim.
 */
#ifndef PXR_USD_USD_GEOM_GPRIM_H
#define PXR_USD_USD_GEOM_GPRIM_H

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
#include "pxr/usd/usdGeom/boundable.h"
#include "pxr/usd/usdGeom/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Geometric primitives: sidedness and orientation.
class UsdGeomGprim : public UsdGeomBoundable {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractTyped;

    explicit UsdGeomGprim(const UsdPrim& prim = UsdPrim()) : UsdGeomBoundable(prim) {}
    // Accepts any schema object, even one of a base or sibling class. An object of this class or
    // of one derived from it goes to the implicit copy constructor instead, the closer match.
    explicit UsdGeomGprim(const UsdSchemaBase& schemaObj) : UsdGeomBoundable(schemaObj) {}
    USDGEOM_API ~UsdGeomGprim() override;

    // Static, so the class named in the call picks the list, whatever the dynamic type of an
    // object at hand.
    USDGEOM_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    USDGEOM_API static UsdGeomGprim Get(const UsdStagePtr& stage, const SdfPath& path);

    USDGEOM_API UsdAttribute GetDoubleSidedAttr() const;
    USDGEOM_API UsdAttribute CreateDoubleSidedAttr(VtValue const& defaultValue = VtValue(),
                                                   bool writeSparsely = false) const;
    USDGEOM_API UsdAttribute GetOrientationAttr() const;
    USDGEOM_API UsdAttribute CreateOrientationAttr(VtValue const& defaultValue = VtValue(),
                                                   bool writeSparsely = false) const;

protected:
    USDGEOM_API UsdSchemaKind _GetSchemaKind() const override;

private:
    friend class UsdSchemaRegistry;
    USDGEOM_API static const TfType& _GetStaticTfType();
    USDGEOM_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
