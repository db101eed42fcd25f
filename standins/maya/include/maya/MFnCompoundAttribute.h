/*
 * Groups attributes under a parent: create makes the compound, addChild puts already created
 * attributes into it, and numChildren and child walk the result.
 */
#pragma once
// Function set of compound attributes (attributes made of child attributes).

#include <maya/MFnAttribute.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnCompoundAttribute : public MFnAttribute {
public:
    MFnCompoundAttribute() = default;
    MFnCompoundAttribute(MObject& object, MStatus* ReturnStatus = NULL);
    MFnCompoundAttribute(const MObject& object, MStatus* ReturnStatus = NULL);
    ~MFnCompoundAttribute() override;
    MFn::Type type() const override;
    static const char* className();

    MObject create(const MString& fullName, const MString& briefName, MStatus* ReturnStatus = NULL);
    // The child comes from another function set's create call, so that call has to run first.
    MStatus addChild(const MObject& child);
    unsigned int numChildren(MStatus* ReturnStatus = NULL) const;
    // Valid indices run from 0 to numChildren() - 1.
    MObject child(unsigned int index, MStatus* ReturnStatus = NULL) const;
};

OPENMAYA_NAMESPACE_CLOSE
