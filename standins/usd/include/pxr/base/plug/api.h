/*
 * Marks plug library symbols as exported or hidden; the template macros expand to nothing.
 */
#ifndef PXR_BASE_PLUG_API_H
#define PXR_BASE_PLUG_API_H

#include "pxr/base/arch/export.h"

#define PLUG_API ARCH_EXPORT
#define PLUG_API_TEMPLATE_CLASS(...)
#define PLUG_API_TEMPLATE_STRUCT(...)
#define PLUG_LOCAL ARCH_HIDDEN

#endif
