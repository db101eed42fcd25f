/*
 * Declares functions that test, read, set and remove environment variables by name.
 */
#ifndef PXR_BASE_ARCH_ENV_H
#define PXR_BASE_ARCH_ENV_H

#include "pxr/base/arch/api.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

ARCH_API bool ArchHasEnv(const std::string& name);
ARCH_API std::string ArchGetEnv(const std::string& name);
/* With overwrite false, an existing value is kept. */
ARCH_API bool ArchSetEnv(const std::string& name, const std::string& value, bool overwrite);
ARCH_API bool ArchRemoveEnv(const std::string& name);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
