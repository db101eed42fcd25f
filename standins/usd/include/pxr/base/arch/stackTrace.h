#ifndef PXR_BASE_ARCH_STACK_TRACE_H
#define PXR_BASE_ARCH_STACK_TRACE_H

#include "pxr/base/arch/api.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// The program's name as used in diagnostics (the executable's base name).
ARCH_API const char* ArchGetProgramNameForErrors();
ARCH_API void ArchSetProgramNameForErrors(const char* progName);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
