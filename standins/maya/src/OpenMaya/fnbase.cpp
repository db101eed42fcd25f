/*
 * Gives function sets their shared behaviour: holding an object, testing it against a type, and
 * letting a named method fail on demand. Both setObject overloads go through attach, which keeps
 * the object or leaves the set empty. object() asks for a fault code first, and a fault replaces
 * its result with a null object. countedFault finds the counters for a method under its derived
 * and its base class name and caches them per thread.
 */
#include "host.h"

#include <maya/MFnBase.h>

#include <standin/maya/faults.h>

#include <cstdint>
#include <string>

OPENMAYA_MAJOR_NAMESPACE_OPEN

namespace {

// countedFault compares these names by address, so each case must return a literal and not a built
// string. Unlisted types share "MFnBase".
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
// Tests the argument against this set's type; the attached object plays no part.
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

// A kind of kBase or kInvalid skips the type test, so any object that is not null is then
// accepted.
MStatus MFnBase::attach(const MObject& object, MFn::Type kind, MStatus* ReturnStatus) {
    MStatus s = MStatus::kSuccess;
    if (object.isNull()) {
        s = MStatus::kInvalidParameter;
    } else if (kind != MFn::kBase && kind != MFn::kInvalid && !object.hasFn(kind)) {
        s = MStatus::kInvalidParameter;
    }
    // MStatus is true on success, so a failed attach also drops the object held before.
    m_object = s ? object : MObject();
    detail::report(ReturnStatus, s);
    return s;
}

namespace detail {

MStatus::MStatusCode countedFault(const MFnBase* fn, const char* baseClass, const char* method) {
    // Returns before the counters are reached, so calls made while quiet use up no faults.
    if (g_quietFaults > 0) {
        return MStatus::kSuccess;
    }
    // Class and method names are string literals: their addresses stand for them in a small
    // cache of counters.
    struct Entry {
        const char* derivedClass = nullptr;
        const char* baseClass = nullptr;
        const char* method = nullptr;
        standin::maya::FaultCounter* derived = nullptr;
        standin::maya::FaultCounter* base = nullptr;  // null when the two names are the same
    };
    thread_local Entry recent[256];
    const char* derivedClass = fnClassName(fn->type());
    const auto address = [](const char* p) { return reinterpret_cast<std::uintptr_t>(p); };
    Entry& e =
        recent[((address(derivedClass) ^ address(baseClass) * 31 ^ address(method) * 961) >> 3) &
               255];
    // Different names can share one of the 256 places; comparing all three pointers refills the
    // entry on a clash instead of using another method's counters.
    if (e.derivedClass != derivedClass || e.baseClass != baseClass || e.method != method) {
        const std::string derived = std::string(derivedClass) + "::" + method;
        const std::string base = std::string(baseClass) + "::" + method;
        e = Entry{derivedClass, baseClass, method, standin::maya::fault_counter(derived),
                  derived == base ? nullptr : standin::maya::fault_counter(base)};
    }
    const MStatus::MStatusCode first = standin::maya::take_fault(e.derived);
    if (e.base == nullptr) {
        return first;
    }
    // Both counters are asked even if the first gave a fault, so one call counts under both names;
    // the derived code wins.
    const MStatus::MStatusCode second = standin::maya::take_fault(e.base);
    return first != MStatus::kSuccess ? first : second;
}

}  // namespace detail

OPENMAYA_NAMESPACE_CLOSE
