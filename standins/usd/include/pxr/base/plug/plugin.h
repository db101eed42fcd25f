#ifndef PXR_BASE_PLUG_PLUGIN_H
#define PXR_BASE_PLUG_PLUGIN_H

#include "pxr/base/js/types.h"
#include "pxr/base/js/value.h"
#include "pxr/base/plug/api.h"
#include "pxr/base/tf/declarePtrs.h"
#include "pxr/base/tf/refBase.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/pxr.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

TF_DECLARE_WEAK_AND_REF_PTRS(PlugPlugin);

class Plug_RegistrationMetadata;

/// A plug-in described by a plugInfo file: a library loaded on demand, or resources only.
class PlugPlugin : public TfRefBase, public TfWeakBase {
public:
    PLUG_API ~PlugPlugin() override;

    /// Loads the plug-in's dependencies and its library; true if it is loaded afterwards.
    PLUG_API bool Load();
    PLUG_API bool IsLoaded() const;
    PLUG_API bool IsPythonModule() const;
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

    PLUG_API PlugPlugin(const std::string& path, const std::string& name,
                        const std::string& resourcePath, const JsObject& plugInfo, _Type type);

    static PlugPluginPtr _GetPluginForType(const TfType& type);
    static void _DefineType(TfType t);
    bool _Load();
    void _DeclareTypes();

    std::string _name;
    std::string _path;
    std::string _resourcePath;
    JsObject _dict;
    void* _handle = nullptr;
    std::atomic<bool> _isLoaded{false};
    _Type _type;

    friend class PlugRegistry;
    friend class Plug_RegistryImpl;
};

/// The plug-in's resource \p path if it exists (or without the check when \p verify is
/// false); "" for a null plug-in.
PLUG_API std::string PlugFindPluginResource(const PlugPluginPtr& plugin, const std::string& path,
                                            bool verify = true);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
