#ifndef PXR_USD_USD_GEOM_XFORMABLE_H
#define PXR_USD_USD_GEOM_XFORMABLE_H

#include "pxr/base/gf/matrix4d.h"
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
#include "pxr/usd/usdGeom/xformOp.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// Prims with a local transformation made of an ordered list of xform ops.
class UsdGeomXformable : public UsdGeomImageable {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractTyped;

    explicit UsdGeomXformable(const UsdPrim& prim = UsdPrim()) : UsdGeomImageable(prim) {}
    explicit UsdGeomXformable(const UsdSchemaBase& schemaObj) : UsdGeomImageable(schemaObj) {}
    USDGEOM_API ~UsdGeomXformable() override;

    USDGEOM_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    USDGEOM_API static UsdGeomXformable Get(const UsdStagePtr& stage, const SdfPath& path);

    USDGEOM_API UsdAttribute GetXformOpOrderAttr() const;
    USDGEOM_API UsdAttribute CreateXformOpOrderAttr(VtValue const& defaultValue = VtValue(),
                                                    bool writeSparsely = false) const;

    /// Adds an op of the type at the end of the xformOpOrder: its attribute
    /// xformOp:<type>[:<suffix>] in the precision, an inverse op naming the attribute with
    /// "!invert!". Invalid (with a coding error) when the op is already in the order.
    USDGEOM_API UsdGeomXformOp
    AddXformOp(UsdGeomXformOp::Type const opType,
               UsdGeomXformOp::Precision const precision = UsdGeomXformOp::PrecisionDouble,
               TfToken const& opSuffix = TfToken(), bool isInverseOp = false) const;
    USDGEOM_API UsdGeomXformOp
    AddTranslateOp(UsdGeomXformOp::Precision const precision = UsdGeomXformOp::PrecisionDouble,
                   TfToken const& opSuffix = TfToken(), bool isInverseOp = false) const;
    USDGEOM_API UsdGeomXformOp
    AddScaleOp(UsdGeomXformOp::Precision const precision = UsdGeomXformOp::PrecisionFloat,
               TfToken const& opSuffix = TfToken(), bool isInverseOp = false) const;
    USDGEOM_API UsdGeomXformOp
    AddRotateXYZOp(UsdGeomXformOp::Precision const precision = UsdGeomXformOp::PrecisionFloat,
                   TfToken const& opSuffix = TfToken(), bool isInverseOp = false) const;
    USDGEOM_API UsdGeomXformOp
    AddTransformOp(UsdGeomXformOp::Precision const precision = UsdGeomXformOp::PrecisionDouble,
                   TfToken const& opSuffix = TfToken(), bool isInverseOp = false) const;
    USDGEOM_API bool SetResetXformStack(bool resetXform) const;
    USDGEOM_API bool GetResetXformStack() const;
    USDGEOM_API std::vector<UsdGeomXformOp> GetOrderedXformOps(bool* resetsXformStack) const;
    USDGEOM_API bool ClearXformOpOrder() const;
    /// The product of the ops at the time, in their order (the last applies first).
    USDGEOM_API bool GetLocalTransformation(GfMatrix4d* transform, bool* resetsXformStack,
                                            const UsdTimeCode time = UsdTimeCode::Default()) const;

protected:
    USDGEOM_API UsdSchemaKind _GetSchemaKind() const override;

private:
    friend class UsdSchemaRegistry;
    USDGEOM_API static const TfType& _GetStaticTfType();
    USDGEOM_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
