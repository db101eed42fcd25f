#ifndef PXR_BASE_PLUG_PLUGIN_H
#define PXR_BASE_PLUG_PLUGIN_H

#include "pxr/base/js/types.h"
#include "pxr/base/plug/api.h"
#include "pxr/base/tf/declarePtrs.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/pxr.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

TF_DECLARE_WEAK_PTRS(PlugPlugin);

class Plug_RegistrationMetadata;
class TfType;

/// A plug-in described by a plugInfo file: a library loaded on demand, or resources only.
/// Plug-ins are identified by their root: a second entry with the root of a known plug-in (or
/// with its name) is not registered.  They are never destroyed.
class PlugPlugin : public TfWeakBase {
public:
    PLUG_API ~PlugPlugin();

    /// Loads the plug-ins that this one's "PluginDependencies" name (by the types they
    /// declare), then its library; true if it is loaded afterwards.
    PLUG_API bool Load();
    PLUG_API bool IsLoaded() const;
    PLUG_API bool IsResource() const;

    /// The "Info" object of the plugInfo entry.
    PLUG_API JsObject GetMetadata();
    PLUG_API JsObject GetMetadataForType(const TfType& type);
    PLUG_API JsObject GetDependencies();
    PLUG_API bool DeclaresType(const TfType& type, bool includeSubclasses = false) const;

    std::string const& GetName() const { return _name; }
    /// The library path of a library plug-in, the root of others.
    std::string const& GetPath() const { return _path; }
    std::string const& GetResourcePath() const { return _resourcePath; }

    /// \p path joined to the resource path, unless empty ("") or absolute (unchanged).
    PLUG_API std::string MakeResourcePath(const std::string& path) const;
    /// MakeResourcePath, then "" if \p verify and the result does not exist.
    PLUG_API std::string FindPluginResource(const std::string& path, bool verify = true) const;

private:
    enum _Type { LibraryType, PythonType, ResourceType };

    PLUG_LOCAL
    PlugPlugin(const std::string& path, const std::string& name, const std::string& resourcePath,
               const JsObject& plugInfo, _Type type);

    PLUG_LOCAL
    static PlugPluginPtr _GetPluginForType(const TfType& type);
    PLUG_LOCAL
    static void _RegisterAllPlugins();
    PLUG_LOCAL
    static PlugPluginPtr _GetPluginWithName(const std::string& name);
    PLUG_LOCAL
    static PlugPluginPtrVector _GetAllPlugins();

    template <class PluginMap>
    PLUG_LOCAL static std::pair<PlugPluginPtr, bool> _NewPlugin(
        const Plug_RegistrationMetadata& metadata, _Type pluginType,
        const std::string& pluginCreationPath, PluginMap* allPluginsByNamePtr);
    PLUG_LOCAL
    static std::pair<PlugPluginPtr, bool> _NewDynamicLibraryPlugin(
        const Plug_RegistrationMetadata& metadata);
    PLUG_LOCAL
    static std::pair<PlugPluginPtr, bool> _NewResourcePlugin(
        const Plug_RegistrationMetadata& metadata);

    PLUG_LOCAL
    bool _Load();
    PLUG_LOCAL
    void _DeclareAliases(TfType t, const JsObject& metadata);
    PLUG_LOCAL
    void _DeclareTypes();
    PLUG_LOCAL
    void _DeclareType(const std::string& name, const JsObject& dict);
    PLUG_LOCAL
    static void _DefineType(TfType t);

    struct _SeenPlugins;
    PLUG_LOCAL
    bool _LoadWithDependents(_SeenPlugins* seenPlugins);

private:
    std::string _name;
    std::string _path;
    std::string _resourcePath;
    JsObject _dict;
    void* _handle;
    std::atomic<bool> _isLoaded;
    _Type _type;

    friend class PlugRegistry;
};

/// The plug-in's resource \p path if it exists (or without the check when \p verify is
/// false); "" for a null plug-in.
PLUG_API
std::string PlugFindPluginResource(const PlugPluginPtr& plugin, const std::string& path,
                                   bool verify = true);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
