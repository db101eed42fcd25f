/*
 * Marks usdGeom symbols as exported or hidden; the two template macros expand to nothing.
 */
#ifndef PXR_USD_USDGEOM_API_H
#define PXR_USD_USDGEOM_API_H

#include "pxr/base/arch/export.h"

#define USDGEOM_API ARCH_EXPORT
#define USDGEOM_API_TEMPLATE_CLASS(...)
#define USDGEOM_API_TEMPLATE_STRUCT(...)
#define USDGEOM_LOCAL ARCH_HIDDEN

#endif
