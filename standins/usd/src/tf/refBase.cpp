#include "pxr/base/tf/refBase.h"
#include "pxr/base/tf/nullPtr.h"
#include "pxr/base/tf/weakBase.h"

PXR_NAMESPACE_OPEN_SCOPE

const TfNullPtrType TfNullPtr = TfNullPtrType();

TfRefBase::~TfRefBase() {}
TfSimpleRefBase::~TfSimpleRefBase() {}

Tf_Remnant* TfWeakBase::_Register() const {
    Tf_Remnant* remnant = _remnant.load(std::memory_order_acquire);
    if (!remnant) {
        Tf_Remnant* fresh = new Tf_Remnant;
        if (_remnant.compare_exchange_strong(remnant, fresh, std::memory_order_acq_rel)) {
            remnant = fresh;
        } else {
            fresh->RemoveRef();
        }
    }
    remnant->AddRef();
    return remnant;
}

TfWeakBase::~TfWeakBase() {
    if (Tf_Remnant* remnant = _remnant.load(std::memory_order_acquire)) {
        remnant->Forget();
        remnant->RemoveRef();
    }
}

PXR_NAMESPACE_CLOSE_SCOPE
