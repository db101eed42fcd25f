#ifndef PXR_USD_USD_ATTRIBUTE_H
#define PXR_USD_USD_ATTRIBUTE_H

#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/common.h"
#include "pxr/usd/usd/property.h"
#include "pxr/usd/usd/timeCode.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class UsdAttribute;

typedef std::vector<UsdAttribute> UsdAttributeVector;

/// A typed, possibly time-varying value of a prim, with optional connections. A property the
/// prim's schema defines is an attribute even where no layer has an opinion about it; its
/// type, variability and fallback value come from the schema.
class UsdAttribute : public UsdProperty {
public:
    UsdAttribute() : UsdProperty(_Null<UsdAttribute>()) {}

    USD_API SdfVariability GetVariability() const;
    USD_API bool SetVariability(SdfVariability variability) const;
    USD_API SdfValueTypeName GetTypeName() const;
    USD_API bool SetTypeName(const SdfValueTypeName& typeName) const;
    USD_API TfToken GetRoleName() const;

    USD_API bool GetTimeSamples(std::vector<double>* times) const;
    USD_API size_t GetNumTimeSamples() const;
    USD_API bool GetBracketingTimeSamples(double desiredTime, double* lower, double* upper,
                                          bool* hasTimeSamples) const;

    /// An authored value, or the schema's fallback.
    USD_API bool HasValue() const;
    USD_API bool HasAuthoredValueOpinion() const;
    USD_API bool HasAuthoredValue() const;
    USD_API bool HasFallbackValue() const;
    USD_API bool ValueMightBeTimeVarying() const;

    /// The value at time: Default() reads only the default value; a numeric time reads the
    /// time samples (linear for floating-point types, held otherwise), or the default when
    /// there are none; the schema's fallback when nothing is authored.
    template <class T>
    bool Get(T* value, UsdTimeCode time = UsdTimeCode::Default()) const {
        VtValue v;
        if (!Get(&v, time) || !v.IsHolding<T>()) {
            return false;
        }
        *value = v.UncheckedGet<T>();
        return true;
    }
    USD_API bool Get(VtValue* value, UsdTimeCode time = UsdTimeCode::Default()) const;

    /// Writes the default value (Default()) or a time sample. The value must have exactly
    /// the attribute's C++ type (or be an SdfValueBlock); nothing is converted. The library
    /// makes the value it keeps, for the value types only.
    template <class T>
    bool Set(const T& value, UsdTimeCode time = UsdTimeCode::Default()) const {
        static_assert(!std::is_pointer<T>::value, "");
        return _Set(value, time);
    }
    USD_API bool Set(const char* value, UsdTimeCode time = UsdTimeCode::Default()) const;
    USD_API bool Set(const VtValue& value, UsdTimeCode time = UsdTimeCode::Default()) const;

    USD_API bool Clear() const;
    USD_API bool ClearAtTime(UsdTimeCode time) const;
    USD_API bool ClearDefault() const;
    USD_API void Block() const;

    USD_API bool AddConnection(const SdfPath& source,
                               UsdListPosition position = UsdListPositionBackOfPrependList) const;
    USD_API bool RemoveConnection(const SdfPath& source) const;
    USD_API bool SetConnections(const SdfPathVector& sources) const;
    USD_API bool ClearConnections() const;
    USD_API bool GetConnections(SdfPathVector* sources) const;
    USD_API bool HasAuthoredConnections() const;

private:
    template <class T>
    USD_API bool _Set(const T& value, UsdTimeCode time) const;

    friend class UsdObject;
    friend class UsdPrim;
    friend class UsdSchemaBase;

    UsdAttribute(UsdObjType objType, const UsdStageWeakPtr& stage, const SdfPath& path)
        : UsdProperty(objType, stage, path) {}
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
