/*
 * Creates attributes that express a relation between nodes through connections alone. As there is
 * no value, create takes neither a type nor a default, and further flags come from the base class.
 */
#pragma once
// Function set of message attributes (connections without a value).

#include <maya/MFnAttribute.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnMessageAttribute : public MFnAttribute {
public:
    MFnMessageAttribute() = default;
    MFnMessageAttribute(MObject& object, MStatus* ReturnStatus = NULL);
    MFnMessageAttribute(const MObject& object, MStatus* ReturnStatus = NULL);
    ~MFnMessageAttribute() override;
    MFn::Type type() const override;
    static const char* className();

    MObject create(const MString& fullName, const MString& briefName, MStatus* ReturnStatus = NULL);
};

OPENMAYA_NAMESPACE_CLOSE
