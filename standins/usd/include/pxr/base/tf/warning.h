/*
 * Declares the diagnostic type for warnings; as the constructor is private, outside code cannot
 * build one directly and creation is left to the friend TfDiagnosticMgr.
 */
#ifndef PXR_BASE_TF_WARNING_H
#define PXR_BASE_TF_WARNING_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/diagnosticBase.h"
#include "pxr/pxr.h"

PXR_NAMESPACE_OPEN_SCOPE

/// A warning posted through TF_WARN.
class TfWarning : public TfDiagnosticBase {
private:
    TF_API TfWarning(TfEnum warningCode, char const* warningCodeString,
                     TfCallContext const& context, const std::string& commentary,
                     TfDiagnosticInfo info, bool quiet);

    friend class TfDiagnosticMgr;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
