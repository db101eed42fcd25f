/*
 * Wraps text in a data object and reads it back, for instance to supply the default of a string
 * attribute.
 */
#pragma once
// String data objects (defaults and values of string attributes).

#include <maya/MFnData.h>
#include <maya/MString.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnStringData : public MFnData {
public:
    MFnStringData() = default;
    MFnStringData(MObject& object, MStatus* ReturnStatus = NULL);
    MFnStringData(const MObject& object, MStatus* ReturnStatus = NULL);
    ~MFnStringData() override;
    MFn::Type type() const override;
    static const char* className();

    MString string(MStatus* ReturnStatus = NULL) const;
    MStatus set(const MString& newString);
    MObject create(const MString& str, MStatus* ReturnStatus = NULL);
    // Chosen when just a status pointer, or nothing, is passed; supply the text afterwards with
    // set.
    MObject create(MStatus* ReturnStatus = NULL);
};

OPENMAYA_NAMESPACE_CLOSE
