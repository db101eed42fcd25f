#pragma once
// The context of a dependency graph evaluation: the normal one (the current time) or a time.

#include <maya/MStatus.h>
#include <maya/MTime.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MDGContext {
public:
    MDGContext();
    MDGContext(const MTime& when);
    MDGContext(const MDGContext& in) = default;
    MDGContext& operator=(const MDGContext& other) = default;
    ~MDGContext() = default;

    bool isNormal(MStatus* ReturnStatus = NULL) const;
    bool isCurrent(MStatus* ReturnStatus = NULL) const;
    MTime getTime(MStatus* ReturnStatus = NULL) const;
    MStatus getTime(MTime& when) const;
    // Makes this context the current one and returns the one it replaces.
    MDGContext makeCurrent() const;

    static MDGContext current();
    static MDGContext fsNormal;

    static const char* className();

private:
    bool m_normal;
    MTime m_time;
};

OPENMAYA_NAMESPACE_CLOSE
