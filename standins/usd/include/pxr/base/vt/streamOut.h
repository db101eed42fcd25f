#ifndef PXR_BASE_VT_STREAM_OUT_H
#define PXR_BASE_VT_STREAM_OUT_H

#include "pxr/base/tf/enum.h"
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

template <class T>
inline auto Vt_StreamOutImpl(T const& obj, std::ostream& stream, int) -> decltype(stream << obj) {
    return stream << obj;
}

// Types without operator<< show as their type name and address.
template <class T>
inline std::ostream& Vt_StreamOutImpl(T const& obj, std::ostream& stream, long) {
    return Vt_StreamOutGeneric(typeid(T), static_cast<void const*>(&obj), stream);
}

/// Writes a value as VtValue shows it.
template <class T>
typename std::enable_if<!std::is_enum<T>::value, std::ostream&>::type VtStreamOut(
    T const& obj, std::ostream& stream) {
    return Vt_StreamOutImpl(obj, stream, 0);
}

/// Enum values by their registered name.
template <class EnumT>
typename std::enable_if<std::is_enum<EnumT>::value, std::ostream&>::type VtStreamOut(
    EnumT const& e, std::ostream& stream) {
    return VtStreamOut(TfEnum::GetName(e), stream);
}

// Characters as numbers; floating point in the shortest form that reads back the same.
VT_API std::ostream& VtStreamOut(bool const&, std::ostream&);
VT_API std::ostream& VtStreamOut(char const&, std::ostream&);
VT_API std::ostream& VtStreamOut(unsigned char const&, std::ostream&);
VT_API std::ostream& VtStreamOut(signed char const&, std::ostream&);
VT_API std::ostream& VtStreamOut(float const&, std::ostream&);
VT_API std::ostream& VtStreamOut(double const&, std::ostream&);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
