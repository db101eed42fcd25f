/*
 * Applies list edits to path lists and keeps a layer's scene description as a tree of prim
 * records, looked up and grown by path. Path lookups recurse up to the root and then come back
 * down through the child-name index of each prim. A shared atomic counter moves when prims are
 * added, removed or destroyed, so that results cached from the tree can be checked for staleness.
 * Prims own their children and properties, and the raw pointers handed out last only as long as
 * those records.
 */
#include "sdf/layerData.h"

#include <algorithm>
#include <atomic>

PXR_NAMESPACE_OPEN_SCOPE

void Sdf_PathListOp::ApplyTo(SdfPathVector* result) const {
    // An explicit list replaces the incoming items and ignores the other edits.
    if (isExplicit) {
        *result = explicitItems;
        return;
    }
    for (const SdfPath& p : deletedItems) {
        result->erase(std::remove(result->begin(), result->end(), p), result->end());
    }
    for (const SdfPath& p : addedItems) {
        if (std::find(result->begin(), result->end(), p) == result->end()) {
            result->push_back(p);
        }
    }
    // Prepended items take the front in their own order, and an item already in the list moves
    // there instead of appearing twice: [A, B] with B prepended becomes [B, A].
    SdfPathVector prepended = prependedItems;
    for (const SdfPath& p : *result) {
        if (std::find(prepended.begin(), prepended.end(), p) == prepended.end()) {
            prepended.push_back(p);
        }
    }
    *result = prepended;
    for (const SdfPath& p : appendedItems) {
        // Erasing first moves an existing item to the end, so appending wins when a path is also
        // prepended.
        result->erase(std::remove(result->begin(), result->end(), p), result->end());
        result->push_back(p);
    }
}

SdfPathVector Sdf_PathListOp::GetItems() const {
    SdfPathVector result;
    ApplyTo(&result);
    return result;
}

namespace {
std::atomic<uint64_t> _structureVersion{0};
}  // namespace

uint64_t Sdf_GetStructureVersion() {
    return _structureVersion.load(std::memory_order_acquire);
}

void Sdf_BumpStructureVersion() {
    _structureVersion.fetch_add(1, std::memory_order_acq_rel);
}

// Children are destroyed with their parent, so dropping a subtree bumps the counter for each prim
// in it.
Sdf_PrimData::~Sdf_PrimData() {
    Sdf_BumpStructureVersion();
}

Sdf_PrimData* Sdf_PrimData::FindChild(const TfToken& childName) const {
    const auto it = _childIndex.find(childName);
    return it == _childIndex.end() ? nullptr : it->second;
}

// Doesn't look for a duplicate name, and emplace would keep the older index entry, so call
// FindChild first as GetOrCreatePrim does.
Sdf_PrimData* Sdf_PrimData::AddChild(const TfToken& childName) {
    Sdf_BumpStructureVersion();
    children.push_back(std::make_unique<Sdf_PrimData>());
    Sdf_PrimData* child = children.back().get();
    child->name = childName;
    _childIndex.emplace(childName, child);
    return child;
}

Sdf_PropertyData* Sdf_PrimData::FindProperty(const TfToken& propName) const {
    for (const auto& p : properties) {
        if (p->name == propName) {
            return p.get();
        }
    }
    return nullptr;
}

Sdf_PropertyData* Sdf_PrimData::AddProperty(const TfToken& propName) {
    if (Sdf_PropertyData* existing = FindProperty(propName)) {
        return existing;
    }
    properties.push_back(std::make_unique<Sdf_PropertyData>());
    properties.back()->name = propName;
    return properties.back().get();
}

bool Sdf_PrimData::RemoveProperty(const TfToken& propName) {
    const auto it = std::find_if(properties.begin(), properties.end(),
                                 [&](const auto& p) { return p->name == propName; });
    if (it == properties.end()) {
        return false;
    }
    properties.erase(it);
    return true;
}

bool Sdf_PrimData::RemoveChild(const TfToken& childName) {
    const auto it = std::find_if(children.begin(), children.end(),
                                 [&](const auto& c) { return c->name == childName; });
    if (it == children.end()) {
        return false;
    }
    children.erase(it);
    Sdf_BumpStructureVersion();
    _childIndex.erase(childName);  // names are unique among children
    return true;
}

// For /A/B this recurses to /A and then /, and finds A and B on the way back. A missing ancestor,
// a relative path or a property path gives null.
Sdf_PrimData* Sdf_LayerData::GetPrim(const SdfPath& path) const {
    if (path.IsAbsoluteRootPath()) {
        return const_cast<Sdf_PrimData*>(&root);
    }
    if (!path.IsAbsolutePath() || !path.IsPrimPath()) {
        return nullptr;
    }
    Sdf_PrimData* parent = GetPrim(path.GetParentPath());
    return parent ? parent->FindChild(path.GetNameToken()) : nullptr;
}

Sdf_PropertyData* Sdf_LayerData::GetProperty(const SdfPath& path) const {
    if (!path.IsPropertyPath()) {
        return nullptr;
    }
    Sdf_PrimData* prim = GetPrim(path.GetPrimPath());
    return prim ? prim->FindProperty(path.GetNameToken()) : nullptr;
}

Sdf_PrimData* Sdf_LayerData::GetOrCreatePrim(const SdfPath& path) {
    if (path.IsAbsoluteRootPath()) {
        return &root;
    }
    if (!path.IsAbsolutePath() || !path.IsPrimPath()) {
        return nullptr;
    }
    // Ancestors come first: creating /A/B in an empty layer adds A under the root, then B under A.
    Sdf_PrimData* parent = GetOrCreatePrim(path.GetParentPath());
    if (!parent) {
        return nullptr;
    }
    if (Sdf_PrimData* existing = parent->FindChild(path.GetNameToken())) {
        return existing;
    }
    return parent->AddChild(path.GetNameToken());
}

PXR_NAMESPACE_CLOSE_SCOPE
