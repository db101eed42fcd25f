/*
 * Declares an empty tag type and its constant, from which TfRefPtr constructs null.
 */
#ifndef PXR_BASE_TF_NULL_PTR_H
#define PXR_BASE_TF_NULL_PTR_H

#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

PXR_NAMESPACE_OPEN_SCOPE

struct TfNullPtrType {};
extern TF_API const TfNullPtrType TfNullPtr;

PXR_NAMESPACE_CLOSE_SCOPE

#endif
