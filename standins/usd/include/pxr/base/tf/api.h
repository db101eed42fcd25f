/*
 * Marks tf library symbols as exported or hidden; the template macros expand to nothing.
 */
#ifndef PXR_BASE_TF_API_H
#define PXR_BASE_TF_API_H

#include "pxr/base/arch/export.h"

#define TF_API ARCH_EXPORT
#define TF_API_TEMPLATE_CLASS(...)
#define TF_API_TEMPLATE_STRUCT(...)
#define TF_LOCAL ARCH_HIDDEN

#endif
