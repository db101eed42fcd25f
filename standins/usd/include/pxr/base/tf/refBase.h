#ifndef PXR_BASE_TF_REF_BASE_H
#define PXR_BASE_TF_REF_BASE_H

#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <atomic>
#include <cmath>
#include <cstddef>

PXR_NAMESPACE_OPEN_SCOPE

template <class T>
class TfRefPtr;
template <class T>
class TfWeakPtr;

/// Base of objects held by TfRefPtr: an intrusive count that starts at 1, which copies do
/// not share.
class TfRefBase {
public:
    TfRefBase() : _refCount(1) {}
    TfRefBase(TfRefBase const&) : _refCount(1) {}
    TfRefBase& operator=(TfRefBase const&) { return *this; }

    size_t GetCurrentCount() const { return size_t(std::abs(_refCount.load())); }
    bool IsUnique() const { return GetCurrentCount() == 1; }
    void SetShouldInvokeUniqueChangedListener(bool) {}

protected:
    TF_API virtual ~TfRefBase();

private:
    std::atomic_int& _GetRefCount() const { return _refCount; }

    mutable std::atomic_int _refCount;

    friend struct Tf_RefPtr_Counter;
};

/// A TfRefBase for objects that never need the unique-changed listener.
class TfSimpleRefBase : public TfRefBase {
public:
    TF_API virtual ~TfSimpleRefBase();
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
