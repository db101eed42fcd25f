#ifndef OCELON_STANDIN_USD_PLUG_INFO_H
#define OCELON_STANDIN_USD_PLUG_INFO_H

// Reading plugInfo files: the entries they describe, and the diagnostics for malformed ones.

#include "pxr/base/js/value.h"
#include "pxr/pxr.h"

#include <functional>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// One entry of a plugInfo file's "Plugins" list, with its paths made absolute.
class Plug_RegistrationMetadata {
public:
    enum Type { UnknownType, LibraryType, PythonType, ResourceType };

    Type type = UnknownType;
    std::string pluginName;
    /// The root: "Root" joined to the plugInfo file's folder, or that folder (with its
    /// trailing slash) without a "Root".
    std::string pluginPath;
    JsObject plugInfo;
    std::string libraryPath;
    std::string resourcePath;
};

/// Reads the plugInfo files that \p pathnames name (files, folders, or globs, whose matches
/// are read as files), each with everything it includes before the next one.
/// \p addVisitedPath is asked about each file before it is read, and false skips it.
/// \p addPlugin gets each well-formed entry.
void Plug_ReadPlugInfo(const std::vector<std::string>& pathnames,
                       const std::function<bool(const std::string&)>& addVisitedPath,
                       const std::function<void(const Plug_RegistrationMetadata&)>& addPlugin);

/// Search paths from PXR_PLUGINPATH_NAME followed by the stand-in's own folder, read when the
/// plug library was loaded.
const std::vector<std::string>& Plug_GetSearchPaths();

PXR_NAMESPACE_CLOSE_SCOPE

#endif
