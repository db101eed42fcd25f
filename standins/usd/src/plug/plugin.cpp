#include "pxr/base/plug/plugin.h"
#include "plug/registryImpl.h"

#include "pxr/base/arch/library.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/dl.h"
#include "pxr/base/tf/fileUtils.h"
#include "pxr/base/tf/stringUtils.h"

#include <set>

PXR_NAMESPACE_OPEN_SCOPE

namespace {
std::recursive_mutex& _LoadMutex() {
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}
}  // namespace

PlugPlugin::PlugPlugin(const std::string& path, const std::string& name,
                       const std::string& resourcePath, const JsObject& plugInfo, _Type type)
    : _name(name), _path(path), _resourcePath(resourcePath), _dict(plugInfo), _type(type) {
    // Resource plug-ins, and library plug-ins without a library, have nothing to load.
    _isLoaded = type == ResourceType || (type == LibraryType && path.empty());
}

PlugPlugin::~PlugPlugin() {}

bool PlugPlugin::IsLoaded() const {
    return _isLoaded;
}
bool PlugPlugin::IsPythonModule() const {
    return _type == PythonType;
}
bool PlugPlugin::IsResource() const {
    return _type == ResourceType;
}

bool PlugPlugin::Load() {
    std::lock_guard<std::recursive_mutex> lock(_LoadMutex());
    return _Load();
}

bool PlugPlugin::_Load() {
    if (_isLoaded)
        return true;
    thread_local std::set<PlugPlugin*> loading;
    if (loading.count(this)) {
        TF_CODING_ERROR("Load failed because of cyclic dependency for '%s'", _name.c_str());
        return false;
    }
    loading.insert(this);
    bool ok = true;
    // Plug-ins declaring the types this one depends on load first.
    JsObject deps = GetDependencies();
    for (const auto& kv : deps) {
        for (const JsValue& dep : kv.second.GetJsArray()) {
            if (!dep.IsString())
                continue;
            PlugPluginPtr other = Plug_RegistryImpl::Get().FindForTypeName(dep.GetString());
            if (other && !other->_Load()) {
                ok = false;
                break;
            }
        }
        if (!ok)
            break;
    }
    if (ok && !_isLoaded) {
        std::string error;
        _handle = TfDlopen(_path, ARCH_LIBRARY_NOW, &error);
        if (!_handle) {
            TF_CODING_ERROR("Failed to load plugin '%s': %s in '%s'", _name.c_str(), error.c_str(),
                            _path.c_str());
            ok = false;
        } else {
            _isLoaded = true;
        }
    }
    loading.erase(this);
    return ok;
}

JsObject PlugPlugin::GetMetadata() {
    return _dict;
}

JsObject PlugPlugin::GetMetadataForType(const TfType& type) {
    auto types = _dict.find("Types");
    if (types == _dict.end())
        return JsObject();
    const JsObject& t = types->second.GetJsObject();
    auto i = t.find(type.GetTypeName());
    return i == t.end() ? JsObject() : i->second.GetJsObject();
}

JsObject PlugPlugin::GetDependencies() {
    auto deps = _dict.find("PluginDependencies");
    return deps == _dict.end() ? JsObject() : deps->second.GetJsObject();
}

bool PlugPlugin::DeclaresType(const TfType& type, bool includeSubclasses) const {
    auto types = _dict.find("Types");
    if (types == _dict.end())
        return false;
    for (const auto& kv : types->second.GetJsObject()) {
        if (kv.first == type.GetTypeName())
            return true;
        if (includeSubclasses) {
            TfType declared = TfType::FindByName(kv.first);
            if (!declared.IsUnknown() && !type.IsUnknown() && declared.IsA(type))
                return true;
        }
    }
    return false;
}

std::string PlugPlugin::MakeResourcePath(const std::string& path) const {
    if (path.empty())
        return std::string();
    if (path[0] == '/')
        return path;
    return TfStringCatPaths(_resourcePath, path);
}

std::string PlugPlugin::FindPluginResource(const std::string& path, bool verify) const {
    std::string result = MakeResourcePath(path);
    if (verify && !TfPathExists(result))
        return std::string();
    return result;
}

PlugPluginPtr PlugPlugin::_GetPluginForType(const TfType& type) {
    return Plug_RegistryImpl::Get().FindForTypeName(type.GetTypeName());
}

void PlugPlugin::_DefineType(TfType t) {
    if (PlugPluginPtr plugin = _GetPluginForType(t))
        plugin->Load();
}

std::string PlugFindPluginResource(const PlugPluginPtr& plugin, const std::string& path,
                                   bool verify) {
    return plugin ? plugin->FindPluginResource(path, verify) : std::string();
}

PXR_NAMESPACE_CLOSE_SCOPE
