/*
 * Defines the visibility attributes, in GCC and Clang syntax, that other API macros build on.
 */
#ifndef PXR_BASE_ARCH_EXPORT_H
#define PXR_BASE_ARCH_EXPORT_H

#include "pxr/base/arch/defines.h"

#define ARCH_EXPORT __attribute__((visibility("default")))
#define ARCH_IMPORT
#define ARCH_HIDDEN __attribute__((visibility("hidden")))
#define ARCH_EXPORT_TYPE __attribute__((visibility("default")))

#endif
