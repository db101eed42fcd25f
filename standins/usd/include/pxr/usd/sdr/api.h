/*
 * Sets symbol visibility with GCC and Clang attributes; the template macro expands to nothing.
 */
#ifndef PXR_USD_SDR_API_H
#define PXR_USD_SDR_API_H

#define SDR_API __attribute__((visibility("default")))
#define SDR_API_TEMPLATE_CLASS(...)
#define SDR_LOCAL __attribute__((visibility("hidden")))

#endif
