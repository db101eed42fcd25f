/*
 * Routes diagnostics from the posting functions to registered delegates, or to stderr when there
 * are none. Warnings, statuses and fatal messages go out at once. An error does so only if its
 * thread has no active error mark; otherwise it gets a serial number and waits in a per-thread
 * list, which TfErrorMark searches, clears or reports. The delegate list is shared by the process
 * behind a mutex, while pending errors, the mark count and the re-entry flag belong to one thread.
 */
#include "pxr/base/tf/diagnosticMgr.h"
#include "pxr/base/arch/function.h"
#include "pxr/base/arch/stackTrace.h"
#include "pxr/base/arch/threads.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/enum.h"
#include "pxr/base/tf/registryManager.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

TF_REGISTRY_FUNCTION(TfEnum) {
    TF_ADD_ENUM_NAME(TF_DIAGNOSTIC_CODING_ERROR_TYPE, "Coding Error");
    TF_ADD_ENUM_NAME(TF_DIAGNOSTIC_FATAL_CODING_ERROR_TYPE, "Fatal Coding Error");
    TF_ADD_ENUM_NAME(TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE, "Runtime Error");
    TF_ADD_ENUM_NAME(TF_DIAGNOSTIC_FATAL_ERROR_TYPE, "Fatal Error");
    TF_ADD_ENUM_NAME(TF_DIAGNOSTIC_NONFATAL_ERROR_TYPE, "Error");
    TF_ADD_ENUM_NAME(TF_DIAGNOSTIC_WARNING_TYPE, "Warning");
    TF_ADD_ENUM_NAME(TF_DIAGNOSTIC_STATUS_TYPE, "Status");
    TF_ADD_ENUM_NAME(TF_APPLICATION_EXIT_TYPE, "Application Exit");
}

namespace {

struct _ThreadState {
    TfDiagnosticMgr::ErrorList errors;
    size_t activeMarks = 0;
    // True while delegates run on this thread; diagnostics they raise then skip delivery instead
    // of recursing.
    bool reentered = false;
};

_ThreadState& _State() {
    thread_local _ThreadState state;
    return state;
}

struct _Delegates {
    std::mutex mutex;
    std::vector<TfDiagnosticMgr::Delegate*> list;
};

_Delegates& _GetDelegates() {
    // Never deleted, so it stays usable by static destructors that post diagnostics or remove
    // delegates at exit.
    static _Delegates* d = new _Delegates;
    return *d;
}

// Copies the list so that the mutex is free while callbacks run; a delegate can then add or remove
// delegates without deadlock, and the change applies from the next snapshot.
std::vector<TfDiagnosticMgr::Delegate*> _SnapshotDelegates() {
    _Delegates& d = _GetDelegates();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.list;
}

// Runs fn for each delegate unless a delegate is already running on this thread; false when
// there were none to run.
template <class Fn>
bool _ForEachDelegate(Fn&& fn) {
    std::vector<TfDiagnosticMgr::Delegate*> delegates = _SnapshotDelegates();
    if (delegates.empty())
        return false;
    _ThreadState& state = _State();
    // Returning true counts as handled, so callers print nothing to stderr for a diagnostic raised
    // inside a delegate.
    if (state.reentered)
        return true;
    state.reentered = true;
    for (TfDiagnosticMgr::Delegate* d : delegates)
        fn(d);
    state.reentered = false;
    return true;
}

void _PrintToStderr(const std::string& text) {
    fputs(text.c_str(), stderr);
    fflush(stderr);
}

}  // namespace

TfDiagnosticMgr::Delegate::~Delegate() {}

void TfDiagnosticMgr::Delegate::_UnhandledAbort() const {
    std::abort();
}

TfDiagnosticMgr::TfDiagnosticMgr() : _nextSerial(1) {}

TfDiagnosticMgr& TfDiagnosticMgr::GetInstance() {
    static TfDiagnosticMgr* instance = new TfDiagnosticMgr;
    return *instance;
}

// Adding the same pointer twice makes it run twice per diagnostic; RemoveDelegate drops both
// entries.
void TfDiagnosticMgr::AddDelegate(Delegate* delegate) {
    if (!delegate)
        return;
    _Delegates& d = _GetDelegates();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.list.push_back(delegate);
}

void TfDiagnosticMgr::RemoveDelegate(Delegate* delegate) {
    _Delegates& d = _GetDelegates();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.list.erase(std::remove(d.list.begin(), d.list.end(), delegate), d.list.end());
}

TfDiagnosticMgr::ErrorIterator TfDiagnosticMgr::GetErrorBegin() {
    return _State().errors.begin();
}
TfDiagnosticMgr::ErrorIterator TfDiagnosticMgr::GetErrorEnd() {
    return _State().errors.end();
}
// The iterator must belong to the calling thread's list. The result is the position after the
// erased error, from which loops continue.
TfDiagnosticMgr::ErrorIterator TfDiagnosticMgr::EraseError(ErrorIterator i) {
    return _State().errors.erase(i);
}

bool TfDiagnosticMgr::HasActiveErrorMark() {
    return _State().activeMarks > 0;
}

// Also counts the errors from the found one to the end of the list. With serials 3, 5, 8 and mark
// 5, the walk steps back over 8 and 5, stops at 3, returns the position of 5 and sets nErrors to
// 2. If nothing qualifies, it returns the end and a count of 0.
TfDiagnosticMgr::ErrorIterator TfDiagnosticMgr::_GetErrorMarkBegin(size_t mark, size_t* nErrors) {
    // Errors are kept in serial order: walk back to the first one at or after the mark.
    ErrorList& errors = _State().errors;
    ErrorIterator i = errors.end();
    size_t n = 0;
    while (i != errors.begin()) {
        ErrorIterator prev = std::prev(i);
        if (prev->_serial < mark)
            break;
        i = prev;
        ++n;
    }
    if (nErrors)
        *nErrors = n;
    return i;
}

void TfDiagnosticMgr::_CreateErrorMark() {
    ++_State().activeMarks;
}

// Returns true when no mark is left on this thread, which tells the last TfErrorMark to report.
// The check keeps the unsigned count from wrapping below zero.
bool TfDiagnosticMgr::_DestroyErrorMark() {
    _ThreadState& state = _State();
    if (state.activeMarks)
        --state.activeMarks;
    return state.activeMarks == 0;
}

// Delegates see quiet errors too; the error's own flag and the manager's _quiet suppress only the
// stderr fallback.
void TfDiagnosticMgr::_ReportError(const TfError& err) {
    bool handled = _ForEachDelegate([&](Delegate* d) { d->IssueError(err); });
    if (!handled && !err.GetQuiet() && !_quiet)
        _PrintToStderr(
            FormatDiagnostic(err.GetErrorCode(), err.GetContext(), err.GetCommentary(), err._info));
}

void TfDiagnosticMgr::AppendError(TfError const& e) {
    // With no mark to examine it later, the error is reported now and not stored.
    if (!HasActiveErrorMark()) {
        _ReportError(e);
        return;
    }
    TfError copy = e;
    // The counter is shared by all threads, so it is atomic. Numbering happens just before the
    // append, which keeps this thread's list in the ascending order that _GetErrorMarkBegin relies
    // on.
    copy._serial = _nextSerial.fetch_add(1);
    _State().errors.push_back(std::move(copy));
}

void TfDiagnosticMgr::PostError(TfEnum errorCode, const char* errorCodeString,
                                TfCallContext const& context, const std::string& commentary,
                                TfDiagnosticInfo info, bool quiet) {
    AppendError(TfError(errorCode, errorCodeString, context, commentary, std::move(info), quiet));
}

void TfDiagnosticMgr::PostWarning(TfEnum warningCode, const char* warningCodeString,
                                  TfCallContext const& context, std::string const& commentary,
                                  TfDiagnosticInfo info, bool quiet) const {
    TfWarning warning(warningCode, warningCodeString, context, commentary, std::move(info), quiet);
    bool handled = _ForEachDelegate([&](Delegate* d) { d->IssueWarning(warning); });
    if (!handled && !quiet && !_quiet)
        _PrintToStderr(FormatDiagnostic(warningCode, context, commentary, warning._info));
}

void TfDiagnosticMgr::PostStatus(TfEnum statusCode, const char* statusCodeString,
                                 TfCallContext const& context, std::string const& commentary,
                                 TfDiagnosticInfo info, bool quiet) const {
    TfStatus status(statusCode, statusCodeString, context, commentary, std::move(info), quiet);
    bool handled = _ForEachDelegate([&](Delegate* d) { d->IssueStatus(status); });
    if (!handled && !quiet && !_quiet)
        _PrintToStderr(FormatDiagnostic(statusCode, context, commentary, status._info));
}

// Does not return, even if a delegate has handled the message. _quiet is not consulted, so without
// delegates the reason for the abort still goes to stderr.
void TfDiagnosticMgr::PostFatal(TfCallContext const& context, TfEnum statusCode,
                                std::string const& msg) const {
    bool handled = _ForEachDelegate([&](Delegate* d) { d->IssueFatalError(context, msg); });
    if (!handled)
        _PrintToStderr(FormatDiagnostic(statusCode, context, msg, TfDiagnosticInfo()));
    std::abort();
}

std::string TfDiagnosticMgr::GetCodeName(const TfEnum& code) {
    std::string name = TfEnum::GetName(code);
    return name.empty() ? std::to_string(code.GetValueAsInt()) : name;
}

std::string TfDiagnosticMgr::FormatDiagnostic(const TfEnum& code, const TfCallContext& context,
                                              const std::string& msg, const TfDiagnosticInfo&) {
    std::string text = TfEnum::GetDisplayName(code);
    if (!ArchIsMainThread())
        text += " (secondary thread)";
    // Without a usable location, the program name stands in for function, line and file.
    if (!context || context.IsHidden()) {
        text += ": " + msg + " [" + ArchGetProgramNameForErrors() + "]\n";
    } else {
        text += std::string(": in ") + context.GetFunction() + " at line " +
                std::to_string(context.GetLine()) + " of " + context.GetFile() + " -- " + msg +
                "\n";
    }
    return text;
}

PXR_NAMESPACE_CLOSE_SCOPE
