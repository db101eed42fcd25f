/*
 * Wraps one attribute and adds the primvar notions to it: interpolation, element size and optional
 * indices. The attribute handle is the only member, so state set through an object lives in the
 * scene and not in the object. Values go straight through to the attribute, while indices have an
 * attribute of their own.
 */
#ifndef PXR_USD_USD_GEOM_PRIMVAR_H
#define PXR_USD_USD_GEOM_PRIMVAR_H

#include "pxr/base/tf/token.h"
#include "pxr/base/vt/types.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/timeCode.h"
#include "pxr/usd/usdGeom/api.h"

PXR_NAMESPACE_OPEN_SCOPE

/// An attribute in the primvars namespace: a value interpolated over a gprim, maybe indexed.
class UsdGeomPrimvar {
public:
    UsdGeomPrimvar() = default;
    // Takes an attribute of any kind; the bool conversion tells afterwards whether it is a
    // primvar.
    USDGEOM_API explicit UsdGeomPrimvar(const UsdAttribute& attr);

    USDGEOM_API static bool IsPrimvar(const UsdAttribute& attr);
    USDGEOM_API static bool IsValidInterpolation(const TfToken& interpolation);

    const UsdAttribute& GetAttr() const { return _attr; }
    TfToken GetName() const { return _attr.GetName(); }
    /// The name without the namespace: "st" for primvars:st.
    USDGEOM_API TfToken GetPrimvarName() const;
    SdfValueTypeName GetTypeName() const { return _attr.GetTypeName(); }

    /// The interpolation metadata, "constant" when none is authored.
    USDGEOM_API TfToken GetInterpolation() const;
    USDGEOM_API bool SetInterpolation(const TfToken& interpolation);
    USDGEOM_API bool HasAuthoredInterpolation() const;
    // The number of consecutive array values that make up one element: with size 3, 4 vertices
    // take 12 values.
    USDGEOM_API int GetElementSize() const;
    USDGEOM_API bool SetElementSize(int eltSize);

    template <typename T>
    bool Get(T* value, UsdTimeCode time = UsdTimeCode::Default()) const {
        // Indices are not applied here. For values {a, b} with indices {0, 1, 1} this yields {a,
        // b}, and the caller must expand them to a, b, b.
        return _attr.Get(value, time);
    }
    template <typename T>
    bool Set(const T& value, UsdTimeCode time = UsdTimeCode::Default()) const {
        return _attr.Set(value, time);
    }

    USDGEOM_API bool SetIndices(const VtIntArray& indices,
                                UsdTimeCode time = UsdTimeCode::Default()) const;
    USDGEOM_API bool GetIndices(VtIntArray* indices,
                                UsdTimeCode time = UsdTimeCode::Default()) const;
    USDGEOM_API UsdAttribute GetIndicesAttr() const;
    USDGEOM_API UsdAttribute CreateIndicesAttr() const;
    USDGEOM_API bool IsIndexed() const;
    USDGEOM_API bool SetUnauthoredValuesIndex(int unauthoredValuesIndex) const;
    USDGEOM_API int GetUnauthoredValuesIndex() const;

    explicit operator bool() const { return IsPrimvar(_attr); }

private:
    UsdAttribute _attr;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
