/*
 * Declares the diagnostic type for status messages; its constructor is private, so outside code
 * cannot build one and creation is left to the friend TfDiagnosticMgr.
 */
#ifndef PXR_BASE_TF_STATUS_H
#define PXR_BASE_TF_STATUS_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/diagnosticBase.h"
#include "pxr/pxr.h"

PXR_NAMESPACE_OPEN_SCOPE

/// A status message posted through TF_STATUS.
class TfStatus : public TfDiagnosticBase {
private:
    TF_API TfStatus(TfEnum statusCode, char const* statusCodeString, TfCallContext const& context,
                    const std::string& commentary, TfDiagnosticInfo info, bool quiet);

    friend class TfDiagnosticMgr;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
