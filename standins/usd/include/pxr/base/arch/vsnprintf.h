/*
 * Declares printf-style formatting into a buffer or a std::string, with formats checked at compile
 * time.
 */
#ifndef PXR_BASE_ARCH_VSNPRINTF_H
#define PXR_BASE_ARCH_VSNPRINTF_H

#include "pxr/base/arch/api.h"
#include "pxr/base/arch/attributes.h"
#include "pxr/pxr.h"

#include <cstdarg>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

ARCH_API int ArchVsnprintf(char* str, size_t size, const char* format, va_list ap)
    ARCH_PRINTF_FUNCTION(3, 0);
ARCH_API std::string ArchStringPrintf(const char* fmt, ...) ARCH_PRINTF_FUNCTION(1, 2);
/* The 0 means the format is checked but the va_list arguments cannot be. */
ARCH_API std::string ArchVStringPrintf(const char* fmt, va_list ap) ARCH_PRINTF_FUNCTION(1, 0);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
