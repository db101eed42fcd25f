/*
 * Holds command arguments as a list of strings that are read back by index as text, numbers or
 * booleans. A flag is first located with flagIndex, and the values after it are then read from the
 * following indices.
 */
#pragma once
// Arguments of a command.

#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MArgList {
public:
    MArgList() = default;
    MArgList(const MArgList& other) = default;
    MArgList& operator=(const MArgList& other) = default;

    unsigned int length(MStatus* ReturnStatus = NULL) const;
    MString asString(unsigned int index, MStatus* ReturnStatus = NULL) const;
    double asDouble(unsigned int index, MStatus* ReturnStatus = NULL) const;
    int asInt(unsigned int index, MStatus* ReturnStatus = NULL) const;
    bool asBool(unsigned int index, MStatus* ReturnStatus = NULL) const;
    unsigned int flagIndex(const char* shortFlag, const char* longFlag = NULL) const;
    MStatus addArg(const MString& arg);

    // The largest 32-bit value, which flagIndex returns for an absent flag; compare with it before
    // using the result as an index.
    static const unsigned int kInvalidArgIndex = 0xffffffff;

private:
    MStringArray m_args;
};

OPENMAYA_NAMESPACE_CLOSE
