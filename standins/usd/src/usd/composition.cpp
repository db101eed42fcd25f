/*
 * Turns one layer's tree of prim specs into composed answers: which specs contribute to a prim or
 * property, in what strength, and what value a metadata field gets from them. Reads start at
 * Usd_GetPrimIndex, which returns a list of specs cached per thread, and property specs, type
 * names, field maps and schema lookups are read off that list. Writes go through
 * Usd_AuthorPrimSpec and Usd_AuthorPropertySpec, which find or create the spec in the stage's root
 * layer and mark the layer dirty. Adding a prim spec makes the cached indices stale, so a
 * reference to an index must not be held across a write.
 */
#include "usd/composition.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/exception.h"
#include "pxr/base/vt/dictionary.h"
#include "pxr/usd/sdf/layer.h"
#include "pxr/usd/usd/errors.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// A site of a prim index: a path of the layer, its spec (null where the layer has none), and the
// site whose inherit arc brought it in (-1 for the prim itself). Sites without a spec are kept:
// an arc of an ancestor carries on to its children whether or not they have specs.
struct _Site {
    SdfPath path;
    const Sdf_PrimData* spec;
    // An index into _Sites::sites and not a pointer, so it stays right when that vector grows.
    int parent;
};

// The sites of one namespace level. The vector sites holds them in the order they were found, and
// order holds indices into it by strength.
class _Sites {
public:
    explicit _Sites(const Sdf_LayerData& data) : _data(&data) {}

    std::vector<_Site> sites;
    std::vector<int> order;  // strongest first

    // Adds a site and, depth first, the classes it inherits from, unless already added.
    void Expand(int site, int depth) {
        // A site reached by two routes keeps its first and therefore stronger place. The depth cap
        // ends a chain of inherits after 65 sites, depths 0 to 64.
        if (depth > 64 || std::find(order.begin(), order.end(), site) != order.end()) {
            return;
        }
        // Added before its targets are followed, so a site is stronger than the classes it
        // inherits from.
        order.push_back(site);
        // The pointer is copied out of the site because the push_back below can reallocate sites,
        // which would leave a reference to the element dangling.
        const Sdf_PrimData* spec = sites[site].spec;
        if (!spec || !spec->hasInherits) {
            return;
        }
        for (const SdfPath& target : spec->inherits.GetItems()) {
            if (!target.IsAbsolutePath() || !target.IsPrimPath() || _IsCycle(site, target)) {
                continue;
            }
            // The target may already be here as a site carried down from the parent level. Reusing
            // it moves it up in strength: if /A inherits /C and /A/B inherits /C/B, the carried
            // /C/B takes the place right after /A/B and is not added twice.
            int next = _Find(target);
            if (next < 0) {
                next = static_cast<int>(sites.size());
                sites.push_back({target, _data->GetPrim(target), site});
            }
            Expand(next, depth + 1);
        }
    }

private:
    // An arc to a namespace ancestor or descendant of a site on the way to it (the prim itself
    // included) is a cycle, which USD ignores: following it would repeat the namespace forever.
    bool _IsCycle(int site, const SdfPath& target) const {
        // HasPrefix also holds for equal paths, so a site that inherits itself is caught too. From
        // /A/B the targets /A and /A/B/D count as cycles, while the sibling /A/C does not.
        for (int s = site; s >= 0; s = sites[s].parent) {
            if (target.HasPrefix(sites[s].path) || sites[s].path.HasPrefix(target)) {
                return true;
            }
        }
        return false;
    }
    int _Find(const SdfPath& path) const {
        for (size_t i = 0; i < sites.size(); ++i) {
            if (sites[i].path == path) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    const Sdf_LayerData* _data;
};

// Fills the gaps of the stronger dictionary from the weaker one, recursing where both hold a
// dictionary. Stronger {a:1, d:{x:1}} with weaker {a:2, b:3, d:{x:5, y:6}} gives {a:1, b:3,
// d:{x:1, y:6}}.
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

// An index without specs is the answer for a prim that does not exist and for a path that cannot
// name a prim.
Usd_PrimIndex _ComputePrimIndex(const Sdf_LayerData& data, const SdfPath& primPath) {
    Usd_PrimIndex index;
    index.paths.push_back(SdfPath::AbsoluteRootPath());
    index.specs.push_back(&data.root);
    if (primPath.IsAbsoluteRootPath()) {
        return index;
    }
    if (!primPath.IsAbsolutePath() || !primPath.IsPrimPath()) {
        return Usd_PrimIndex();
    }
    SdfPathVector chain;
    // Collected leaf first, [/A/B, /A] for /A/B, so the loop below runs over it in reverse.
    for (SdfPath p = primPath; !p.IsAbsoluteRootPath(); p = p.GetParentPath()) {
        chain.push_back(p);
    }
    // From the root prim down: the sites of the parent carry on to the children of their paths,
    // the prim's own first, and each site's inherits are followed after it. Every spec in an
    // index is the layer's spec at its path, so children are found from the parent's specs
    // without walking from the root.
    _Sites level(data);
    level.sites.push_back({SdfPath::AbsoluteRootPath(), &data.root, -1});
    level.order.push_back(0);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const TfToken& name = it->GetNameToken();
        _Sites next(data);
        for (size_t i = 0; i < level.sites.size(); ++i) {
            const _Site& s = level.sites[i];
            // Each parent site yields exactly one child site at the same position, so the numbers
            // in level.order and the parent links stay right for the new level.
            next.sites.push_back(
                {s.path.AppendChild(name), s.spec ? s.spec->FindChild(name) : nullptr, s.parent});
        }
        for (int site : level.order) {
            next.Expand(site, 0);
        }
        bool exists = false;
        for (int site : next.order) {
            exists = exists || next.sites[site].spec != nullptr;
        }
        // One level without a spec ends the search, since nothing below it can have one either. A
        // prim with no spec of its own still passes when a class supplies it: if /A inherits /C,
        // then /C/B alone makes /A/B exist.
        if (!exists) {
            return Usd_PrimIndex();
        }
        level = std::move(next);
    }
    // Removes the root entry put in at the start; it belongs only to the index of the root itself.
    index.paths.clear();
    index.specs.clear();
    for (int site : level.order) {
        // Sites without a spec are dropped here, so specs holds no null and stays parallel to
        // paths. The first path can therefore be that of a class, when the prim has no spec of its
        // own.
        if (const Sdf_PrimData* spec = level.sites[site].spec) {
            index.paths.push_back(level.sites[site].path);
            index.specs.push_back(spec);
        }
    }
    return index;
}

// Indices computed on this thread, per layer, while the prim trees keep their structure.
struct _IndexCache {
    uint64_t version = 0;
    std::unordered_map<const Sdf_LayerData*,
                       std::unordered_map<SdfPath, Usd_PrimIndex, SdfPath::Hash>>
        layers;
    // The last lookup, as calls on one object come in runs.
    const Sdf_LayerData* lastData = nullptr;
    SdfPath lastPath;
    // Points at a value inside layers. An unordered_map does not move its elements when it
    // rehashes, so later insertions leave this pointer good and only clearing the map ends it.
    const Usd_PrimIndex* last = nullptr;
};

}  // namespace

// Each thread has its own cache and so needs no lock for it. A change of the structure version
// drops the indices of all layers, not just of the layer that changed.
const Usd_PrimIndex& Usd_GetPrimIndex(const Sdf_LayerData& data, const SdfPath& primPath) {
    thread_local _IndexCache cache;
    const uint64_t version = Sdf_GetStructureVersion();
    if (cache.version != version) {
        cache.layers.clear();
        // Must be reset together with layers, since it points into the map just cleared.
        cache.last = nullptr;
        cache.version = version;
    } else if (cache.last && cache.lastData == &data && cache.lastPath == primPath) {
        return *cache.last;
    }
    auto& indices = cache.layers[&data];
    auto it = indices.find(primPath);
    if (it == indices.end()) {
        // Empty indices of missing prims are kept as well; creating such a prim later changes the
        // version and so drops them.
        it = indices.emplace(primPath, _ComputePrimIndex(data, primPath)).first;
    }
    cache.lastData = &data;
    cache.lastPath = primPath;
    cache.last = &it->second;
    return it->second;
}

std::vector<const Sdf_PropertyData*> Usd_PropertySpecs(const Sdf_LayerData& data,
                                                       const SdfPath& propPath) {
    std::vector<const Sdf_PropertyData*> specs;
    if (!propPath.IsPropertyPath()) {
        return specs;
    }
    for (const Sdf_PrimData* prim : Usd_GetPrimIndex(data, propPath.GetPrimPath()).specs) {
        // Specs that lack the property are skipped, so the first result may belong to an inherited
        // class.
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
            // A class at index 0 stays a class, while one further down only supplies a definition.
            // Specifiers [over, class] give def, [class, def] give class and [over, over] give
            // over.
            return i == 0 ? SdfSpecifierClass : SdfSpecifierDef;
        }
    }
    return SdfSpecifierOver;
}

// The strongest opinion settles the kind of the result. Any other value than a dictionary ends the
// search at once, while a dictionary goes on collecting keys from weaker ones. A null value
// pointer turns the call into a test for existence.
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
            // A weaker opinion that is not a dictionary is passed over and does not stop the
            // merge.
            _MergeDict(it->second.UncheckedGet<VtDictionary>(), &dict);
        }
    }
    // Only a dictionary gets this far with found set; other values have returned from inside the
    // loop.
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

bool Usd_PrimExists(const UsdStage* stage, const SdfPath& primPath) {
    const Sdf_LayerData* data = Usd_GetData(stage);
    // The data is tested first because the index needs a layer to look in. A property path gives
    // an empty index and so false; callers pass the prim part of their path.
    return data && !primPath.IsEmpty() && Usd_GetPrimIndex(*data, primPath).Exists();
}

void Usd_ThrowExpiredPrimAccessError(const SdfPath& primPath) {
    // With a null stage the description can only be that of a null or an expired prim, so no
    // lookup is made.
    TF_THROW(UsdExpiredPrimAccessError, "Used " + Usd_DescribePrim(nullptr, primPath));
}

std::string Usd_DescribePrim(const UsdStage* stage, const SdfPath& primPath) {
    if (primPath.IsEmpty()) {
        return "null prim";
    }
    if (!Usd_PrimExists(stage, primPath)) {
        // The type of a prim that is gone is not known any more.
        return "expired prim <" + primPath.GetString() + "> ";
    }
    // Existence has to be settled before this point: GetTypeName throws for an expired prim, and
    // the text of that exception is built by this same function.
    const UsdPrim prim = stage->GetPrimAtPath(primPath);
    const TfToken& type = prim.GetTypeName();
    return std::string(prim.IsActive() ? "" : "inactive ") +
           (type.IsEmpty() ? "" : "'" + type.GetString() + "' ") + "prim <" + primPath.GetString() +
           "> on stage with rootLayer @" + stage->GetRootLayer()->GetIdentifier() + "@";
}

// The stage is used without a null test, so callers need one that has passed _GetStage.
void Usd_PostNoSpecError(const UsdStage* stage, const SdfPath& path) {
    TF_CODING_ERROR("Cannot set metadata. Failed to create spec <%s> in layer @%s@", path.GetText(),
                    stage->GetRootLayer()->GetIdentifier().c_str());
}

// The reference points into the spec that holds the name, or to a shared empty token when no spec
// has one, so it must not outlive a change to that spec.
const TfToken& Usd_ComposedTypeName(const Sdf_LayerData& data, const SdfPath& primPath) {
    for (const Sdf_PrimData* spec : Usd_GetPrimIndex(data, primPath).specs) {
        if (!spec->typeName.IsEmpty()) {
            return spec->typeName;
        }
    }
    static const TfToken none;
    return none;
}

const Usd_SchemaProperty* Usd_SchemaPropertyOf(const Sdf_LayerData& data, const SdfPath& propPath) {
    if (!propPath.IsPropertyPath()) {
        return nullptr;
    }
    // The type is the composed one, so a prim that gets its type name from an inherited class has
    // that type's schema properties too.
    return Usd_FindSchemaProperty(Usd_ComposedTypeName(data, propPath.GetPrimPath()),
                                  propPath.GetNameToken());
}

Usd_PropertyKind Usd_DefiningKind(const Sdf_LayerData& data, const SdfPath& propPath) {
    const std::vector<const Sdf_PropertyData*> specs = Usd_PropertySpecs(data, propPath);
    // Specs come before the schema: an authored relationship stays a relationship even where the
    // schema has an attribute of that name.
    if (!specs.empty()) {
        return specs.front()->isRelationship ? Usd_PropertyKind::Relationship
                                             : Usd_PropertyKind::Attribute;
    }
    return Usd_SchemaPropertyOf(data, propPath) ? Usd_PropertyKind::Attribute
                                                : Usd_PropertyKind::None;
}

PXR_NAMESPACE_CLOSE_SCOPE

PXR_NAMESPACE_OPEN_SCOPE

Sdf_PrimData* Usd_AuthorPrimSpec(const UsdStage* stage, const SdfPath& primPath) {
    Sdf_LayerData* data = Usd_GetData(stage);
    if (!data) {
        return nullptr;
    }
    // Marked whether or not the spec is new, so callers such as UsdPrim::SetTypeName can write
    // through the returned pointer without marking the layer themselves.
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
    // Gathered before anything is created. Taken after AddProperty, the list would begin with the
    // new blank property, which would then be copied onto itself.
    const std::vector<const Sdf_PropertyData*> specs = Usd_PropertySpecs(*data, propPath);
    Sdf_PrimData* prim = Usd_AuthorPrimSpec(stage, propPath.GetPrimPath());
    if (!prim) {
        return nullptr;
    }
    Sdf_PropertyData* prop = prim->AddProperty(propPath.GetNameToken());
    // The schema's definition is tried first, ahead of the composed property, and makes the
    // property not custom.
    if (const Usd_SchemaProperty* def = Usd_SchemaPropertyOf(*data, propPath)) {
        prop->typeName = def->typeName.GetAsToken();
        prop->variability = def->variability;
        prop->custom = false;
    } else if (!specs.empty()) {
        // The strongest inherited opinion is the model: with a float property on class /C,
        // authoring it on /A, which inherits /C, gives a float spec as well.
        prop->typeName = specs.front()->typeName;
        prop->variability = specs.front()->variability;
        prop->custom = specs.front()->custom;
        prop->isRelationship = specs.front()->isRelationship;
    }
    // With neither source the spec stays as AddProperty made it, and UsdPrim::CreateAttribute then
    // fills in its type.
    return prop;
}

// The pointers lead into the specs themselves, so they are good only as long as those specs live.
// An object without specs gives an empty list.
std::vector<const Sdf_Fields*> Usd_FieldsOf(const Sdf_LayerData& data, const SdfPath& path) {
    std::vector<const Sdf_Fields*> fields;
    if (path.IsPropertyPath()) {
        for (const Sdf_PropertyData* p : Usd_PropertySpecs(data, path)) {
            fields.push_back(&p->fields);
        }
    } else {
        for (const Sdf_PrimData* p : Usd_GetPrimIndex(data, path).specs) {
            fields.push_back(&p->fields);
        }
    }
    return fields;
}

PXR_NAMESPACE_CLOSE_SCOPE
