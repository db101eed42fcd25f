#ifndef PXR_BASE_TF_DEBUG_H
#define PXR_BASE_TF_DEBUG_H

// Debug messages switched on by name through the TF_DEBUG environment variable (names
// separated by spaces, '*' at the end matches a prefix):
//     TF_DEBUG_CODES(MY_CODE);
//     TF_DEBUG(MY_CODE).Msg("value %d\n", v);

#include "pxr/base/arch/attributes.h"
#include "pxr/base/tf/api.h"
#include "pxr/base/tf/preprocessorUtilsLite.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

class TfDebug {
public:
    /// True when the code's name is enabled.
    TF_API static bool IsEnabledName(const char* name);

    class Helper {
    public:
        explicit Helper(bool enabled) : _enabled(enabled) {}
        TF_API void Msg(const char* fmt, ...) const ARCH_PRINTF_FUNCTION(2, 3);
        TF_API void Msg(const std::string& msg) const;

    private:
        bool _enabled;
    };
};

#define TF_DEBUG_CODES(...) enum { __VA_ARGS__ }

/// A helper whose Msg prints to stdout when \p code is enabled.
#define TF_DEBUG(code) TfDebug::Helper(TfDebug::IsEnabledName(#code))
#define TF_DEBUG_MSG(code, ...) TF_DEBUG(code).Msg(__VA_ARGS__)
#define TF_DEBUG_ENVIRONMENT_SYMBOL(code, description)

PXR_NAMESPACE_CLOSE_SCOPE

#endif
