#ifndef PXR_BASE_PLUG_REGISTRY_H
#define PXR_BASE_PLUG_REGISTRY_H

#include "pxr/base/js/value.h"
#include "pxr/base/plug/api.h"
#include "pxr/base/tf/declarePtrs.h"
#include "pxr/base/tf/hash.h"
#include "pxr/base/tf/refPtr.h"
#include "pxr/base/tf/singleton.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/base/tf/weakPtr.h"
#include "pxr/pxr.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

TF_DECLARE_WEAK_PTRS(PlugPlugin);
class Plug_RegistrationMetadata;

/// The registry of plug-ins found through plugInfo files on PXR_PLUGINPATH_NAME and the
/// fallback folder <dir of libplug>/usd.  Those are registered once, at first use.
class PlugRegistry : public TfWeakBase {
    PlugRegistry(PlugRegistry const&) = delete;
    PlugRegistry& operator=(PlugRegistry const&) = delete;

public:
    typedef PlugRegistry This;
    typedef std::vector<TfType> TypeVector;

    PLUG_API
    static PlugRegistry& GetInstance();

    /// Registers the plug-ins of more plugInfo paths (files, directories, globs), read one
    /// after the other; returns the new ones.  A file already read is not read again.
    PLUG_API
    PlugPluginPtrVector RegisterPlugins(const std::string& pathToPlugInfo);
    PLUG_API
    PlugPluginPtrVector RegisterPlugins(const std::vector<std::string>& pathsToPlugInfo);

    PLUG_API
    static TfType FindTypeByName(std::string const& typeName);
    PLUG_API
    static TfType FindDerivedTypeByName(TfType base, std::string const& typeName);
    template <class Base>
    static TfType FindDerivedTypeByName(std::string const& typeName) {
        return FindDerivedTypeByName(TfType::Find<Base>(), typeName);
    }
    PLUG_API
    static std::vector<TfType> GetDirectlyDerivedTypes(TfType base);
    PLUG_API
    static void GetAllDerivedTypes(TfType base, std::set<TfType>* result);
    template <class Base>
    static void GetAllDerivedTypes(std::set<TfType>* result) {
        return GetAllDerivedTypes(TfType::Find<Base>(), result);
    }

    /// The plug-in whose plugInfo declared \p t; null (and a coding error for an unknown
    /// type) otherwise.
    PLUG_API
    PlugPluginPtr GetPluginForType(TfType t) const;
    PLUG_API
    PlugPluginPtrVector GetAllPlugins() const;
    PLUG_API
    PlugPluginPtr GetPluginWithName(const std::string& name) const;

    PLUG_API
    std::string GetStringFromPluginMetaData(TfType type, const std::string& key) const;
    PLUG_API
    JsValue GetDataFromPluginMetaData(TfType type, const std::string& key) const;

private:
    PLUG_LOCAL
    PlugRegistry();

    PLUG_LOCAL
    PlugPluginPtrVector _RegisterPlugins(const std::vector<std::string>& pathsToPlugInfo,
                                         bool pathsAreOrdered);
    template <class ConcurrentVector>
    PLUG_LOCAL void _RegisterPlugin(const Plug_RegistrationMetadata&, ConcurrentVector* newPlugins);
    PLUG_LOCAL
    bool _InsertRegisteredPluginPath(const std::string& path);

    friend class TfSingleton<PlugRegistry>;
    friend class PlugPlugin;  // for _RegisterPlugins()
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
