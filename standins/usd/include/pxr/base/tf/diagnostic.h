#ifndef PXR_BASE_TF_DIAGNOSTIC_H
#define PXR_BASE_TF_DIAGNOSTIC_H

// Posting errors, warnings and status messages: to the diagnostic delegates, or held by the
// active TfErrorMark, or printed to stderr.

#include "pxr/base/arch/function.h"
#include "pxr/base/arch/hints.h"
#include "pxr/base/tf/api.h"
#include "pxr/base/tf/diagnosticHelper.h"
#include "pxr/base/tf/diagnosticLite.h"
#include "pxr/pxr.h"

#include <stdarg.h>
#include <stddef.h>

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// The pretty name of the calling function.
#define TF_FUNC_NAME() ArchGetPrettierFunctionName(__ARCH_FUNCTION__, __ARCH_PRETTY_FUNCTION__)

#undef TF_CODING_ERROR
#define TF_CODING_ERROR(...) \
    Tf_PostErrorHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_CODING_ERROR_TYPE, __VA_ARGS__)

#undef TF_FATAL_CODING_ERROR
#define TF_FATAL_CODING_ERROR \
    Tf_DiagnosticHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_CODING_ERROR_TYPE).IssueFatalError

#undef TF_CODING_WARNING
#define TF_CODING_WARNING(...) \
    Tf_PostWarningHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_CODING_ERROR_TYPE, __VA_ARGS__)

#undef TF_DIAGNOSTIC_WARNING
#define TF_DIAGNOSTIC_WARNING \
    Tf_DiagnosticHelper(TF_CALL_CONTEXT.Hide(), TF_DIAGNOSTIC_WARNING_TYPE).IssueWarning

#undef TF_RUNTIME_ERROR
#define TF_RUNTIME_ERROR(...) \
    Tf_PostErrorHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE, __VA_ARGS__)

#undef TF_FATAL_ERROR
#define TF_FATAL_ERROR \
    Tf_DiagnosticHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_FATAL_ERROR_TYPE).IssueFatalError

#undef TF_DIAGNOSTIC_FATAL_ERROR
#define TF_DIAGNOSTIC_FATAL_ERROR \
    Tf_DiagnosticHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE).IssueFatalError

#undef TF_DIAGNOSTIC_NONFATAL_ERROR
#define TF_DIAGNOSTIC_NONFATAL_ERROR \
    Tf_DiagnosticHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_WARNING_TYPE).IssueWarning

#undef TF_WARN
#define TF_WARN(...) Tf_PostWarningHelper(TF_CALL_CONTEXT, __VA_ARGS__)

#undef TF_STATUS
#define TF_STATUS(...) Tf_PostStatusHelper(TF_CALL_CONTEXT, __VA_ARGS__)

/// Posts an error with a code of any enum type registered with TfEnum.
#define TF_ERROR(...) Tf_PostErrorHelper(TF_CALL_CONTEXT, __VA_ARGS__)

/// TF_ERROR, but not printed when nothing handles it.
#define TF_QUIET_ERROR(...) Tf_PostQuietlyErrorHelper(TF_CALL_CONTEXT, __VA_ARGS__)

/// True if \p cond holds; otherwise posts "Failed verification: ' <cond> '" (with " -- " and
/// the formatted message, if given) as a coding error, or a fatal error under TF_FATAL_VERIFY.
#define TF_VERIFY(cond, ...) \
    (ARCH_LIKELY(cond)       \
         ? true              \
         : Tf_FailedVerifyHelper(TF_CALL_CONTEXT, #cond, Tf_VerifyStringFormat(__VA_ARGS__)))

TF_API bool Tf_FailedVerifyHelper(TfCallContext const& context, char const* condition,
                                  char const* msg);

inline char const* Tf_VerifyStringFormat() {
    return nullptr;
}
TF_API char const* Tf_VerifyStringFormat(const char* format, ...) ARCH_PRINTF_FUNCTION(1, 2);

TF_API void TfSetProgramNameForErrors(std::string const& programName);
TF_API std::string TfGetProgramNameForErrors();

struct Tf_DiagnosticHelper {
    Tf_DiagnosticHelper(TfCallContext const& context, TfDiagnosticType type)
        : _context(context), _type(type) {}

    TfCallContext const& GetContext() const { return _context; }
    TfDiagnosticType GetType() const { return _type; }

    TF_API void IssueError(std::string const& msg) const;
    TF_API void IssueError(char const* fmt, ...) const ARCH_PRINTF_FUNCTION(2, 3);
    TF_API void IssueFatalError(std::string const& msg) const;
    TF_API void IssueFatalError(char const* fmt, ...) const ARCH_PRINTF_FUNCTION(2, 3);
    TF_API void IssueWarning(std::string const& msg) const;
    TF_API void IssueWarning(char const* fmt, ...) const ARCH_PRINTF_FUNCTION(2, 3);
    TF_API void IssueStatus(std::string const& msg) const;
    TF_API void IssueStatus(char const* fmt, ...) const ARCH_PRINTF_FUNCTION(2, 3);

private:
    TfCallContext _context;
    TfDiagnosticType _type;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
