/*
 * Maps the arch library's symbol visibility macros onto those in export.h.
 */
#ifndef PXR_BASE_ARCH_API_H
#define PXR_BASE_ARCH_API_H

#include "pxr/base/arch/export.h"

#define ARCH_API ARCH_EXPORT
#define ARCH_API_TEMPLATE_CLASS(...)
#define ARCH_API_TEMPLATE_STRUCT(...)
#define ARCH_LOCAL ARCH_HIDDEN

#endif
