/*
 * Implements what prims and properties share: validity, the check that throws for an expired prim,
 * descriptions and metadata. A read passes _GetStage, gathers field maps strongest first with
 * _Opinions and lets Usd_ComposeField pick or merge the value. A write goes to the root layer's
 * own spec, made on demand by _AuthoredFields, while a clear looks for that spec with
 * _ExistingFields and creates nothing. A cleared key can therefore still have a value, from an
 * inherited class or from the schema. The documentation, display name and hidden calls are
 * wrappers around the same metadata methods.
 */
#include "pxr/usd/usd/object.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/vt/dictionary.h"
#include "pxr/usd/sdf/layer.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "usd/composition.h"

#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// The spec is created and the layer marked dirty by this call itself, so callers must finish their
// checks first and need not mark the layer afterwards.
Sdf_Fields* _AuthoredFields(const UsdStage* stage, const SdfPath& path) {
    if (path.IsPropertyPath()) {
        Sdf_PropertyData* prop = Usd_AuthorPropertySpec(stage, path);
        return prop ? &prop->fields : nullptr;
    }
    Sdf_PrimData* prim = Usd_AuthorPrimSpec(stage, path);
    return prim ? &prim->fields : nullptr;
}

// The fields of the root-layer spec at path, if it has one; nothing is authored.
Sdf_Fields* _ExistingFields(Sdf_LayerData& data, const SdfPath& path) {
    if (path.IsPropertyPath()) {
        Sdf_PropertyData* prop = data.GetProperty(path);
        return prop ? &prop->fields : nullptr;
    }
    Sdf_PrimData* prim = data.GetPrim(path);
    return prim ? &prim->fields : nullptr;
}

// Walks a ':'-separated key path into nested dictionaries.
const VtValue* _Lookup(const VtDictionary& dict, const std::string& keyPath) {
    const size_t colon = keyPath.find(':');
    // Without a colon the position is npos and substr returns the whole string. For "a:b:c" this
    // finds "a", and the call at the end goes on with "b:c".
    const auto it = dict.find(keyPath.substr(0, colon));
    if (it == dict.end()) {
        return nullptr;
    }
    if (colon == std::string::npos) {
        return &it->second;
    }
    // Keys are left but the value has none to offer, so the path leads nowhere.
    if (!it->second.IsHolding<VtDictionary>()) {
        return nullptr;
    }
    return _Lookup(it->second.UncheckedGet<VtDictionary>(), keyPath.substr(colon + 1));
}

// Sets the entry at a key path, or erases it when value is null.
void _Store(VtDictionary* dict, const std::string& keyPath, const VtValue* value) {
    const size_t colon = keyPath.find(':');
    const std::string key = keyPath.substr(0, colon);
    if (colon == std::string::npos) {
        if (value) {
            (*dict)[key] = *value;
        } else {
            const auto it = dict->find(key);
            if (it != dict->end()) {
                dict->erase(it);
            }
        }
        return;
    }
    // Works on a copy of the nested dictionary and puts it back at the end. When setting, missing
    // levels are created, and a plain value in the middle of the path gives way to a dictionary:
    // storing 1 at "a:b" in {a:5} gives {a:{b:1}}.
    VtDictionary inner;
    const auto it = dict->find(key);
    if (it != dict->end() && it->second.IsHolding<VtDictionary>()) {
        inner = it->second.UncheckedGet<VtDictionary>();
    }
    _Store(&inner, keyPath.substr(colon + 1), value);
    (*dict)[key] = VtValue(inner);
}

}  // namespace

// The returned stage is not null and has a root layer, since Usd_PrimExists fails otherwise;
// callers rely on this when they dereference Usd_GetData. Only the prim part of the path is
// tested, so a property that nothing defines passes as long as its prim exists.
UsdStage* UsdObject::_GetStage() const {
    UsdStage* stage = get_pointer(_stage);
    const SdfPath primPath = _path.GetPrimPath();
    if (!Usd_PrimExists(stage, primPath)) {
        Usd_ThrowExpiredPrimAccessError(primPath);
    }
    return stage;
}

// Answers without throwing, unlike _GetStage, so it can be asked of null and expired objects.
bool UsdObject::IsValid() const {
    if (!UsdIsConcrete(_type)) {
        return false;
    }
    const UsdStage* stage = get_pointer(_stage);
    if (!Usd_PrimExists(stage, _path.GetPrimPath())) {
        return false;
    }
    if (_type == UsdTypePrim) {
        return true;
    }
    // The type of the handle must agree with what defines the name now: an attribute handle turns
    // invalid once the strongest spec there is a relationship.
    const Usd_PropertyKind kind = Usd_DefiningKind(*Usd_GetData(stage), _path);
    return (_type == UsdTypeAttribute && kind == Usd_PropertyKind::Attribute) ||
           (_type == UsdTypeRelationship && kind == Usd_PropertyKind::Relationship);
}

UsdStageWeakPtr UsdObject::GetStage() const {
    // Called only for its check, which throws when the prim is gone.
    _GetStage();
    return _stage;
}

// Works for null and expired objects too, since Usd_DescribePrim does not throw for them. An
// attribute reads like "attribute 'size' on prim </A> ...", and a prim gives the prim's text
// alone.
std::string UsdObject::GetDescription() const {
    const std::string prim = Usd_DescribePrim(get_pointer(_stage), _path.GetPrimPath());
    const char* kind = nullptr;
    switch (_type) {
        case UsdTypeProperty:
            kind = "property";
            break;
        case UsdTypeAttribute:
            kind = "attribute";
            break;
        case UsdTypeRelationship:
            kind = "relationship";
            break;
        default:
            return prim;
    }
    return std::string(kind) + " '" + GetName().GetString() + "' on " + prim;
}

namespace {

// The opinions about the object, strongest first, then what the schema gives a property
// when withFallbacks.
std::vector<const Sdf_Fields*> _Opinions(const Sdf_LayerData& data, const SdfPath& path,
                                         bool withFallbacks) {
    std::vector<const Sdf_Fields*> fields = Usd_FieldsOf(data, path);
    if (withFallbacks) {
        // Put last, so any authored opinion beats it. For a prim path the lookup returns null, so
        // only properties have such fallbacks.
        if (const Usd_SchemaProperty* def = Usd_SchemaPropertyOf(data, path)) {
            fields.push_back(&def->metadata);
        }
    }
    return fields;
}

}  // namespace

bool UsdObject::GetMetadata(const TfToken& key, VtValue* value) const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    // An expired prim has thrown by now; IsValid adds the case of a property that is no longer
    // defined on a live prim, which gives false.
    return IsValid() && Usd_ComposeField(_Opinions(data, _path, true), key, value);
}

bool UsdObject::SetMetadata(const TfToken& key, const VtValue& value) const {
    const UsdStage* stage = _GetStage();
    // Has to come before _AuthoredFields, which would create a spec for a property that nothing
    // defines.
    if (!IsValid()) {
        Usd_PostNoSpecError(stage, _path);
        return false;
    }
    Sdf_Fields* fields = _AuthoredFields(stage, _path);
    if (!fields) {
        return false;
    }
    (*fields)[key] = value;
    return true;
}

bool UsdObject::ClearMetadata(const TfToken& key) const {
    const UsdStage* stage = _GetStage();
    Sdf_Fields* fields = _ExistingFields(*Usd_GetData(stage), _path);
    // The layer is marked only when a key was really erased. Clearing what is not there still
    // counts as success.
    if (fields && fields->erase(key)) {
        Sdf_SetLayerDirty(*stage->GetRootLayer());
    }
    return true;
}

bool UsdObject::HasMetadata(const TfToken& key) const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    return IsValid() && Usd_ComposeField(_Opinions(data, _path, true), key, nullptr);
}

bool UsdObject::HasAuthoredMetadata(const TfToken& key) const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    // Leaves out the schema's values, but opinions from inherited classes still count as authored.
    return IsValid() && Usd_ComposeField(_Opinions(data, _path, false), key, nullptr);
}

bool UsdObject::GetMetadataByDictKey(const TfToken& key, const TfToken& keyPath,
                                     VtValue* value) const {
    VtValue dict;
    // The dictionary searched is the merged one, so the entry may come from a weaker spec than the
    // other keys.
    if (!GetMetadata(key, &dict) || !dict.IsHolding<VtDictionary>()) {
        return false;
    }
    const VtValue* entry = _Lookup(dict.UncheckedGet<VtDictionary>(), keyPath.GetString());
    if (!entry) {
        return false;
    }
    if (value) {
        *value = *entry;
    }
    return true;
}

bool UsdObject::SetMetadataByDictKey(const TfToken& key, const TfToken& keyPath,
                                     const VtValue& value) const {
    const UsdStage* stage = _GetStage();
    if (!IsValid()) {
        Usd_PostNoSpecError(stage, _path);
        return false;
    }
    Sdf_Fields* fields = _AuthoredFields(stage, _path);
    if (!fields) {
        return false;
    }
    // Starts from the root layer's own dictionary and not from the composed one, so weaker entries
    // are not copied into the layer. With {a:1} on a class, setting b to 2 stores {b:2}, and a
    // read still merges both into {a:1, b:2}.
    VtDictionary dict;
    const auto it = fields->find(key);
    if (it != fields->end() && it->second.IsHolding<VtDictionary>()) {
        dict = it->second.UncheckedGet<VtDictionary>();
    }
    _Store(&dict, keyPath.GetString(), &value);
    (*fields)[key] = VtValue(dict);
    return true;
}

bool UsdObject::ClearMetadataByDictKey(const TfToken& key, const TfToken& keyPath) const {
    const UsdStage* stage = _GetStage();
    Sdf_Fields* fields = _ExistingFields(*Usd_GetData(stage), _path);
    if (!fields) {
        return true;
    }
    const auto it = fields->find(key);
    if (it != fields->end() && it->second.IsHolding<VtDictionary>()) {
        VtDictionary dict = it->second.UncheckedGet<VtDictionary>();
        _Store(&dict, keyPath.GetString(), nullptr);
        // An empty dictionary would still count as an opinion, so the field goes with its last
        // key: clearing "a" in {a:1} removes the field.
        if (dict.empty()) {
            fields->erase(it);
        } else {
            it->second = VtValue(dict);
        }
        Sdf_SetLayerDirty(*stage->GetRootLayer());
    }
    return true;
}

bool UsdObject::HasMetadataDictKey(const TfToken& key, const TfToken& keyPath) const {
    // A null value pointer is allowed there and makes it a test for existence.
    return GetMetadataByDictKey(key, keyPath, nullptr);
}

bool UsdObject::HasAuthoredMetadataDictKey(const TfToken& key, const TfToken& keyPath) const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    VtValue dict;
    return IsValid() && Usd_ComposeField(_Opinions(data, _path, false), key, &dict) &&
           dict.IsHolding<VtDictionary>() &&
           _Lookup(dict.UncheckedGet<VtDictionary>(), keyPath.GetString());
}

std::string UsdObject::GetDocumentation() const {
    std::string doc;
    // The result is ignored because doc starts empty, which is also the answer when there is no
    // opinion.
    GetMetadata(TfToken("documentation"), &doc);
    return doc;
}

bool UsdObject::SetDocumentation(const std::string& doc) const {
    return SetMetadata(TfToken("documentation"), VtValue(doc));
}

bool UsdObject::ClearDocumentation() const {
    return ClearMetadata(TfToken("documentation"));
}

bool UsdObject::HasAuthoredDocumentation() const {
    return HasAuthoredMetadata(TfToken("documentation"));
}

std::string UsdObject::GetDisplayName() const {
    std::string name;
    GetMetadata(TfToken("displayName"), &name);
    return name;
}

bool UsdObject::SetDisplayName(const std::string& name) const {
    return SetMetadata(TfToken("displayName"), VtValue(name));
}

bool UsdObject::IsHidden() const {
    // The default when nothing is authored. Only this object's own metadata is asked, not that of
    // its ancestors.
    bool hidden = false;
    GetMetadata(TfToken("hidden"), &hidden);
    return hidden;
}

bool UsdObject::SetHidden(bool hidden) const {
    return SetMetadata(TfToken("hidden"), VtValue(hidden));
}

PXR_NAMESPACE_CLOSE_SCOPE
