/*
 * Creates and indexes plug-ins, declares the types their metadata lists, and opens a library when
 * it is needed. Entries come in through _NewPlugin, which files the plug-in by root and name;
 * _DeclareTypes then files it by type name and gives TfType the callback _DefineType. When that
 * callback runs, the type's plug-in is looked up and loaded, after the plug-ins it depends on. The
 * lookup tables share one mutex and loading has another, so lookups can go on while a library is
 * being opened.
 */
#include "pxr/base/plug/plugin.h"
#include "plug/info.h"

#include "pxr/base/arch/library.h"
#include "pxr/base/js/value.h"
#include "pxr/base/plug/registry.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/dl.h"
#include "pxr/base/tf/fileUtils.h"
#include "pxr/base/tf/getenv.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/tf/type.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Every plug-in, never freed, and the maps that find them.
struct _Plugins {
    // Guards the four containers below.
    std::recursive_mutex mutex;
    std::map<std::string, PlugPlugin*> byPath;  // by root
    std::map<std::string, PlugPlugin*> byName;
    std::map<std::string, PlugPlugin*> byTypeName;
    std::vector<PlugPlugin*> inOrder;
};

// Allocated with new and not deleted, so the tables stay usable for code that runs during static
// destruction at exit.
_Plugins& _GetPlugins() {
    static _Plugins* plugins = new _Plugins;
    return *plugins;
}

// One lock for loading, whichever plug-in it is. It is recursive because opening a library runs
// that library's static initializers on the same thread, and these may call Load() again.
std::recursive_mutex& _LoadMutex() {
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

}  // namespace

// The plug-ins entered during one outermost Load() call, kept to notice a dependency cycle.
struct PlugPlugin::_SeenPlugins {
    std::set<PlugPlugin*> plugins;
};

// A resource plug-in starts out loaded, so Load() returns true for it without opening a file or
// looking at its dependencies.
PlugPlugin::PlugPlugin(const std::string& path, const std::string& name,
                       const std::string& resourcePath, const JsObject& plugInfo, _Type type)
    : _name(name),
      _path(path),
      _resourcePath(resourcePath),
      _dict(plugInfo),
      _handle(nullptr),
      _isLoaded(type == ResourceType),
      _type(type) {}

PlugPlugin::~PlugPlugin() {}

// Returns the new plug-in and true, or the one already there and false. The checks and the inserts
// happen under one lock, so two threads can't both add the same name. byPath is keyed by the root,
// while \p pluginCreationPath becomes the plug-in's own path: the library file, or the root for a
// resource plug-in.
template <class PluginMap>
std::pair<PlugPluginPtr, bool> PlugPlugin::_NewPlugin(const Plug_RegistrationMetadata& metadata,
                                                      _Type pluginType,
                                                      const std::string& pluginCreationPath,
                                                      PluginMap* allPluginsByNamePtr) {
    _Plugins& plugins = _GetPlugins();
    std::lock_guard<std::recursive_mutex> lock(plugins.mutex);
    // A second plug-in with the root, or the name, of a known one is left out.
    auto byPath = plugins.byPath.find(metadata.pluginPath);
    if (byPath != plugins.byPath.end())
        return {PlugPluginPtr(byPath->second), false};
    auto byName = allPluginsByNamePtr->find(metadata.pluginName);
    if (byName != allPluginsByNamePtr->end())
        return {PlugPluginPtr(byName->second), false};
    PlugPlugin* plugin = new PlugPlugin(pluginCreationPath, metadata.pluginName,
                                        metadata.resourcePath, metadata.plugInfo, pluginType);
    plugins.byPath[metadata.pluginPath] = plugin;
    (*allPluginsByNamePtr)[metadata.pluginName] = plugin;
    plugins.inOrder.push_back(plugin);
    return {PlugPluginPtr(plugin), true};
}

std::pair<PlugPluginPtr, bool> PlugPlugin::_NewDynamicLibraryPlugin(
    const Plug_RegistrationMetadata& metadata) {
    return _NewPlugin(metadata, LibraryType, metadata.libraryPath, &_GetPlugins().byName);
}

std::pair<PlugPluginPtr, bool> PlugPlugin::_NewResourcePlugin(
    const Plug_RegistrationMetadata& metadata) {
    return _NewPlugin(metadata, ResourceType, metadata.pluginPath, &_GetPlugins().byName);
}

// Registers the plug-ins on the search paths once.  Other threads wait for it; a call made
// from the registration itself returns at once.
void PlugPlugin::_RegisterAllPlugins() {
    static std::atomic<bool> done(false);
    if (done.load())
        return;
    // A second thread blocks on this until the first is through, then finds done set. It is
    // recursive so that the registering thread gets past it and returns on running instead of
    // deadlocking.
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    std::lock_guard<std::recursive_mutex> lock(*mutex);
    static bool running = false;
    if (done.load() || running)
        return;
    running = true;
    if (!TfGetenvBool("PXR_DISABLE_STANDARD_PLUG_SEARCH_PATH", false))
        PlugRegistry::GetInstance()._RegisterPlugins(Plug_GetSearchPaths(), true);
    // Set last, so the unlocked check at the top can't succeed while the tables are half filled.
    // It is also set when the environment variable turns the search off.
    done = true;
}

PlugPluginPtr PlugPlugin::_GetPluginWithName(const std::string& name) {
    _Plugins& plugins = _GetPlugins();
    std::lock_guard<std::recursive_mutex> lock(plugins.mutex);
    auto i = plugins.byName.find(name);
    return i == plugins.byName.end() ? PlugPluginPtr() : PlugPluginPtr(i->second);
}

PlugPluginPtrVector PlugPlugin::_GetAllPlugins() {
    _Plugins& plugins = _GetPlugins();
    std::lock_guard<std::recursive_mutex> lock(plugins.mutex);
    return PlugPluginPtrVector(plugins.inOrder.begin(), plugins.inOrder.end());
}

// Looks the type up by name and returns null if no plug-in has claimed it. The plug-in isn't
// loaded.
PlugPluginPtr PlugPlugin::_GetPluginForType(const TfType& type) {
    _Plugins& plugins = _GetPlugins();
    std::lock_guard<std::recursive_mutex> lock(plugins.mutex);
    auto i = plugins.byTypeName.find(type.GetTypeName());
    return i == plugins.byTypeName.end() ? PlugPluginPtr() : PlugPluginPtr(i->second);
}

void PlugPlugin::_DeclareTypes() {
    auto types = _dict.find("Types");
    if (types == _dict.end() || !types->second.IsObject())
        return;
    for (const auto& kv : types->second.GetJsObject())
        if (kv.second.IsObject())
            _DeclareType(kv.first, kv.second.GetJsObject());
}

// Collects the bases, claims the type name, then declares the type. Malformed "bases" are
// reported, and the type is still declared, without bases.
void PlugPlugin::_DeclareType(const std::string& typeName, const JsObject& dict) {
    std::vector<TfType> bases;
    auto b = dict.find("bases");
    if (b != dict.end()) {
        if (!b->second.IsArrayOf<std::string>()) {
            TF_CODING_ERROR(
                "Invalid bases for type %s specified by plugin %s. Expected list of strings.",
                typeName.c_str(), _name.c_str());
        } else {
            // Declare gives a handle even for a base that isn't defined yet, so plug-ins can name
            // their types in whatever order they are read.
            for (const JsValue& base : b->second.GetJsArray())
                bases.push_back(TfType::Declare(base.GetString()));
        }
    }

    _Plugins& plugins = _GetPlugins();
    {
        std::lock_guard<std::recursive_mutex> lock(plugins.mutex);
        auto known = plugins.byTypeName.find(typeName);
        // The name is taken, so the first plug-in keeps it. Bases the type lacks are reported one
        // by one, then the double claim itself. With existing base A and new bases A and B, the
        // first error names B; a base that the new entry leaves out isn't reported.
        if (known != plugins.byTypeName.end()) {
            const PlugPlugin* other = known->second;
            const std::vector<TfType> existing = TfType::FindByName(typeName).GetBaseTypes();
            for (const TfType& base : bases) {
                if (std::find(existing.begin(), existing.end(), base) != existing.end())
                    continue;
                std::string names;
                for (const TfType& e : existing)
                    names += e.GetTypeName() + " ";
                TF_CODING_ERROR(
                    "The metadata for plugin '%s' defined in %s declares type '%s' with base "
                    "type '%s', but the type has already been declared with a different set of "
                    "bases that does not include that type.  The existing bases are: (%s).  "
                    "Please fix the plugin.",
                    _name.c_str(), _path.c_str(), typeName.c_str(), base.GetTypeName().c_str(),
                    names.c_str());
            }
            TF_CODING_ERROR(
                "Plugin '%s' defined in %s has metadata claiming that it provides type %s, but "
                "this was previously provided by plugin '%s' defined in %s.",
                _name.c_str(), _path.c_str(), typeName.c_str(), other->_name.c_str(),
                other->_path.c_str());
            return;
        }
        // Filed before TfType gets the callback, because _DefineType finds the plug-in through
        // this map.
        plugins.byTypeName[typeName] = this;
    }
    TfType t = TfType::Declare(typeName, bases, &PlugPlugin::_DefineType);
    _DeclareAliases(t, dict);
}

// An entry "Base": "Short" lets this type be found as "Short" among the types derived from Base. A
// value that isn't a string is skipped with a warning, and the others still count.
void PlugPlugin::_DeclareAliases(TfType t, const JsObject& metadata) {
    auto alias = metadata.find("alias");
    if (alias == metadata.end() || !alias->second.IsObject())
        return;
    for (const auto& a : alias->second.GetJsObject()) {
        if (!a.second.IsString()) {
            TF_WARN("Expected string for alias name, but found %s", a.second.GetTypeName().c_str());
            continue;
        }
        t.AddAlias(TfType::Declare(a.first), a.second.GetString());
    }
}

bool PlugPlugin::IsLoaded() const {
    return _isLoaded;
}

bool PlugPlugin::IsResource() const {
    return _type == ResourceType;
}

// Begins with an empty set, so a load that failed earlier can be tried again.
bool PlugPlugin::Load() {
    std::lock_guard<std::recursive_mutex> lock(_LoadMutex());
    _SeenPlugins seen;
    return _LoadWithDependents(&seen);
}

bool PlugPlugin::_LoadWithDependents(_SeenPlugins* seenPlugins) {
    // Checked before the set, so a plug-in that two others need isn't taken for a cycle: by the
    // second visit it is loaded.
    if (_isLoaded)
        return true;
    // If A needs a type of B and B a type of A, both enter the set, the second visit to A fails
    // here, and the failure travels back through B to A.
    if (!seenPlugins->plugins.insert(this).second) {
        TF_CODING_ERROR("Load failed because of cyclic dependency for '%s'", _name.c_str());
        return false;
    }
    // The plug-ins that declare the types this one depends on load first, each failure
    // reported at every level.
    for (const auto& kv : GetDependencies()) {
        // The key is a base type, the value a list of type names. With "Base": ["T", "U"], the
        // plug-in of T loads, then that of U. An unknown key fails the load even if its list is
        // empty.
        const TfType baseType = TfType::FindByName(kv.first);
        if (baseType.IsUnknown()) {
            TF_CODING_ERROR("Load failed: unknown base class '%s'", kv.first.c_str());
            return false;
        }
        if (!kv.second.IsArrayOf<std::string>()) {
            TF_CODING_ERROR("Load failed: dependency list has wrong type");
            return false;
        }
        for (const JsValue& dependency : kv.second.GetJsArray()) {
            const std::string& typeName = dependency.GetString();
            const TfType type = TfType::FindByName(typeName);
            if (type.IsUnknown()) {
                TF_CODING_ERROR("Load failed: unknown dependent class '%s'", typeName.c_str());
                return false;
            }
            PlugPluginPtr other = _GetPluginForType(type);
            // TfType can know a type that no plug-in has claimed, so this needs its own check.
            if (!other) {
                TF_CODING_ERROR("Load failed: unknown dependent plugin '%s'", typeName.c_str());
                return false;
            }
            if (!other->_LoadWithDependents(seenPlugins)) {
                TF_CODING_ERROR("Load failed: unable to load dependent plugin '%s'",
                                typeName.c_str());
                return false;
            }
        }
    }
    return _Load();
}

bool PlugPlugin::_Load() {
    // Asked again because opening the dependencies runs their code, which may have loaded this
    // plug-in meanwhile.
    if (_isLoaded)
        return true;
    std::string error;
    // ARCH_LIBRARY_NOW resolves symbols at once, so a missing function shows up here as an error
    // and not later at a call.
    _handle = TfDlopen(_path, ARCH_LIBRARY_NOW, &error);
    if (!_handle) {
        TF_CODING_ERROR("Failed to load plugin '%s': %s in '%s'", _name.c_str(), error.c_str(),
                        _path.c_str());
        return false;
    }
    _isLoaded = true;
    return true;
}

JsObject PlugPlugin::GetMetadata() {
    return _dict;
}

// Looks at the type's own entry; metadata of its bases isn't merged in. A missing or malformed
// entry gives an empty object.
JsObject PlugPlugin::GetMetadataForType(const TfType& type) {
    auto types = _dict.find("Types");
    if (types == _dict.end() || !types->second.IsObject())
        return JsObject();
    const JsObject& t = types->second.GetJsObject();
    auto i = t.find(type.GetTypeName());
    return i == t.end() || !i->second.IsObject() ? JsObject() : i->second.GetJsObject();
}

JsObject PlugPlugin::GetDependencies() {
    auto deps = _dict.find("PluginDependencies");
    return deps == _dict.end() || !deps->second.IsObject() ? JsObject()
                                                           : deps->second.GetJsObject();
}

bool PlugPlugin::DeclaresType(const TfType& type, bool includeSubclasses) const {
    auto types = _dict.find("Types");
    if (types == _dict.end() || !types->second.IsObject())
        return false;
    for (const auto& kv : types->second.GetJsObject()) {
        if (kv.first == type.GetTypeName())
            return true;
        // A declared type that derives from \p type counts too. Names that TfType doesn't know are
        // left to the comparison above.
        if (includeSubclasses && !type.IsUnknown()) {
            TfType declared = TfType::FindByName(kv.first);
            if (!declared.IsUnknown() && declared.IsA(type))
                return true;
        }
    }
    return false;
}

// With resource path "/p/res", "a.txt" gives "/p/res/a.txt", "/b.txt" stays as it is, and an empty
// path stays empty.
std::string PlugPlugin::MakeResourcePath(const std::string& path) const {
    if (path.empty())
        return std::string();
    if (path[0] == '/')
        return path;
    return TfStringCatPaths(_resourcePath, path);
}

// With \p verify, a path that doesn't exist gives an empty string; without it, the path comes back
// unchecked.
std::string PlugPlugin::FindPluginResource(const std::string& path, bool verify) const {
    std::string result = MakeResourcePath(path);
    if (verify && !TfPathExists(result))
        return std::string();
    return result;
}

// TfType calls this when a declared type has to be defined. The result of Load() is dropped, since
// failures are reported where they happen.
void PlugPlugin::_DefineType(TfType t) {
    if (PlugPluginPtr plugin = _GetPluginForType(t))
        plugin->Load();
}

std::string PlugFindPluginResource(const PlugPluginPtr& plugin, const std::string& path,
                                   bool verify) {
    return plugin ? plugin->FindPluginResource(path, verify) : std::string();
}

PXR_NAMESPACE_CLOSE_SCOPE
