#ifndef PXR_BASE_ARCH_FILE_SYSTEM_H
#define PXR_BASE_ARCH_FILE_SYSTEM_H

#include "pxr/base/arch/api.h"
#include "pxr/pxr.h"

#include <cstdint>
#include <cstdio>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

#define ARCH_PATH_MAX 4096
#define ARCH_PATH_SEP "/"
#define ARCH_PATH_LIST_SEP ":"
#define ARCH_REL_PATH_IDENT "./"

/// Normalises a path like Python's os.path.normpath.
ARCH_API std::string ArchNormPath(const std::string& path, bool stripDriveSpecifier = false);
/// Makes \p path absolute against the current directory and normalises it.
ARCH_API std::string ArchAbsPath(const std::string& path);
ARCH_API bool ArchGetModificationTime(const char* pathname, double* time);
ARCH_API int64_t ArchGetFileLength(const char* fileName);
ARCH_API int64_t ArchGetFileLength(FILE* file);
ARCH_API const char* ArchGetTmpDir();
ARCH_API FILE* ArchOpenFile(char const* fileName, char const* mode);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
