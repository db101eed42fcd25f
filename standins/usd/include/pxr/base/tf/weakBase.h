#ifndef PXR_BASE_TF_WEAK_BASE_H
#define PXR_BASE_TF_WEAK_BASE_H

#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <atomic>

PXR_NAMESPACE_OPEN_SCOPE

/// Shared between an object and its weak pointers; tells whether the object still lives.
class Tf_Remnant {
public:
    Tf_Remnant() : _refs(1), _alive(true) {}

    bool IsAlive() const { return _alive.load(std::memory_order_acquire); }
    void Forget() { _alive.store(false, std::memory_order_release); }

    void AddRef() { _refs.fetch_add(1, std::memory_order_relaxed); }
    void RemoveRef() {
        if (_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    std::atomic<int> _refs;
    std::atomic<bool> _alive;
};

/// Base of objects that TfWeakPtr can point at.  The remnant is made on first use; copies of a
/// TfWeakBase start without one.
class TfWeakBase {
public:
    TfWeakBase() : _remnant(nullptr) {}
    TfWeakBase(const TfWeakBase&) : _remnant(nullptr) {}
    TfWeakBase& operator=(const TfWeakBase&) { return *this; }

    /// Adds a reference to the remnant and returns it.
    TF_API Tf_Remnant* _Register() const;
    const void* GetUniqueIdentifier() const { return this; }
    const TfWeakBase& __GetTfWeakBase__() const { return *this; }

protected:
    TF_API ~TfWeakBase();

private:
    mutable std::atomic<Tf_Remnant*> _remnant;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
