#ifndef PXR_BASE_VT_STREAM_OUT_H
#define PXR_BASE_VT_STREAM_OUT_H

#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/vt/api.h"
#include "pxr/pxr.h"

#include <ostream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

VT_API std::ostream& Vt_StreamOutGeneric(std::type_info const& type, void const* addr,
                                         std::ostream& stream);

namespace Vt_StreamOutDetail {
template <class T, class = void>
struct CanStream : std::false_type {};
template <class T>
struct CanStream<T,
                 std::void_t<decltype(std::declval<std::ostream&>() << std::declval<const T&>())>>
    : std::true_type {};
}  // namespace Vt_StreamOutDetail

/// Writes a value as VtValue shows it: floating point in shortest form, bools as 1/0, types
/// without operator<< as their type name and address.
template <class T>
std::ostream& VtStreamOut(T const& obj, std::ostream& stream) {
    if constexpr (std::is_same<T, float>::value) {
        return stream << TfStreamFloat(obj);
    } else if constexpr (std::is_same<T, double>::value) {
        return stream << TfStreamDouble(obj);
    } else if constexpr (Vt_StreamOutDetail::CanStream<T>::value) {
        return stream << obj;
    } else {
        return Vt_StreamOutGeneric(typeid(T), static_cast<void const*>(&obj), stream);
    }
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
