/*
 * Declares a thin layer over dynamic library loading, with flags and file suffixes as macros. A
 * handle from ArchLibraryOpen goes to the symbol lookup and finally to ArchLibraryClose.
 */
#ifndef PXR_BASE_ARCH_LIBRARY_H
#define PXR_BASE_ARCH_LIBRARY_H

#include "pxr/base/arch/api.h"
#include "pxr/pxr.h"

#include <dlfcn.h>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

#define ARCH_LIBRARY_LAZY RTLD_LAZY
#define ARCH_LIBRARY_NOW RTLD_NOW
#define ARCH_LIBRARY_LOCAL RTLD_LOCAL
#define ARCH_LIBRARY_GLOBAL RTLD_GLOBAL
#define ARCH_LIBRARY_SUFFIX ".so"
#define ARCH_STATIC_LIBRARY_SUFFIX ".a"
#define ARCH_PLUGIN_SUFFIX ".so"

ARCH_API void* ArchLibraryOpen(const std::string& filename, int flag);
ARCH_API std::string ArchLibraryError();
ARCH_API int ArchLibraryClose(void* handle);
/* An address found here must not be used after its library is unloaded. */
ARCH_API void* ArchLibraryGetSymbolAddress(void* handle, const char* name);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
