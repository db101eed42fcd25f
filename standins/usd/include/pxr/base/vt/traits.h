#ifndef PXR_BASE_VT_TRAITS_H
#define PXR_BASE_VT_TRAITS_H

#include "pxr/base/vt/array.h"
#include "pxr/pxr.h"

PXR_NAMESPACE_OPEN_SCOPE

template <class T>
struct VtValueTypeHasCheapCopy : std::is_trivially_copyable<T> {};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
