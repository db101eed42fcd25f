/*
 * Pairs an attribute holding a transform value with the op type and an inverse flag, and turns the
 * three into a matrix. UsdGeomXformable creates these ops and multiplies their matrices in order.
 * Get and Set handle the stored value, and only GetOpTransform takes the inverse flag into
 * account.
 */
#ifndef PXR_USD_USD_GEOM_XFORM_OP_H
#define PXR_USD_USD_GEOM_XFORM_OP_H

#include "pxr/base/gf/matrix4d.h"
#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/timeCode.h"
#include "pxr/usd/usdGeom/api.h"

PXR_NAMESPACE_OPEN_SCOPE

/// One operation of a local transformation: an attribute in the xformOp namespace, maybe
/// applied inverted.
class UsdGeomXformOp {
public:
    enum Type {
        TypeInvalid,
        TypeTranslate,
        TypeScale,
        TypeRotateX,
        TypeRotateY,
        TypeRotateZ,
        // The letters give the order in which the axis rotations apply, X first here. The value is
        // one vector of three angles in degrees, in x, y, z order whichever type is used.
        TypeRotateXYZ,
        TypeRotateXZY,
        TypeRotateYXZ,
        TypeRotateYZX,
        TypeRotateZXY,
        TypeRotateZYX,
        TypeOrient,
        TypeTransform
    };
    enum Precision { PrecisionDouble, PrecisionFloat, PrecisionHalf };

    UsdGeomXformOp() = default;
    // The caller passes the inverse flag because the attribute's name cannot supply it: "!invert!"
    // appears in op names, not in attribute names.
    USDGEOM_API explicit UsdGeomXformOp(const UsdAttribute& attr, bool isInverseOp = false);

    USDGEOM_API static bool IsXformOp(const UsdAttribute& attr);
    USDGEOM_API static bool IsXformOp(const TfToken& attrName);
    /// "xformOp:<type>[:<suffix>]", prefixed with "!invert!" for an inverse op.
    USDGEOM_API static TfToken GetOpName(const Type opType, const TfToken& opSuffix = TfToken(),
                                         bool inverse = false);
    USDGEOM_API static const TfToken& GetOpTypeToken(Type const opType);
    USDGEOM_API static Type GetOpTypeEnum(TfToken const& opTypeToken);
    USDGEOM_API static const SdfValueTypeName& GetValueTypeName(const Type opType,
                                                                const Precision precision);
    USDGEOM_API static Precision GetPrecisionFromValueTypeName(const SdfValueTypeName& typeName);

    // Differs from GetName for an inverse op: "!invert!xformOp:translate:pivot" here,
    // "xformOp:translate:pivot" there. The xformOpOrder holds op names.
    USDGEOM_API TfToken GetOpName() const;
    Type GetOpType() const { return _opType; }
    USDGEOM_API Precision GetPrecision() const;
    bool IsInverseOp() const { return _isInverseOp; }
    const UsdAttribute& GetAttr() const { return _attr; }
    TfToken GetName() const { return _attr.GetName(); }
    SdfValueTypeName GetTypeName() const { return _attr.GetTypeName(); }

    template <typename T>
    bool Get(T* value, UsdTimeCode time = UsdTimeCode::Default()) const {
        // Returns the value as stored, even for an inverse op. An op and its inverse can share one
        // attribute, so a Set through either changes both.
        return _attr.Get(value, time);
    }
    template <typename T>
    bool Set(T const& value, UsdTimeCode time = UsdTimeCode::Default()) const {
        return _attr.Set(value, time);
    }

    /// The op's matrix at the time (inverted for an inverse op); identity when it has no value.
    USDGEOM_API GfMatrix4d GetOpTransform(UsdTimeCode time) const;
    USDGEOM_API static GfMatrix4d GetOpTransform(Type const opType, VtValue const& opVal,
                                                 bool isInverseOp = false);

    // Both tests are needed: a default-constructed op has TypeInvalid, and a typed op can still
    // hold an attribute that is not valid.
    explicit operator bool() const { return _opType != TypeInvalid && _attr.IsValid(); }

private:
    UsdAttribute _attr;
    Type _opType = TypeInvalid;
    bool _isInverseOp = false;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
