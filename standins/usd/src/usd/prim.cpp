#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/inherits.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/sdf/layer.h"
#include "pxr/usd/usd/stage.h"
#include "sdf/valueTypes.h"
#include "usd/composition.h"
#include "usd/primFlagsImpl.h"

#include <algorithm>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

TfTokenVector _ComposedChildNames(const Sdf_LayerData& data, const SdfPath& path) {
    TfTokenVector names;
    for (const Sdf_PrimData* spec : Usd_GetPrimIndex(data, path).specs) {
        for (const auto& child : spec->children) {
            if (std::find(names.begin(), names.end(), child->name) == names.end()) {
                names.push_back(child->name);
            }
        }
    }
    return names;
}

TfTokenVector _ComposedPropertyNames(const Sdf_LayerData& data, const SdfPath& path,
                                     bool attributesOnly) {
    TfTokenVector names;
    for (const Sdf_PrimData* spec : Usd_GetPrimIndex(data, path).specs) {
        for (const auto& prop : spec->properties) {
            if (attributesOnly && prop->isRelationship) {
                continue;
            }
            if (std::find(names.begin(), names.end(), prop->name) == names.end()) {
                names.push_back(prop->name);
            }
        }
    }
    std::sort(names.begin(), names.end(), [](const TfToken& a, const TfToken& b) {
        return TfDictionaryLessThan()(a.GetString(), b.GetString());
    });
    return names;
}

}  // namespace

TfToken UsdPrim::GetTypeName() const {
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data) {
        return TfToken();
    }
    for (const Sdf_PrimData* spec : Usd_GetPrimIndex(*data, _path).specs) {
        if (!spec->typeName.IsEmpty()) {
            return spec->typeName;
        }
    }
    return TfToken();
}

bool UsdPrim::SetTypeName(const TfToken& typeName) const {
    if (!IsValid() || IsPseudoRoot()) {
        return false;
    }
    Sdf_PrimData* spec = Usd_AuthorPrimSpec(_StagePtr(), _path);
    if (!spec) {
        return false;
    }
    spec->typeName = typeName;
    return true;
}

bool UsdPrim::ClearTypeName() const {
    return SetTypeName(TfToken());
}

bool UsdPrim::HasAuthoredTypeName() const {
    return !GetTypeName().IsEmpty();
}

SdfSpecifier UsdPrim::GetSpecifier() const {
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data) {
        return SdfSpecifierOver;
    }
    if (_path.IsAbsoluteRootPath()) {
        return SdfSpecifierDef;
    }
    return Usd_ComposedSpecifier(Usd_GetPrimIndex(*data, _path));
}

bool UsdPrim::SetSpecifier(SdfSpecifier specifier) const {
    if (!IsValid() || IsPseudoRoot()) {
        return false;
    }
    Sdf_PrimData* spec = Usd_AuthorPrimSpec(_StagePtr(), _path);
    if (!spec) {
        return false;
    }
    spec->specifier = specifier;
    return true;
}

bool UsdPrim::IsActive() const {
    return (Usd_ComputePrimFlags(*this) & Usd_Flag(Usd_PrimActiveFlag)) != 0;
}

bool UsdPrim::SetActive(bool active) const {
    if (IsPseudoRoot()) {
        TF_CODING_ERROR("Cannot set the pseudo-root inactive");
        return false;
    }
    return SetMetadata(TfToken("active"), VtValue(active));
}

bool UsdPrim::ClearActive() const {
    return ClearMetadata(TfToken("active"));
}

bool UsdPrim::HasAuthoredActive() const {
    return HasAuthoredMetadata(TfToken("active"));
}

bool UsdPrim::IsLoaded() const {
    return IsValid();
}

bool UsdPrim::IsModel() const {
    return (Usd_ComputePrimFlags(*this) & Usd_Flag(Usd_PrimModelFlag)) != 0;
}

bool UsdPrim::IsGroup() const {
    return (Usd_ComputePrimFlags(*this) & Usd_Flag(Usd_PrimGroupFlag)) != 0;
}

bool UsdPrim::IsAbstract() const {
    return (Usd_ComputePrimFlags(*this) & Usd_Flag(Usd_PrimAbstractFlag)) != 0;
}

bool UsdPrim::IsDefined() const {
    return (Usd_ComputePrimFlags(*this) & Usd_Flag(Usd_PrimDefinedFlag)) != 0;
}

bool UsdPrim::HasDefiningSpecifier() const {
    return SdfIsDefiningSpecifier(GetSpecifier());
}

bool UsdPrim::IsPseudoRoot() const {
    return _path.IsAbsoluteRootPath() && IsValid();
}

UsdPrim UsdPrim::GetParent() const {
    if (!IsValid() || _path.IsAbsoluteRootPath()) {
        return UsdPrim();
    }
    return UsdPrim(_stage, _path.GetParentPath());
}

UsdPrim UsdPrim::GetNextSibling() const {
    return GetFilteredNextSibling(UsdPrimDefaultPredicate);
}

UsdPrim UsdPrim::GetFilteredNextSibling(const Usd_PrimFlagsPredicate& predicate) const {
    const UsdPrim parent = GetParent();
    if (!parent) {
        return UsdPrim();
    }
    bool seen = false;
    for (const UsdPrim& sibling : parent.GetFilteredChildren(predicate)) {
        if (seen) {
            return sibling;
        }
        seen = sibling.GetPath() == _path;
    }
    return UsdPrim();
}

UsdPrim UsdPrim::GetChild(const TfToken& name) const {
    if (!IsValid() || !SdfPath::IsValidIdentifier(name.GetString())) {
        return UsdPrim();
    }
    const UsdPrim child(_stage, _path.AppendChild(name));
    return child.IsValid() ? child : UsdPrim();
}

UsdPrim::SiblingRange UsdPrim::GetChildren() const {
    return GetFilteredChildren(UsdPrimDefaultPredicate);
}

UsdPrim::SiblingRange UsdPrim::GetAllChildren() const {
    return GetFilteredChildren(UsdPrimAllPrimsPredicate);
}

UsdPrim::SiblingRange UsdPrim::GetFilteredChildren(const Usd_PrimFlagsPredicate& predicate) const {
    std::vector<UsdPrim> prims;
    for (const TfToken& name : GetFilteredChildrenNames(predicate)) {
        prims.push_back(UsdPrim(_stage, _path.AppendChild(name)));
    }
    return SiblingRange(std::move(prims));
}

TfTokenVector UsdPrim::GetChildrenNames() const {
    return GetFilteredChildrenNames(UsdPrimDefaultPredicate);
}

TfTokenVector UsdPrim::GetAllChildrenNames() const {
    return GetFilteredChildrenNames(UsdPrimAllPrimsPredicate);
}

TfTokenVector UsdPrim::GetFilteredChildrenNames(const Usd_PrimFlagsPredicate& predicate) const {
    TfTokenVector result;
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data || !IsValid()) {
        return result;
    }
    for (const TfToken& name : _ComposedChildNames(*data, _path)) {
        const UsdPrim child(_stage, _path.AppendChild(name));
        if (predicate(child)) {
            result.push_back(name);
        }
    }
    return result;
}

TfTokenVector UsdPrim::GetPropertyNames(const PropertyPredicateFunc& predicate) const {
    TfTokenVector result;
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data || !IsValid() || IsPseudoRoot()) {
        return result;
    }
    for (const TfToken& name : _ComposedPropertyNames(*data, _path, false)) {
        if (!predicate || predicate(name)) {
            result.push_back(name);
        }
    }
    return result;
}

TfTokenVector UsdPrim::GetAuthoredPropertyNames(const PropertyPredicateFunc& predicate) const {
    return GetPropertyNames(predicate);
}

std::vector<UsdProperty> UsdPrim::GetProperties(const PropertyPredicateFunc& predicate) const {
    std::vector<UsdProperty> result;
    for (const TfToken& name : GetPropertyNames(predicate)) {
        result.push_back(UsdProperty(_stage, _path.AppendProperty(name)));
    }
    return result;
}

std::vector<UsdProperty> UsdPrim::GetAuthoredProperties(
    const PropertyPredicateFunc& predicate) const {
    return GetProperties(predicate);
}

std::vector<UsdProperty> UsdPrim::GetPropertiesInNamespace(const std::string& namespaces) const {
    std::string prefix = namespaces;
    if (!prefix.empty() && prefix.back() != ':') {
        prefix += ':';
    }
    return GetProperties(
        [&prefix](const TfToken& name) { return TfStringStartsWith(name.GetString(), prefix); });
}

std::vector<UsdProperty> UsdPrim::GetAuthoredPropertiesInNamespace(
    const std::string& namespaces) const {
    return GetPropertiesInNamespace(namespaces);
}

UsdProperty UsdPrim::GetProperty(const TfToken& propName) const {
    if (!IsValid() || IsPseudoRoot() ||
        !SdfPath::IsValidNamespacedIdentifier(propName.GetString())) {
        return UsdProperty();
    }
    return UsdProperty(_stage, _path.AppendProperty(propName));
}

bool UsdPrim::HasProperty(const TfToken& propName) const {
    return GetProperty(propName).IsValid();
}

bool UsdPrim::RemoveProperty(const TfToken& propName) {
    Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data) {
        return false;
    }
    Sdf_PrimData* spec = data->GetPrim(_path);
    if (spec && spec->RemoveProperty(propName)) {
        Sdf_SetLayerDirty(*_StagePtr()->GetRootLayer());
        return true;
    }
    return false;
}

std::vector<UsdAttribute> UsdPrim::GetAttributes() const {
    std::vector<UsdAttribute> result;
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data || !IsValid() || IsPseudoRoot()) {
        return result;
    }
    for (const TfToken& name : _ComposedPropertyNames(*data, _path, true)) {
        result.push_back(UsdAttribute(_stage, _path.AppendProperty(name)));
    }
    return result;
}

std::vector<UsdAttribute> UsdPrim::GetAuthoredAttributes() const {
    return GetAttributes();
}

UsdAttribute UsdPrim::GetAttribute(const TfToken& attrName) const {
    if (!IsValid() || IsPseudoRoot() ||
        !SdfPath::IsValidNamespacedIdentifier(attrName.GetString())) {
        return UsdAttribute();
    }
    const SdfPath path = _path.AppendProperty(attrName);
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    const auto specs = Usd_PropertySpecs(*data, path);
    if (!specs.empty() && specs.front()->isRelationship) {
        return UsdAttribute();
    }
    return UsdAttribute(_stage, path);
}

bool UsdPrim::HasAttribute(const TfToken& attrName) const {
    return GetAttribute(attrName).IsValid();
}

UsdAttribute UsdPrim::CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName,
                                      bool custom, SdfVariability variability) const {
    if (!IsValid()) {
        TF_CODING_ERROR("Cannot create attribute '%s' on invalid prim <%s>", name.GetText(),
                        _path.GetText());
        return UsdAttribute();
    }
    if (IsPseudoRoot()) {
        TF_CODING_ERROR("Cannot create attribute '%s' on the pseudo-root", name.GetText());
        return UsdAttribute();
    }
    if (!SdfPath::IsValidNamespacedIdentifier(name.GetString())) {
        TF_CODING_ERROR("Cannot create attribute with invalid name '%s' on <%s>", name.GetText(),
                        _path.GetText());
        return UsdAttribute();
    }
    if (!typeName) {
        TF_CODING_ERROR("Cannot create attribute '%s' on <%s> with an invalid type", name.GetText(),
                        _path.GetText());
        return UsdAttribute();
    }
    const SdfPath path = _path.AppendProperty(name);
    Sdf_LayerData* data = Usd_GetData(_StagePtr());
    const auto specs = Usd_PropertySpecs(*data, path);
    if (!specs.empty() && specs.front()->isRelationship) {
        TF_CODING_ERROR("Cannot create attribute <%s>: a relationship of that name exists",
                        path.GetText());
        return UsdAttribute();
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(_StagePtr(), path);
    if (!spec) {
        return UsdAttribute();
    }
    if (specs.empty()) {  // a new attribute; an existing one keeps its type
        spec->typeName = typeName.GetAsToken();
        spec->custom = custom;
        spec->variability = variability;
    }
    return UsdAttribute(_stage, path);
}

UsdAttribute UsdPrim::CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName,
                                      SdfVariability variability) const {
    return CreateAttribute(name, typeName, true, variability);
}

UsdInherits UsdPrim::GetInherits() const {
    return UsdInherits(*this);
}

SdfPathVector UsdInherits::GetAllDirectInherits() const {
    SdfPathVector paths;
    if (!_prim) {
        TF_CODING_ERROR("Invalid prim: %s", _prim.GetDescription().c_str());
        return paths;
    }
    const Sdf_LayerData* data = Usd_GetData(get_pointer(_prim.GetStage()));
    if (!data) {
        return paths;
    }
    for (const Sdf_PrimData* spec : Usd_GetPrimIndex(*data, _prim.GetPath()).specs) {
        if (spec->hasInherits) {
            for (const SdfPath& p : spec->inherits.GetItems()) {
                if (std::find(paths.begin(), paths.end(), p) == paths.end()) {
                    paths.push_back(p);
                }
            }
        }
    }
    return paths;
}

PXR_NAMESPACE_CLOSE_SCOPE
