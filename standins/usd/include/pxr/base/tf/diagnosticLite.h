/*
 * Defines the diagnostic types and a small helper that pairs a call context with a type. Each
 * posting macro builds a temporary helper at the call site and ends in the name of one of its
 * Issue methods, so the parentheses written after the macro become that method's arguments. The
 * axiom macros go through a constexpr check that reaches the helper only on failure.
 */
#ifndef PXR_BASE_TF_DIAGNOSTIC_LITE_H
#define PXR_BASE_TF_DIAGNOSTIC_LITE_H

// The diagnostic types, and the posting macros for code that does not want the full
// diagnostic.h (which redefines several of them).

#include "pxr/base/arch/attributes.h"
#include "pxr/base/arch/buildMode.h"
#include "pxr/base/arch/hints.h"
#include "pxr/base/tf/api.h"
#include "pxr/base/tf/callContext.h"
#include "pxr/pxr.h"

#include <stddef.h>

PXR_NAMESPACE_OPEN_SCOPE

enum TfDiagnosticType : int {
    TF_DIAGNOSTIC_INVALID_TYPE = 0,
    TF_DIAGNOSTIC_CODING_ERROR_TYPE,
    TF_DIAGNOSTIC_FATAL_CODING_ERROR_TYPE,
    TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE,
    TF_DIAGNOSTIC_FATAL_ERROR_TYPE,
    TF_DIAGNOSTIC_NONFATAL_ERROR_TYPE,
    TF_DIAGNOSTIC_WARNING_TYPE,
    TF_DIAGNOSTIC_STATUS_TYPE,
    TF_APPLICATION_EXIT_TYPE,
};

struct Tf_DiagnosticLiteHelper {
    constexpr Tf_DiagnosticLiteHelper(TfCallContext const& context, TfDiagnosticType type)
        : _context(context), _type(type) {}

    // In a member function the implicit this is argument 1, so the format is argument 2 and its
    // values start at 3.
    TF_API void IssueError(char const* fmt, ...) const ARCH_PRINTF_FUNCTION(2, 3);
    // Being noreturn, it must not come back to the caller, and the compiler may drop code placed
    // after it.
    [[noreturn]] TF_API void IssueFatalError(char const* fmt, ...) const ARCH_PRINTF_FUNCTION(2, 3);
    TF_API void IssueWarning(char const* fmt, ...) const ARCH_PRINTF_FUNCTION(2, 3);
    TF_API void IssueStatus(char const* fmt, ...) const ARCH_PRINTF_FUNCTION(2, 3);

private:
    TfCallContext _context;
    TfDiagnosticType _type;
};

#define TF_CODING_ERROR \
    Tf_DiagnosticLiteHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_CODING_ERROR_TYPE).IssueError

// The method called decides that this is a warning; the type only classifies it as a coding
// matter.
#define TF_CODING_WARNING \
    Tf_DiagnosticLiteHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_CODING_ERROR_TYPE).IssueWarning

#define TF_FATAL_CODING_ERROR \
    Tf_DiagnosticLiteHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_CODING_ERROR_TYPE).IssueFatalError

#define TF_RUNTIME_ERROR \
    Tf_DiagnosticLiteHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE).IssueError

#define TF_FATAL_ERROR \
    Tf_DiagnosticLiteHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_FATAL_ERROR_TYPE).IssueFatalError

#define TF_DIAGNOSTIC_FATAL_ERROR \
    Tf_DiagnosticLiteHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE).IssueFatalError

#define TF_DIAGNOSTIC_NONFATAL_ERROR \
    Tf_DiagnosticLiteHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_WARNING_TYPE).IssueWarning

#define TF_DIAGNOSTIC_WARNING \
    Tf_DiagnosticLiteHelper(TF_CALL_CONTEXT.Hide(), TF_DIAGNOSTIC_WARNING_TYPE).IssueWarning

#define TF_WARN Tf_DiagnosticLiteHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_WARNING_TYPE).IssueWarning

#define TF_STATUS Tf_DiagnosticLiteHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_STATUS_TYPE).IssueStatus

/// True if \p val; otherwise a fatal error naming \p txt.
constexpr bool Tf_AxiomHelper(bool val, TfCallContext const& ctx, char const* txt) {
    // The comma operator gives the failing branch a bool value, since IssueFatalError returns
    // void. The condition text is passed as a %s argument, so a percent sign in it, as in "n % 2
    // == 0", is not read as a format. In a constant expression a true value passes, while a false
    // one fails to compile.
    return (ARCH_LIKELY(val)) ? true
                              : (Tf_DiagnosticLiteHelper(ctx, TF_DIAGNOSTIC_FATAL_ERROR_TYPE)
                                     .IssueFatalError("Failed axiom: ' %s '", txt),
                                 false);
}

// The cast accepts types with only an explicit conversion to bool, such as smart pointers. The
// condition is evaluated in every build.
#define TF_AXIOM(cond) Tf_AxiomHelper(static_cast<bool>((cond)), TF_CALL_CONTEXT, #cond)

/// TF_AXIOM in development builds; nothing, not even the condition, otherwise.
#define TF_DEV_AXIOM(cond) \
    Tf_AxiomHelper(!ARCH_DEV_BUILD || static_cast<bool>((cond)), TF_CALL_CONTEXT, #cond)

PXR_NAMESPACE_CLOSE_SCOPE

#endif
