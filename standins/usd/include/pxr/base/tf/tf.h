#ifndef PXR_BASE_TF_TF_H
#define PXR_BASE_TF_TF_H

#include "pxr/base/arch/buildMode.h"
#include "pxr/pxr.h"

#endif
