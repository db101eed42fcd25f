#ifndef PXR_BASE_TF_ERROR_MARK_H
#define PXR_BASE_TF_ERROR_MARK_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/diagnosticMgr.h"
#include "pxr/base/tf/error.h"
#include "pxr/base/tf/errorTransport.h"
#include "pxr/pxr.h"

#include <cstddef>
#include <list>

PXR_NAMESPACE_OPEN_SCOPE

/// Captures the errors posted on this thread while it exists.  While any mark is active on a
/// thread, errors are stored instead of reported; the last mark to go reports what is left.
class TfErrorMark {
public:
    typedef TfDiagnosticMgr::ErrorIterator Iterator;

    TF_API TfErrorMark();
    TF_API ~TfErrorMark();
    TfErrorMark(const TfErrorMark&) = delete;
    TfErrorMark& operator=(const TfErrorMark&) = delete;

    TF_API void SetMark();
    TF_API bool IsClean() const;
    /// Removes the errors posted since the mark; true if there were any.
    TF_API bool Clear() const;

    TF_API Iterator GetBegin(size_t* nErrors = nullptr) const;
    TF_API Iterator GetEnd() const;
    Iterator begin() const { return GetBegin(); }
    Iterator end() const { return GetEnd(); }

    /// Moves the errors posted since the mark into a transport, to post them on another thread.
    TfErrorTransport Transport() const {
        TfErrorTransport transport;
        TransportTo(transport);
        return transport;
    }
    TF_API void TransportTo(TfErrorTransport& dest) const;

private:
    size_t _mark;
};

#define TF_HAS_ERRORS(mark, expr) ((mark).SetMark(), (void)(expr), !(mark).IsClean())

PXR_NAMESPACE_CLOSE_SCOPE

#endif
