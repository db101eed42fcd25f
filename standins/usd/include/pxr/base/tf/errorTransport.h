#ifndef PXR_BASE_TF_ERROR_TRANSPORT_H
#define PXR_BASE_TF_ERROR_TRANSPORT_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/diagnosticMgr.h"
#include "pxr/pxr.h"

#include <list>

PXR_NAMESPACE_OPEN_SCOPE

/// Errors taken from one thread's list (TfErrorMark::Transport) to be posted on another.
class TfErrorTransport {
public:
    typedef TfDiagnosticMgr::ErrorList ErrorList;

    TfErrorTransport() = default;

    /// Posts the held errors on this thread, as if they had been posted here, and empties it.
    TF_API void Post();
    bool IsEmpty() const { return _errorList.empty(); }
    void swap(TfErrorTransport& other) { _errorList.swap(other._errorList); }

private:
    ErrorList _errorList;
    friend class TfErrorMark;
};

inline void swap(TfErrorTransport& l, TfErrorTransport& r) {
    l.swap(r);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
