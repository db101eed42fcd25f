/*
 * Spells the Ndr visibility macros directly as GCC and Clang attributes.
 */
#ifndef PXR_USD_NDR_API_H
#define PXR_USD_NDR_API_H

#define NDR_API __attribute__((visibility("default")))
#define NDR_API_TEMPLATE_CLASS(...)
#define NDR_LOCAL __attribute__((visibility("hidden")))

#endif
