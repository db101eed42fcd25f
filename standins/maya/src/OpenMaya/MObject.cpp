/*
 * Answers what an object handle stands for. A handle shares ownership of a payload, and the null
 * test, the function-set test and the type name all start from that payload's valid() and kind(),
 * so once it stops being valid the handle reads as kInvalid in each of them. The detail functions
 * work in the other direction: they build data payloads, wrap them and nodes in handles, and turn
 * handles back into typed shared pointers. Beside them, countedFault finds the counter for a
 * call's name and takes the next injected fault from it, unless g_quietFaults is above zero.
 */
#include "host.h"

#include <maya/MObject.h>
#include <maya/MTypeId.h>

#include <standin/maya/faults.h>

#include <cstdint>

OPENMAYA_MAJOR_NAMESPACE_OPEN

MObject MObject::kNullObj;

bool MObject::isNull() const {
    // Validity is asked of the payload each time, so a handle can become null after it was made
    // without being touched itself.
    return !m_data || !m_data->valid();
}

MFn::Type MObject::apiType() const {
    return isNull() ? MFn::kInvalid : m_data->kind();
}

bool MObject::hasFn(MFn::Type fs) const {
    MFn::Type t = apiType();
    if (t == MFn::kInvalid) {
        // A null handle matches kInvalid alone; it fails even kBase, because this return comes
        // before the kBase test.
        return fs == MFn::kInvalid;
    }
    if (fs == t || fs == MFn::kBase) {
        return true;
    }
    switch (t) {
        case MFn::kNumericAttribute:
            if (fs == MFn::kCompoundAttribute) {
                // A double3 made of three children also answers to kCompoundAttribute, a single
                // double does not. A payload that is not an Attr casts to null and gives false.
                auto a = std::dynamic_pointer_cast<detail::Attr>(m_data);
                return a && !a->children.empty();  // colours and points are compounds too
            }
            return fs == MFn::kAttribute;
        case MFn::kTypedAttribute:
        case MFn::kCompoundAttribute:
        case MFn::kMatrixAttribute:
        case MFn::kMessageAttribute:
            return fs == MFn::kAttribute;
        case MFn::kNumericData:
        case MFn::kStringData:
        case MFn::kMatrixData:
            return fs == MFn::kData;
        case MFn::kMeshData:
            return fs == MFn::kData || fs == MFn::kGeometryData;
        case MFn::kPlugin:
            return false;
        default:
            break;
    }
    // Nodes.
    if (fs == MFn::kDependencyNode || fs == MFn::kNamedObject) {
        // Whatever kind the switch let through is taken for a node here, so a new attribute or
        // data kind needs its own case above.
        return true;
    }
    // For kMesh both kDagNode and kShape hold; for kTransform only kDagNode does.
    if (t == MFn::kTransform || t == MFn::kMesh || t == MFn::kCamera || t == MFn::kLocator) {
        return fs == MFn::kDagNode || (t != MFn::kTransform && fs == MFn::kShape);
    }
    if (t == MFn::kShadingEngine) {
        return fs == MFn::kSet;
    }
    if (t == MFn::kUnknownDag || t == MFn::kUnknownTransform) {
        // One way only: an unknown transform passes as kUnknownDag, but an unknown DAG node does
        // not pass as kUnknownTransform.
        return fs == MFn::kDagNode || (t == MFn::kUnknownTransform && fs == MFn::kUnknownDag);
    }
    if (t == MFn::kAnimCurveTimeToAngular || t == MFn::kAnimCurveTimeToDistance ||
        t == MFn::kAnimCurveTimeToTime || t == MFn::kAnimCurveTimeToUnitless) {
        return fs == MFn::kAnimCurve;
    }
    if (t == MFn::kPolySphere || t == MFn::kPolyCube || t == MFn::kPolyMesh) {
        return fs == MFn::kPolyCreator || fs == MFn::kPolyPrimitive;
    }
    return false;
}

const char* MObject::apiTypeStr() const {
    switch (apiType()) {
        case MFn::kInvalid:
            return "kInvalid";
        case MFn::kDependencyNode:
            return "kDependencyNode";
        case MFn::kPluginDependNode:
            return "kPluginDependNode";
        case MFn::kNumericAttribute:
            return "kNumericAttribute";
        case MFn::kTypedAttribute:
            return "kTypedAttribute";
        case MFn::kCompoundAttribute:
            return "kCompoundAttribute";
        case MFn::kMatrixAttribute:
            return "kMatrixAttribute";
        case MFn::kMessageAttribute:
            return "kMessageAttribute";
        case MFn::kNumericData:
            return "kNumericData";
        case MFn::kStringData:
            return "kStringData";
        case MFn::kMatrixData:
            return "kMatrixData";
        case MFn::kPlugin:
            return "kPlugin";
        case MFn::kTransform:
            return "kTransform";
        case MFn::kMesh:
            return "kMesh";
        case MFn::kCamera:
            return "kCamera";
        case MFn::kLocator:
            return "kLocator";
        case MFn::kPartition:
            return "kPartition";
        case MFn::kShadingEngine:
            return "kShadingEngine";
        case MFn::kLambert:
            return "kLambert";
        case MFn::kFileTexture:
            return "kFileTexture";
        case MFn::kUnknown:
            return "kUnknown";
        case MFn::kUnknownDag:
            return "kUnknownDag";
        case MFn::kUnknownTransform:
            return "kUnknownTransform";
        case MFn::kAnimCurveTimeToAngular:
            return "kAnimCurveTimeToAngular";
        case MFn::kAnimCurveTimeToDistance:
            return "kAnimCurveTimeToDistance";
        case MFn::kAnimCurveTimeToTime:
            return "kAnimCurveTimeToTime";
        case MFn::kAnimCurveTimeToUnitless:
            return "kAnimCurveTimeToUnitless";
        case MFn::kMeshData:
            return "kMeshData";
        case MFn::kPolySphere:
            return "kPolySphere";
        case MFn::kPolyCube:
            return "kPolyCube";
        case MFn::kPolyMesh:
            return "kPolyMesh";
        case MFn::kPolyPlanProj:
            return "kPolyPlanProj";
        default:
            // A kind without a case above reads as "kBase" here, though apiType() still returns
            // its real value.
            return "kBase";
    }
}

unsigned int MTypeId::id(MStatus* ReturnStatus) const {
    // Taken once and used twice, so that the reported status and the returned value agree: on a
    // fault the id is 0.
    auto code = detail::fault("MTypeId::id");
    detail::report(ReturnStatus, code);
    return code == MStatus::kSuccess ? m_id : 0;
}

namespace detail {

// While this is above zero, countedFault succeeds without reaching a counter, so calls made then
// use up no planned fault.
int g_quietFaults = 0;

MStatus::MStatusCode countedFault(const char* name) {
    if (g_quietFaults > 0) {
        return MStatus::kSuccess;
    }
    // Names are string literals: their addresses stand for them in a small cache of counters.
    struct Entry {
        const char* name = nullptr;
        standin::maya::FaultCounter* counter = nullptr;
    };
    // One table per thread, so its slots need no lock.
    thread_local Entry recent[256];
    // Drops the low three address bits and keeps the next eight. Addresses 0x1238 and 0x1A38 both
    // give slot 71 and take turns in it.
    Entry& e = recent[(reinterpret_cast<std::uintptr_t>(name) >> 3) & 255];
    // Compares addresses, not text, so a name must never be a reused buffer. A miss, including the
    // first use of an empty slot, only costs another fault_counter lookup.
    if (e.name != name) {
        e = Entry{name, standin::maya::fault_counter(name)};
    }
    return standin::maya::take_fault(e.counter);
}

std::shared_ptr<Attr> attrOf(const MObject& o) {
    Attr* a = attrPtr(o);
    // The aliasing constructor points at the Attr but shares the handle's reference count, so the
    // result keeps the payload alive without a second owner.
    return a ? std::shared_ptr<Attr>(Access::data(o), a) : nullptr;
}
std::shared_ptr<Node> nodeOf(const MObject& o) {
    Node* n = nodePtr(o);
    return n ? std::shared_ptr<Node>(Access::data(o), n) : nullptr;
}
std::shared_ptr<Data> dataOf(const MObject& o) {
    // Null when the handle is empty or holds another sort of payload; callers must test the
    // result.
    return std::dynamic_pointer_cast<Data>(Access::data(o));
}
std::shared_ptr<Plugin> pluginOf(const MObject& o) {
    return std::dynamic_pointer_cast<Plugin>(Access::data(o));
}
MObject wrapNode(const std::shared_ptr<Node>& node) {
    return Access::wrap(node);
}

MObject makeNumericData(MFnNumericData::Type type, const std::vector<double>& numbers) {
    auto d = std::make_shared<Data>(MFn::kNumericData);
    d->numericType = type;
    d->numbers = numbers;
    return Access::wrap(d);
}
MObject makeStringData(const MString& text) {
    auto d = std::make_shared<Data>(MFn::kStringData);
    d->text = text;
    return Access::wrap(d);
}
MObject makeMatrixData(const MMatrix& m) {
    auto d = std::make_shared<Data>(MFn::kMatrixData);
    d->matrix = m;
    return Access::wrap(d);
}

MFn::Type Attr::kind() const {
    switch (attrKind) {
        case AttrKind::Numeric:
            return MFn::kNumericAttribute;
        case AttrKind::Typed:
            return MFn::kTypedAttribute;
        case AttrKind::Matrix:
            return MFn::kMatrixAttribute;
        case AttrKind::Message:
            return MFn::kMessageAttribute;
        case AttrKind::Compound:
            return MFn::kCompoundAttribute;
    }
    return MFn::kAttribute;
}

MFn::Type Node::kind() const {
    // A node without a type record is still a generic dependency node, so hasFn goes on treating
    // it as one.
    return type ? type->apiType : MFn::kDependencyNode;
}

}  // namespace detail

OPENMAYA_NAMESPACE_CLOSE
