#ifndef PXR_BASE_TF_PATH_UTILS_H
#define PXR_BASE_TF_PATH_UTILS_H

#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// The canonical absolute path with symbolic links resolved; "" on failure.
TF_API std::string TfRealPath(std::string const& path, bool allowInaccessibleSuffix = false,
                              std::string* error = nullptr);
/// Collapses "//", "." and ".." (as os.path.normpath does); "" gives ".".
TF_API std::string TfNormPath(std::string const& inPath, bool stripDriveSpecifier = false);
TF_API std::string TfAbsPath(std::string const& path);
TF_API std::string::size_type TfFindLongestAccessiblePrefix(std::string const& path,
                                                            std::string* error = nullptr);
/// The extension without its dot; "" for dot-files and names without an extension.
TF_API std::string TfGetExtension(std::string const& path);
TF_API std::string TfReadLink(std::string const& path);
TF_API bool TfIsRelativePath(std::string const& path);
TF_API std::vector<std::string> TfGlob(std::vector<std::string> const& paths,
                                       unsigned int flags = 0);
TF_API std::vector<std::string> TfGlob(std::string const& path, unsigned int flags = 0);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
