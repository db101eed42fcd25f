/*
 * Holds the data shared by errors, warnings and statuses: call context, commentary, code and its
 * text, extra info and the quiet flag. The three derived classes only forward their arguments to
 * the common base constructor, where a null code string becomes an empty one.
 */
#include "pxr/base/tf/diagnosticBase.h"
#include "pxr/base/arch/function.h"
#include "pxr/base/tf/error.h"
#include "pxr/base/tf/status.h"
#include "pxr/base/tf/warning.h"

PXR_NAMESPACE_OPEN_SCOPE

TfDiagnosticBase::TfDiagnosticBase(TfEnum code, char const* codeString,
                                   TfCallContext const& context, const std::string& commentary,
                                   TfDiagnosticInfo info, bool quiet)
    : _context(context),
      _commentary(commentary),
      _code(code),
      _codeString(codeString ? codeString : ""),
      _info(std::move(info)),
      _quiet(quiet) {}

// Gives an empty string when the context has no function name. A missing pretty name is passed on
// as an empty string instead of null.
std::string TfDiagnosticBase::GetSourceFunction() const {
    if (!_context.GetFunction())
        return std::string();
    return ArchGetPrettierFunctionName(
        _context.GetFunction(), _context.GetPrettyFunction() ? _context.GetPrettyFunction() : "");
}

// No serial number is passed here; TfDiagnosticMgr::AppendError sets it on the copy it stores for
// error marks.
TfError::TfError(TfEnum errorCode, const char* errorCodeString, TfCallContext const& context,
                 const std::string& commentary, TfDiagnosticInfo info, bool quiet)
    : TfDiagnosticBase(errorCode, errorCodeString, context, commentary, std::move(info), quiet) {}

TfWarning::TfWarning(TfEnum warningCode, const char* warningCodeString,
                     TfCallContext const& context, const std::string& commentary,
                     TfDiagnosticInfo info, bool quiet)
    : TfDiagnosticBase(warningCode, warningCodeString, context, commentary, std::move(info),
                       quiet) {}

TfStatus::TfStatus(TfEnum statusCode, const char* statusCodeString, TfCallContext const& context,
                   const std::string& commentary, TfDiagnosticInfo info, bool quiet)
    : TfDiagnosticBase(statusCode, statusCodeString, context, commentary, std::move(info), quiet) {}

PXR_NAMESPACE_CLOSE_SCOPE
