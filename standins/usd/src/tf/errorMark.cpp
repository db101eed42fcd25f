/*
 * Lets a scope see, clear or move the errors its thread has stored since the mark was set. The
 * errors stay in the manager's per-thread list and a mark holds only a starting serial number, so
 * nested marks see overlapping ranges.
 */
#include "pxr/base/tf/errorMark.h"

PXR_NAMESPACE_OPEN_SCOPE

TfErrorMark::TfErrorMark() {
    TfDiagnosticMgr::GetInstance()._CreateErrorMark();
    SetMark();
}

TfErrorMark::~TfErrorMark() {
    TfDiagnosticMgr& mgr = TfDiagnosticMgr::GetInstance();
    // _DestroyErrorMark stands on the left so that it runs for each mark, clean or not.
    if (mgr._DestroyErrorMark() && !IsClean()) {
        // The last mark on this thread reports what nobody handled.
        for (Iterator i = GetBegin(); i != GetEnd();) {
            TfError err = *i;
            i = mgr.EraseError(i);
            mgr._ReportError(err);
        }
    }
}

void TfErrorMark::SetMark() {
    // The next stored error gets a serial of at least this value and is included; earlier ones are
    // lower and stay out.
    _mark = TfDiagnosticMgr::GetInstance()._nextSerial.load();
}

bool TfErrorMark::IsClean() const {
    return GetBegin() == GetEnd();
}

bool TfErrorMark::Clear() const {
    TfDiagnosticMgr& mgr = TfDiagnosticMgr::GetInstance();
    Iterator i = GetBegin();
    bool any = i != GetEnd();
    while (i != GetEnd())
        i = mgr.EraseError(i);
    return any;
}

TfErrorMark::Iterator TfErrorMark::GetBegin(size_t* nErrors) const {
    return TfDiagnosticMgr::GetInstance()._GetErrorMarkBegin(_mark, nErrors);
}

void TfErrorMark::TransportTo(TfErrorTransport& dest) const {
    TfDiagnosticMgr& mgr = TfDiagnosticMgr::GetInstance();
    for (Iterator i = GetBegin(); i != GetEnd();) {
        dest._errorList.push_back(*i);
        i = mgr.EraseError(i);
    }
}

// AppendError numbers the errors anew on the calling thread, so marks already set there see them.
void TfErrorTransport::Post() {
    ErrorList errors;
    errors.swap(_errorList);
    for (const TfError& e : errors)
        TfDiagnosticMgr::GetInstance().AppendError(e);
}

TfErrorMark::Iterator TfErrorMark::GetEnd() const {
    return TfDiagnosticMgr::GetInstance().GetErrorEnd();
}

PXR_NAMESPACE_CLOSE_SCOPE
