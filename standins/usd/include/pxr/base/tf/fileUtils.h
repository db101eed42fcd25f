/*
 * Declares file system helpers: tests on paths, creation and deletion of files, directories and
 * links, and directory listing and walking. Most report their outcome as a bool.
 */
#ifndef PXR_BASE_TF_FILE_UTILS_H
#define PXR_BASE_TF_FILE_UTILS_H

#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <functional>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

TF_API bool TfPathExists(std::string const& path, bool resolveSymlinks = false);
/* Symbolic links are not resolved unless the caller asks for it. */
TF_API bool TfIsDir(std::string const& path, bool resolveSymlinks = false);
TF_API bool TfIsFile(std::string const& path, bool resolveSymlinks = false);
TF_API bool TfIsLink(std::string const& path);
TF_API bool TfIsWritable(std::string const& path);
TF_API bool TfIsDirEmpty(std::string const& path);
TF_API bool TfSymlink(std::string const& src, std::string const& dst);
TF_API bool TfDeleteFile(std::string const& path);
TF_API bool TfMakeDir(std::string const& path, int mode = -1);
TF_API bool TfMakeDirs(std::string const& path, int mode = -1, bool existOk = false);
/* Entries come back through three separate vectors, for directories, files and symbolic links; the
   error message is optional. */
TF_API bool TfReadDir(std::string const& dirPath, std::vector<std::string>* dirnames,
                      std::vector<std::string>* filenames, std::vector<std::string>* symlinknames,
                      std::string* errMsg = nullptr);
TF_API std::vector<std::string> TfListDir(std::string const& path, bool recursive = false);
TF_API bool TfTouchFile(std::string const& fileName, bool create = true);

/* The first vector is passed by pointer, so the callback can change it; the second is read-only. */
typedef std::function<bool(std::string const&, std::vector<std::string>*,
                           std::vector<std::string> const&)>
    TfWalkFunction;
typedef std::function<void(std::string const&, std::string const&)> TfWalkErrorHandler;
/* Without an onError argument the handler is an empty std::function, which would throw if it were
   called. */
TF_API void TfWalkDirs(std::string const& top, TfWalkFunction fn, bool topDown = true,
                       TfWalkErrorHandler onError = TfWalkErrorHandler(), bool followLinks = false);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
