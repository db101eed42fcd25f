/*
 * Implements the parts of VtValue that do not depend on the held type at compile time: type
 * queries, casts, streaming and error reports. Casts go through one process-wide table that maps a
 * pair of source and target types to a function. The table is filled with the built-in conversions
 * on first use and extended by RegisterCast, and a mutex guards its lookups and later additions. A
 * cast that is unknown or does not fit gives an empty VtValue, not an error.
 */
#include "pxr/base/vt/value.h"
#include "pxr/base/arch/demangle.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/tf/token.h"
#include "pxr/base/vt/dictionary.h"
#include "pxr/base/vt/types.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <ostream>
#include <typeindex>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

typedef VtValue (*_CastFn)(VtValue const&);

// The mutex guards casts once the registry has been built; the function pointers copied out of it
// need no lock.
struct _CastRegistry {
    std::mutex mutex;
    std::map<std::pair<std::type_index, std::type_index>, _CastFn> casts;
};

// True when \p v fits in To (numeric conversions that would overflow fail).
template <class From, class To>
bool _InRange(From v) {
    // Conversions to or from bool pass without a check, as do those to a floating-point type in
    // the next branch.
    if constexpr (std::is_same<To, bool>::value || std::is_same<From, bool>::value) {
        return true;
    } else if constexpr (std::is_floating_point<To>::value || std::is_same<To, GfHalf>::value) {
        return true;
    } else if constexpr (std::is_floating_point<From>::value || std::is_same<From, GfHalf>::value) {
        double d = double(v);
        // NaN has no integer counterpart and is refused. For unsigned char, 300.0 fails against
        // 255, while 3.7 passes and is later truncated to 3.
        return !std::isnan(d) && d >= double(std::numeric_limits<To>::lowest()) &&
               d <= double(std::numeric_limits<To>::max());
    } else if constexpr (std::is_signed<From>::value == std::is_signed<To>::value) {
        if constexpr (sizeof(From) <= sizeof(To))
            return true;
        else
            return v >= From(std::numeric_limits<To>::lowest()) &&
                   v <= From(std::numeric_limits<To>::max());
    } else if constexpr (std::is_signed<From>::value) {
        // The sign is tested first, since -1 turned into an unsigned number would be its largest
        // value. After that, both sides of the comparison are unsigned.
        return v >= 0 &&
               static_cast<std::make_unsigned_t<From>>(v) <= std::numeric_limits<To>::max();
    } else {
        return v <= static_cast<std::make_unsigned_t<To>>(std::numeric_limits<To>::max());
    }
}

template <class From, class To>
VtValue _NumericCast(VtValue const& val) {
    From v = val.UncheckedGet<From>();
    if (!_InRange<From, To>(v))
        return VtValue();
    // GfHalf converts by way of float in both directions, hence the separate branches.
    if constexpr (std::is_same<To, GfHalf>::value)
        return VtValue(GfHalf(float(v)));
    else if constexpr (std::is_same<From, GfHalf>::value)
        return VtValue(To(float(v)));
    else
        return VtValue(To(v));
}

// Used for vectors and matrices, through To's own constructor. Unlike _NumericCast it has no range
// test and does not return an empty value.
template <class From, class To>
VtValue _ConvertCast(VtValue const& val) {
    return VtValue(To(val.UncheckedGet<From>()));
}

template <class From, class To>
VtValue _ArrayCast(VtValue const& val) {
    // Held by const reference, so reading the elements does not detach or copy the shared array.
    const VtArray<From>& a = val.UncheckedGet<VtArray<From>>();
    VtArray<To> result(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        result[i] = To(a[i]);
    return VtValue(std::move(result));
}

VtValue _TokenToString(VtValue const& val) {
    return VtValue(val.UncheckedGet<TfToken>().GetString());
}
VtValue _StringToToken(VtValue const& val) {
    return VtValue(TfToken(val.UncheckedGet<std::string>()));
}

template <class From, class... To>
void _RegisterNumericFrom(_CastRegistry& r) {
    ((r.casts[{std::type_index(typeid(From)), std::type_index(typeid(To))}] =
          &_NumericCast<From, To>),
     ...);
}

// Registers each ordered pair of the listed types: the 15 types in _GetCasts give 225 entries. The
// pairs of a type with itself are included, though _PerformCast returns before it would look them
// up.
template <class... T>
void _RegisterNumeric(_CastRegistry& r) {
    (_RegisterNumericFrom<T, T...>(r), ...);
}

template <class A, class B>
void _RegisterBoth(_CastRegistry& r, _CastFn ab, _CastFn ba) {
    r.casts[{std::type_index(typeid(A)), std::type_index(typeid(B))}] = ab;
    r.casts[{std::type_index(typeid(B)), std::type_index(typeid(A))}] = ba;
}

template <class A, class B>
void _RegisterConvert(_CastRegistry& r) {
    _RegisterBoth<A, B>(r, &_ConvertCast<A, B>, &_ConvertCast<B, A>);
}

template <class A, class B>
void _RegisterArray(_CastRegistry& r) {
    _RegisterBoth<VtArray<A>, VtArray<B>>(r, &_ArrayCast<A, B>, &_ArrayCast<B, A>);
}

_CastRegistry& _GetCasts() {
    // The registry is allocated once and not deleted, so casts still work while other static
    // objects are being destroyed. Initialisation of a function-local static is thread-safe, so
    // filling it takes no lock.
    static _CastRegistry* registry = [] {
        auto* r = new _CastRegistry;
        _RegisterNumeric<bool, char, signed char, unsigned char, short, unsigned short, int,
                         unsigned int, long, unsigned long, long long, unsigned long long, GfHalf,
                         float, double>(*r);
        _RegisterConvert<GfVec2d, GfVec2f>(*r);
        _RegisterConvert<GfVec2d, GfVec2h>(*r);
        _RegisterConvert<GfVec2f, GfVec2h>(*r);
        _RegisterConvert<GfVec3d, GfVec3f>(*r);
        _RegisterConvert<GfVec3d, GfVec3h>(*r);
        _RegisterConvert<GfVec3f, GfVec3h>(*r);
        _RegisterConvert<GfVec4d, GfVec4f>(*r);
        _RegisterConvert<GfVec4d, GfVec4h>(*r);
        _RegisterConvert<GfVec4f, GfVec4h>(*r);
        _RegisterConvert<GfMatrix4d, GfMatrix4f>(*r);
        _RegisterArray<double, float>(*r);
        _RegisterArray<double, GfHalf>(*r);
        _RegisterArray<float, GfHalf>(*r);
        _RegisterArray<int, float>(*r);
        _RegisterArray<int, double>(*r);
        _RegisterArray<GfVec2d, GfVec2f>(*r);
        _RegisterArray<GfVec3d, GfVec3f>(*r);
        _RegisterArray<GfVec4d, GfVec4f>(*r);
        _RegisterArray<GfVec3f, GfVec3h>(*r);
        _RegisterArray<GfMatrix4d, GfMatrix4f>(*r);
        _RegisterBoth<TfToken, std::string>(*r, &_TokenToString, &_StringToToken);
        return r;
    }();
    return *registry;
}

// Returns null for an unknown pair. The lock ends with this function, so the cast itself runs
// without it and may look up or register further casts.
_CastFn _FindCast(std::type_info const& from, std::type_info const& to) {
    _CastRegistry& r = _GetCasts();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto i = r.casts.find({std::type_index(from), std::type_index(to)});
    return i == r.casts.end() ? nullptr : i->second;
}

}  // namespace

const std::type_info& VtValue::GetTypeid() const {
    // An empty value reports void, and _CanCast relies on this to refuse it as a source.
    return _info ? _info->typeInfo : typeid(void);
}

const std::type_info& VtValue::GetElementTypeid() const {
    return _info ? _info->elementTypeInfo : typeid(void);
}

TfType VtValue::GetType() const {
    return _info ? TfType::Find(_info->typeInfo) : TfType();
}

std::string VtValue::GetTypeName() const {
    return ArchGetDemangled(GetTypeid());
}

void VtValue::_FailGet(const std::type_info& queryType) const {
    TF_CODING_ERROR("Attempted to get value of type '%s' from VtValue holding '%s'",
                    ArchGetDemangled(queryType).c_str(), GetTypeName().c_str());
}

// Covers one direction only; the way back needs its own call. A second registration for the same
// pair replaces the first, built-in casts included.
void VtValue::RegisterCast(std::type_info const& from, std::type_info const& to,
                           VtValue (*castFn)(VtValue const&)) {
    _CastRegistry& r = _GetCasts();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.casts[{std::type_index(from), std::type_index(to)}] = castFn;
}

VtValue VtValue::_PerformCast(std::type_info const& to, VtValue const& val) {
    if (val.IsEmpty())
        return VtValue();
    // A value that already has the wanted type is returned as it is, without taking the lock.
    if (val.GetTypeid() == to)
        return val;
    if (_CastFn fn = _FindCast(val.GetTypeid(), to))
        return fn(val);
    return VtValue();
}

// Answers for the types, not for a value. From double to int it returns true, yet casting 1e10
// still gives an empty value because it exceeds the int range.
bool VtValue::_CanCast(std::type_info const& from, std::type_info const& to) {
    if (from == typeid(void))
        return false;
    return from == to || _FindCast(from, to) != nullptr;
}

VtValue VtValue::CastToTypeOf(VtValue const& val, VtValue const& other) {
    // If other is empty, the target type is void, for which no built-in cast exists, so the result
    // is empty.
    return _PerformCast(other.GetTypeid(), val);
}

VtValue VtValue::CastToTypeid(VtValue const& val, std::type_info const& type) {
    return _PerformCast(type, val);
}

std::ostream& operator<<(std::ostream& out, const VtValue& self) {
    // An empty value prints nothing and leaves the stream as it was.
    return self.IsEmpty() ? out : self._info->streamOut(self._ptr, out);
}

// Prints the type name and the address in place of the contents, so the text differs between
// objects of equal value.
std::ostream& Vt_StreamOutGeneric(std::type_info const& type, void const* addr,
                                  std::ostream& stream) {
    return stream << "<'" << ArchGetDemangled(type) << "' @ " << addr << ">";
}

void Vt_HashDetail::_IssueUnimplementedHashError(std::type_info const& t) {
    TF_CODING_ERROR("Invalid attempt to hash a value of type '%s', which has no hash",
                    ArchGetDemangled(t).c_str());
}

std::ostream& VtStreamOut(bool const& b, std::ostream& stream) {
    return stream << b;
}
// The character types print as numbers, so 'A' gives 65 and a zero byte does not end up in the
// text.
std::ostream& VtStreamOut(char const& c, std::ostream& stream) {
    return stream << int(c);
}
std::ostream& VtStreamOut(unsigned char const& c, std::ostream& stream) {
    return stream << int(c);
}
std::ostream& VtStreamOut(signed char const& c, std::ostream& stream) {
    return stream << int(c);
}
// TfStreamFloat and TfStreamDouble write enough digits to read the same number back, regardless of
// the stream's precision.
std::ostream& VtStreamOut(float const& f, std::ostream& stream) {
    return stream << TfStreamFloat(f);
}
std::ostream& VtStreamOut(double const& d, std::ostream& stream) {
    return stream << TfStreamDouble(d);
}

PXR_NAMESPACE_CLOSE_SCOPE
