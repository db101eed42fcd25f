/*
 * Gives typed access to a prim's mesh topology and subdivision settings, on top of the points and
 * normals of the point-based base class. The class adds no data members: an object is a view of a
 * prim, and its accessors hand back UsdAttribute handles through which values are read or written.
 * Get wraps what is at a path and Define authors a prim there; the Create calls then author the
 * attributes on it.
 */
#ifndef PXR_USD_USD_GEOM_MESH_H
#define PXR_USD_USD_GEOM_MESH_H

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
#include "pxr/usd/usdGeom/pointBased.h"
#include "pxr/usd/usdGeom/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

/// A polygon mesh, drawn as a subdivision surface of its scheme.
class UsdGeomMesh : public UsdGeomPointBased {
public:
    // ConcreteTyped means prims can have this type themselves, so the class offers Define, which
    // the abstract UsdGeomPointBased does not.
    static const UsdSchemaKind schemaKind = UsdSchemaKind::ConcreteTyped;

    // With no argument this wraps an invalid prim, so test such an object before using its
    // attributes.
    explicit UsdGeomMesh(const UsdPrim& prim = UsdPrim()) : UsdGeomPointBased(prim) {}
    explicit UsdGeomMesh(const UsdSchemaBase& schemaObj) : UsdGeomPointBased(schemaObj) {}
    USDGEOM_API ~UsdGeomMesh() override;

    USDGEOM_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    USDGEOM_API static UsdGeomMesh Get(const UsdStagePtr& stage, const SdfPath& path);
    USDGEOM_API static UsdGeomMesh Define(const UsdStagePtr& stage, const SdfPath& path);
    // One flat list for all faces, each entry an index into points. The counts split it: counts
    // {4, 3} need 7 indices, the first 4 for face 0 and the last 3 for face 1. Change both
    // together, or the faces no longer line up.
    USDGEOM_API UsdAttribute GetFaceVertexIndicesAttr() const;
    USDGEOM_API UsdAttribute CreateFaceVertexIndicesAttr(VtValue const& defaultValue = VtValue(),
                                                         bool writeSparsely = false) const;
    USDGEOM_API UsdAttribute GetFaceVertexCountsAttr() const;
    USDGEOM_API UsdAttribute CreateFaceVertexCountsAttr(VtValue const& defaultValue = VtValue(),
                                                        bool writeSparsely = false) const;
    USDGEOM_API UsdAttribute GetSubdivisionSchemeAttr() const;
    USDGEOM_API UsdAttribute CreateSubdivisionSchemeAttr(VtValue const& defaultValue = VtValue(),
                                                         bool writeSparsely = false) const;
    USDGEOM_API UsdAttribute GetInterpolateBoundaryAttr() const;
    USDGEOM_API UsdAttribute CreateInterpolateBoundaryAttr(VtValue const& defaultValue = VtValue(),
                                                           bool writeSparsely = false) const;
    USDGEOM_API UsdAttribute GetFaceVaryingLinearInterpolationAttr() const;
    USDGEOM_API UsdAttribute CreateFaceVaryingLinearInterpolationAttr(
        VtValue const& defaultValue = VtValue(), bool writeSparsely = false) const;
    // These are face numbers, not point indices: {1} makes the second face a hole.
    USDGEOM_API UsdAttribute GetHoleIndicesAttr() const;
    USDGEOM_API UsdAttribute CreateHoleIndicesAttr(VtValue const& defaultValue = VtValue(),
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
