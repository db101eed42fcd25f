/*
 * Expands VT_API and VT_LOCAL to arch's visibility macros, the template variants to nothing.
 */
#ifndef PXR_BASE_VT_API_H
#define PXR_BASE_VT_API_H

#include "pxr/base/arch/export.h"

#define VT_API ARCH_EXPORT
#define VT_API_TEMPLATE_CLASS(...)
#define VT_API_TEMPLATE_STRUCT(...)
#define VT_LOCAL ARCH_HIDDEN

#endif
