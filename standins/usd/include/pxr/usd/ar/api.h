/*
 * Maps the Ar export macros onto the arch ones; the template variants expand to nothing.
 */
#ifndef PXR_USD_AR_API_H
#define PXR_USD_AR_API_H

#include "pxr/base/arch/export.h"

#define AR_API ARCH_EXPORT
#define AR_API_TEMPLATE_CLASS(...)
#define AR_API_TEMPLATE_STRUCT(...)
#define AR_LOCAL ARCH_HIDDEN

#endif
