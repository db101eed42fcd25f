/*
 * Implements layers held in memory as an Sdf_LayerData tree and read from or written to text
 * files. Opening goes from identifier through the resolver to a real path, then through extension,
 * cookie check and parser; saving and exporting run the writer over the same tree. A process-wide
 * registry, guarded by a mutex, maps keys to open layers without owning them, and a layer's
 * destructor removes its own entry. The setters change the tree and set _dirty, which Save and
 * Reload consult. Imports and reloads parse into fresh data and swap it in only on success.
 */
#include "pxr/usd/sdf/layer.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/pathUtils.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/ar/resolver.h"
#include "sdf/layerData.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Open layers by identifier (anonymous) or real path (file layers).
struct _Registry {
    // Not recursive, and SdfLayer's destructor takes it, so the last reference to a layer must not
    // be dropped while it is held.
    std::mutex mutex;
    // Raw pointers hold no reference, so being listed here does not keep a layer open.
    std::map<std::string, SdfLayer*> layers;
};

_Registry& _GetRegistry() {
    // Allocated once and not deleted, so layers destroyed during static destruction at exit can
    // still reach the registry.
    static _Registry* registry = new _Registry;
    return *registry;
}

std::string _RegistryKey(const SdfLayer& layer) {
    // For an anonymous layer the key changes with _identifier, so the identifier must be final
    // before the layer is registered.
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

// The file format of files with this extension that can be read, or "".
std::string _FileFormatForExtension(const std::string& ext) {
    const std::string lower = TfStringToLower(ext);
    return lower == "usda" || lower == "usd" || lower == "sdf" ? lower : std::string();
}

// The file format an anonymous layer gets from its tag's extension (".usda"
// alone is one); text in the sdf format when the extension names none.
std::string _FileFormatForTag(const std::string& tag) {
    const size_t dot = tag.rfind('.');
    // A slash after the last dot means the dot belongs to a folder name: "shot.usda" yields usda,
    // while "v1.2/shot" has no extension and falls back to sdf.
    const bool hasExtension = dot != std::string::npos && tag.find('/', dot) == std::string::npos;
    const std::string lower = hasExtension ? TfStringToLower(tag.substr(dot + 1)) : std::string();
    return lower == "usda" || lower == "usd" || lower == "usdc" ? lower : std::string("sdf");
}

bool _HasCookie(const std::string& text, const std::string& formatId) {
    const std::string cookie = "#" + Sdf_GetTextFormat(formatId).cookie;
    // Only the start of the text is compared, so whatever follows the cookie is ignored; text
    // shorter than the cookie fails.
    return text.compare(0, cookie.size(), cookie) == 0;
}

// Layer metadata sits in the fields of the root prim. The held type must be exactly T: a
// startTimeCode stored as an int is not converted, and the caller gets the fallback.
template <class T>
T _GetLayerField(const Sdf_LayerData& data, const char* key, T fallback) {
    const auto it = data.root.fields.find(TfToken(key));
    if (it != data.root.fields.end() && it->second.IsHolding<T>()) {
        return it->second.UncheckedGet<T>();
    }
    return fallback;
}

// Walks the prim and its descendants depth first. The set sorts the times and merges those shared
// by several properties.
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

// Gives write access even through a const layer, without marking it dirty; callers that edit need
// Sdf_SetLayerDirty. The reference dangles once Clear, Reload, Import or ImportFromString replaces
// the data.
Sdf_LayerData& Sdf_GetLayerData(const SdfLayer& layer) {
    return *layer._data;
}

void Sdf_SetLayerDirty(const SdfLayer& layer) {
    layer._dirty = true;
}

// Starts with an empty tree and does not touch the registry; the functions that create layers
// register them where needed.
SdfLayer::SdfLayer(const std::string& identifier, const std::string& realPath,
                   const std::string& formatId, bool anonymous)
    : _identifier(identifier),
      _realPath(realPath),
      _resolvedPath(realPath),
      _formatId(formatId),
      _anonymous(anonymous),
      _data(std::make_unique<Sdf_LayerData>()) {}

SdfLayer::~SdfLayer() {
    _Registry& registry = _GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto it = registry.layers.find(_RegistryKey(*this));
    // The pointer is compared because another layer may hold the entry for the same path. The
    // source layer in OpenAsAnonymous is not registered, for example, and must not remove an open
    // layer of that file when it dies.
    if (it != registry.layers.end() && it->second == this) {
        registry.layers.erase(it);
    }
}

SdfLayerRefPtr SdfLayer::CreateNew(const std::string& identifier, const FileFormatArguments&) {
    if (identifier.empty()) {
        TF_CODING_ERROR("Cannot create a new layer with an empty identifier");
        return SdfLayerRefPtr();
    }
    // The absolute path becomes both the registry key and the file to write, while the layer keeps
    // the identifier as the caller spelled it.
    const std::string realPath = TfAbsPath(identifier);
    const std::string formatId = _FileFormatForExtension(TfGetExtension(realPath));
    if (formatId.empty()) {
        TF_CODING_ERROR("Cannot determine file format for @%s@", identifier.c_str());
        return SdfLayerRefPtr();
    }
    _Registry& registry = _GetRegistry();
    {
        // The lock ends with this block. If the write below fails, the new layer is destroyed on
        // return and its destructor locks the same mutex.
        std::lock_guard<std::mutex> lock(registry.mutex);
        if (registry.layers.count(realPath)) {
            TF_CODING_ERROR("A layer already exists with identifier '%s'", identifier.c_str());
            return SdfLayerRefPtr();
        }
    }
    SdfLayerRefPtr layer = TfCreateRefPtr(new SdfLayer(identifier, realPath, formatId, false));
    // An empty layer is written at once, so the file exists as soon as the call succeeds; a file
    // already at that path is overwritten.
    if (!layer->_WriteTo(realPath, std::string(), formatId)) {
        TF_RUNTIME_ERROR("Cannot create new layer '%s'", identifier.c_str());
        return SdfLayerRefPtr();
    }
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.layers[realPath] = layer.operator->();
    return layer;
}

SdfLayerRefPtr SdfLayer::CreateAnonymous(const std::string& tag, const FileFormatArguments&) {
    SdfLayerRefPtr layer =
        TfCreateRefPtr(new SdfLayer(std::string(), std::string(), _FileFormatForTag(tag), true));
    // Named by its address, as the host names anonymous layers.
    layer->_identifier = TfStringPrintf("anon:%p", static_cast<const void*>(layer.operator->()));
    // With the tag shot.usda the identifier reads anon:<address>:shot.usda, the shape
    // GetDisplayName takes apart. It has to be complete before it is used as the key below.
    if (!tag.empty()) {
        layer->_identifier += ":" + tag;
    }
    _Registry& registry = _GetRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.layers[layer->_identifier] = layer.operator->();
    return layer;
}

// Reads and parses a file without consulting or updating the registry, so each call builds a
// separate layer; FindOrOpen registers the result, OpenAsAnonymous does not.
SdfLayerRefPtr SdfLayer::_Open(const std::string& realPath, const std::string& identifier) {
    const std::string formatId = _FileFormatForExtension(TfGetExtension(realPath));
    if (formatId.empty()) {
        TF_CODING_ERROR("Cannot determine file format for @%s@", identifier.c_str());
        return SdfLayerRefPtr();
    }
    std::string text;
    if (!_ReadFile(realPath, &text)) {
        return SdfLayerRefPtr();
    }
    const Sdf_TextFormat format = Sdf_GetTextFormat(formatId);
    // Checked before parsing, so a file whose extension does not match its content gets a clear
    // error instead of a parse failure.
    if (!_HasCookie(text, formatId)) {
        TF_RUNTIME_ERROR("<%s> is not a valid %s layer", realPath.c_str(), format.cookie.c_str());
        return SdfLayerRefPtr();
    }
    SdfLayerRefPtr layer = TfCreateRefPtr(new SdfLayer(identifier, realPath, formatId, false));
    if (!Sdf_ReadTextLayer(text, realPath, format, layer->_data.get())) {
        return SdfLayerRefPtr();
    }
    return layer;
}

SdfLayerRefPtr SdfLayer::FindOrOpen(const std::string& identifier, const FileFormatArguments&) {
    if (identifier.empty()) {
        return SdfLayerRefPtr();
    }
    _Registry& registry = _GetRegistry();
    // Anonymous layers have no file to fall back on, so they can only be found while open and are
    // not passed to the resolver.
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
        // A layer whose count has dropped to zero stays listed until its destructor gets the lock.
        // Such an entry is passed over and the file is read again.
        if (it != registry.layers.end() && it->second->GetCurrentCount() > 0) {
            return SdfLayerRefPtr(it->second);
        }
    }
    // Called without the lock: when parsing fails, _Open destroys its half-built layer, and that
    // destructor needs the mutex.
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
    // The key comes from TfAbsPath, not the resolver, and nothing is read from disk: a file layer
    // is found only if it is already open under that absolute path.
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
    // The tag may have suggested another format, but the content came from the source file, so its
    // format is kept for later exports.
    layer->_formatId = source->_formatId;
    layer->_data = std::move(source->_data);
    // Moving left the source with a null _data, which other members dereference unchecked, so it
    // gets an empty tree until it is destroyed.
    source->_data = std::make_unique<Sdf_LayerData>();
    return layer;
}

bool SdfLayer::_WriteTo(const std::string& path, const std::string& comment,
                        const std::string& formatId) const {
    // The whole text is built before the file is opened, because opening truncates what was there.
    const std::string text = Sdf_WriteTextLayer(*_data, Sdf_GetTextFormat(formatId), comment);
    // Missing folders of the path are made, as the host's file assets do.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        // The error code is not examined here; if a folder could not be made, opening the file
        // below fails and reports it.
        std::filesystem::create_directories(folder, ec);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out << text;
    // Closing flushes the buffer, so a late failure such as a full disk shows in the stream state
    // returned next.
    out.close();
    return static_cast<bool>(out);
}

bool SdfLayer::Save(bool force) const {
    if (_anonymous) {
        TF_CODING_ERROR("Cannot save anonymous layer @%s@", _identifier.c_str());
        return false;
    }
    // An unchanged layer counts as saved without touching the file; force writes it anyway.
    if (!_dirty && !force) {
        return true;
    }
    if (!_WriteTo(_realPath, std::string(), _formatId)) {
        TF_RUNTIME_ERROR("Failed to save layer @%s@", _identifier.c_str());
        return false;
    }
    // Cleared only after a successful write, so a failed save leaves the layer dirty and a later
    // call tries again.
    _dirty = false;
    return true;
}

bool SdfLayer::Export(const std::string& filename, const std::string& comment,
                      const FileFormatArguments&) const {
    if (filename.empty()) {
        TF_CODING_ERROR("Cannot export a layer to an empty file name");
        return false;
    }
    // In the format the file name asks for, else in the layer's own.
    std::string formatId = _FileFormatForExtension(TfGetExtension(filename));
    // A usda layer exported to copy.sdf is written as sdf, and to copy.txt as usda. The layer's
    // own path, format and dirty state do not change.
    if (formatId.empty()) {
        formatId = _formatId;
    }
    if (!_WriteTo(filename, comment, formatId)) {
        TF_RUNTIME_ERROR("Failed to export layer to @%s@", filename.c_str());
        return false;
    }
    return true;
}

bool SdfLayer::ExportToString(std::string* result) const {
    *result = Sdf_WriteTextLayer(*_data, Sdf_GetTextFormat(_formatId));
    return true;
}

bool SdfLayer::ImportFromString(const std::string& string) {
    auto data = std::make_unique<Sdf_LayerData>();
    // Parsed in the layer's own format into separate data, so bad text leaves the current content
    // and dirty state as they were.
    if (!Sdf_ReadTextLayer(string, std::string(), Sdf_GetTextFormat(_formatId), data.get())) {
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
    // The imported file's extension picks the parser, but _formatId and _realPath stay. Importing
    // b.sdf into a.usda and saving therefore writes usda text to a.usda.
    const std::string formatId = _FileFormatForExtension(TfGetExtension(resolved.GetPathString()));
    if (formatId.empty()) {
        TF_CODING_ERROR("Cannot determine file format for @%s@", layerPath.c_str());
        return false;
    }
    const Sdf_TextFormat format = Sdf_GetTextFormat(formatId);
    if (!_HasCookie(text, formatId)) {
        TF_RUNTIME_ERROR("<%s> is not a valid %s layer", resolved.GetPathString().c_str(),
                         format.cookie.c_str());
        return false;
    }
    auto data = std::make_unique<Sdf_LayerData>();
    if (!Sdf_ReadTextLayer(text, resolved.GetPathString(), format, data.get())) {
        return false;
    }
    _data = std::move(data);
    _dirty = true;
    return true;
}

bool SdfLayer::Reload(bool force) {
    if (_anonymous) {
        Clear();
        // Clear marks the layer dirty, so the flag must be reset after it, not before.
        _dirty = false;
        return true;
    }
    // The file is not compared with memory: if only the file on disk changed, the layer still
    // counts as clean and force is needed to pick up the change.
    if (!_dirty && !force) {
        return true;
    }
    std::string text;
    if (!_ReadFile(_realPath, &text) || !_HasCookie(text, _formatId)) {
        return false;
    }
    auto data = std::make_unique<Sdf_LayerData>();
    if (!Sdf_ReadTextLayer(text, _realPath, Sdf_GetTextFormat(_formatId), data.get())) {
        return false;
    }
    _data = std::move(data);
    // Content now matches the file again, unlike after Import, which leaves the layer dirty.
    _dirty = false;
    return true;
}

// Also drops layer metadata such as the comment and default prim, since it lives in the same tree.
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
        // The search starts at 5 to skip the colon of "anon:" itself, so the next colon is the one
        // before the tag. Without a tag there is none and the name is empty.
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
    const std::string ext = _anonymous ? std::string() : TfGetExtension(_realPath);
    // A file layer returns the extension as spelled in its path; an anonymous layer returns its
    // format id.
    return ext.empty() ? _formatId : ext;
}

std::string SdfLayer::ComputeAbsolutePath(const std::string& assetPath) const {
    if (assetPath.empty()) {
        return assetPath;
    }
    if (_anonymous) {
        return ArGetResolver().CreateIdentifier(assetPath);
    }
    // Relative asset paths are anchored to this layer's location. An anonymous layer has no
    // location, so the branch above passes no anchor.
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
    // Stored as a TfToken because GetDefaultPrim asks for exactly that type; a std::string here
    // would read back as unset.
    _data->root.fields[TfToken("defaultPrim")] = VtValue(name);
    _dirty = true;
}

bool SdfLayer::HasDefaultPrim() {
    // An empty token counts as no default prim, even when the field itself is present.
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
    // Looks at presence, which the getter cannot show: it returns 0.0 both for an unset start and
    // for one set to 0.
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
    // Falls back to 24 when unset, so HasTimeCodesPerSecond is needed to tell that from an
    // explicit 24.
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
    // The root has a spec even in an empty layer, so HasSpec is true for it without a lookup.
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
        // Default value and type name live in members of their own, so they are answered before
        // the generic field map. Passing a null value only tests for presence.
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
        // An untyped prim falls through to the field map, whereas a property reports typeName even
        // when it is empty.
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
    // The result flag can be ignored because a missing field leaves value empty, which is what the
    // caller then receives.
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
    // A path with no property in this layer gives an empty set, the same as a property without
    // samples.
    if (const Sdf_PropertyData* prop = _data->GetProperty(path)) {
        for (const auto& s : prop->timeSamples) {
            times.insert(s.first);
        }
    }
    return times;
}

PXR_NAMESPACE_CLOSE_SCOPE
