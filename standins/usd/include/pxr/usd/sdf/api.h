/*
 * Maps the SDF export macros to the ARCH visibility macros; the template ones expand to nothing.
 */
#ifndef PXR_USD_SDF_API_H
#define PXR_USD_SDF_API_H

#include "pxr/base/arch/export.h"

#define SDF_API ARCH_EXPORT
#define SDF_API_TEMPLATE_CLASS(...)
#define SDF_API_TEMPLATE_STRUCT(...)
#define SDF_LOCAL ARCH_HIDDEN

#endif
