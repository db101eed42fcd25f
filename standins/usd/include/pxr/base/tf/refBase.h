#ifndef PXR_BASE_TF_REF_BASE_H
#define PXR_BASE_TF_REF_BASE_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/refCount.h"
#include "pxr/pxr.h"

#include <cstddef>

PXR_NAMESPACE_OPEN_SCOPE

template <class T>
class TfRefPtr;

/// Base of objects held by TfRefPtr: an intrusive count that starts at 1.
class TfRefBase {
public:
    TfRefBase() = default;
    TfRefBase(const TfRefBase&) {}
    TfRefBase& operator=(const TfRefBase&) { return *this; }

    size_t GetCurrentCount() const { return size_t(_refCount.Get()); }
    bool IsUnique() const { return _refCount.Get() == 1; }

    void SetShouldInvokeUniqueChangedListener(bool) {}

protected:
    TF_API virtual ~TfRefBase();

private:
    TfRefCount _refCount;

    friend struct Tf_RefPtr_Counter;
    template <class T>
    friend class TfRefPtr;
};

/// A TfRefBase without a virtual destructor requirement on users.
class TfSimpleRefBase : public TfRefBase {
public:
    TF_API ~TfSimpleRefBase() override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
