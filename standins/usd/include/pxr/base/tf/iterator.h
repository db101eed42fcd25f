/*
 * Provides iterator loops that evaluate c again for each end test.
 */
#ifndef PXR_BASE_TF_ITERATOR_H
#define PXR_BASE_TF_ITERATOR_H

#include "pxr/pxr.h"

#define TF_FOR_ALL(iter, c) for (auto iter = (c).begin(); iter != (c).end(); ++iter)
#define TF_REVERSE_FOR_ALL(iter, c) for (auto iter = (c).rbegin(); iter != (c).rend(); ++iter)

#endif
