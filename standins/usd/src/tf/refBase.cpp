/*
 * Defines the out-of-line destructors of the reference-counting bases and creates the remnant of
 * an object on demand, without a lock.
 */
#include "pxr/base/tf/refBase.h"
#include "pxr/base/tf/nullPtr.h"
#include "pxr/base/tf/weakBase.h"

PXR_NAMESPACE_OPEN_SCOPE

const TfNullPtrType TfNullPtr = TfNullPtrType();

TfRefBase::~TfRefBase() {}
TfSimpleRefBase::~TfSimpleRefBase() {}

Tf_Remnant::~Tf_Remnant() {}

TfRefPtr<Tf_Remnant> Tf_Remnant::Register(std::atomic<Tf_Remnant*>& remnantPtr) {
    Tf_Remnant* remnant = remnantPtr.load();
    if (!remnant) {
        // Its first reference belongs to the object; another thread may have won the race.
        Tf_Remnant* fresh = new Tf_Remnant;
        // On failure the exchange loads the winner's pointer into remnant, so both threads return
        // the same one and the loser deletes its own.
        if (remnantPtr.compare_exchange_strong(remnant, fresh))
            remnant = fresh;
        else
            delete fresh;
    }
    return TfRefPtr<Tf_Remnant>(remnant);
}

void const* TfWeakBase::GetUniqueIdentifier() const {
    return get_pointer(_Register());
}

PXR_NAMESPACE_CLOSE_SCOPE
