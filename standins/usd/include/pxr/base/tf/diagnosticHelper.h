/*
 * Declares the functions that the posting macros expand to, in families for errors, quiet errors,
 * warnings and status messages. Each takes the call context first, then optionally extra data and
 * a code, and last either a printf format with arguments or a finished string. Overload resolution
 * picks the form from the macro's arguments. The types involved are only forward-declared, which
 * keeps this header light.
 */
#ifndef PXR_BASE_TF_DIAGNOSTIC_HELPER_H
#define PXR_BASE_TF_DIAGNOSTIC_HELPER_H

#include "pxr/base/arch/attributes.h"
#include "pxr/base/arch/defines.h"
#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <any>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// Extra data attached to a diagnostic.
typedef std::any TfDiagnosticInfo;
class TfCallContext;
// An enum can be declared ahead of its enumerators and passed by value only because its underlying
// type is fixed; the int here must match the definition in diagnosticLite.h.
enum TfDiagnosticType : int;
class TfEnum;
class TfError;

// The attribute numbers are argument positions counted from 1: the format is third and its values
// start at the fourth. Adding a parameter before the format means shifting both.
TF_API void Tf_PostErrorHelper(const TfCallContext& context, const TfEnum& code, const char* fmt,
                               ...) ARCH_PRINTF_FUNCTION(3, 4);
// A plain TfDiagnosticType matches this overload exactly, so no conversion to TfEnum is needed.
TF_API void Tf_PostErrorHelper(const TfCallContext& context, TfDiagnosticType code, const char* fmt,
                               ...) ARCH_PRINTF_FUNCTION(3, 4);
TF_API void Tf_PostErrorHelper(const TfCallContext& context, const TfEnum& code,
                               const std::string& msg);
TF_API void Tf_PostErrorHelper(const TfCallContext& context, TfDiagnosticType code,
                               const std::string& msg);
// The extra data comes before the code, which moves the format to position 4. TfDiagnosticInfo is
// std::any, so a copyable value of another type converts to it implicitly.
TF_API void Tf_PostErrorHelper(const TfCallContext& context, const TfDiagnosticInfo& info,
                               const TfEnum& code, const char* fmt, ...) ARCH_PRINTF_FUNCTION(4, 5);
TF_API void Tf_PostErrorHelper(const TfCallContext& context, const TfDiagnosticInfo& info,
                               const TfEnum& code, const std::string& msg);

// Has no TfDiagnosticType overload; such a code has to convert to TfEnum, which requires enum.h.
TF_API void Tf_PostQuietlyErrorHelper(const TfCallContext& context, const TfEnum& code,
                                      const char* fmt, ...) ARCH_PRINTF_FUNCTION(3, 4);
TF_API void Tf_PostQuietlyErrorHelper(const TfCallContext& context, const TfEnum& code,
                                      const std::string& msg);

// A string literal selects this overload rather than the std::string one, because array-to-pointer
// conversion ranks above a user-defined conversion. A literal percent sign must therefore be
// written as %%.
TF_API void Tf_PostWarningHelper(const TfCallContext& context, const char* fmt, ...)
    ARCH_PRINTF_FUNCTION(2, 3);
TF_API void Tf_PostWarningHelper(const TfCallContext& context, const std::string& msg);
TF_API void Tf_PostWarningHelper(const TfCallContext& context, const TfEnum& code, const char* fmt,
                                 ...) ARCH_PRINTF_FUNCTION(3, 4);
TF_API void Tf_PostWarningHelper(const TfCallContext& context, const TfEnum& code,
                                 const std::string& msg);
TF_API void Tf_PostWarningHelper(const TfCallContext& context, TfDiagnosticType code,
                                 const std::string& msg);
TF_API void Tf_PostWarningHelper(const TfCallContext& context, TfDiagnosticType code,
                                 const char* fmt, ...) ARCH_PRINTF_FUNCTION(3, 4);
TF_API void Tf_PostWarningHelper(const TfCallContext& context, const TfDiagnosticInfo& info,
                                 const TfEnum& code, const char* fmt, ...)
    ARCH_PRINTF_FUNCTION(4, 5);
TF_API void Tf_PostWarningHelper(const TfCallContext& context, const TfDiagnosticInfo& info,
                                 const TfEnum& code, const std::string& msg);

TF_API void Tf_PostStatusHelper(const TfCallContext& context, const char* fmt, ...)
    ARCH_PRINTF_FUNCTION(2, 3);
TF_API void Tf_PostStatusHelper(const TfCallContext& context, const std::string& msg);
TF_API void Tf_PostStatusHelper(const TfCallContext& context, const TfEnum& code, const char* fmt,
                                ...) ARCH_PRINTF_FUNCTION(3, 4);
TF_API void Tf_PostStatusHelper(const TfCallContext& context, const TfEnum& code,
                                const std::string& msg);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
