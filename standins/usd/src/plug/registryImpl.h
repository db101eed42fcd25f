#ifndef OCELON_STANDIN_USD_PLUG_REGISTRY_IMPL_H
#define OCELON_STANDIN_USD_PLUG_REGISTRY_IMPL_H

// The plug-in registry's state, shared by registry.cpp and plugin.cpp.

#include "pxr/base/js/value.h"
#include "pxr/base/plug/plugin.h"
#include "pxr/pxr.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class Plug_RegistryImpl {
public:
    static Plug_RegistryImpl& Get();

    /// Registers the standard search paths once.
    void EnsureStandardPlugins();
    /// Reads plugInfo files from paths (files, directories, globs); returns new plug-ins.
    PlugPluginPtrVector Register(const std::vector<std::string>& paths, bool requireAbsolute);

    PlugPluginPtr FindByName(const std::string& name);
    PlugPluginPtr FindForTypeName(const std::string& typeName);
    PlugPluginPtrVector All();

    std::recursive_mutex mutex;

private:
    void _ReadPath(const std::string& path, PlugPluginPtrVector* added);
    void _ReadFile(const std::string& file, PlugPluginPtrVector* added);
    void _ReadPlugin(const std::string& file, size_t index, const JsValue& value,
                     PlugPluginPtrVector* added);

    std::once_flag _standardOnce;
    std::set<std::string> _readFiles;
    std::map<std::string, PlugPluginRefPtr> _byName;
    std::vector<PlugPluginRefPtr> _inOrder;
    std::map<std::string, PlugPlugin*> _byTypeName;
};

/// Search paths from PXR_PLUGINPATH_NAME followed by the stand-in's own folder, read when the
/// plug library was loaded.
const std::vector<std::string>& Plug_GetSearchPaths();

PXR_NAMESPACE_CLOSE_SCOPE

#endif
