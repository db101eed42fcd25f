/*
 * Creates and looks up primvars on the wrapped prim and hands them out as UsdGeomPrimvar objects,
 * which then carry the reading and writing of values, indices and metadata. The class keeps no
 * list of its own, so lookups go by the prim.
 */
#ifndef PXR_USD_USD_GEOM_PRIMVARS_API_H
#define PXR_USD_USD_GEOM_PRIMVARS_API_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "pxr/usd/usd/apiSchemaBase.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usdGeom/api.h"
#include "pxr/usd/usdGeom/primvar.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// The primvars of a prim: creating and finding them.
class UsdGeomPrimvarsAPI : public UsdAPISchemaBase {
public:
    // NonAppliedAPI means the prim needs no entry in its apiSchemas: wrapping it is enough, and
    // there is no Apply to call.
    static const UsdSchemaKind schemaKind = UsdSchemaKind::NonAppliedAPI;

    explicit UsdGeomPrimvarsAPI(const UsdPrim& prim = UsdPrim()) : UsdAPISchemaBase(prim) {}
    explicit UsdGeomPrimvarsAPI(const UsdSchemaBase& schemaObj) : UsdAPISchemaBase(schemaObj) {}
    USDGEOM_API ~UsdGeomPrimvarsAPI() override;

    USDGEOM_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    USDGEOM_API static UsdGeomPrimvarsAPI Get(const UsdStagePtr& stage, const SdfPath& path);

    /// Creates primvars:<name> (a name already in the namespace is kept) with the
    /// interpolation and element size when they are given.
    USDGEOM_API UsdGeomPrimvar CreatePrimvar(const TfToken& name, const SdfValueTypeName& typeName,
                                             const TfToken& interpolation = TfToken(),
                                             int elementSize = -1) const;
    // Check the result before use, since a name without a primvar gives an object that tests
    // false.
    USDGEOM_API UsdGeomPrimvar GetPrimvar(const TfToken& name) const;
    USDGEOM_API std::vector<UsdGeomPrimvar> GetPrimvars() const;
    // Narrower than GetPrimvars, which can also return primvars that a schema defines but no layer
    // has authored.
    USDGEOM_API std::vector<UsdGeomPrimvar> GetAuthoredPrimvars() const;
    USDGEOM_API bool HasPrimvar(const TfToken& name) const;

protected:
    USDGEOM_API UsdSchemaKind _GetSchemaKind() const override;

private:
    friend class UsdSchemaRegistry;
    USDGEOM_API static const TfType& _GetStaticTfType();
    USDGEOM_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
