#ifndef PXR_BASE_TF_DIAGNOSTIC_MGR_H
#define PXR_BASE_TF_DIAGNOSTIC_MGR_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/callContext.h"
#include "pxr/base/tf/diagnosticLite.h"
#include "pxr/base/tf/error.h"
#include "pxr/base/tf/status.h"
#include "pxr/base/tf/warning.h"
#include "pxr/pxr.h"

#include <atomic>
#include <list>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// Routes errors, warnings and status messages to delegates or the standard error stream.
class TfDiagnosticMgr {
public:
    typedef std::list<TfError> ErrorList;
    typedef ErrorList::iterator ErrorIterator;

    /// Receives diagnostics once registered; while any delegate is registered nothing is
    /// printed.  Delegates must not post diagnostics themselves.
    class Delegate {
    public:
        TF_API virtual ~Delegate() = 0;
        virtual void IssueError(TfError const& err) = 0;
        virtual void IssueFatalError(TfCallContext const& context, std::string const& msg) = 0;
        virtual void IssueStatus(TfStatus const& status) = 0;
        virtual void IssueWarning(TfWarning const& warning) = 0;

    protected:
        TF_API void _UnhandledAbort() const;
    };

    TF_API static TfDiagnosticMgr& GetInstance();

    TF_API void AddDelegate(Delegate* delegate);
    TF_API void RemoveDelegate(Delegate* delegate);

    /// Stops printing to stderr when no delegate is registered.
    void SetQuiet(bool quiet) { _quiet = quiet; }

    TF_API ErrorIterator GetErrorBegin();
    TF_API ErrorIterator GetErrorEnd();
    TF_API ErrorIterator EraseError(ErrorIterator i);

    TF_API void AppendError(TfError const& e);
    TF_API void PostError(TfEnum errorCode, const char* errorCodeString,
                          TfCallContext const& context, const std::string& commentary,
                          TfDiagnosticInfo info, bool quiet);
    TF_API void PostWarning(TfEnum warningCode, const char* warningCodeString,
                            TfCallContext const& context, std::string const& commentary,
                            TfDiagnosticInfo info, bool quiet) const;
    TF_API void PostStatus(TfEnum statusCode, const char* statusCodeString,
                           TfCallContext const& context, std::string const& commentary,
                           TfDiagnosticInfo info, bool quiet) const;
    [[noreturn]] TF_API void PostFatal(TfCallContext const& context, TfEnum statusCode,
                                       std::string const& msg) const;

    /// True if a TfErrorMark is active on this thread.
    TF_API bool HasActiveErrorMark();

    /// "<DisplayName>[ (secondary thread)]: in <function> at line <n> of <file> -- <msg>\n".
    TF_API static std::string FormatDiagnostic(const TfEnum& code, const TfCallContext& context,
                                               const std::string& msg,
                                               const TfDiagnosticInfo& info);
    TF_API static std::string GetCodeName(const TfEnum& code);

private:
    TfDiagnosticMgr();

    TF_API ErrorIterator _GetErrorMarkBegin(size_t mark, size_t* nErrors);
    TF_API void _CreateErrorMark();
    TF_API bool _DestroyErrorMark();
    TF_API void _ReportError(const TfError& err);

    std::atomic<size_t> _nextSerial;
    bool _quiet = false;

    friend class TfError;
    friend class TfErrorTransport;
    friend class TfErrorMark;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
