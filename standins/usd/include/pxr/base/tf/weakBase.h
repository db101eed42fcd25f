#ifndef PXR_BASE_TF_WEAK_BASE_H
#define PXR_BASE_TF_WEAK_BASE_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/refPtr.h"
#include "pxr/pxr.h"

#include <atomic>

PXR_NAMESPACE_OPEN_SCOPE

/// What weak pointers to an object share: it outlives the object and says whether the object
/// is still alive.
class Tf_Remnant : public TfSimpleRefBase {
public:
    TF_API virtual ~Tf_Remnant();

    void _Forget() { _alive = false; }
    bool _IsAlive() const { return _alive; }

    /// The remnant of the object whose remnant pointer is \p remnantPtr, made on first use.
    TF_API static TfRefPtr<Tf_Remnant> Register(std::atomic<Tf_Remnant*>& remnantPtr);

protected:
    Tf_Remnant() : _alive(true) {}

private:
    std::atomic<bool> _alive;
};

/// Base of objects that TfWeakPtr can point to.
class TfWeakBase {
public:
    TfWeakBase() : _remnantPtr(nullptr) {}
    TfWeakBase(const TfWeakBase&) : _remnantPtr(nullptr) {}

    const TfWeakBase& __GetTfWeakBase__() const { return *this; }

    const TfWeakBase& operator=(const TfWeakBase&) { return *this; }

    /// The same for every weak pointer to this object while it lives.
    TF_API void const* GetUniqueIdentifier() const;

protected:
    ~TfWeakBase() {
        if (Tf_Remnant* remnant = _remnantPtr.load()) {
            remnant->_Forget();
            // The object's own reference to its remnant.
            if (Tf_RefPtr_Counter::RemoveRef(remnant))
                delete remnant;
        }
    }

    TfRefPtr<Tf_Remnant> _Register() const { return Tf_Remnant::Register(_remnantPtr); }

    bool _HasRemnant() const { return _remnantPtr.load() != nullptr; }

private:
    mutable std::atomic<Tf_Remnant*> _remnantPtr;

    friend class Tf_WeakBaseAccess;
};

class Tf_WeakBaseAccess {
public:
    static TfRefPtr<Tf_Remnant> GetRemnant(TfWeakBase const& wb) { return wb._Register(); }

private:
    Tf_WeakBaseAccess();
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
