/*
 * Derives an array's element count from sizeof; a pointer won't do.
 */
#ifndef PXR_BASE_TF_PREPROCESSOR_UTILS_H
#define PXR_BASE_TF_PREPROCESSOR_UTILS_H

#include "pxr/base/tf/preprocessorUtilsLite.h"

#define TF_PP_ARRAY_SIZE(a) (sizeof(a) / sizeof((a)[0]))

#endif
