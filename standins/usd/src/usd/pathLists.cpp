/*
 * Edits and composes the list of paths a property points to, for any kind of property that keeps
 * one. Edits go to the root-layer spec's list operation, and hasConnections tells the readers
 * whether that operation counts as an opinion. Reading applies the specs' operations one over the
 * other, from the weakest to the strongest. The names passed in only shape the error messages.
 */
#include "usd/pathLists.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/usd/sdf/layer.h"
#include "pxr/usd/usd/stage.h"
#include "usd/composition.h"

#include <algorithm>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// The coding error for an item the root layer cannot hold.
void _PostUnmappable(const char* action, const char* preposition, const Usd_PathListNames& names,
                     const SdfPath& item, const UsdStage* stage, const SdfPath& property) {
    TF_CODING_ERROR(
        "Cannot %s %s <%s> %s %s <%s>: Cannot map <%s> to layer @%s@ via stage's "
        "EditTarget",
        action, names.item, item.GetText(), preposition, names.property, property.GetText(),
        item.GetText(), stage->GetRootLayer()->GetIdentifier().c_str());
}

}  // namespace

bool Usd_AddPathListItem(const UsdStage* stage, const SdfPath& property,
                         const Usd_PathListNames& names, const SdfPath& item,
                         UsdListPosition position) {
    // Tested before a spec is authored, so that a refused item leaves no new spec behind.
    if (item.IsEmpty()) {
        _PostUnmappable("append", "to", names, item, stage, property);
        return false;
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(stage, property);
    if (!spec) {
        return false;
    }
    Sdf_PathListOp& op = spec->connections;
    SdfPathVector* list = &op.prependedItems;
    // An explicit list takes the item whatever list the position asks for; the position then only
    // chooses its front or back.
    if (op.isExplicit) {
        list = &op.explicitItems;
    } else if (position == UsdListPositionFrontOfAppendList ||
               position == UsdListPositionBackOfAppendList) {
        list = &op.appendedItems;
    }
    // Taking the item out first avoids a duplicate and lets a repeated call move it: over [A, B],
    // adding A at the back gives [B, A]. The other lists of the operation are not searched.
    list->erase(std::remove(list->begin(), list->end(), item), list->end());
    if (position == UsdListPositionFrontOfPrependList ||
        position == UsdListPositionFrontOfAppendList) {
        list->insert(list->begin(), item);
    } else {
        list->push_back(item);
    }
    // Usd_GetPathListItems skips a spec without this flag, so the edit would have no effect unless
    // it is set.
    spec->hasConnections = true;
    return true;
}

bool Usd_RemovePathListItem(const UsdStage* stage, const SdfPath& property, const SdfPath& item) {
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(stage, property);
    if (!spec) {
        return false;
    }
    Sdf_PathListOp& op = spec->connections;
    // The item is taken out of each list that could bring it in, since this spec may hold it in
    // more than one.
    for (SdfPathVector* list :
         {&op.explicitItems, &op.addedItems, &op.prependedItems, &op.appendedItems}) {
        list->erase(std::remove(list->begin(), list->end(), item), list->end());
    }
    // The delete also removes the item where a weaker spec supplies it. An explicit list needs
    // none, as it replaces the weaker lists anyway.
    if (!op.isExplicit &&
        std::find(op.deletedItems.begin(), op.deletedItems.end(), item) == op.deletedItems.end()) {
        op.deletedItems.push_back(item);
    }
    spec->hasConnections = true;
    return true;
}

bool Usd_SetPathListItems(const UsdStage* stage, const SdfPath& property,
                          const Usd_PathListNames& names, const SdfPathVector& items) {
    // The whole list is checked before anything is authored, so one empty path leaves the previous
    // list intact.
    for (const SdfPath& p : items) {
        if (p.IsEmpty()) {
            _PostUnmappable("set", "on", names, p, stage, property);
            return false;
        }
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(stage, property);
    if (!spec) {
        return false;
    }
    // Starting from a fresh operation drops the earlier prepends, appends and deletes. An empty
    // items list still counts as an opinion: it is explicit and hides the weaker lists.
    spec->connections = Sdf_PathListOp();
    spec->connections.isExplicit = true;
    spec->connections.explicitItems = items;
    spec->hasConnections = true;
    return true;
}

void Usd_ClearPathList(const UsdStage* stage, const SdfPath& property) {
    // Edits only an existing root-layer spec; once its opinion is gone, the weaker lists show
    // through again.
    if (Sdf_PropertyData* spec = Usd_GetData(stage)->GetProperty(property)) {
        spec->connections = Sdf_PathListOp();
        spec->hasConnections = false;
        Sdf_SetLayerDirty(*stage->GetRootLayer());
    }
}

bool Usd_GetPathListItems(const UsdStage* stage, const SdfPath& property, SdfPathVector* items) {
    std::vector<const Sdf_PropertyData*> specs = Usd_PropertySpecs(*Usd_GetData(stage), property);
    // The specs come strongest first, but each operation edits the result of the weaker ones, so
    // the order is turned round. Items already in the caller's list would be edited as well.
    std::reverse(specs.begin(), specs.end());
    bool authored = false;
    for (const Sdf_PropertyData* spec : specs) {
        if (spec->hasConnections) {
            spec->connections.ApplyTo(items);
            authored = true;
        }
    }
    return authored;
}

bool Usd_HasAuthoredPathList(const UsdStage* stage, const SdfPath& property) {
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(*Usd_GetData(stage), property)) {
        if (spec->hasConnections) {
            return true;
        }
    }
    return false;
}

PXR_NAMESPACE_CLOSE_SCOPE
