/*
 * Captures a source position as a small value that can be passed along with a message.
 * TF_CALL_CONTEXT has to be expanded at the place to be reported, since the line and function are
 * taken from there. The strings are kept as bare pointers, so they must outlive the context and
 * its copies.
 */
#ifndef PXR_BASE_TF_CALL_CONTEXT_H
#define PXR_BASE_TF_CALL_CONTEXT_H

#include "pxr/base/arch/functionLite.h"
#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <cstddef>

PXR_NAMESPACE_OPEN_SCOPE

#define TF_CALL_CONTEXT \
    TfCallContext(__ARCH_FILE__, __ARCH_FUNCTION__, __LINE__, __ARCH_PRETTY_FUNCTION__)

/// Where a diagnostic was posted from.
class TfCallContext {
public:
    constexpr TfCallContext()
        : _file(nullptr), _function(nullptr), _line(0), _prettyFunction(nullptr), _hidden(false) {}
    constexpr TfCallContext(char const* file, char const* function, size_t line,
                            char const* prettyFunction)
        : _file(file),
          _function(function),
          _line(line),
          _prettyFunction(prettyFunction),
          _hidden(false) {}

    char const* GetFile() const { return _file; }
    char const* GetFunction() const { return _function; }
    char const* GetPrettyFunction() const { return _prettyFunction; }
    size_t GetLine() const { return _line; }

    // Callable on a const context or a temporary, because the flag is mutable. It changes this
    // object and returns a reference to it, so a temporary's result must be copied to outlast the
    // full expression.
    TfCallContext const& Hide() const {
        _hidden = true;
        return *this;
    }
    bool IsHidden() const { return _hidden; }

    // Needs both file and function; a default-constructed context is false, and the line number
    // plays no part.
    explicit operator bool() const { return _file && _function; }

private:
    char const* _file;
    char const* _function;
    size_t _line;
    char const* _prettyFunction;
    mutable bool _hidden;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
