/*
 * Sets symbol visibility for declarations; the template markers expand to nothing.
 */
#ifndef PXR_USD_USD_API_H
#define PXR_USD_USD_API_H

#include "pxr/base/arch/export.h"

#define USD_API ARCH_EXPORT
#define USD_API_TEMPLATE_CLASS(...)
#define USD_API_TEMPLATE_STRUCT(...)
#define USD_LOCAL ARCH_HIDDEN

#endif
