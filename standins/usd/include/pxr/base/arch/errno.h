/*
 * Declares error text lookup, for the current errno or a given code.
 */
#ifndef PXR_BASE_ARCH_ERRNO_H
#define PXR_BASE_ARCH_ERRNO_H

#include "pxr/base/arch/api.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

ARCH_API std::string ArchStrerror();
ARCH_API std::string ArchStrerror(int errorCode);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
