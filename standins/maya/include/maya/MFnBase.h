#pragma once
// Base of the function sets: a function set is attached to an object and works on it.

#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnBase {
public:
    MFnBase() = default;
    virtual ~MFnBase();
    virtual MFn::Type type() const;
    bool hasObj(MFn::Type type) const;
    bool hasObj(const MObject& object) const;
    MObject object(MStatus* ReturnStatus = NULL) const;
    virtual MStatus setObject(MObject& object);
    virtual MStatus setObject(const MObject& object);
    static const char* className();

protected:
    MFnBase(const MFnBase&) = default;
    MFnBase& operator=(const MFnBase&) = default;
    // Attaches to `object` when it is of kind `kind` (or kInvalid for any); reports the result.
    MStatus attach(const MObject& object, MFn::Type kind, MStatus* ReturnStatus);

    MObject m_object;
};

OPENMAYA_NAMESPACE_CLOSE
