#ifndef PXR_USD_USD_RELATIONSHIP_H
#define PXR_USD_USD_RELATIONSHIP_H

#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/common.h"
#include "pxr/usd/usd/property.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class UsdRelationship;

typedef std::vector<UsdRelationship> UsdRelationshipVector;

/// A property of a prim that targets other prims and properties by path. Each layer's opinion
/// edits the target list of the weaker ones.
class UsdRelationship : public UsdProperty {
public:
    UsdRelationship() : UsdProperty(_Null<UsdRelationship>()) {}

    USD_API bool AddTarget(const SdfPath& target,
                           UsdListPosition position = UsdListPositionBackOfPrependList) const;
    USD_API bool RemoveTarget(const SdfPath& target) const;
    USD_API bool SetTargets(const SdfPathVector& targets) const;
    USD_API bool ClearTargets(bool removeSpec) const;
    /// The composed targets; true when a layer has an opinion about them.
    USD_API bool GetTargets(SdfPathVector* targets) const;
    USD_API bool HasAuthoredTargets() const;

private:
    friend class UsdObject;
    friend class UsdPrim;

    UsdRelationship(UsdObjType objType, const UsdStageWeakPtr& stage, const SdfPath& path)
        : UsdProperty(objType, stage, path) {}
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
