/*
 * Fills the public table of value type names from the type registry and supplies the operations on
 * VtValue that go with it: finding a value's type name, testing a value against a type, converting
 * it, and interpolating between two values. The table is built on first use by copying the members
 * the registry has collected. Conversion first tries an exact type match and only then picks a
 * rule by the target's kind. Conversion and interpolation report failure by returning false, and
 * in that case leave the result unwritten.
 */
#include "pxr/usd/sdf/types.h"

#include "pxr/base/gf/matrix4d.h"
#include "pxr/base/gf/vec2d.h"
#include "pxr/base/gf/vec2f.h"
#include "pxr/base/gf/vec2i.h"
#include "pxr/base/gf/vec3d.h"
#include "pxr/base/gf/vec3f.h"
#include "pxr/base/gf/vec3i.h"
#include "pxr/base/gf/vec4d.h"
#include "pxr/base/gf/vec4f.h"
#include "pxr/base/gf/vec4i.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/array.h"
#include "pxr/usd/sdf/assetPath.h"
#include "sdf/valueTypes.h"

#include <cstdint>
#include <ostream>

PXR_NAMESPACE_OPEN_SCOPE

TF_DEFINE_PUBLIC_TOKENS(SdfValueRoleNames, SDF_VALUE_ROLE_NAME_TOKENS);

// TfStaticData calls _Init::New on first access, so the table does not depend on the order in
// which static objects are constructed.
TfStaticData<const Sdf_ValueTypeNamesType, Sdf_ValueTypeNamesType::_Init> SdfValueTypeNames;

Sdf_ValueTypeNamesType::Sdf_ValueTypeNamesType() = default;
Sdf_ValueTypeNamesType::~Sdf_ValueTypeNamesType() = default;

// Runs while SdfValueTypeNames is still being built, so neither this function nor the registry
// constructor it triggers may read that table. The registry reads only SdfValueRoleNames.
const Sdf_ValueTypeNamesType* Sdf_InitializeValueTypeNames() {
    Sdf_ValueTypeNamesType* names = new Sdf_ValueTypeNamesType;
    for (const auto& member : Sdf_ValueTypeRegistry::Get().members) {
        // The first half of the pair is a pointer to a data member of the table, the second the
        // name to store there. A table member the registry does not list keeps its invalid
        // default.
        names->*member.first = member.second;
    }
    return names;
}

const Sdf_ValueTypeNamesType* Sdf_ValueTypeNamesType::_Init::New() {
    return Sdf_InitializeValueTypeNames();
}

SdfValueTypeName SdfGetValueTypeNameForValue(const VtValue& value) {
    if (value.IsEmpty()) {
        return SdfValueTypeName();
    }
    // A value carries no role, so one holding GfVec3f comes back as float3 even if it was meant as
    // a color3f.
    return Sdf_ValueTypeRegistry::Get().FindByCppType(value.GetTypeid(), false);
}

// Every value type's C++ type, scalar and array, is a known TfType.
TF_REGISTRY_FUNCTION(TfType) {
    // SdfValueTypeName::GetType finds a TfType by its type_info and gives the unknown type when
    // there is none, so a new value type needs a definition for both its scalar and its array
    // form.
    TfType::Define<SdfAssetPath>();
    TfType::Define<SdfValueBlock>();
    TfType::Define<GfVec2i>();
    TfType::Define<GfVec3i>();
    TfType::Define<GfVec4i>();
    TfType::Define<VtArray<unsigned char>>();
    TfType::Define<VtArray<unsigned int>>();
    TfType::Define<VtArray<int64_t>>();
    TfType::Define<VtArray<uint64_t>>();
    TfType::Define<VtArray<SdfAssetPath>>();
    TfType::Define<VtArray<GfVec2i>>();
    TfType::Define<VtArray<GfVec3i>>();
    TfType::Define<VtArray<GfVec4i>>();
    TfType::Define<VtArray<GfVec2d>>();
    TfType::Define<VtArray<GfVec3d>>();
    TfType::Define<VtArray<GfVec4d>>();
}

std::ostream& operator<<(std::ostream& out, const SdfValueBlock&) {
    return out << "None";
}

// Writes the authored path between the @ delimiters of .usda text, not the resolved path.
std::ostream& operator<<(std::ostream& out, const SdfAssetPath& ap) {
    return out << "@" << ap.GetAssetPath() << "@";
}

// Compares C++ types only, so a GfVec3f satisfies float3, point3f and color3f alike. An invalid
// type name has a null type pointer and matches no value.
bool Sdf_ValueHoldsType(const VtValue& value, const SdfValueTypeName& type) {
    const Sdf_ValueTypeImpl* impl = Sdf_ValueTypeRegistry::GetImpl(type);
    return impl->type && !value.IsEmpty() && value.GetTypeid() == *impl->type;
}

namespace {

// Widens a numeric scalar to double, the common form from which Sdf_CastToType narrows to its
// target. On false, d is not written, so callers must test the result before reading it.
bool _AsDouble(const VtValue& v, double* d) {
    if (v.IsHolding<double>()) {
        *d = v.UncheckedGet<double>();
    } else if (v.IsHolding<float>()) {
        *d = v.UncheckedGet<float>();
    } else if (v.IsHolding<int>()) {
        *d = v.UncheckedGet<int>();
    } else if (v.IsHolding<bool>()) {
        *d = v.UncheckedGet<bool>() ? 1.0 : 0.0;
    } else if (v.IsHolding<unsigned int>()) {
        *d = v.UncheckedGet<unsigned int>();
    } else if (v.IsHolding<int64_t>()) {
        *d = static_cast<double>(v.UncheckedGet<int64_t>());
    } else if (v.IsHolding<uint64_t>()) {
        *d = static_cast<double>(v.UncheckedGet<uint64_t>());
    } else if (v.IsHolding<unsigned char>()) {
        *d = v.UncheckedGet<unsigned char>();
    } else {
        return false;
    }
    return true;
}

// Converts a vector element by element between precisions. N must be the dimension of both To and
// From. A value already holding To is refused here, because Sdf_CastToType has handled the exact
// match earlier.
template <class To, class From, int N>
bool _CastVec(const VtValue& v, VtValue* out) {
    if (!v.IsHolding<From>()) {
        return false;
    }
    const From& f = v.UncheckedGet<From>();
    To t;
    for (int i = 0; i < N; ++i) {
        t[i] = static_cast<typename To::ScalarType>(f[i]);
    }
    *out = VtValue(t);
    return true;
}

// Interpolates vectors of one type per component; n must be the dimension of T. Both values must
// hold T, so a float vector paired with a double one is refused. With components 2 and 6 and alpha
// 0.25 the result is 2 + 4 * 0.25 = 3.
template <class T>
bool _LerpVec(const VtValue& a, const VtValue& b, double alpha, int n, VtValue* out) {
    if (!a.IsHolding<T>() || !b.IsHolding<T>()) {
        return false;
    }
    const T& x = a.UncheckedGet<T>();
    const T& y = b.UncheckedGet<T>();
    T r;
    for (int i = 0; i < n; ++i) {
        r[i] = static_cast<typename T::ScalarType>(x[i] + (y[i] - x[i]) * alpha);
    }
    *out = VtValue(r);
    return true;
}

}  // namespace

bool Sdf_CastToType(const VtValue& value, const SdfValueTypeName& type, VtValue* result) {
    if (Sdf_ValueHoldsType(value, type)) {
        *result = value;
        return true;
    }
    using K = Sdf_ValueKind;
    const Sdf_ValueTypeImpl* impl = Sdf_ValueTypeRegistry::GetImpl(type);
    // Arrays are accepted only through the exact match above. The test has to precede the switch
    // because an array entry shares its element's kind and would otherwise be given a scalar.
    if (impl->isArray) {
        return false;
    }
    double d;
    switch (impl->kind) {
        // Any nonzero number becomes true, so 0.5 gives true, whereas the integer cases below drop
        // the fraction and turn 0.5 into 0.
        case K::Bool:
            if (!_AsDouble(value, &d))
                return false;
            *result = VtValue(d != 0.0);
            return true;
        case K::UChar:
            if (!_AsDouble(value, &d))
                return false;
            *result = VtValue(static_cast<unsigned char>(d));
            return true;
        case K::Int:
            if (!_AsDouble(value, &d))
                return false;
            *result = VtValue(static_cast<int>(d));
            return true;
        case K::UInt:
            if (!_AsDouble(value, &d))
                return false;
            *result = VtValue(static_cast<unsigned int>(d));
            return true;
        case K::Int64:
            if (!_AsDouble(value, &d))
                return false;
            *result = VtValue(static_cast<int64_t>(d));
            return true;
        case K::UInt64:
            if (!_AsDouble(value, &d))
                return false;
            *result = VtValue(static_cast<uint64_t>(d));
            return true;
        case K::Float:
            if (!_AsDouble(value, &d))
                return false;
            *result = VtValue(static_cast<float>(d));
            return true;
        case K::Double:
            if (!_AsDouble(value, &d))
                return false;
            *result = VtValue(d);
            return true;
        // A string source was already taken by the exact match, which leaves the token as the one
        // other accepted source.
        case K::String:
            if (!value.IsHolding<TfToken>())
                return false;
            *result = VtValue(value.UncheckedGet<TfToken>().GetString());
            return true;
        case K::Token:
            if (!value.IsHolding<std::string>())
                return false;
            *result = VtValue(TfToken(value.UncheckedGet<std::string>()));
            return true;
        case K::Asset:
            if (!value.IsHolding<std::string>())
                return false;
            *result = VtValue(SdfAssetPath(value.UncheckedGet<std::string>()));
            return true;
        // Types with roles share these kinds, so a GfVec3d cast to color3f takes the Vec3f path
        // and yields a GfVec3f. The dimension never changes.
        case K::Vec2f:
            return _CastVec<GfVec2f, GfVec2d, 2>(value, result);
        case K::Vec3f:
            return _CastVec<GfVec3f, GfVec3d, 3>(value, result);
        case K::Vec4f:
            return _CastVec<GfVec4f, GfVec4d, 4>(value, result);
        case K::Vec2d:
            return _CastVec<GfVec2d, GfVec2f, 2>(value, result);
        case K::Vec3d:
            return _CastVec<GfVec3d, GfVec3f, 3>(value, result);
        case K::Vec4d:
            return _CastVec<GfVec4d, GfVec4f, 4>(value, result);
        // Integer vectors, matrices and the invalid type have no conversion beyond the exact
        // match.
        default:
            return false;
    }
}

bool Sdf_Lerp(const VtValue& a, const VtValue& b, double alpha, VtValue* result) {
    if (a.IsHolding<double>() && b.IsHolding<double>()) {
        const double x = a.UncheckedGet<double>(), y = b.UncheckedGet<double>();
        *result = VtValue(x + (y - x) * alpha);
        return true;
    }
    // The arithmetic runs in double and is narrowed once at the end, so the result keeps the type
    // of its inputs.
    if (a.IsHolding<float>() && b.IsHolding<float>()) {
        const double x = a.UncheckedGet<float>(), y = b.UncheckedGet<float>();
        *result = VtValue(static_cast<float>(x + (y - x) * alpha));
        return true;
    }
    // Each of the sixteen elements is blended on its own; rotation and scale are not separated
    // out.
    if (a.IsHolding<GfMatrix4d>() && b.IsHolding<GfMatrix4d>()) {
        const GfMatrix4d& x = a.UncheckedGet<GfMatrix4d>();
        const GfMatrix4d& y = b.UncheckedGet<GfMatrix4d>();
        GfMatrix4d r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                r[i][j] = x[i][j] + (y[i][j] - x[i][j]) * alpha;
            }
        }
        *result = VtValue(r);
        return true;
    }
    // Two values can match at most one of these types, so the order does not affect the result.
    // Integers, strings and arrays fall through all of them and give false.
    return _LerpVec<GfVec2f>(a, b, alpha, 2, result) || _LerpVec<GfVec3f>(a, b, alpha, 3, result) ||
           _LerpVec<GfVec4f>(a, b, alpha, 4, result) || _LerpVec<GfVec2d>(a, b, alpha, 2, result) ||
           _LerpVec<GfVec3d>(a, b, alpha, 3, result) || _LerpVec<GfVec4d>(a, b, alpha, 4, result);
}

PXR_NAMESPACE_CLOSE_SCOPE
