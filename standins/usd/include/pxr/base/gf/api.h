/*
 * Maps the gf library's visibility macros onto the arch ones.
 */
#ifndef PXR_BASE_GF_API_H
#define PXR_BASE_GF_API_H

#include "pxr/base/arch/export.h"

#define GF_API ARCH_EXPORT
#define GF_API_TEMPLATE_CLASS(...)
#define GF_API_TEMPLATE_STRUCT(...)
#define GF_LOCAL ARCH_HIDDEN

#endif
