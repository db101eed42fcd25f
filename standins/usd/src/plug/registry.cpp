/*
 * Feeds plugInfo entries into the plug-in tables and answers queries about plug-ins and types.
 * Registering and querying first run _RegisterAllPlugins, so the plug-ins on the search paths are
 * in place before a caller's own are added or a question is answered. _RegisterPlugins does the
 * work: the reader calls back for files and entries, new plug-ins are gathered, and then their
 * types are declared.
 */
#include "pxr/base/plug/registry.h"
#include "plug/info.h"

#include "pxr/base/plug/plugin.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/instantiateSingleton.h"

#include <mutex>
#include <unordered_set>

PXR_NAMESPACE_OPEN_SCOPE

TF_INSTANTIATE_SINGLETON(PlugRegistry);

namespace {

// The plugInfo files read so far.
struct _RegisteredPaths {
    // Also held by _RegisterPlugins for its whole run. It is recursive because the reader's
    // callback locks it again on the same thread.
    std::recursive_mutex mutex;
    std::unordered_set<std::string> paths;
};

_RegisteredPaths& _GetRegisteredPaths() {
    static _RegisteredPaths* paths = new _RegisteredPaths;
    return *paths;
}

}  // namespace

PlugRegistry::PlugRegistry() {}

PlugRegistry& PlugRegistry::GetInstance() {
    return TfSingleton<PlugRegistry>::GetInstance();
}

// True the first time a path is seen, which tells the reader to go on. Paths are compared as text.
bool PlugRegistry::_InsertRegisteredPluginPath(const std::string& path) {
    _RegisteredPaths& registered = _GetRegisteredPaths();
    std::lock_guard<std::recursive_mutex> lock(registered.mutex);
    return registered.paths.insert(path).second;
}

template <class ConcurrentVector>
void PlugRegistry::_RegisterPlugin(const Plug_RegistrationMetadata& metadata,
                                   ConcurrentVector* newPlugins) {
    std::pair<PlugPluginPtr, bool> plugin;
    switch (metadata.type) {
        case Plug_RegistrationMetadata::LibraryType:
            plugin = PlugPlugin::_NewDynamicLibraryPlugin(metadata);
            break;
        case Plug_RegistrationMetadata::ResourceType:
            plugin = PlugPlugin::_NewResourcePlugin(metadata);
            break;
        // Python and unknown entries are dropped without a message.
        default:
            return;
    }
    // A plug-in that was already known is left out; otherwise its types would be declared again
    // and reported as conflicts.
    if (plugin.second)
        newPlugins->push_back(plugin.first);
}

PlugPluginPtrVector PlugRegistry::_RegisterPlugins(const std::vector<std::string>& pathsToPlugInfo,
                                                   bool /*pathsAreOrdered*/) {
    // Files are read one after the other, so the order is the same whether or not it was
    // asked for.
    std::lock_guard<std::recursive_mutex> lock(_GetRegisteredPaths().mutex);
    PlugPluginPtrVector newPlugins;
    Plug_ReadPlugInfo(
        pathsToPlugInfo,
        [this](const std::string& path) { return _InsertRegisteredPluginPath(path); },
        [this, &newPlugins](const Plug_RegistrationMetadata& metadata) {
            _RegisterPlugin(metadata, &newPlugins);
        });
    // Types are declared once the files have been read.
    for (const PlugPluginPtr& plugin : newPlugins)
        plugin->_DeclareTypes();
    return newPlugins;
}

PlugPluginPtrVector PlugRegistry::RegisterPlugins(const std::string& pathToPlugInfo) {
    return RegisterPlugins(std::vector<std::string>{pathToPlugInfo});
}

PlugPluginPtrVector PlugRegistry::RegisterPlugins(const std::vector<std::string>& paths) {
    // The search paths go first, so when names or roots clash, their plug-ins stay and the
    // caller's are left out.
    PlugPlugin::_RegisterAllPlugins();
    return _RegisterPlugins(paths, true);
}

PlugPluginPtr PlugRegistry::GetPluginForType(TfType t) const {
    if (t.IsUnknown()) {
        TF_CODING_ERROR("Unknown base type");
        return PlugPluginPtr();
    }
    PlugPlugin::_RegisterAllPlugins();
    return PlugPlugin::_GetPluginForType(t);
}

PlugPluginPtrVector PlugRegistry::GetAllPlugins() const {
    PlugPlugin::_RegisterAllPlugins();
    return PlugPlugin::_GetAllPlugins();
}

PlugPluginPtr PlugRegistry::GetPluginWithName(const std::string& name) const {
    PlugPlugin::_RegisterAllPlugins();
    return PlugPlugin::_GetPluginWithName(name);
}

// A missing plug-in, type entry or key gives the same empty value. An unknown type also raises the
// error in GetPluginForType.
JsValue PlugRegistry::GetDataFromPluginMetaData(TfType type, const std::string& key) const {
    PlugPluginPtr plugin = GetPluginForType(type);
    if (!plugin)
        return JsValue();
    JsObject meta = plugin->GetMetadataForType(type);
    auto i = meta.find(key);
    return i == meta.end() ? JsValue() : i->second;
}

std::string PlugRegistry::GetStringFromPluginMetaData(TfType type, const std::string& key) const {
    JsValue value = GetDataFromPluginMetaData(type, key);
    return value.IsString() ? value.GetString() : std::string();
}

TfType PlugRegistry::FindTypeByName(std::string const& typeName) {
    // Registration declares the types that plugInfo files name, so it must come before the lookup
    // or they wouldn't be found.
    PlugPlugin::_RegisterAllPlugins();
    return TfType::FindByName(typeName);
}

TfType PlugRegistry::FindDerivedTypeByName(TfType base, std::string const& typeName) {
    PlugPlugin::_RegisterAllPlugins();
    return base.FindDerivedByName(typeName);
}

std::vector<TfType> PlugRegistry::GetDirectlyDerivedTypes(TfType base) {
    PlugPlugin::_RegisterAllPlugins();
    return base.GetDirectlyDerivedTypes();
}

void PlugRegistry::GetAllDerivedTypes(TfType base, std::set<TfType>* result) {
    PlugPlugin::_RegisterAllPlugins();
    // A null \p result skips the query, though the registration above has still been done.
    if (result)
        base.GetAllDerivedTypes(result);
}

PXR_NAMESPACE_CLOSE_SCOPE
