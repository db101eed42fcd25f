/*
 * Gives the shared diagnostic data an error type of its own, with accessors that forward to the
 * base class.
 */
#ifndef PXR_BASE_TF_ERROR_H
#define PXR_BASE_TF_ERROR_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/diagnosticBase.h"
#include "pxr/pxr.h"

PXR_NAMESPACE_OPEN_SCOPE

/// An error posted through TF_ERROR, TF_CODING_ERROR, TF_RUNTIME_ERROR or a failed TF_VERIFY.
class TfError : public TfDiagnosticBase {
public:
    TfEnum GetErrorCode() const { return GetDiagnosticCode(); }
    const std::string& GetErrorCodeAsString() const { return GetDiagnosticCodeAsString(); }

private:
    // Private, so new errors are built by the friend TfDiagnosticMgr; other code can still copy
    // existing ones.
    TF_API TfError(TfEnum errorCode, char const* errCodeString, TfCallContext const& context,
                   const std::string& commentary, TfDiagnosticInfo info, bool quiet);

    friend class TfDiagnosticMgr;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
