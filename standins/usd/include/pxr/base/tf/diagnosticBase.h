/*
 * Holds what errors, warnings and status messages have in common: where they were posted, a code
 * with its text, a commentary, optional extra data and a quiet flag. The constructor takes all of
 * these except the serial number, which starts at zero and is open to the friend classes.
 * Commentary and extra data can be changed afterwards through public methods.
 */
#ifndef PXR_BASE_TF_DIAGNOSTIC_BASE_H
#define PXR_BASE_TF_DIAGNOSTIC_BASE_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/callContext.h"
#include "pxr/base/tf/diagnosticHelper.h"
#include "pxr/base/tf/diagnosticLite.h"
#include "pxr/base/tf/enum.h"
#include "pxr/pxr.h"

#include <any>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// The common data of errors, warnings and status messages.
class TfDiagnosticBase {
public:
    const TfCallContext& GetContext() const { return _context; }
    std::string GetSourceFileName() const {
        // A context may have a null file, and building a std::string from null is undefined, so
        // null becomes an empty name.
        return _context.GetFile() ? _context.GetFile() : std::string();
    }
    size_t GetSourceLineNumber() const { return _context.GetLine(); }
    std::string const& GetCommentary() const { return _commentary; }
    TF_API std::string GetSourceFunction() const;
    void AugmentCommentary(const std::string& s) {
        // Appending "b" to "a" gives two lines; an empty commentary gets no leading newline.
        if (_commentary.empty())
            _commentary = s;
        else {
            _commentary += "\n";
            _commentary += s;
        }
    }
    TfEnum GetDiagnosticCode() const { return _code; }
    const std::string& GetDiagnosticCodeAsString() const { return _codeString; }

    template <typename T>
    const T* GetInfo() const {
        // The pointer form of any_cast returns null instead of throwing when the data is absent or
        // not exactly of type T. The result points into this object, so SetInfo invalidates it.
        return std::any_cast<T>(&_info);
    }
    void SetInfo(TfDiagnosticInfo any) { _info = any; }

    bool GetQuiet() const { return _quiet; }
    bool IsFatal() const {
        // Comparing with a TfEnum checks the type as well as the number, so a code from another
        // enum whose value is also 2 does not count as fatal.
        return _code == TF_DIAGNOSTIC_FATAL_CODING_ERROR_TYPE ||
               _code == TF_DIAGNOSTIC_FATAL_ERROR_TYPE;
    }
    bool IsCodingError() const {
        return _code == TF_DIAGNOSTIC_CODING_ERROR_TYPE ||
               _code == TF_DIAGNOSTIC_FATAL_CODING_ERROR_TYPE;
    }

    TF_API TfDiagnosticBase(TfEnum code, char const* codeString, TfCallContext const& context,
                            const std::string& commentary, TfDiagnosticInfo info, bool quiet);

protected:
    TfCallContext _context;
    std::string _commentary;
    TfEnum _code;
    std::string _codeString;
    TfDiagnosticInfo _info;
    size_t _serial = 0;
    bool _quiet = false;

    friend class TfDiagnosticMgr;
    friend class TfErrorTransport;
    friend class TfErrorMark;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
