#ifndef PXR_BASE_PLUG_REGISTRY_H
#define PXR_BASE_PLUG_REGISTRY_H

#include "pxr/base/js/value.h"
#include "pxr/base/plug/api.h"
#include "pxr/base/plug/plugin.h"
#include "pxr/base/tf/singleton.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/pxr.h"

#include <set>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// The registry of plug-ins found through plugInfo files on PXR_PLUGINPATH_NAME and the
/// fallback folder <dir of libplug>/usd.  Registration happens once, at first use.
class PlugRegistry : public TfWeakBase {
    PlugRegistry(PlugRegistry const&) = delete;
    PlugRegistry& operator=(PlugRegistry const&) = delete;

public:
    typedef PlugRegistry This;
    typedef std::vector<TfType> TypeVector;

    PLUG_API static PlugRegistry& GetInstance();

    /// Registers the plug-ins of more plugInfo paths (files, directories, globs); returns the
    /// new ones.
    PLUG_API PlugPluginPtrVector RegisterPlugins(const std::string& pathToPlugInfo);
    PLUG_API PlugPluginPtrVector RegisterPlugins(const std::vector<std::string>& pathsToPlugInfo);

    /// The plug-in whose plugInfo declared \p t; null (and a coding error for an unknown
    /// type) otherwise.
    PLUG_API PlugPluginPtr GetPluginForType(TfType t) const;
    PLUG_API PlugPluginPtrVector GetAllPlugins() const;
    PLUG_API PlugPluginPtr GetPluginWithName(const std::string& name) const;

    PLUG_API JsValue GetDataFromPluginMetaData(TfType type, const std::string& key) const;
    PLUG_API std::string GetStringFromPluginMetaData(TfType type, const std::string& key) const;

    PLUG_API static TfType FindTypeByName(std::string const& typeName);
    PLUG_API static TfType FindDerivedTypeByName(TfType base, std::string const& typeName);
    template <class Base>
    static TfType FindDerivedTypeByName(std::string const& typeName) {
        return FindDerivedTypeByName(TfType::Find<Base>(), typeName);
    }
    PLUG_API static std::vector<TfType> GetDirectlyDerivedTypes(TfType base);
    PLUG_API static void GetAllDerivedTypes(TfType base, std::set<TfType>* result);
    template <class Base>
    static void GetAllDerivedTypes(std::set<TfType>* result) {
        return GetAllDerivedTypes(TfType::Find<Base>(), result);
    }

private:
    PlugRegistry();
    ~PlugRegistry();
    void _RegisterStandardPlugins();

    friend class TfSingleton<PlugRegistry>;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
