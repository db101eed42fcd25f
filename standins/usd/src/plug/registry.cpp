#include "pxr/base/plug/registry.h"
#include "plug/registryImpl.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/instantiateSingleton.h"

PXR_NAMESPACE_OPEN_SCOPE

TF_INSTANTIATE_SINGLETON(PlugRegistry);

PlugRegistry::PlugRegistry() {}
PlugRegistry::~PlugRegistry() {}

PlugRegistry& PlugRegistry::GetInstance() {
    return TfSingleton<PlugRegistry>::GetInstance();
}

void PlugRegistry::_RegisterStandardPlugins() {
    Plug_RegistryImpl::Get().EnsureStandardPlugins();
}

PlugPluginPtrVector PlugRegistry::RegisterPlugins(const std::string& pathToPlugInfo) {
    return RegisterPlugins(std::vector<std::string>{pathToPlugInfo});
}

PlugPluginPtrVector PlugRegistry::RegisterPlugins(const std::vector<std::string>& paths) {
    _RegisterStandardPlugins();
    return Plug_RegistryImpl::Get().Register(paths, true);
}

PlugPluginPtr PlugRegistry::GetPluginForType(TfType t) const {
    Plug_RegistryImpl::Get().EnsureStandardPlugins();
    if (t.IsUnknown()) {
        TF_CODING_ERROR("Unknown base type");
        return PlugPluginPtr();
    }
    return Plug_RegistryImpl::Get().FindForTypeName(t.GetTypeName());
}

PlugPluginPtrVector PlugRegistry::GetAllPlugins() const {
    Plug_RegistryImpl::Get().EnsureStandardPlugins();
    return Plug_RegistryImpl::Get().All();
}

PlugPluginPtr PlugRegistry::GetPluginWithName(const std::string& name) const {
    Plug_RegistryImpl::Get().EnsureStandardPlugins();
    return Plug_RegistryImpl::Get().FindByName(name);
}

JsValue PlugRegistry::GetDataFromPluginMetaData(TfType type, const std::string& key) const {
    PlugPluginPtr plugin = GetPluginForType(type);
    if (!plugin)
        return JsValue();
    JsObject meta = plugin->GetMetadataForType(type);
    auto i = meta.find(key);
    return i == meta.end() ? JsValue() : i->second;
}

std::string PlugRegistry::GetStringFromPluginMetaData(TfType type, const std::string& key) const {
    return GetDataFromPluginMetaData(type, key).GetString();
}

TfType PlugRegistry::FindTypeByName(std::string const& typeName) {
    Plug_RegistryImpl::Get().EnsureStandardPlugins();
    return TfType::FindByName(typeName);
}

TfType PlugRegistry::FindDerivedTypeByName(TfType base, std::string const& typeName) {
    Plug_RegistryImpl::Get().EnsureStandardPlugins();
    return base.FindDerivedByName(typeName);
}

std::vector<TfType> PlugRegistry::GetDirectlyDerivedTypes(TfType base) {
    Plug_RegistryImpl::Get().EnsureStandardPlugins();
    return base.GetDirectlyDerivedTypes();
}

void PlugRegistry::GetAllDerivedTypes(TfType base, std::set<TfType>* result) {
    Plug_RegistryImpl::Get().EnsureStandardPlugins();
    if (result)
        base.GetAllDerivedTypes(result);
}

PXR_NAMESPACE_CLOSE_SCOPE
