#ifndef PXR_BASE_TF_WARNING_H
#define PXR_BASE_TF_WARNING_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/diagnosticBase.h"
#include "pxr/pxr.h"

PXR_NAMESPACE_OPEN_SCOPE

/// A warning posted through TF_WARN.
class TfWarning : public TfDiagnosticBase {
public:
    TF_API TfWarning(TfEnum warningCode, const char* warningCodeString,
                     TfCallContext const& context, const std::string& commentary,
                     TfDiagnosticInfo info, bool quiet);
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
