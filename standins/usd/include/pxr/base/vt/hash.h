#ifndef PXR_BASE_VT_HASH_H
#define PXR_BASE_VT_HASH_H

#include "pxr/base/tf/hash.h"
#include "pxr/base/vt/api.h"
#include "pxr/pxr.h"

#include <typeinfo>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

namespace Vt_HashDetail {

VT_API void _IssueUnimplementedHashError(std::type_info const& t);

template <class T, class = decltype(TfHash()(std::declval<T>()))>
constexpr bool _IsHashable(long) {
    return true;
}
template <class T>
constexpr bool _IsHashable(...) {
    return false;
}

template <class T, class = decltype(TfHash()(std::declval<T>()))>
inline size_t _HashValueImpl(T const& val, long) {
    return TfHash()(val);
}
template <class T>
inline size_t _HashValueImpl(T const&, ...) {
    Vt_HashDetail::_IssueUnimplementedHashError(typeid(T));
    return 0;
}

}  // namespace Vt_HashDetail

/// Whether TfHash can hash T.
template <class T>
constexpr bool VtIsHashable() {
    return Vt_HashDetail::_IsHashable<T>(0);
}

/// TfHash of \p val; a coding error and 0 for a type that cannot be hashed.
template <class T>
size_t VtHashValue(T const& val) {
    return Vt_HashDetail::_HashValueImpl(val, 0);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
