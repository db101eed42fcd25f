#ifndef OCELON_TESTS_USD_SCENE_DIAGNOSTIC_LOG_H
#define OCELON_TESTS_USD_SCENE_DIAGNOSTIC_LOG_H

#include <pxr/base/tf/diagnosticMgr.h>
#include <pxr/base/tf/error.h>
#include <pxr/base/tf/status.h>
#include <pxr/base/tf/warning.h>

#include <string>
#include <vector>

/// Records every error and warning posted while it lives, in order, as
/// "error <code>: <text>" / "warning <code>: <text>". With no TfErrorMark
/// active, errors reach the delegate as they are posted.
class DiagnosticLog : public PXR_NS::TfDiagnosticMgr::Delegate {
public:
    DiagnosticLog() { PXR_NS::TfDiagnosticMgr::GetInstance().AddDelegate(this); }
    ~DiagnosticLog() override { PXR_NS::TfDiagnosticMgr::GetInstance().RemoveDelegate(this); }
    DiagnosticLog(const DiagnosticLog&) = delete;
    DiagnosticLog& operator=(const DiagnosticLog&) = delete;

    void IssueError(const PXR_NS::TfError& err) override {
        lines.push_back("error " + err.GetErrorCodeAsString() + ": " + err.GetCommentary());
    }
    void IssueFatalError(const PXR_NS::TfCallContext&, const std::string& msg) override {
        lines.push_back("fatal: " + msg);
    }
    void IssueStatus(const PXR_NS::TfStatus&) override {}
    void IssueWarning(const PXR_NS::TfWarning& warning) override {
        lines.push_back("warning " + warning.GetDiagnosticCodeAsString() + ": " +
                        warning.GetCommentary());
    }

    std::vector<std::string> lines;
};

#endif
