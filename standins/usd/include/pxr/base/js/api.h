/*
 * Marks js library symbols as exported or hidden; the template macros expand to nothing.
 */
#ifndef PXR_BASE_JS_API_H
#define PXR_BASE_JS_API_H

#include "pxr/base/arch/export.h"

#define JS_API ARCH_EXPORT
#define JS_API_TEMPLATE_CLASS(...)
#define JS_API_TEMPLATE_STRUCT(...)
#define JS_LOCAL ARCH_HIDDEN

#endif
