#ifndef PXR_BASE_TF_DIAGNOSTIC_H
#define PXR_BASE_TF_DIAGNOSTIC_H

#include "pxr/base/arch/attributes.h"
#include "pxr/base/arch/hints.h"
#include "pxr/base/tf/api.h"
#include "pxr/base/tf/callContext.h"
#include "pxr/base/tf/diagnosticHelper.h"
#include "pxr/base/tf/diagnosticLite.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

#define TF_ERROR(...) Tf_PostErrorHelper(TF_CALL_CONTEXT, __VA_ARGS__)
#define TF_QUIETLY_ERROR(...) Tf_PostQuietlyErrorHelper(TF_CALL_CONTEXT, __VA_ARGS__)
#define TF_CODING_ERROR(...) \
    Tf_PostErrorHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_CODING_ERROR_TYPE, __VA_ARGS__)
#define TF_RUNTIME_ERROR(...) \
    Tf_PostErrorHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE, __VA_ARGS__)
#define TF_FATAL_ERROR(...) \
    Tf_PostFatalErrorHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_FATAL_ERROR_TYPE, __VA_ARGS__)
#define TF_FATAL_CODING_ERROR(...) \
    Tf_PostFatalErrorHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_FATAL_CODING_ERROR_TYPE, __VA_ARGS__)
#define TF_WARN(...) Tf_PostWarningHelper(TF_CALL_CONTEXT, __VA_ARGS__)
#define TF_STATUS(...) Tf_PostStatusHelper(TF_CALL_CONTEXT, __VA_ARGS__)

/// Posts a coding error naming the condition when \p cond is false; evaluates to the condition.
#define TF_VERIFY(cond, ...) \
    (ARCH_LIKELY(cond)       \
         ? true              \
         : Tf_FailedVerifyHelper(TF_CALL_CONTEXT, #cond, Tf_VerifyStringFormat(__VA_ARGS__)))

#define TF_AXIOM(cond)                                                               \
    do {                                                                             \
        if (ARCH_UNLIKELY(!(cond)))                                                  \
            Tf_PostFatalErrorHelper(TF_CALL_CONTEXT, TF_DIAGNOSTIC_FATAL_ERROR_TYPE, \
                                    "Failed axiom: ' %s '", #cond);                  \
    } while (0)

#ifdef NDEBUG
#define TF_DEV_AXIOM(cond) \
    do {                   \
    } while (0)
#else
#define TF_DEV_AXIOM(cond) TF_AXIOM(cond)
#endif

#define TF_DIAGNOSTIC_ERROR_TYPE TF_DIAGNOSTIC_CODING_ERROR_TYPE

TF_API bool Tf_FailedVerifyHelper(const TfCallContext& context, char const* condition,
                                  char const* msg);

/// The message of a failed TF_VERIFY: nullptr without a format, else a malloc'ed string.
inline char const* Tf_VerifyStringFormat() {
    return nullptr;
}
TF_API char const* Tf_VerifyStringFormat(const char* format, ...) ARCH_PRINTF_FUNCTION(1, 2);

/// The program name used in diagnostics without a call context.
TF_API void TfSetProgramNameForErrors(std::string const& programName);
TF_API std::string TfGetProgramNameForErrors();

PXR_NAMESPACE_CLOSE_SCOPE

#endif
