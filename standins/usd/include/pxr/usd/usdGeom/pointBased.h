/*
 * Adds the points and normals attributes that point-made gprims such as UsdGeomMesh share. Objects
 * are views of a prim and add no data members, so copies of one view address the same scene data.
 * ComputeExtent is static and works on an array the caller supplies, so the points must be read
 * from the attribute first.
 */
#ifndef PXR_USD_USD_GEOM_POINT_BASED_H
#define PXR_USD_USD_GEOM_POINT_BASED_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/types.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "pxr/usd/usd/timeCode.h"
#include "pxr/usd/usdGeom/api.h"
#include "pxr/usd/usdGeom/gprim.h"
#include "pxr/usd/usdGeom/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Gprims made of points, with optional normals.
class UsdGeomPointBased : public UsdGeomGprim {
public:
    // AbstractTyped means no prim has exactly this type, so there is a Get to view derived prims
    // but no Define.
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractTyped;

    explicit UsdGeomPointBased(const UsdPrim& prim = UsdPrim()) : UsdGeomGprim(prim) {}
    explicit UsdGeomPointBased(const UsdSchemaBase& schemaObj) : UsdGeomGprim(schemaObj) {}
    USDGEOM_API ~UsdGeomPointBased() override;

    USDGEOM_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    USDGEOM_API static UsdGeomPointBased Get(const UsdStagePtr& stage, const SdfPath& path);

    USDGEOM_API UsdAttribute GetPointsAttr() const;
    USDGEOM_API UsdAttribute CreatePointsAttr(VtValue const& defaultValue = VtValue(),
                                              bool writeSparsely = false) const;
    USDGEOM_API UsdAttribute GetNormalsAttr() const;
    USDGEOM_API UsdAttribute CreateNormalsAttr(VtValue const& defaultValue = VtValue(),
                                               bool writeSparsely = false) const;
    // The interpolation says how normals map to the surface, and so how many are expected: with
    // "vertex" one per point, with "faceVarying" one per face corner.
    USDGEOM_API TfToken GetNormalsInterpolation() const;
    USDGEOM_API bool SetNormalsInterpolation(TfToken const& interpolation);
    /// The bounds of the points: (min, max).
    USDGEOM_API static bool ComputeExtent(const VtVec3fArray& points, VtVec3fArray* extent);

protected:
    USDGEOM_API UsdSchemaKind _GetSchemaKind() const override;

private:
    friend class UsdSchemaRegistry;
    USDGEOM_API static const TfType& _GetStaticTfType();
    USDGEOM_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
