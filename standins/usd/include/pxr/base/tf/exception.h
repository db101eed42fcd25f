#ifndef PXR_BASE_TF_EXCEPTION_H
#define PXR_BASE_TF_EXCEPTION_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/callContext.h"
#include "pxr/pxr.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// How many frames of the throwing function's callers to leave out of the throw stack.
struct TfSkipCallerFrames {
    explicit TfSkipCallerFrames(int n = 0) : numToSkip(n) {}
    int numToSkip;
};

template <class Exception, class... Args>
[[noreturn]] void Tf_Throw(TfCallContext const& cc, TfSkipCallerFrames skipFrames, Args&&... args);

/// Base of the exceptions Tf-based libraries throw: a message, and where it was thrown from
/// when thrown with TF_THROW.
class TfBaseException : public std::exception {
public:
    TF_API virtual ~TfBaseException();

    TF_API explicit TfBaseException(std::string const& message);

    TfCallContext const& GetThrowContext() const { return _callContext; }

    std::vector<uintptr_t> const& GetThrowStack() const { return _throwStack; }

    void MoveThrowStackTo(std::vector<uintptr_t>& out) {
        out = std::move(_throwStack);
        _throwStack.clear();
    }

    /// The message given at construction.
    TF_API virtual const char* what() const noexcept override;

    template <class Derived, class... Args>
    friend void Tf_Throw(TfCallContext const& cc, TfSkipCallerFrames skipFrames, Args&&... args);

private:
    TfCallContext _callContext;
    std::vector<uintptr_t> _throwStack;
    std::string _message;
};

template <class Exception, class... Args>
[[noreturn]] void Tf_Throw(TfCallContext const& cc, TfSkipCallerFrames skipFrames, Args&&... args) {
    Exception exc(std::forward<Args>(args)...);
    static_cast<TfBaseException&>(exc)._callContext = cc;
    (void)skipFrames;  // no stack is recorded
    throw std::move(exc);
}

template <class Exception, class... Args>
[[noreturn]] void Tf_Throw(TfCallContext const& cc, Args&&... args) {
    Tf_Throw<Exception>(cc, TfSkipCallerFrames(), std::forward<Args>(args)...);
}

/// Throws Exception, built from the remaining arguments, recording the call context.
#define TF_THROW(Exception, ...) Tf_Throw<Exception>(TF_CALL_CONTEXT, __VA_ARGS__)

PXR_NAMESPACE_CLOSE_SCOPE

#endif
