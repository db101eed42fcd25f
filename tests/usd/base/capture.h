/*
 * Collects Tf diagnostics in memory so that tests can examine them afterwards. A CapturingDelegate
 * is registered with the diagnostic manager from construction to destruction and appends what it
 * receives to `seen` in order of arrival, where Texts picks out one kind. ErrorTexts instead reads
 * the errors held by a mark, which do not reach a delegate while that mark holds them.
 */
#ifndef OCELON_TESTS_USD_BASE_CAPTURE_H
#define OCELON_TESTS_USD_BASE_CAPTURE_H

// Records what a diagnostic delegate receives, for as long as it lives.

#include <pxr/base/tf/diagnosticMgr.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/pxr.h>

#include <string>
#include <vector>

struct CapturedDiagnostic {
    std::string kind;  // "error", "warning" or "status"
    std::string code;  // the code's name, e.g. "TF_DIAGNOSTIC_WARNING_TYPE"
    std::string text;
};

class CapturingDelegate : public PXR_NS::TfDiagnosticMgr::Delegate {
public:
    CapturingDelegate() { PXR_NS::TfDiagnosticMgr::GetInstance().AddDelegate(this); }
    // The manager was given this object's address, so it must be taken out before the object is
    // gone.
    ~CapturingDelegate() override { PXR_NS::TfDiagnosticMgr::GetInstance().RemoveDelegate(this); }

    void IssueError(PXR_NS::TfError const& err) override {
        seen.push_back({"error", err.GetErrorCodeAsString(), err.GetCommentary()});
    }
    void IssueFatalError(PXR_NS::TfCallContext const&, std::string const& msg) override {
        // A fatal error arrives as a bare message, so its code is left empty.
        seen.push_back({"fatal", "", msg});
    }
    void IssueStatus(PXR_NS::TfStatus const& status) override {
        seen.push_back({"status", status.GetDiagnosticCodeAsString(), status.GetCommentary()});
    }
    void IssueWarning(PXR_NS::TfWarning const& warning) override {
        seen.push_back({"warning", warning.GetDiagnosticCodeAsString(), warning.GetCommentary()});
    }

    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> texts;
        for (const CapturedDiagnostic& d : seen)
            if (d.kind == kind)
                texts.push_back(d.text);
        return texts;
    }

    std::vector<CapturedDiagnostic> seen;
};

/// The commentaries of the errors a mark holds.
inline std::vector<std::string> ErrorTexts(const PXR_NS::TfErrorMark& mark) {
    // Reading does not clear the mark; that stays with the caller.
    std::vector<std::string> texts;
    for (const PXR_NS::TfError& e : mark)
        texts.push_back(e.GetCommentary());
    return texts;
}

#endif
