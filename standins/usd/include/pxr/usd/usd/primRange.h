/*
 * Flattens a prim subtree into an array once, so that walking it is index arithmetic instead of
 * tree traversal. The range owns the array through a shared pointer, and copies of the range share
 * it. Iterators hold a raw pointer to it plus a position, so some copy of the range must outlive
 * them. Beside each prim stands the index where its descendants end, which lets a walk leave a
 * subtree in one step.
 */
#ifndef PXR_USD_USD_PRIM_RANGE_H
#define PXR_USD_USD_PRIM_RANGE_H

#include "pxr/pxr.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/primFlags.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// Depth-first, pre-order walk over a prim and its descendants that pass a predicate
/// (children of a failing prim are not visited; nothing when the start prim fails).
class UsdPrimRange {
    struct _Data {
        std::vector<UsdPrim> prims;
        std::vector<size_t> subtreeEnd;  // index one past each prim's descendants
    };

public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = UsdPrim;
        using difference_type = std::ptrdiff_t;
        using pointer = const UsdPrim*;
        using reference = UsdPrim;

        iterator() = default;
        reference operator*() const { return _data->prims[_index]; }
        pointer operator->() const { return &_data->prims[_index]; }
        iterator& operator++() {
            // With A holding B and D, and B holding C, the order is A, B, C, D and subtreeEnd is
            // 4, 3, 3, 4. Pruning at B (index 1) moves to 3, which is D.
            _index = _pruned ? _data->subtreeEnd[_index] : _index + 1;
            // A prune request covers one step; left set, it would skip the next prim's descendants
            // too.
            _pruned = false;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        /// Skips the descendants of the current prim.
        void PruneChildren() { _pruned = true; }
        friend bool operator==(const iterator& a, const iterator& b) {
            // Positions alone are compared, so the result means something just for iterators of
            // the same range.
            return a._index == b._index;
        }
        friend bool operator!=(const iterator& a, const iterator& b) { return !(a == b); }

    private:
        friend class UsdPrimRange;
        iterator(const _Data* data, size_t index) : _data(data), _index(index) {}
        const _Data* _data = nullptr;
        size_t _index = 0;
        bool _pruned = false;
    };
    using const_iterator = iterator;

    UsdPrimRange() : _data(std::make_shared<_Data>()) {}
    USD_API explicit UsdPrimRange(const UsdPrim& start);
    USD_API UsdPrimRange(const UsdPrim& start, const Usd_PrimFlagsPredicate& predicate);

    iterator begin() const { return iterator(_data.get(), 0); }
    iterator end() const { return iterator(_data.get(), _data->prims.size()); }
    bool empty() const { return _data->prims.empty(); }
    // The range must not be empty; check empty() first.
    UsdPrim front() const { return _data->prims.front(); }

private:
    friend class UsdStage;
    USD_API void _Collect(const UsdPrim& prim, const Usd_PrimFlagsPredicate& predicate);
    std::shared_ptr<_Data> _data;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
