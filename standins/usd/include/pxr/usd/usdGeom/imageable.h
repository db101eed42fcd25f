/*
 * Gives access to a prim's visibility attribute and offers two shortcuts that set it. The
 * prim-type test comes from the _IsCompatible override in UsdTyped, which this class leaves as it
 * is, while the kind and type hooks are overridden here.
 */
#ifndef PXR_USD_USD_GEOM_IMAGEABLE_H
#define PXR_USD_USD_GEOM_IMAGEABLE_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "pxr/usd/usd/timeCode.h"
#include "pxr/usd/usd/typed.h"
#include "pxr/usd/usdGeom/api.h"
#include "pxr/usd/usdGeom/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Base of prims that may be drawn: their visibility.
class UsdGeomImageable : public UsdTyped {
public:
    // Hides the constant inherited from UsdTyped: UsdTyped::schemaKind is AbstractBase, while this
    // one is AbstractTyped. The static value follows the class named in the code; _GetSchemaKind
    // is the virtual counterpart.
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractTyped;

    explicit UsdGeomImageable(const UsdPrim& prim = UsdPrim()) : UsdTyped(prim) {}
    explicit UsdGeomImageable(const UsdSchemaBase& schemaObj) : UsdTyped(schemaObj) {}
    USDGEOM_API ~UsdGeomImageable() override;

    USDGEOM_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    USDGEOM_API static UsdGeomImageable Get(const UsdStagePtr& stage, const SdfPath& path);

    USDGEOM_API UsdAttribute GetVisibilityAttr() const;
    USDGEOM_API UsdAttribute CreateVisibilityAttr(VtValue const& defaultValue = VtValue(),
                                                  bool writeSparsely = false) const;
    /// Sets visibility to "inherited" or "invisible" on this prim.
    USDGEOM_API void MakeVisible(const UsdTimeCode& time = UsdTimeCode::Default()) const;
    // Const, like MakeVisible, because the edit goes to the stage and not into this wrapper.
    // Neither returns a result for the caller to test.
    USDGEOM_API void MakeInvisible(const UsdTimeCode& time = UsdTimeCode::Default()) const;

protected:
    USDGEOM_API UsdSchemaKind _GetSchemaKind() const override;

private:
    friend class UsdSchemaRegistry;
    USDGEOM_API static const TfType& _GetStaticTfType();
    USDGEOM_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
