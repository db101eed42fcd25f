/*
 * Turns status codes into fixed English text and writes that text to strings, streams or standard
 * error. All the output paths go through one lookup, so a code reads the same wherever it is
 * reported.
 */
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <cstdio>
#include <ostream>

OPENMAYA_MAJOR_NAMESPACE_OPEN

namespace {

const char* describe(MStatus::MStatusCode code) {
    switch (code) {
        case MStatus::kSuccess:
            return "(kSuccess): No error";
        case MStatus::kFailure:
            return "(kFailure): Unexpected Internal Failure";
        case MStatus::kInsufficientMemory:
            return "(kInsufficientMemory): Insufficient Memory";
        case MStatus::kInvalidParameter:
            return "(kInvalidParameter): Object is incompatible with this method";
        case MStatus::kLicenseFailure:
            return "(kLicenseFailure): License Failure";
        case MStatus::kUnknownParameter:
            return "(kUnknownParameter): Unknown Parameter";
        case MStatus::kNotImplemented:
            return "(kNotImplemented): Not Implemented";
        case MStatus::kNotFound:
            return "(kNotFound): Object not found";
        case MStatus::kEndOfFile:
            return "(kEndOfFile): End of File";
    }
    // Reached when the value matches no case, since an enum object can hold a number without an
    // enumerator; such codes read as a plain failure.
    return "(kFailure): Unexpected Internal Failure";
}

}  // namespace

MString MStatus::errorString() const {
    return MString(describe(m_code));
}

void MStatus::perror(const char* prefix) const {
    // Pending standard output goes out first, so that it appears before the error when both
    // streams share a terminal.
    std::fflush(stdout);
    if (prefix != nullptr && prefix[0] != '\0') {
        std::fprintf(stderr, "%s: %s\n", prefix, describe(m_code));
    } else {
        std::fprintf(stderr, "%s\n", describe(m_code));
    }
    std::fflush(stderr);
}

void MStatus::perror(const MString& prefix) const {
    perror(prefix.asChar());
}

void MStatus::pAPIerror(const char* file, int line) const {
    std::fprintf(stderr, "\nAPI error detected in %s at line %d\n", file, line);
    // The empty prefix selects the branch that prints the description alone, without a leading
    // colon.
    perror("");
}

std::ostream& operator<<(std::ostream& os, const MStatus& status) {
    return os << describe(status.statusCode());
}

OPENMAYA_NAMESPACE_CLOSE
