#ifndef PXR_BASE_TF_REF_COUNT_H
#define PXR_BASE_TF_REF_COUNT_H

#include "pxr/pxr.h"

#include <atomic>

PXR_NAMESPACE_OPEN_SCOPE

/// The count of a TfRefBase; starts at 1, copies start at 1 too and assignment keeps it.
class TfRefCount {
public:
    TfRefCount() : _refCount(1) {}
    TfRefCount(const TfRefCount&) : _refCount(1) {}
    TfRefCount& operator=(const TfRefCount&) { return *this; }

    int Get() const { return _refCount.load(std::memory_order_relaxed); }

private:
    mutable std::atomic<int> _refCount;

    template <class T>
    friend class TfRefPtr;
    friend struct Tf_RefPtr_Counter;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
