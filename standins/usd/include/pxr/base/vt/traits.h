#ifndef PXR_BASE_VT_TRAITS_H
#define PXR_BASE_VT_TRAITS_H

#include "pxr/base/tf/preprocessorUtilsLite.h"
#include "pxr/base/vt/api.h"
#include "pxr/pxr.h"

#include <type_traits>

PXR_NAMESPACE_OPEN_SCOPE

/// True for VtArray types.
template <typename T>
struct VtIsArray : public std::false_type {};

/// Whether values of T are cheap enough to copy that VtValue need not share them.
template <class T>
struct VtValueTypeHasCheapCopy : std::is_trivially_copy_assignable<T> {};

#define VT_TYPE_IS_CHEAP_TO_COPY(T) \
    template <>                     \
    struct VtValueTypeHasCheapCopy<TF_PP_EAT_PARENS(T)> : std::true_type {}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
