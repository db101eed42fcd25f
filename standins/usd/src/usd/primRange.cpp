/*
 * Gathers a subtree depth first, parents before children, into two parallel arrays when the range
 * is built. Beside each prim stands the index just past its last descendant, which gives the place
 * to go on from when a subtree is skipped.
 */
#include "pxr/usd/usd/primRange.h"

PXR_NAMESPACE_OPEN_SCOPE

UsdPrimRange::UsdPrimRange(const UsdPrim& start) : UsdPrimRange(start, UsdPrimDefaultPredicate) {}

UsdPrimRange::UsdPrimRange(const UsdPrim& start, const Usd_PrimFlagsPredicate& predicate)
    : _data(std::make_shared<_Data>()) {
    if (start.IsValid()) {
        if (predicate(start)) {
            _Collect(start, predicate);
        }
    } else if (!start.GetPath().IsEmpty()) {
        // A prim no longer on its stage is visited alone.
        _data->prims.push_back(start);
        _data->subtreeEnd.push_back(1);
    }
}

// Doesn't test prim itself, so the caller must have done so. A child that fails the predicate
// hides its whole subtree.
void UsdPrimRange::_Collect(const UsdPrim& prim, const Usd_PrimFlagsPredicate& predicate) {
    const size_t index = _data->prims.size();
    _data->prims.push_back(prim);
    _data->subtreeEnd.push_back(0);
    for (const UsdPrim& child : prim.GetFilteredChildren(predicate)) {
        _Collect(child, predicate);
    }
    // Known only once the descendants are in. For A with children B and C, and D under B, the
    // order is A, B, D, C and the ends are 4, 3, 3, 4.
    _data->subtreeEnd[index] = _data->prims.size();
}

PXR_NAMESPACE_CLOSE_SCOPE
