/*
 * Defines the Ar interface version as a macro, testable at compile time.
 */
#ifndef PXR_USD_AR_AR_H
#define PXR_USD_AR_AR_H

#include "pxr/pxr.h"

#define AR_VERSION 2

#endif
