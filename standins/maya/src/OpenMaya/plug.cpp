// MPlug: values, connections and structure of one node attribute.
#include "host.h"

#include <maya/MIntArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

// Reads, writes and navigates one attribute of a node through MPlug, and keeps lists of plugs in
// MPlugArray. A plug holds a node handle, an attribute handle and an index; begin or target turns
// them into a Target, the raw node pointer and key that the methods work on. Writes go through
// three helpers with one fixed order: fault check, kind check, settable check, flushing the views,
// store, afterSet. Moves to a child, parent or element only build a new key and hand it to
// Access::plug. Array elements have no list of their own: they are worked out from the node's
// slots and connections.
OPENMAYA_MAJOR_NAMESPACE_OPEN

using detail::Access;
using detail::Attr;
using detail::AttrKind;
using detail::Node;
using detail::PlugKey;
using detail::report;

namespace detail {

// A key has one index, but a plug stores it in one of two places: m_index when the attribute is
// itself the array, m_parentIndex when it lies below one. For a child of arr[3] the key is {child,
// 3} and 3 goes to m_parentIndex. An index on an attribute outside any array is dropped. The key's
// attribute must not be null.
MPlug Access::plug(const std::shared_ptr<Node>& node, const PlugKey& key) {
    MPlug p;
    p.m_node = wrapNode(node);
    p.m_attr = wrap(const_cast<Attr*>(key.attr)->shared_from_this());
    if (key.attr->array) {
        p.m_index = key.index;
    } else if (key.attr->arrayAncestor() != nullptr) {
        p.m_parentIndex = key.index;
    }
    return p;
}

std::shared_ptr<Node> Access::plugNode(const MPlug& p) {
    return nodeOf(p.m_node);
}

}  // namespace detail

namespace {

// The plug's own handles keep the node alive for the length of a call.
struct Target {
    // Does not own the node. A Target must not outlive the call that made it.
    Node* node = nullptr;
    // The attribute and its element index; a negative index means that no element is chosen.
    PlugKey key;
    explicit operator bool() const { return node != nullptr && key.attr != nullptr; }
};

// Does no fault check and reports nothing. The writers use it because they return a status instead
// of filling in a ReturnStatus.
Target target(const MPlug& p) {
    return {Access::plugNodePtr(p), Access::plugKey(p)};
}

// Common prologue of the MPlug members: fault check, then a live plug.
Target begin(const MPlug& p, const char* name, MStatus* rs, MStatus::MStatusCode* code) {
    *code = detail::fault(name);
    // The status also goes out through `code`, for methods that return it themselves and pass null
    // for `rs`.
    if (*code != MStatus::kSuccess) {
        report(rs, *code);
        return {};
    }
    Target t = target(p);
    if (!t) {
        *code = MStatus::kInvalidParameter;
        report(rs, *code);
        return {};
    }
    // Covers only the plug itself. Methods that go on to reject an index or an attribute kind must
    // report again.
    report(rs, MStatus::kSuccess);
    return t;
}

// Whether every leaf of an evaluated plug holds its attribute's default.
bool atDefault(Node& node, const PlugKey& key) {
    // A compound is at its default only if every leaf is, so one changed child is enough for
    // false.
    for (const Attr* l : detail::leaves(key.attr)) {
        const detail::Slot& s = node.slot(detail::leafKey(l, key));
        // Compared exactly, without a tolerance.
        if (l->attrKind == AttrKind::Numeric && s.number != l->defaultValue) {
            return false;
        }
        if (l->attrKind == AttrKind::Typed && l->data == MFnData::kString &&
            s.text != MString(l->defaultString.c_str())) {
            return false;
        }
        if (l->holdsMatrix() && s.matrix != l->defaultMatrix) {
            return false;
        }
    }
    // Leaves that are neither numbers, strings nor matrices are not compared and so count as
    // default.
    return true;
}

// A numeric attribute with children, such as a triple, has no single number of its own and is
// excluded.
bool isLeafNumeric(const Attr* a) {
    return a->attrKind == AttrKind::Numeric && a->children.empty();
}

}  // namespace

MPlug::MPlug() = default;

MPlug::MPlug(const MObject& node, const MObject& attribute) : m_node(node), m_attr(attribute) {
    // Keeps both handles or neither. If one of them does not resolve, the plug becomes null as a
    // whole.
    if (!detail::nodeOf(node) || !detail::attrOf(attribute)) {
        m_node = MObject();
        m_attr = MObject();
    }
}

MObject MPlug::attribute(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::attribute", ReturnStatus, &c);
    return t ? m_attr : MObject();
}

MObject MPlug::node(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::node", ReturnStatus, &c);
    return t ? m_node : MObject();
}

// Uses long names and spells out the parents only below an array element: "node.arr[2].child", but
// just "node.child" for a child of a plain compound.
MString MPlug::name(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::name", ReturnStatus, &c);
    return t ? MString(detail::plugName(*this, true, false, true).c_str()) : MString();
}

MString MPlug::partialName(bool includeNodeName, bool, bool, bool, bool useFullAttributePath,
                           bool useLongNames, MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::partialName", ReturnStatus, &c);
    if (!t) {
        return MString();
    }
    // plugName takes its flags in another order than this method does: long names, full path, node
    // name.
    return MString(
        detail::plugName(*this, useLongNames, useFullAttributePath, includeNodeName).c_str());
}

MString MPlug::info(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::info", ReturnStatus, &c);
    return t ? MString(detail::plugName(*this, true, false, true).c_str()) : MString();
}

// Produces at most one setAttr command. An empty list with kSuccess means that there is nothing to
// write.
MStatus MPlug::getSetAttrCmds(MStringArray& cmds, MValueSelector valueSelector, bool useLongNames) {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::getSetAttrCmds", nullptr, &c);
    if (!t) {
        return c;
    }
    cmds.clear();
    const Attr* a = t.key.attr;
    // Nothing can be written for an attribute that is not storable, for a message, or for an array
    // as a whole; its elements are asked one by one.
    if (!a->storable || a->attrKind == AttrKind::Message || (a->array && t.key.index < 0)) {
        return MStatus::kSuccess;
    }
    const auto& ls = detail::leaves(a);
    // A leaf without a slot was never set, so it counts as unchanged. One changed leaf is enough
    // to write the whole compound.
    if (valueSelector == kChanged && std::none_of(ls.begin(), ls.end(), [&](const Attr* l) {
            const detail::Slot* s = t.node->findSlot(detail::leafKey(l, t.key));
            return s != nullptr && s->changed;
        })) {
        return MStatus::kSuccess;  // only a set value counts as changed: nothing to evaluate
    }
    // Must come before the comparison with the defaults and before the slots are read below, since
    // both use the stored values.
    detail::evaluate(*t.node, t.key);
    if (valueSelector == kNonDefault && atDefault(*t.node, t.key)) {
        return MStatus::kSuccess;
    }
    std::string cmd;
    cmd.reserve(64);
    // The name starts with a dot and has no node, which resolvePlug takes as the current node.
    cmd += "setAttr \".";
    cmd += detail::plugName(*this, useLongNames, true, false);
    cmd += '"';
    const detail::Slot& s = t.node->slot(t.key);
    if (a->attrKind == AttrKind::Typed && a->data == MFnData::kString) {
        cmd += " -type \"string\" \"";
        // Quotes and backslashes get a backslash in front, so that the text stays one quoted
        // string: a"b is written as a\"b.
        for (const char* ch = s.text.asChar(); *ch != '\0'; ++ch) {
            if (*ch == '"' || *ch == '\\') {
                cmd += '\\';
            }
            cmd += *ch;
        }
        cmd += '"';
    } else if (a->holdsMatrix()) {
        cmd += " -type \"matrix\"";
        // Sixteen numbers, row by row, formatted in double precision.
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 4; ++col) {
                cmd += ' ';
                cmd += detail::formatNumber(s.matrix.matrix[r][col], false);
            }
        }
    } else if (ls.size() > 1) {
        // The type word comes from the first leaf and the leaf count: three float leaves give
        // "float3", two int leaves give "long2". Kinds other than double, int and short are
        // written as float.
        const char* kind = ls[0]->numeric == MFnNumericData::kDouble ? "double" : "float";
        if (ls[0]->numeric == MFnNumericData::kInt || ls[0]->numeric == MFnNumericData::kShort) {
            kind = ls[0]->numeric == MFnNumericData::kInt ? "long" : "short";
        }
        cmd += " -type \"";
        cmd += kind;
        cmd += std::to_string(ls.size());
        cmd += '"';
        for (const Attr* l : ls) {
            cmd += ' ';
            // Each number is formatted by the type of its own leaf.
            cmd += detail::formatLeaf(l, t.node->slot(detail::leafKey(l, t.key)).number);
        }
    } else if (a->attrKind == AttrKind::Numeric) {
        const double v = s.number;
        cmd += ' ';
        // Booleans are written as words, and any value other than zero is "yes".
        cmd += a->numeric == MFnNumericData::kBoolean ? (v != 0.0 ? "yes" : "no")
                                                      : detail::formatLeaf(a, v);
    } else {
        // Other kinds of data have no command form. The text begun in `cmd` is dropped and the
        // list stays empty.
        return MStatus::kSuccess;
    }
    cmd += ';';
    cmds.append(MString(cmd.c_str()));
    return MStatus::kSuccess;
}

// Makes no fault check and reports success even for a null plug, because being null is the answer
// and not an error.
bool MPlug::isNull(MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return !target(*this);
}

bool MPlug::isConnected(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::isConnected", ReturnStatus, &c);
    return t &&
           (detail::incoming(*t.node, t.key) != nullptr || detail::hasOutgoing(*t.node, t.key));
}

bool MPlug::isSource(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::isSource", ReturnStatus, &c);
    return t && detail::hasOutgoing(*t.node, t.key);
}

bool MPlug::isDestination(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::isDestination", ReturnStatus, &c);
    return t && detail::incoming(*t.node, t.key) != nullptr;
}

bool MPlug::isArray(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::isArray", ReturnStatus, &c);
    // An array and its elements share one attribute, and only the index tells them apart: arr is
    // the array, arr[2] has index 2 and is an element.
    return t && t.key.attr->array && t.key.index < 0;
}

bool MPlug::isElement(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::isElement", ReturnStatus, &c);
    return t && t.key.attr->array && t.key.index >= 0;
}

bool MPlug::isCompound(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::isCompound", ReturnStatus, &c);
    // An array of compounds is not itself a compound, but each of its elements is.
    return t && t.key.attr->isCompound() && !(t.key.attr->array && t.key.index < 0);
}

bool MPlug::isChild(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::isChild", ReturnStatus, &c);
    return t && t.key.attr->parent != nullptr;
}

bool MPlug::isKeyable(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::isKeyable", ReturnStatus, &c);
    return t && t.key.attr->keyable;
}

bool MPlug::isLocked(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::isLocked", ReturnStatus, &c);
    // Reads only this plug's own flag; a lock on the parent does not show here.
    return t && t.node->slot(t.key).locked;
}

// Always false, with success, whether or not the plug is valid.
bool MPlug::isNetworked(MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return false;
}

bool MPlug::isDefaultValue(bool, MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::isDefaultValue", ReturnStatus, &c);
    if (!t) {
        return false;
    }
    // atDefault compares stored values, so the plug has to be brought up to date first.
    detail::evaluate(*t.node, t.key);
    return atDefault(*t.node, t.key);
}

bool MPlug::connectedTo(MPlugArray& plugs, bool asDst, bool asSrc, MStatus* ReturnStatus) const {
    // Cleared before the plug is tested, so a failed call also leaves the array empty.
    plugs.clear();
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::connectedTo", ReturnStatus, &c);
    if (!t) {
        return false;
    }
    // A plug has at most one incoming connection, so this adds one source at most. With both flags
    // set it comes before the destinations.
    if (asDst) {
        if (const detail::Connection* in = detail::incoming(*t.node, t.key)) {
            plugs.append(Access::plug(in->srcNode, in->src));
        }
    }
    if (asSrc) {
        for (const detail::Connection* out : detail::outgoing(*t.node, t.key)) {
            plugs.append(Access::plug(out->dstNode, out->dst));
        }
    }
    return plugs.length() > 0;
}

MPlug MPlug::source(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::source", ReturnStatus, &c);
    if (!t) {
        return MPlug();
    }
    const detail::Connection* in = detail::incoming(*t.node, t.key);
    // A plug without a source gives a null plug while the status stays success.
    return in != nullptr ? Access::plug(in->srcNode, in->src) : MPlug();
}

bool MPlug::destinations(MPlugArray& plugs, MStatus* ReturnStatus) const {
    plugs.clear();
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::destinations", ReturnStatus, &c);
    if (!t) {
        return false;
    }
    for (const detail::Connection* out : detail::outgoing(*t.node, t.key)) {
        plugs.append(Access::plug(out->dstNode, out->dst));
    }
    return plugs.length() > 0;
}

unsigned int MPlug::numChildren(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::numChildren", ReturnStatus, &c);
    // Counted on the attribute, so an array of compounds reports the children of its elements,
    // although child(index) refuses to pick one before an element is chosen.
    return t ? static_cast<unsigned int>(t.key.attr->children.size()) : 0;
}

MPlug MPlug::child(unsigned int index, MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::child", ReturnStatus, &c);
    if (!t) {
        return MPlug();
    }
    // On a whole array the child's key would lack an element index, so an element must be chosen
    // first.
    if (index >= t.key.attr->children.size() || (t.key.attr->array && t.key.index < 0)) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MPlug();
    }
    // The child keeps the element index: child 0 of arr[3] is {child, 3}.
    return Access::plug(t.node->shared_from_this(),
                        {t.key.attr->children[index].get(), t.key.index});
}

MPlug MPlug::child(const MObject& attr, MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::child", ReturnStatus, &c);
    auto a = detail::attrOf(attr);
    if (!t) {
        return MPlug();
    }
    // Only a direct child is accepted, not a deeper descendant.
    if (!a || a->parent != t.key.attr) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MPlug();
    }
    return Access::plug(t.node->shared_from_this(), {a.get(), t.key.index});
}

MPlug MPlug::parent(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::parent", ReturnStatus, &c);
    if (!t) {
        return MPlug();
    }
    const Attr* p = t.key.attr->parent;
    if (p == nullptr) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MPlug();
    }
    const Attr* arr = t.key.attr->arrayAncestor();
    // The index is kept only if the array lies above this attribute. The parent of arr[3].child is
    // arr[3], so 3 stays. For an arr[3] that is itself a child of a compound, the index belongs to
    // arr and not to the compound, so the parent gets -1.
    int index = arr != nullptr && arr != t.key.attr ? t.key.index : -1;
    return Access::plug(t.node->shared_from_this(), {p, index});
}

MPlug MPlug::array(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::array", ReturnStatus, &c);
    if (!t) {
        return MPlug();
    }
    // Only an element has an array to go back to; the array plug itself is refused.
    if (!t.key.attr->array || t.key.index < 0) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MPlug();
    }
    return Access::plug(t.node->shared_from_this(), {t.key.attr, -1});
}

unsigned int MPlug::logicalIndex(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::logicalIndex", ReturnStatus, &c);
    if (!t) {
        return 0;
    }
    if (!t.key.attr->array || t.key.index < 0) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        // Zero is also a valid index, so only the status tells a failure from element 0.
        return 0;
    }
    return static_cast<unsigned int>(t.key.index);
}

namespace {

// Collects the indices in use from the node's slots and from both ends of its connections. The set
// removes duplicates and sorts: slots at 5 and 2 plus a connection at 5 give {2, 5}.
std::vector<int> existingIndices(const Target& t) {
    std::set<int> found;
    const Attr* a = t.key.attr;
    // Values and connections of an element's children count too, since for an array of compounds
    // the keys may name only the children.
    auto inSubtree = [&](const Attr* x) { return detail::isAncestorOrSelf(a, x); };
    for (auto& [k, s] : t.node->slots) {
        (void)s;
        if (k.index >= 0 && inSubtree(k.attr)) {
            found.insert(k.index);
        }
    }
    // An element may be connected without having a slot. Both ends are tested against this node
    // because the list holds connections in either direction.
    for (const detail::Connection* conn : detail::session().connections.of(t.node)) {
        if (conn->dstNode.get() == t.node && conn->dst.index >= 0 && inSubtree(conn->dst.attr)) {
            found.insert(conn->dst.index);
        }
        if (conn->srcNode.get() == t.node && conn->src.index >= 0 && inSubtree(conn->src.attr)) {
            found.insert(conn->src.index);
        }
    }
    return std::vector<int>(found.begin(), found.end());
}

}  // namespace

unsigned int MPlug::numElements(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::numElements", ReturnStatus, &c);
    if (!t) {
        return 0;
    }
    if (!t.key.attr->array || t.key.index >= 0) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return 0;
    }
    // The number of elements in use, not the highest index plus one: {2, 5} gives 2.
    return static_cast<unsigned int>(existingIndices(t).size());
}

unsigned int MPlug::evaluateNumElements(MStatus* ReturnStatus) const {
    // Gives the same count as numElements; nothing is evaluated first.
    return numElements(ReturnStatus);
}

unsigned int MPlug::getExistingArrayAttributeIndices(MIntArray& indices, MStatus* ReturnStatus) {
    indices.clear();
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::getExistingArrayAttributeIndices", ReturnStatus, &c);
    if (!t) {
        return 0;
    }
    for (int i : existingIndices(t)) {
        indices.append(i);
    }
    return indices.length();
}

// The element need not exist yet. Any index gives a plug, and this call alone adds no slot, so
// numElements does not change.
MPlug MPlug::elementByLogicalIndex(unsigned int logicalIndex, MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::elementByLogicalIndex", ReturnStatus, &c);
    if (!t) {
        return MPlug();
    }
    if (!t.key.attr->array || t.key.index >= 0) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MPlug();
    }
    return Access::plug(t.node->shared_from_this(), {t.key.attr, static_cast<int>(logicalIndex)});
}

MPlug MPlug::elementByPhysicalIndex(unsigned int physicalIndex, MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::elementByPhysicalIndex", ReturnStatus, &c);
    if (!t) {
        return MPlug();
    }
    // The physical index is a position in the ascending list: with {2, 5}, position 1 is element
    // 5. Positions shift when a lower element appears, so they should not be kept across changes.
    auto indices = existingIndices(t);
    if (!t.key.attr->array || t.key.index >= 0 || physicalIndex >= indices.size()) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MPlug();
    }
    return Access::plug(t.node->shared_from_this(), {t.key.attr, indices[physicalIndex]});
}

// ---------------------------------------------------------------------------------------------
// Values

namespace {

// Reads a numeric leaf; fails for other kinds.
bool readLeaf(const MPlug& p, const char* name, MStatus* rs, double* out) {
    MStatus::MStatusCode c;
    Target t = begin(p, name, rs, &c);
    if (!t) {
        return false;
    }
    // `out` is left untouched on failure; the callers rely on the value they put there.
    if (!isLeafNumeric(t.key.attr)) {
        report(rs, MStatus::kInvalidParameter);
        return false;
    }
    *out = detail::readNumber(*t.node, t.key);
    return true;
}

// Common path of the numeric setters. All checks come before the first change, so a refused write
// leaves the node as it was.
MStatus writeLeaf(MPlug& p, const char* name, double v) {
    auto code = detail::fault(name);
    if (code != MStatus::kSuccess) {
        return code;
    }
    Target t = target(p);
    if (!t || !isLeafNumeric(t.key.attr)) {
        return MStatus::kInvalidParameter;
    }
    MStatus s = detail::checkSettable(*t.node, t.key, nullptr);
    if (!s) {
        return s;
    }
    // Flushed only once the write is allowed, and before the new value goes in.
    t.node->flushViews();
    detail::storeNumber(*t.node, t.key, v, true);
    // Runs last, when the new value is already in the slot.
    detail::afterSet(*t.node, t.key);
    return MStatus::kSuccess;
}

}  // namespace

MObject MPlug::asMObject(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::asMObject", ReturnStatus, &c);
    if (!t) {
        return MObject();
    }
    MObject o = detail::plugData(*t.node, t.key);
    if (o.isNull()) {
        // Replaces the success from begin: the plug is valid but has no data to hand out.
        report(ReturnStatus, MStatus::kInvalidParameter);
    }
    return o;
}

// The number getters return zero on failure, which is also a possible value, so callers that care
// must look at the status.
double MPlug::asDouble(MStatus* ReturnStatus) const {
    double v = 0.0;
    return readLeaf(*this, "MPlug::asDouble", ReturnStatus, &v) ? v : 0.0;
}
float MPlug::asFloat(MStatus* ReturnStatus) const {
    double v = 0.0;
    return readLeaf(*this, "MPlug::asFloat", ReturnStatus, &v) ? static_cast<float>(v) : 0.0f;
}
MInt64 MPlug::asInt64(MStatus* ReturnStatus) const {
    double v = 0.0;
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    // The other integer getters round the same way instead of cutting off the fraction.
    return readLeaf(*this, "MPlug::asInt64", ReturnStatus, &v)
               ? static_cast<MInt64>(std::llround(v))
               : 0;
}
int MPlug::asInt(MStatus* ReturnStatus) const {
    double v = 0.0;
    return readLeaf(*this, "MPlug::asInt", ReturnStatus, &v) ? static_cast<int>(std::lround(v)) : 0;
}
short MPlug::asShort(MStatus* ReturnStatus) const {
    double v = 0.0;
    return readLeaf(*this, "MPlug::asShort", ReturnStatus, &v) ? static_cast<short>(std::lround(v))
                                                               : 0;
}
bool MPlug::asBool(MStatus* ReturnStatus) const {
    double v = 0.0;
    // Not rounded: any value other than zero is true, so 0.3 is true here while asInt gives 0.
    return readLeaf(*this, "MPlug::asBool", ReturnStatus, &v) && v != 0.0;
}
char MPlug::asChar(MStatus* ReturnStatus) const {
    double v = 0.0;
    // The number is taken as a character code, so 65 gives 'A'.
    return readLeaf(*this, "MPlug::asChar", ReturnStatus, &v) ? static_cast<char>(std::lround(v))
                                                              : 0;
}

MString MPlug::asString(MStatus* ReturnStatus) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::asString", ReturnStatus, &c);
    if (!t) {
        return MString();
    }
    const Attr* a = t.key.attr;
    if (a->attrKind == AttrKind::Typed && a->data == MFnData::kString) {
        detail::evaluate(*t.node, t.key);
        return t.node->slot(t.key).text;
    }
    if (isLeafNumeric(a)) {
        // Numbers are formatted by the leaf's type, so a float leaf holding 0.1 reads "0.1" and
        // not the longer digits of the same value as a double.
        return MString(detail::formatLeaf(a, detail::readNumber(*t.node, t.key)).c_str());
    }
    report(ReturnStatus, MStatus::kInvalidParameter);
    return MString();
}

namespace {

// Shared by the numeric getValue overloads. On failure `value` keeps what the caller had in it.
template <typename T>
MStatus getNumber(const MPlug& p, T& value) {
    MStatus s;
    double v = 0.0;
    if (readLeaf(p, "MPlug::getValue", &s, &v)) {
        // Integers are rounded and floating types are cast: 2.5 read into an int gives 3.
        value = std::is_integral<T>::value && !std::is_same<T, bool>::value
                    ? static_cast<T>(std::llround(v))
                    : static_cast<T>(v);
        // For bool the test against zero decides, so 0.4 gives true.
        if (std::is_same<T, bool>::value) {
            value = static_cast<T>(v != 0.0);
        }
    }
    return s;
}

}  // namespace

MStatus MPlug::getValue(MObject& value) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::getValue", nullptr, &c);
    if (!t) {
        return c;
    }
    // Once the plug is valid, `value` is overwritten even when the result is a null object and the
    // call fails.
    value = detail::plugData(*t.node, t.key);
    return value.isNull() ? MStatus::kInvalidParameter : MStatus::kSuccess;
}
MStatus MPlug::getValue(double& value) const {
    return getNumber(*this, value);
}
MStatus MPlug::getValue(float& value) const {
    return getNumber(*this, value);
}
MStatus MPlug::getValue(int& value) const {
    return getNumber(*this, value);
}
MStatus MPlug::getValue(short& value) const {
    return getNumber(*this, value);
}
MStatus MPlug::getValue(bool& value) const {
    return getNumber(*this, value);
}
MStatus MPlug::getValue(char& value) const {
    return getNumber(*this, value);
}
// Follows the same two cases as asString, but returns the status directly and leaves `value` alone
// on failure.
MStatus MPlug::getValue(MString& value) const {
    MStatus::MStatusCode c;
    Target t = begin(*this, "MPlug::getValue", nullptr, &c);
    if (!t) {
        return c;
    }
    const Attr* a = t.key.attr;
    if (a->attrKind == AttrKind::Typed && a->data == MFnData::kString) {
        detail::evaluate(*t.node, t.key);
        value = t.node->slot(t.key).text;
        return MStatus::kSuccess;
    }
    if (isLeafNumeric(a)) {
        value = MString(detail::formatLeaf(a, detail::readNumber(*t.node, t.key)).c_str());
        return MStatus::kSuccess;
    }
    return MStatus::kInvalidParameter;
}

namespace {

MStatus writeData(MPlug& p, const char* name, const MObject& value) {
    auto code = detail::fault(name);
    if (code != MStatus::kSuccess) {
        return code;
    }
    Target t = target(p);
    if (!t) {
        return MStatus::kInvalidParameter;
    }
    MStatus s = detail::checkSettable(*t.node, t.key, nullptr);
    if (!s) {
        return s;
    }
    t.node->flushViews();
    s = detail::setPlugData(*t.node, t.key, value);
    // afterSet runs only if the value was accepted. The views have been flushed by then in either
    // case.
    if (s) {
        detail::afterSet(*t.node, t.key);
    }
    return s;
}

MStatus writeText(MPlug& p, const char* name, const MString& value) {
    auto code = detail::fault(name);
    if (code != MStatus::kSuccess) {
        return code;
    }
    Target t = target(p);
    // Only string attributes take text. A number can be read as a string but can't be set from
    // one.
    if (!t || t.key.attr->attrKind != AttrKind::Typed || t.key.attr->data != MFnData::kString) {
        return MStatus::kInvalidParameter;
    }
    MStatus s = detail::checkSettable(*t.node, t.key, nullptr);
    if (!s) {
        return s;
    }
    t.node->flushViews();
    t.node->slot(t.key).text = value;
    detail::afterSet(*t.node, t.key);
    return MStatus::kSuccess;
}

}  // namespace

MStatus MPlug::setValue(MObject& value) {
    return writeData(*this, "MPlug::setValue", value);
}
MStatus MPlug::setValue(double value) {
    return writeLeaf(*this, "MPlug::setValue", value);
}
MStatus MPlug::setValue(float value) {
    return writeLeaf(*this, "MPlug::setValue", value);
}
MStatus MPlug::setValue(int value) {
    return writeLeaf(*this, "MPlug::setValue", value);
}
MStatus MPlug::setValue(short value) {
    return writeLeaf(*this, "MPlug::setValue", value);
}
MStatus MPlug::setValue(bool value) {
    // Stored as exactly 1 or 0.
    return writeLeaf(*this, "MPlug::setValue", value ? 1.0 : 0.0);
}
MStatus MPlug::setValue(char value) {
    // Stores the character's code, not the digit it shows: '7' is stored as 55 in ASCII.
    return writeLeaf(*this, "MPlug::setValue", value);
}
// Without this overload a string literal would pick setValue(bool), because C++ prefers the
// pointer to bool conversion over building an MString.
MStatus MPlug::setValue(const char* value) {
    return setValue(MString(value));
}
MStatus MPlug::setValue(const MString& value) {
    return writeText(*this, "MPlug::setValue", value);
}

MStatus MPlug::setMObject(const MObject& value) {
    return writeData(*this, "MPlug::setMObject", value);
}
MStatus MPlug::setDouble(double value) {
    return writeLeaf(*this, "MPlug::setDouble", value);
}
MStatus MPlug::setFloat(float value) {
    return writeLeaf(*this, "MPlug::setFloat", value);
}
MStatus MPlug::setInt(int value) {
    return writeLeaf(*this, "MPlug::setInt", value);
}
MStatus MPlug::setInt64(MInt64 value) {
    // Values travel as double, which holds whole numbers up to 2^53 exactly.
    return writeLeaf(*this, "MPlug::setInt64", static_cast<double>(value));
}
MStatus MPlug::setShort(short value) {
    return writeLeaf(*this, "MPlug::setShort", value);
}
MStatus MPlug::setBool(bool value) {
    return writeLeaf(*this, "MPlug::setBool", value ? 1.0 : 0.0);
}
MStatus MPlug::setChar(char value) {
    return writeLeaf(*this, "MPlug::setChar", value);
}
MStatus MPlug::setString(const MString& value) {
    return writeText(*this, "MPlug::setString", value);
}

// Accepted without effect. isKeyable reads the flag of the attribute, which is shared by its
// plugs, and goes on giving the same answer.
MStatus MPlug::setKeyable(bool) {
    auto code = detail::fault("MPlug::setKeyable");
    return code != MStatus::kSuccess ? code : MStatus(MStatus::kSuccess);
}

MStatus MPlug::setLocked(bool locked) {
    auto code = detail::fault("MPlug::setLocked");
    if (code != MStatus::kSuccess) {
        return code;
    }
    Target t = target(*this);
    if (!t) {
        return MStatus::kInvalidParameter;
    }
    // Does not go through checkSettable, so a locked plug can be unlocked again. Only this plug's
    // own slot is marked.
    t.node->slot(t.key).locked = locked;
    return MStatus::kSuccess;
}

bool MPlug::operator==(const MPlug& other) const {
    // The key includes the index, so two elements of one array on the same node are different
    // plugs.
    return m_node == other.m_node && Access::plugKey(*this) == Access::plugKey(other);
}

bool MPlug::operator==(const MObject& attr) const {
    // Compares the attribute only, so plugs on other nodes or other elements match as well. A null
    // plug matches nothing, not even a null object.
    return !m_attr.isNull() && m_attr == attr;
}

// ---------------------------------------------------------------------------------------------

MStatus MPlugArray::set(const MPlug& element, unsigned int index) {
    // Replaces an existing entry only; the array does not grow.
    if (index >= m_items.size()) {
        return MStatus::kFailure;
    }
    m_items[index] = element;
    return MStatus::kSuccess;
}
MStatus MPlugArray::setLength(unsigned int length) {
    // New entries at the end are null plugs; shrinking drops entries from the end.
    m_items.resize(length);
    return MStatus::kSuccess;
}
MStatus MPlugArray::remove(unsigned int index) {
    if (index >= m_items.size()) {
        return MStatus::kFailure;
    }
    // Later entries move down by one, so a loop that removes while counting up must not advance
    // after a removal.
    m_items.erase(m_items.begin() + index);
    return MStatus::kSuccess;
}
MStatus MPlugArray::insert(const MPlug& element, unsigned int index) {
    // An index equal to the length is allowed and adds the plug at the end.
    if (index > m_items.size()) {
        return MStatus::kFailure;
    }
    m_items.insert(m_items.begin() + index, element);
    return MStatus::kSuccess;
}
MStatus MPlugArray::append(const MPlug& element) {
    m_items.push_back(element);
    return MStatus::kSuccess;
}
MStatus MPlugArray::clear() {
    m_items.clear();
    return MStatus::kSuccess;
}

OPENMAYA_NAMESPACE_CLOSE
