/*
 * Builds diagnostic messages and hands them to TfDiagnosticMgr. The printf-style overloads format
 * their arguments first, and the string overloads pass the text on unchanged; nonfatal messages
 * then go through _PostError, _PostWarning or _PostStatus, which look up the code's name before
 * posting. Fatal paths skip those three and call PostFatal, which aborts the process. A failed
 * verification builds its own text, then posts a coding error or, if TF_FATAL_VERIFY is on, a
 * fatal one. No state is kept here; delivery, error marks and printing are up to the manager.
 */
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/arch/demangle.h"
#include "pxr/base/arch/stackTrace.h"
#include "pxr/base/tf/diagnosticMgr.h"
#include "pxr/base/tf/enum.h"
#include "pxr/base/tf/getenv.h"
#include "pxr/base/tf/refPtr.h"
#include "pxr/base/tf/stringUtils.h"

#include <cstdlib>
#include <cstring>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Quiet errors are still stored under an error mark and still reach delegates; the flag only stops
// the stderr text when there is no delegate.
void _PostError(const TfCallContext& context, const TfDiagnosticInfo& info, const TfEnum& code,
                const std::string& msg, bool quiet = false) {
    // codeName must outlive the call below, which receives a pointer into its buffer.
    std::string codeName = TfDiagnosticMgr::GetCodeName(code);
    TfDiagnosticMgr::GetInstance().PostError(code, codeName.c_str(), context, msg, info, quiet);
}

void _PostWarning(const TfCallContext& context, const TfDiagnosticInfo& info, const TfEnum& code,
                  const std::string& msg) {
    std::string codeName = TfDiagnosticMgr::GetCodeName(code);
    TfDiagnosticMgr::GetInstance().PostWarning(code, codeName.c_str(), context, msg, info, false);
}

void _PostStatus(const TfCallContext& context, const TfEnum& code, const std::string& msg) {
    std::string codeName = TfDiagnosticMgr::GetCodeName(code);
    TfDiagnosticMgr::GetInstance().PostStatus(code, codeName.c_str(), context, msg,
                                              TfDiagnosticInfo(), false);
}

}  // namespace

// Declares ap and msg in the enclosing scope, so it can be used once per function body, and only
// in a variadic function whose last named parameter is passed as fmt. It expands to several
// statements and therefore cannot be the body of an unbraced if.
#define _TF_FORMAT(fmt, msg)                    \
    va_list ap;                                 \
    va_start(ap, fmt);                          \
    std::string msg = TfVStringPrintf(fmt, ap); \
    va_end(ap)

// A percent sign in fmt starts a conversion. Finished text that may hold one belongs in the
// std::string overload, which does not interpret it.
void Tf_PostErrorHelper(const TfCallContext& context, const TfEnum& code, const char* fmt, ...) {
    _TF_FORMAT(fmt, msg);
    _PostError(context, TfDiagnosticInfo(), code, msg);
}
void Tf_PostErrorHelper(const TfCallContext& context, TfDiagnosticType code, const char* fmt, ...) {
    _TF_FORMAT(fmt, msg);
    _PostError(context, TfDiagnosticInfo(), code, msg);
}
void Tf_PostErrorHelper(const TfCallContext& context, const TfEnum& code, const std::string& msg) {
    _PostError(context, TfDiagnosticInfo(), code, msg);
}
void Tf_PostErrorHelper(const TfCallContext& context, TfDiagnosticType code,
                        const std::string& msg) {
    _PostError(context, TfDiagnosticInfo(), code, msg);
}
void Tf_PostErrorHelper(const TfCallContext& context, const TfDiagnosticInfo& info,
                        const TfEnum& code, const char* fmt, ...) {
    _TF_FORMAT(fmt, msg);
    _PostError(context, info, code, msg);
}
void Tf_PostErrorHelper(const TfCallContext& context, const TfDiagnosticInfo& info,
                        const TfEnum& code, const std::string& msg) {
    _PostError(context, info, code, msg);
}

void Tf_PostQuietlyErrorHelper(const TfCallContext& context, const TfEnum& code, const char* fmt,
                               ...) {
    _TF_FORMAT(fmt, msg);
    _PostError(context, TfDiagnosticInfo(), code, msg, true);
}
void Tf_PostQuietlyErrorHelper(const TfCallContext& context, const TfEnum& code,
                               const std::string& msg) {
    _PostError(context, TfDiagnosticInfo(), code, msg, true);
}

void Tf_PostWarningHelper(const TfCallContext& context, const char* fmt, ...) {
    _TF_FORMAT(fmt, msg);
    _PostWarning(context, TfDiagnosticInfo(), TF_DIAGNOSTIC_WARNING_TYPE, msg);
}
void Tf_PostWarningHelper(const TfCallContext& context, const std::string& msg) {
    _PostWarning(context, TfDiagnosticInfo(), TF_DIAGNOSTIC_WARNING_TYPE, msg);
}
void Tf_PostWarningHelper(const TfCallContext& context, const TfEnum& code, const char* fmt, ...) {
    _TF_FORMAT(fmt, msg);
    _PostWarning(context, TfDiagnosticInfo(), code, msg);
}
void Tf_PostWarningHelper(const TfCallContext& context, const TfEnum& code,
                          const std::string& msg) {
    _PostWarning(context, TfDiagnosticInfo(), code, msg);
}
void Tf_PostWarningHelper(const TfCallContext& context, TfDiagnosticType code,
                          const std::string& msg) {
    _PostWarning(context, TfDiagnosticInfo(), code, msg);
}
void Tf_PostWarningHelper(const TfCallContext& context, TfDiagnosticType code, const char* fmt,
                          ...) {
    _TF_FORMAT(fmt, msg);
    _PostWarning(context, TfDiagnosticInfo(), code, msg);
}
void Tf_PostWarningHelper(const TfCallContext& context, const TfDiagnosticInfo& info,
                          const TfEnum& code, const char* fmt, ...) {
    _TF_FORMAT(fmt, msg);
    _PostWarning(context, info, code, msg);
}
void Tf_PostWarningHelper(const TfCallContext& context, const TfDiagnosticInfo& info,
                          const TfEnum& code, const std::string& msg) {
    _PostWarning(context, info, code, msg);
}

void Tf_PostStatusHelper(const TfCallContext& context, const char* fmt, ...) {
    _TF_FORMAT(fmt, msg);
    _PostStatus(context, TF_DIAGNOSTIC_STATUS_TYPE, msg);
}
void Tf_PostStatusHelper(const TfCallContext& context, const std::string& msg) {
    _PostStatus(context, TF_DIAGNOSTIC_STATUS_TYPE, msg);
}
void Tf_PostStatusHelper(const TfCallContext& context, const TfEnum& code, const char* fmt, ...) {
    _TF_FORMAT(fmt, msg);
    _PostStatus(context, code, msg);
}
void Tf_PostStatusHelper(const TfCallContext& context, const TfEnum& code, const std::string& msg) {
    _PostStatus(context, code, msg);
}

void Tf_DiagnosticLiteHelper::IssueError(char const* fmt, ...) const {
    _TF_FORMAT(fmt, msg);
    _PostError(_context, TfDiagnosticInfo(), _type, msg);
}
// Does not return: PostFatal ends in std::abort once the delegates or stderr have had the message.
void Tf_DiagnosticLiteHelper::IssueFatalError(char const* fmt, ...) const {
    _TF_FORMAT(fmt, msg);
    TfDiagnosticMgr::GetInstance().PostFatal(_context, _type, msg);
}
void Tf_DiagnosticLiteHelper::IssueWarning(char const* fmt, ...) const {
    _TF_FORMAT(fmt, msg);
    _PostWarning(_context, TfDiagnosticInfo(), _type, msg);
}
void Tf_DiagnosticLiteHelper::IssueStatus(char const* fmt, ...) const {
    _TF_FORMAT(fmt, msg);
    _PostStatus(_context, _type, msg);
}

void Tf_DiagnosticHelper::IssueError(std::string const& msg) const {
    _PostError(_context, TfDiagnosticInfo(), _type, msg);
}
void Tf_DiagnosticHelper::IssueError(char const* fmt, ...) const {
    _TF_FORMAT(fmt, msg);
    // msg has to stay a std::string here; passing msg.c_str() would pick this same overload again
    // and recurse without end.
    IssueError(msg);
}
void Tf_DiagnosticHelper::IssueFatalError(std::string const& msg) const {
    TfDiagnosticMgr::GetInstance().PostFatal(_context, _type, msg);
}
void Tf_DiagnosticHelper::IssueFatalError(char const* fmt, ...) const {
    _TF_FORMAT(fmt, msg);
    IssueFatalError(msg);
}
void Tf_DiagnosticHelper::IssueWarning(std::string const& msg) const {
    _PostWarning(_context, TfDiagnosticInfo(), _type, msg);
}
void Tf_DiagnosticHelper::IssueWarning(char const* fmt, ...) const {
    _TF_FORMAT(fmt, msg);
    IssueWarning(msg);
}
void Tf_DiagnosticHelper::IssueStatus(std::string const& msg) const {
    _PostStatus(_context, _type, msg);
}
void Tf_DiagnosticHelper::IssueStatus(char const* fmt, ...) const {
    _TF_FORMAT(fmt, msg);
    IssueStatus(msg);
}

// Returns a malloc'ed copy, because s is destroyed on return. The caller owns it;
// Tf_FailedVerifyHelper frees it when it is given as msg.
char const* Tf_VerifyStringFormat(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string s = TfVStringPrintf(format, ap);
    va_end(ap);
    return strdup(s.c_str());
}

// Returns false whenever it returns, which lets the call serve as the value of a checking
// expression. For the condition x > 0 and the msg bad x, the text is: Failed verification: ' x > 0
// ' -- bad x. A null msg leaves out the part from the dashes on.
bool Tf_FailedVerifyHelper(const TfCallContext& context, char const* condition, char const* msg) {
    std::string text = TfStringPrintf("Failed verification: ' %s '", condition);
    if (msg) {
        text += " -- ";
        text += msg;
        // Takes ownership of msg, which must come from malloc, as the result of
        // Tf_VerifyStringFormat does; a string literal would be invalid here. It is freed only
        // after text holds its own copy.
        free(const_cast<char*>(msg));
    }
    // Read at each failure. When it is true PostFatal aborts, so the error below is posted only
    // otherwise.
    if (TfGetenvBool("TF_FATAL_VERIFY", false))
        TfDiagnosticMgr::GetInstance().PostFatal(context, TF_DIAGNOSTIC_FATAL_ERROR_TYPE, text);
    _PostError(context, TfDiagnosticInfo(), TF_DIAGNOSTIC_CODING_ERROR_TYPE, text);
    return false;
}

// typeName is demangled to make the message readable. Like the other fatal paths this aborts, so
// control does not go back to the caller's dereference.
void Tf_PostNullSmartPtrDereferenceFatalError(const TfCallContext& context, const char* typeName) {
    TfDiagnosticMgr::GetInstance().PostFatal(
        context, TF_DIAGNOSTIC_FATAL_CODING_ERROR_TYPE,
        TfStringPrintf("attempted member lookup on NULL %s", ArchGetDemangled(typeName).c_str()));
}

// The name appears in diagnostics without a visible source location, where FormatDiagnostic prints
// it in brackets.
void TfSetProgramNameForErrors(std::string const& programName) {
    ArchSetProgramNameForErrors(programName.c_str());
}

std::string TfGetProgramNameForErrors() {
    return ArchGetProgramNameForErrors();
}

PXR_NAMESPACE_CLOSE_SCOPE
