#include "host.h"

#include <maya/MFnBase.h>

#include <standin/maya/faults.h>

#include <string>

OPENMAYA_MAJOR_NAMESPACE_OPEN

namespace {

const char* fnClassName(MFn::Type t) {
    switch (t) {
        case MFn::kAttribute:
            return "MFnAttribute";
        case MFn::kNumericAttribute:
            return "MFnNumericAttribute";
        case MFn::kTypedAttribute:
            return "MFnTypedAttribute";
        case MFn::kMatrixAttribute:
            return "MFnMatrixAttribute";
        case MFn::kMessageAttribute:
            return "MFnMessageAttribute";
        case MFn::kCompoundAttribute:
            return "MFnCompoundAttribute";
        case MFn::kDependencyNode:
            return "MFnDependencyNode";
        case MFn::kDagNode:
            return "MFnDagNode";
        case MFn::kPlugin:
            return "MFnPlugin";
        case MFn::kData:
            return "MFnData";
        case MFn::kNumericData:
            return "MFnNumericData";
        case MFn::kStringData:
            return "MFnStringData";
        case MFn::kMatrixData:
            return "MFnMatrixData";
        default:
            return "MFnBase";
    }
}

}  // namespace

MFnBase::~MFnBase() = default;
MFn::Type MFnBase::type() const {
    return MFn::kBase;
}
const char* MFnBase::className() {
    return "MFnBase";
}

bool MFnBase::hasObj(MFn::Type t) const {
    return m_object.hasFn(t);
}
bool MFnBase::hasObj(const MObject& object) const {
    return object.hasFn(type());
}

MObject MFnBase::object(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnBase", "object");
    detail::report(ReturnStatus, code);
    return code == MStatus::kSuccess ? m_object : MObject();
}

MStatus MFnBase::setObject(MObject& object) {
    return attach(object, type(), nullptr);
}
MStatus MFnBase::setObject(const MObject& object) {
    return attach(object, type(), nullptr);
}

MStatus MFnBase::attach(const MObject& object, MFn::Type kind, MStatus* ReturnStatus) {
    MStatus s = MStatus::kSuccess;
    if (object.isNull()) {
        s = MStatus::kInvalidParameter;
    } else if (kind != MFn::kBase && kind != MFn::kInvalid && !object.hasFn(kind)) {
        s = MStatus::kInvalidParameter;
    }
    m_object = s ? object : MObject();
    detail::report(ReturnStatus, s);
    return s;
}

namespace detail {

MStatus::MStatusCode fault(const MFnBase* fn, const char* baseClass, const char* method) {
    if (g_quietFaults > 0) {
        return MStatus::kSuccess;
    }
    // Reused buffers: this runs on every function set call.
    thread_local std::string derived, base;
    derived.assign(fnClassName(fn->type())).append("::").append(method);
    base.assign(baseClass).append("::").append(method);
    return standin::maya::take_fault(derived.c_str(), base.c_str());
}

}  // namespace detail

OPENMAYA_NAMESPACE_CLOSE
