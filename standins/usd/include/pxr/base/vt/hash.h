#ifndef PXR_BASE_VT_HASH_H
#define PXR_BASE_VT_HASH_H

#include "pxr/base/tf/hash.h"
#include "pxr/pxr.h"

PXR_NAMESPACE_OPEN_SCOPE

template <class T>
size_t VtHashValue(T const& val) {
    return TfHash()(val);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
