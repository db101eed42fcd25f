#ifndef PXR_BASE_ARCH_FUNCTION_H
#define PXR_BASE_ARCH_FUNCTION_H

#include "pxr/base/arch/api.h"
#include "pxr/base/arch/functionLite.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// Reduces a pretty function text such as "int Foo::Bar(int) const" to "Foo::Bar".
ARCH_API std::string ArchGetPrettierFunctionName(const std::string& function,
                                                 const std::string& prettyFunction);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
