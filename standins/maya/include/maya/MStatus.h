/*
 * Carries the outcome of an API call as a single code and offers macros that print a failure with
 * the file and line of the check. A status can be tested by comparing it with a code, by error(),
 * or by its conversion to bool. The macros use the comparison, and the returning ones also leave
 * the calling function on failure.
 */
#pragma once
// Result of an API call, and the status-check report macros.

#include <maya/MTypes.h>

#include <iosfwd>
#include <iostream>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class FND_EXPORT MStatus {
public:
    enum MStatusCode {
        kSuccess = 0,
        kFailure = 1,
        kInsufficientMemory = 2,
        kInvalidParameter = 3,
        kLicenseFailure = 4,
        kUnknownParameter = 5,
        kNotImplemented = 6,
        kNotFound = 7,
        kEndOfFile = 8
    };

    MStatus() : m_code(kSuccess) {}
    // Implicit, so a function returning MStatus can simply return a code such as
    // MStatus::kFailure.
    MStatus(MStatusCode code) : m_code(code) {}
    MStatus(const MStatus& other) = default;
    MStatus& operator=(const MStatus& other) = default;

    bool operator==(const MStatus& other) const { return m_code == other.m_code; }
    // Overloads taking a code keep such comparisons away from operator bool, under which success
    // would become 1 and differ from kSuccess, which is 0.
    bool operator==(const MStatusCode code) const { return m_code == code; }
    bool operator!=(const MStatus& other) const { return m_code != other.m_code; }
    bool operator!=(const MStatusCode code) const { return m_code != code; }
    // True means success, the reverse of the numeric codes: kSuccess is 0 but gives true,
    // kNotFound is 7 but gives false.
    operator bool() const { return m_code == kSuccess; }

    bool error() const { return m_code != kSuccess; }
    void clear() { m_code = kSuccess; }
    MStatusCode statusCode() const { return m_code; }
    MString errorString() const;
    void perror(const char* prefix) const;
    void perror(const MString& prefix) const;
    void pAPIerror(const char* file, int line) const;
    // Only the bool counts: the two unnamed arguments are ignored, and a failure becomes plain
    // kFailure.
    void set(bool success, unsigned char, unsigned char) { m_code = success ? kSuccess : kFailure; }
    void setSuccess() { m_code = kSuccess; }

    friend bool operator==(MStatusCode code, const MStatus& status) { return status == code; }
    friend bool operator!=(MStatusCode code, const MStatus& status) { return status != code; }
    friend FND_EXPORT std::ostream& operator<<(std::ostream& os, const MStatus& status);

private:
    MStatusCode m_code;
};

OPENMAYA_NAMESPACE_CLOSE

#ifndef MNoMSTypedef
typedef MStatus MS;
#endif

// True on failure, so it reads the opposite way to testing the status itself as a bool.
#define MFAIL(_s) (MStatus::kSuccess != (_s))

// The local copy means _status is evaluated once, and _retVal is evaluated only on failure.
#define CHECK_MSTATUS_AND_RETURN(_status, _retVal)                                         \
    {                                                                                      \
        MStatus _maya_status = (_status);                                                  \
        if (MStatus::kSuccess != _maya_status) {                                           \
            std::cerr << "\nAPI error detected in " << __FILE__ << " at line " << __LINE__ \
                      << std::endl;                                                        \
            _maya_status.perror("");                                                       \
            return (_retVal);                                                              \
        }                                                                                  \
    }

// The argument is expanded twice, so on failure it is evaluated again for the return value: pass a
// stored status, not a call with side effects.
#define CHECK_MSTATUS_AND_RETURN_IT(_status) CHECK_MSTATUS_AND_RETURN((_status), (_status))

#define CHECK_MSTATUS(_status)                                                             \
    {                                                                                      \
        MStatus _maya_status = (_status);                                                  \
        if (MStatus::kSuccess != _maya_status) {                                           \
            std::cerr << "\nAPI error detected in " << __FILE__ << " at line " << __LINE__ \
                      << std::endl;                                                        \
            _maya_status.perror("");                                                       \
        }                                                                                  \
    }
