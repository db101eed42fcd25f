#include "usd/composition.h"

#include "pxr/base/vt/dictionary.h"
#include "pxr/usd/sdf/layer.h"
#include "pxr/usd/usd/stage.h"

#include <algorithm>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

void _Add(const Sdf_LayerData& data, const SdfPath& path, Usd_PrimIndex* index, int depth) {
    if (depth > 64 ||
        std::find(index->paths.begin(), index->paths.end(), path) != index->paths.end()) {
        return;
    }
    const Sdf_PrimData* spec = data.GetPrim(path);
    if (!spec) {
        return;
    }
    index->paths.push_back(path);
    index->specs.push_back(spec);
    if (spec->hasInherits) {
        for (const SdfPath& target : spec->inherits.GetItems()) {
            if (target.IsAbsolutePath() && target.IsPrimPath()) {
                _Add(data, target, index, depth + 1);
            }
        }
    }
}

void _MergeDict(const VtDictionary& weaker, VtDictionary* stronger) {
    for (const auto& entry : weaker) {
        auto it = stronger->find(entry.first);
        if (it == stronger->end()) {
            stronger->insert(entry);
        } else if (it->second.IsHolding<VtDictionary>() && entry.second.IsHolding<VtDictionary>()) {
            VtDictionary merged = it->second.UncheckedGet<VtDictionary>();
            _MergeDict(entry.second.UncheckedGet<VtDictionary>(), &merged);
            it->second = VtValue(merged);
        }
    }
}

}  // namespace

Usd_PrimIndex Usd_ComputePrimIndex(const Sdf_LayerData& data, const SdfPath& primPath) {
    Usd_PrimIndex index;
    if (primPath.IsAbsoluteRootPath()) {
        index.paths.push_back(primPath);
        index.specs.push_back(&data.root);
        return index;
    }
    if (!primPath.IsAbsolutePath() || !primPath.IsPrimPath()) {
        return index;
    }
    const Usd_PrimIndex parent = Usd_ComputePrimIndex(data, primPath.GetParentPath());
    if (!parent.Exists()) {
        return index;
    }
    _Add(data, primPath, &index, 0);
    for (const SdfPath& source : parent.paths) {
        if (source.IsAbsoluteRootPath() || source == primPath.GetParentPath()) {
            continue;
        }
        _Add(data, source.AppendChild(primPath.GetNameToken()), &index, 0);
    }
    return index;
}

std::vector<const Sdf_PropertyData*> Usd_PropertySpecs(const Sdf_LayerData& data,
                                                       const SdfPath& propPath) {
    std::vector<const Sdf_PropertyData*> specs;
    if (!propPath.IsPropertyPath()) {
        return specs;
    }
    const Usd_PrimIndex index = Usd_ComputePrimIndex(data, propPath.GetPrimPath());
    for (const Sdf_PrimData* prim : index.specs) {
        if (const Sdf_PropertyData* prop = prim->FindProperty(propPath.GetNameToken())) {
            specs.push_back(prop);
        }
    }
    return specs;
}

SdfSpecifier Usd_ComposedSpecifier(const Usd_PrimIndex& index) {
    for (size_t i = 0; i < index.specs.size(); ++i) {
        const SdfSpecifier s = index.specs[i]->specifier;
        if (s == SdfSpecifierDef) {
            return s;
        }
        if (s == SdfSpecifierClass) {
            return i == 0 ? SdfSpecifierClass : SdfSpecifierDef;
        }
    }
    return SdfSpecifierOver;
}

bool Usd_ComposeField(const std::vector<const Sdf_Fields*>& fields, const TfToken& key,
                      VtValue* value) {
    bool found = false;
    VtDictionary dict;
    bool isDict = false;
    for (const Sdf_Fields* f : fields) {
        const auto it = f->find(key);
        if (it == f->end()) {
            continue;
        }
        if (!found) {
            found = true;
            if (it->second.IsHolding<VtDictionary>()) {
                isDict = true;
                dict = it->second.UncheckedGet<VtDictionary>();
            } else {
                if (value) {
                    *value = it->second;
                }
                return true;
            }
        } else if (isDict && it->second.IsHolding<VtDictionary>()) {
            _MergeDict(it->second.UncheckedGet<VtDictionary>(), &dict);
        }
    }
    if (found && value) {
        *value = VtValue(dict);
    }
    return found;
}

Sdf_LayerData* Usd_GetData(const UsdStage* stage) {
    if (!stage) {
        return nullptr;
    }
    const SdfLayerHandle layer = stage->GetRootLayer();
    return layer ? &Sdf_GetLayerData(*layer) : nullptr;
}

PXR_NAMESPACE_CLOSE_SCOPE

PXR_NAMESPACE_OPEN_SCOPE

Sdf_PrimData* Usd_AuthorPrimSpec(const UsdStage* stage, const SdfPath& primPath) {
    Sdf_LayerData* data = Usd_GetData(stage);
    if (!data) {
        return nullptr;
    }
    Sdf_SetLayerDirty(*stage->GetRootLayer());
    return data->GetOrCreatePrim(primPath);
}

Sdf_PropertyData* Usd_AuthorPropertySpec(const UsdStage* stage, const SdfPath& propPath) {
    Sdf_LayerData* data = Usd_GetData(stage);
    if (!data || !propPath.IsPropertyPath()) {
        return nullptr;
    }
    if (Sdf_PropertyData* existing = data->GetProperty(propPath)) {
        Sdf_SetLayerDirty(*stage->GetRootLayer());
        return existing;
    }
    const std::vector<const Sdf_PropertyData*> specs = Usd_PropertySpecs(*data, propPath);
    Sdf_PrimData* prim = Usd_AuthorPrimSpec(stage, propPath.GetPrimPath());
    if (!prim) {
        return nullptr;
    }
    Sdf_PropertyData* prop = prim->AddProperty(propPath.GetNameToken());
    if (!specs.empty()) {
        prop->typeName = specs.front()->typeName;
        prop->variability = specs.front()->variability;
        prop->custom = specs.front()->custom;
        prop->isRelationship = specs.front()->isRelationship;
    }
    return prop;
}

std::vector<const Sdf_Fields*> Usd_FieldsOf(const Sdf_LayerData& data, const SdfPath& path) {
    std::vector<const Sdf_Fields*> fields;
    if (path.IsPropertyPath()) {
        for (const Sdf_PropertyData* p : Usd_PropertySpecs(data, path)) {
            fields.push_back(&p->fields);
        }
    } else {
        for (const Sdf_PrimData* p : Usd_ComputePrimIndex(data, path).specs) {
            fields.push_back(&p->fields);
        }
    }
    return fields;
}

PXR_NAMESPACE_CLOSE_SCOPE
