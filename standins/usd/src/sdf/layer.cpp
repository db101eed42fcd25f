#include "pxr/usd/sdf/layer.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/pathUtils.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/ar/resolver.h"
#include "sdf/layerData.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Open layers by identifier (anonymous) or real path (file layers).
struct _Registry {
    std::mutex mutex;
    std::map<std::string, SdfLayer*> layers;
};

_Registry& _GetRegistry() {
    static _Registry* registry = new _Registry;
    return *registry;
}

std::string _RegistryKey(const SdfLayer& layer) {
    return layer.IsAnonymous() ? layer.GetIdentifier() : layer.GetRealPath();
}

bool _ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    *text = ss.str();
    return true;
}

bool _IsTextFormatExtension(const std::string& ext) {
    return ext == "usda" || ext == "usd";
}

template <class T>
T _GetLayerField(const Sdf_LayerData& data, const char* key, T fallback) {
    const auto it = data.root.fields.find(TfToken(key));
    if (it != data.root.fields.end() && it->second.IsHolding<T>()) {
        return it->second.UncheckedGet<T>();
    }
    return fallback;
}

void _CollectTimes(const Sdf_PrimData& prim, std::set<double>* times) {
    for (const auto& p : prim.properties) {
        for (const auto& s : p->timeSamples) {
            times->insert(s.first);
        }
    }
    for (const auto& c : prim.children) {
        _CollectTimes(*c, times);
    }
}

}  // namespace

Sdf_LayerData& Sdf_GetLayerData(const SdfLayer& layer) {
    return *layer._data;
}

void Sdf_SetLayerDirty(const SdfLayer& layer) {
    layer._dirty = true;
}

SdfLayer::SdfLayer(const std::string& identifier, const std::string& realPath, bool anonymous)
    : _identifier(identifier),
      _realPath(realPath),
      _resolvedPath(realPath),
      _anonymous(anonymous),
      _data(std::make_unique<Sdf_LayerData>()) {}

SdfLayer::~SdfLayer() {
    _Registry& registry = _GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto it = registry.layers.find(_RegistryKey(*this));
    if (it != registry.layers.end() && it->second == this) {
        registry.layers.erase(it);
    }
}

SdfLayerRefPtr SdfLayer::CreateNew(const std::string& identifier, const FileFormatArguments&) {
    if (identifier.empty()) {
        TF_CODING_ERROR("Cannot create a new layer with an empty identifier");
        return SdfLayerRefPtr();
    }
    const std::string realPath = TfAbsPath(identifier);
    if (!_IsTextFormatExtension(TfGetExtension(realPath))) {
        TF_CODING_ERROR("Cannot determine file format for @%s@", identifier.c_str());
        return SdfLayerRefPtr();
    }
    _Registry& registry = _GetRegistry();
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        if (registry.layers.count(realPath)) {
            TF_CODING_ERROR("A layer already exists with identifier '%s'", identifier.c_str());
            return SdfLayerRefPtr();
        }
    }
    SdfLayerRefPtr layer = TfCreateRefPtr(new SdfLayer(identifier, realPath, false));
    if (!layer->_WriteTo(realPath, std::string())) {
        TF_RUNTIME_ERROR("Cannot create new layer '%s'", identifier.c_str());
        return SdfLayerRefPtr();
    }
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.layers[realPath] = layer.operator->();
    return layer;
}

SdfLayerRefPtr SdfLayer::CreateAnonymous(const std::string& tag, const FileFormatArguments&) {
    static std::atomic<unsigned long> counter{0};
    const std::string identifier =
        TfStringPrintf("anon:%#lx:%s", 0x10000ul + counter.fetch_add(1), tag.c_str());
    SdfLayerRefPtr layer = TfCreateRefPtr(new SdfLayer(identifier, std::string(), true));
    _Registry& registry = _GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.layers[identifier] = layer.operator->();
    return layer;
}

SdfLayerRefPtr SdfLayer::_Open(const std::string& realPath, const std::string& identifier) {
    if (!_IsTextFormatExtension(TfGetExtension(realPath))) {
        TF_CODING_ERROR("Cannot determine file format for @%s@", identifier.c_str());
        return SdfLayerRefPtr();
    }
    std::string text;
    if (!_ReadFile(realPath, &text)) {
        return SdfLayerRefPtr();
    }
    if (text.compare(0, 5, "#usda") != 0) {
        TF_RUNTIME_ERROR("<%s> is not a valid usda layer", realPath.c_str());
        return SdfLayerRefPtr();
    }
    SdfLayerRefPtr layer = TfCreateRefPtr(new SdfLayer(identifier, realPath, false));
    if (!Sdf_ReadTextLayer(text, realPath, layer->_data.get())) {
        return SdfLayerRefPtr();
    }
    return layer;
}

SdfLayerRefPtr SdfLayer::FindOrOpen(const std::string& identifier, const FileFormatArguments&) {
    if (identifier.empty()) {
        return SdfLayerRefPtr();
    }
    _Registry& registry = _GetRegistry();
    if (TfStringStartsWith(identifier, "anon:")) {
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto it = registry.layers.find(identifier);
        return it == registry.layers.end() ? SdfLayerRefPtr() : SdfLayerRefPtr(it->second);
    }
    const ArResolvedPath resolved = ArGetResolver().Resolve(identifier);
    if (resolved.IsEmpty()) {
        return SdfLayerRefPtr();
    }
    const std::string realPath = resolved.GetPathString();
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto it = registry.layers.find(realPath);
        if (it != registry.layers.end() && it->second->GetCurrentCount() > 0) {
            return SdfLayerRefPtr(it->second);
        }
    }
    SdfLayerRefPtr layer = _Open(realPath, identifier);
    if (layer) {
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.layers[realPath] = layer.operator->();
    }
    return layer;
}

SdfLayerHandle SdfLayer::Find(const std::string& identifier, const FileFormatArguments&) {
    if (identifier.empty()) {
        return SdfLayerHandle();
    }
    _Registry& registry = _GetRegistry();
    const std::string key =
        TfStringStartsWith(identifier, "anon:") ? identifier : TfAbsPath(identifier);
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto it = registry.layers.find(key);
    return it == registry.layers.end() ? SdfLayerHandle() : SdfLayerHandle(it->second);
}

SdfLayerRefPtr SdfLayer::OpenAsAnonymous(const std::string& layerPath, bool,
                                         const std::string& tag) {
    const ArResolvedPath resolved = ArGetResolver().Resolve(layerPath);
    if (resolved.IsEmpty()) {
        return SdfLayerRefPtr();
    }
    SdfLayerRefPtr source = _Open(resolved.GetPathString(), layerPath);
    if (!source) {
        return SdfLayerRefPtr();
    }
    SdfLayerRefPtr layer = CreateAnonymous(tag.empty() ? layerPath : tag);
    layer->_data = std::move(source->_data);
    source->_data = std::make_unique<Sdf_LayerData>();
    return layer;
}

bool SdfLayer::_WriteTo(const std::string& path, const std::string& comment) const {
    const std::string text = Sdf_WriteTextLayer(*_data, comment);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out << text;
    out.close();
    return static_cast<bool>(out);
}

bool SdfLayer::Save(bool force) const {
    if (_anonymous) {
        TF_CODING_ERROR("Cannot save anonymous layer @%s@", _identifier.c_str());
        return false;
    }
    if (!_dirty && !force) {
        return true;
    }
    if (!_WriteTo(_realPath, std::string())) {
        TF_RUNTIME_ERROR("Failed to save layer @%s@", _identifier.c_str());
        return false;
    }
    _dirty = false;
    return true;
}

bool SdfLayer::Export(const std::string& filename, const std::string& comment,
                      const FileFormatArguments&) const {
    if (filename.empty()) {
        TF_CODING_ERROR("Cannot export a layer to an empty file name");
        return false;
    }
    if (!_WriteTo(filename, comment)) {
        TF_RUNTIME_ERROR("Failed to export layer to @%s@", filename.c_str());
        return false;
    }
    return true;
}

bool SdfLayer::ExportToString(std::string* result) const {
    *result = Sdf_WriteTextLayer(*_data);
    return true;
}

bool SdfLayer::ImportFromString(const std::string& string) {
    auto data = std::make_unique<Sdf_LayerData>();
    if (!Sdf_ReadTextLayer(string, _identifier, data.get())) {
        return false;
    }
    _data = std::move(data);
    _dirty = true;
    return true;
}

bool SdfLayer::Import(const std::string& layerPath) {
    const ArResolvedPath resolved = ArGetResolver().Resolve(layerPath);
    std::string text;
    if (resolved.IsEmpty() || !_ReadFile(resolved.GetPathString(), &text)) {
        return false;
    }
    if (text.compare(0, 5, "#usda") != 0) {
        TF_RUNTIME_ERROR("<%s> is not a valid usda layer", resolved.GetPathString().c_str());
        return false;
    }
    auto data = std::make_unique<Sdf_LayerData>();
    if (!Sdf_ReadTextLayer(text, resolved.GetPathString(), data.get())) {
        return false;
    }
    _data = std::move(data);
    _dirty = true;
    return true;
}

bool SdfLayer::Reload(bool force) {
    if (_anonymous) {
        Clear();
        _dirty = false;
        return true;
    }
    if (!_dirty && !force) {
        return true;
    }
    std::string text;
    if (!_ReadFile(_realPath, &text) || text.compare(0, 5, "#usda") != 0) {
        return false;
    }
    auto data = std::make_unique<Sdf_LayerData>();
    if (!Sdf_ReadTextLayer(text, _realPath, data.get())) {
        return false;
    }
    _data = std::move(data);
    _dirty = false;
    return true;
}

void SdfLayer::Clear() {
    _data = std::make_unique<Sdf_LayerData>();
    _dirty = true;
}

bool SdfLayer::IsDirty() const {
    return _dirty;
}

bool SdfLayer::IsEmpty() const {
    return _data->root.children.empty() && _data->root.fields.empty();
}

bool SdfLayer::IsAnonymous() const {
    return _anonymous;
}

const std::string& SdfLayer::GetIdentifier() const {
    return _identifier;
}

std::string SdfLayer::GetDisplayName() const {
    if (_anonymous) {
        const size_t colon = _identifier.find(':', 5);
        return colon == std::string::npos ? std::string() : _identifier.substr(colon + 1);
    }
    return TfGetBaseName(_identifier);
}

const ArResolvedPath& SdfLayer::GetResolvedPath() const {
    return _resolvedPath;
}

const std::string& SdfLayer::GetRealPath() const {
    return _realPath;
}

std::string SdfLayer::GetFileExtension() const {
    const std::string ext = TfGetExtension(_anonymous ? GetDisplayName() : _realPath);
    return ext.empty() ? std::string("usda") : ext;
}

std::string SdfLayer::ComputeAbsolutePath(const std::string& assetPath) const {
    if (assetPath.empty()) {
        return assetPath;
    }
    if (_anonymous) {
        return ArGetResolver().CreateIdentifier(assetPath);
    }
    return ArGetResolver().CreateIdentifier(assetPath, _resolvedPath);
}

std::string SdfLayer::GetComment() const {
    return _GetLayerField<std::string>(*_data, "comment", std::string());
}

void SdfLayer::SetComment(const std::string& comment) {
    _data->root.fields[TfToken("comment")] = VtValue(comment);
    _dirty = true;
}

std::string SdfLayer::GetDocumentation() const {
    return _GetLayerField<std::string>(*_data, "documentation", std::string());
}

void SdfLayer::SetDocumentation(const std::string& documentation) {
    _data->root.fields[TfToken("documentation")] = VtValue(documentation);
    _dirty = true;
}

TfToken SdfLayer::GetDefaultPrim() const {
    return _GetLayerField<TfToken>(*_data, "defaultPrim", TfToken());
}

void SdfLayer::SetDefaultPrim(const TfToken& name) {
    _data->root.fields[TfToken("defaultPrim")] = VtValue(name);
    _dirty = true;
}

bool SdfLayer::HasDefaultPrim() const {
    return !GetDefaultPrim().IsEmpty();
}

void SdfLayer::ClearDefaultPrim() {
    _data->root.fields.erase(TfToken("defaultPrim"));
    _dirty = true;
}

double SdfLayer::GetStartTimeCode() const {
    return _GetLayerField(*_data, "startTimeCode", 0.0);
}

void SdfLayer::SetStartTimeCode(double startTimeCode) {
    _data->root.fields[TfToken("startTimeCode")] = VtValue(startTimeCode);
    _dirty = true;
}

bool SdfLayer::HasStartTimeCode() const {
    return _data->root.fields.count(TfToken("startTimeCode")) > 0;
}

double SdfLayer::GetEndTimeCode() const {
    return _GetLayerField(*_data, "endTimeCode", 0.0);
}

void SdfLayer::SetEndTimeCode(double endTimeCode) {
    _data->root.fields[TfToken("endTimeCode")] = VtValue(endTimeCode);
    _dirty = true;
}

bool SdfLayer::HasEndTimeCode() const {
    return _data->root.fields.count(TfToken("endTimeCode")) > 0;
}

double SdfLayer::GetTimeCodesPerSecond() const {
    return _GetLayerField(*_data, "timeCodesPerSecond", 24.0);
}

void SdfLayer::SetTimeCodesPerSecond(double timeCodesPerSecond) {
    _data->root.fields[TfToken("timeCodesPerSecond")] = VtValue(timeCodesPerSecond);
    _dirty = true;
}

bool SdfLayer::HasTimeCodesPerSecond() const {
    return _data->root.fields.count(TfToken("timeCodesPerSecond")) > 0;
}

bool SdfLayer::HasSpec(const SdfPath& path) const {
    return GetSpecType(path) != SdfSpecTypeUnknown;
}

SdfSpecType SdfLayer::GetSpecType(const SdfPath& path) const {
    if (path.IsAbsoluteRootPath()) {
        return SdfSpecTypePseudoRoot;
    }
    if (path.IsPropertyPath()) {
        const Sdf_PropertyData* prop = _data->GetProperty(path);
        if (!prop) {
            return SdfSpecTypeUnknown;
        }
        return prop->isRelationship ? SdfSpecTypeRelationship : SdfSpecTypeAttribute;
    }
    return _data->GetPrim(path) ? SdfSpecTypePrim : SdfSpecTypeUnknown;
}

bool SdfLayer::HasField(const SdfPath& path, const TfToken& fieldName, VtValue* value) const {
    const Sdf_Fields* fields = nullptr;
    if (path.IsPropertyPath()) {
        const Sdf_PropertyData* prop = _data->GetProperty(path);
        if (!prop) {
            return false;
        }
        if (fieldName == "default" && prop->hasDefault) {
            if (value) {
                *value = prop->defaultValue;
            }
            return true;
        }
        if (fieldName == "typeName") {
            if (value) {
                *value = VtValue(prop->typeName);
            }
            return true;
        }
        fields = &prop->fields;
    } else {
        const Sdf_PrimData* prim = _data->GetPrim(path);
        if (!prim) {
            return false;
        }
        if (fieldName == "typeName" && !prim->typeName.IsEmpty()) {
            if (value) {
                *value = VtValue(prim->typeName);
            }
            return true;
        }
        fields = &prim->fields;
    }
    const auto it = fields->find(fieldName);
    if (it == fields->end()) {
        return false;
    }
    if (value) {
        *value = it->second;
    }
    return true;
}

VtValue SdfLayer::GetField(const SdfPath& path, const TfToken& fieldName) const {
    VtValue value;
    HasField(path, fieldName, &value);
    return value;
}

std::set<double> SdfLayer::ListAllTimeSamples() const {
    std::set<double> times;
    _CollectTimes(_data->root, &times);
    return times;
}

std::set<double> SdfLayer::ListTimeSamplesForPath(const SdfPath& path) const {
    std::set<double> times;
    if (const Sdf_PropertyData* prop = _data->GetProperty(path)) {
        for (const auto& s : prop->timeSamples) {
            times.insert(s.first);
        }
    }
    return times;
}

PXR_NAMESPACE_CLOSE_SCOPE
