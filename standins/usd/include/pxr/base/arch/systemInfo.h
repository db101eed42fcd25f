/*
 * Declares queries about the running process: working directory, executable path and memory page
 * size.
 */
#ifndef PXR_BASE_ARCH_SYSTEM_INFO_H
#define PXR_BASE_ARCH_SYSTEM_INFO_H

#include "pxr/base/arch/api.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

ARCH_API std::string ArchGetCwd();
ARCH_API std::string ArchGetExecutablePath();
ARCH_API int ArchGetPageSize();

PXR_NAMESPACE_CLOSE_SCOPE

#endif
