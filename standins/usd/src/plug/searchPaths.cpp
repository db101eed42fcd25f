/*
 * Builds the list of plug-in search folders once, while the library loads, from
 * PXR_PLUGINPATH_NAME plus a usd folder beside the library, and hands it out by reference
 * afterwards.
 */
#include "plug/info.h"

#include "pxr/base/arch/attributes.h"
#include "pxr/base/arch/symbols.h"
#include "pxr/base/tf/getenv.h"
#include "pxr/base/tf/pathUtils.h"
#include "pxr/base/tf/stringUtils.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// A plain pointer set to a constant needs no run-time initialiser that could overwrite what
// Plug_InitConfig stores.
std::vector<std::string>* _searchPaths = nullptr;

std::string _PlugLibraryDir() {
    std::string path;
    if (!ArchGetAddressInfo(reinterpret_cast<void*>(&Plug_GetSearchPaths), &path, nullptr, nullptr,
                            nullptr))
        return std::string();
    return TfGetPathName(TfAbsPath(path));
}

}  // namespace

// Read at load time: the variable must be set before the process loads this library.
ARCH_CONSTRUCTOR(Plug_InitConfig, 2, void) {
    _searchPaths = new std::vector<std::string>;
    std::string libDir = _PlugLibraryDir();
    for (const std::string& entry : TfStringSplit(TfGetenv("PXR_PLUGINPATH_NAME"), ":")) {
        if (entry.empty())
            continue;
        // With the library in /opt/lib/, the entry plugins becomes /opt/lib/plugins; the current
        // directory plays no part.
        _searchPaths->push_back(TfIsRelativePath(entry) ? TfStringCatPaths(libDir, entry) : entry);
    }
    if (!libDir.empty())
        _searchPaths->push_back(libDir + "usd/");
}

const std::vector<std::string>& Plug_GetSearchPaths() {
    return *_searchPaths;
}

PXR_NAMESPACE_CLOSE_SCOPE
