#ifndef PXR_BASE_ARCH_SYMBOLS_H
#define PXR_BASE_ARCH_SYMBOLS_H

#include "pxr/base/arch/api.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// Finds the object file and symbol holding \p address; false if none.
ARCH_API bool ArchGetAddressInfo(void* address, std::string* objectPath, void** baseAddress,
                                 std::string* symbolName, void** symbolAddress);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
