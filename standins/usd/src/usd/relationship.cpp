/*
 * Reads and edits the targets of a relationship by passing its stage and path to shared path-list
 * helpers, which do the actual work. Each operation tests IsValid() before calling a helper, so an
 * invalid relationship gives false and leaves the layers alone.
 */
#include "pxr/usd/usd/relationship.h"

#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "usd/composition.h"
#include "usd/pathLists.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace {
const Usd_PathListNames kTargets{"target", "relationship"};
}  // namespace

bool UsdRelationship::AddTarget(const SdfPath& target, UsdListPosition position) const {
    const UsdStage* stage = _GetStage();
    return IsValid() && Usd_AddPathListItem(stage, _path, kTargets, target, position);
}

bool UsdRelationship::RemoveTarget(const SdfPath& target) const {
    const UsdStage* stage = _GetStage();
    return IsValid() && Usd_RemovePathListItem(stage, _path, target);
}

bool UsdRelationship::SetTargets(const SdfPathVector& targets) const {
    const UsdStage* stage = _GetStage();
    return IsValid() && Usd_SetPathListItems(stage, _path, kTargets, targets);
}

// The result tells only whether the relationship was valid; what RemoveProperty returns is not
// passed on.
bool UsdRelationship::ClearTargets(bool removeSpec) const {
    const UsdStage* stage = _GetStage();
    if (!IsValid()) {
        return false;
    }
    Usd_ClearPathList(stage, _path);
    if (removeSpec) {
        GetPrim().RemoveProperty(GetName());
    }
    return true;
}

bool UsdRelationship::GetTargets(SdfPathVector* targets) const {
    // Emptied before the validity check, so that a failed call leaves no targets from an earlier
    // one.
    targets->clear();
    const UsdStage* stage = _GetStage();
    return IsValid() && Usd_GetPathListItems(stage, _path, targets);
}

bool UsdRelationship::HasAuthoredTargets() const {
    const UsdStage* stage = _GetStage();
    return IsValid() && Usd_HasAuthoredPathList(stage, _path);
}

PXR_NAMESPACE_CLOSE_SCOPE
