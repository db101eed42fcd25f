// Collects the diagnostics posted while it lives: errors through a TfErrorMark,
// warnings through a diagnostic delegate.
#ifndef OCELON_TESTS_USD_NDR_DIAGNOSTICS_H
#define OCELON_TESTS_USD_NDR_DIAGNOSTICS_H

#include <pxr/base/tf/diagnosticMgr.h>
#include <pxr/base/tf/error.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/base/tf/warning.h>

#include <string>
#include <vector>

namespace ocelon_test {

// Works as both delegate and mark owner: it registers itself with the process-wide manager for
// exactly its own lifetime, so it must exist before the code under test runs. Errors the mark does
// not hold arrive at IssueError and are filed with the warnings, where a check of the warnings
// will show them.
class Diagnostics : public PXR_NS::TfDiagnosticMgr::Delegate {
public:
    Diagnostics() { PXR_NS::TfDiagnosticMgr::GetInstance().AddDelegate(this); }
    ~Diagnostics() override {
        PXR_NS::TfDiagnosticMgr::GetInstance().RemoveDelegate(this);
        // Errors still in the mark would be reported when it is destroyed, so they are dropped
        // first.
        m_mark.Clear();
    }

    /// "<code> <commentary>" of every error posted since construction or the last Take.
    std::vector<std::string> TakeErrors() {
        std::vector<std::string> errors;
        for (const PXR_NS::TfError& error : m_mark) {
            errors.push_back(error.GetErrorCodeAsString() + " " + error.GetCommentary());
        }
        m_mark.Clear();
        return errors;
    }

    std::vector<std::string> TakeWarnings() {
        std::vector<std::string> warnings;
        // Swapping hands over the texts and leaves the member empty, so each call returns only
        // what is new.
        warnings.swap(m_warnings);
        return warnings;
    }

    void IssueError(const PXR_NS::TfError& error) override {
        m_warnings.push_back("unexpected error outside the mark: " + error.GetCommentary());
    }
    void IssueFatalError(const PXR_NS::TfCallContext&, const std::string& msg) override {
        m_warnings.push_back("fatal: " + msg);
    }
    void IssueStatus(const PXR_NS::TfStatus&) override {}
    void IssueWarning(const PXR_NS::TfWarning& warning) override {
        m_warnings.push_back(warning.GetCommentary());
    }

private:
    PXR_NS::TfErrorMark m_mark;
    std::vector<std::string> m_warnings;
};

}  // namespace ocelon_test

#endif
