// MPxNode and MFnDependencyNode.
#include "host.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MPlugArray.h>
#include <maya/MPxNode.h>

#include <algorithm>

// Implements a dependency node from both sides over the host's own Node record: MPxNode, the base
// class plug-in nodes derive from, and MFnDependencyNode, the function set that creates, renames,
// queries and extends nodes. An MPxNode reaches its record through m_hostNode, which createNode
// and deleteNode maintain. Its addAttribute and attributeAffects work on the type held in the
// session's `initializing` pointer, so they succeed only while registerType runs an initialize
// function, and an attribute has to be added before it can affect another. The node queries of the
// function set share the prologue begin(), which fills the caller's status and yields the record
// or null.
OPENMAYA_MAJOR_NAMESPACE_OPEN

using detail::Access;
using detail::Attr;
using detail::Node;
using detail::report;

MPxNode::MPxNode() = default;
MPxNode::~MPxNode() = default;
// createNode calls this once the object is linked to its record and the record is in the session's
// list, so an override can use thisMObject() and name(), which a constructor cannot.
void MPxNode::postConstructor() {}
// The base class computes nothing; kUnknownParameter tells the caller that the plug was not
// handled here.
MStatus MPxNode::compute(const MPlug&, MDataBlock&) {
    return MStatus::kUnknownParameter;
}
MPxNode::SchedulingType MPxNode::schedulingType() const {
    return kDefaultScheduling;
}
MPxNode::Type MPxNode::type() const {
    return kDependNode;
}

// The link is cleared before deleteNode deletes the object, so a derived destructor gets a null
// MObject here. shared_from_this() works because createNode makes the record with make_shared.
MObject MPxNode::thisMObject() const {
    return m_hostNode != nullptr ? detail::wrapNode(m_hostNode->shared_from_this()) : MObject();
}
MString MPxNode::name() const {
    return m_hostNode != nullptr ? MString(m_hostNode->name.c_str()) : MString();
}
MTypeId MPxNode::typeId() const {
    return m_hostNode != nullptr && m_hostNode->type ? MTypeId(m_hostNode->type->id) : MTypeId();
}
MString MPxNode::typeName() const {
    return m_hostNode != nullptr && m_hostNode->type ? MString(m_hostNode->type->name.c_str())
                                                     : MString();
}
MDataBlock MPxNode::forceCache() {
    return Access::block(m_hostNode);
}

namespace {

// Tests the long and short names of `a` and, by recursion, of its descendants before anything is
// stored. A compound with a free name is still refused when one child's short name, say "tx", is
// already found on the type, so a compound goes in whole or not at all.
bool nameTaken(const detail::NodeType& type, const Attr* a) {
    if (type.findAttr(a->name) != nullptr || type.findAttr(a->shortName) != nullptr) {
        return true;
    }
    for (auto& c : a->children) {
        if (nameTaken(type, c.get())) {
            return true;
        }
    }
    return false;
}

}  // namespace

MStatus MPxNode::addAttribute(const MObject& attr) {
    auto code = detail::fault("MPxNode::addAttribute");
    if (code != MStatus::kSuccess) {
        return code;
    }
    detail::NodeType* type = detail::session().initializing;
    auto a = detail::attrOf(attr);
    // No type is being initialized outside registerType, so a call made at another time ends here.
    if (type == nullptr || !a) {
        return MStatus::kInvalidParameter;
    }
    // A child is never stored on its own: the call succeeds without changing anything if the type
    // already owns the child, which means that the parent has to be added first.
    if (a->parent != nullptr) {
        // Children come with their parent.
        return type->owns(a.get()) ? MStatus::kSuccess : MStatus::kInvalidParameter;
    }
    // An attribute that has an owner cannot be added again, to this type or another. registerType
    // on failure and deregisterType both clear the owner, which lets the same attribute object be
    // used in a later registration.
    if (a->owner != nullptr || nameTaken(*type, a.get())) {
        return MStatus::kFailure;
    }
    detail::setOwner(a.get(), type);
    type->attributes.push_back(a);
    return MStatus::kSuccess;
}

// Does not succeed in this host: the result is the fault code if there is one, else
// kNotImplemented.
MStatus MPxNode::inheritAttributesFrom(const MString&) {
    auto code = detail::fault("MPxNode::inheritAttributesFrom");
    return code != MStatus::kSuccess ? code : MStatus(MStatus::kNotImplemented);
}

MStatus MPxNode::attributeAffects(const MObject& whenChanges, const MObject& isAffected) {
    auto code = detail::fault("MPxNode::attributeAffects");
    if (code != MStatus::kSuccess) {
        return code;
    }
    detail::NodeType* type = detail::session().initializing;
    auto from = detail::attrOf(whenChanges);
    auto to = detail::attrOf(isAffected);
    // Both ends have to belong to the type being initialized, so the addAttribute calls for them
    // come before this one.
    if (type == nullptr || !type->owns(from.get()) || !type->owns(to.get())) {
        return MStatus::kInvalidParameter;
    }
    // The lookup creates an empty list for a first-time source. Each target is kept once, so
    // repeating a call changes nothing and still returns success. The raw pointers rely on the
    // type holding its attributes.
    auto& targets = type->affects[from.get()];
    if (std::find(targets.begin(), targets.end(), to.get()) == targets.end()) {
        targets.push_back(to.get());
    }
    return MStatus::kSuccess;
}

// The extra flag is ignored; the relation recorded is the same as with the two-argument form.
MStatus MPxNode::attributeAffects(const MObject& whenChanges, const MObject& isAffected, bool) {
    return attributeAffects(whenChanges, isAffected);
}

// ---------------------------------------------------------------------------------------------

namespace {

std::shared_ptr<Node> live(const MObject& o) {
    return detail::nodeOf(o);
}

// Common prologue: fault check, then the attached node.
std::shared_ptr<Node> begin(const MFnBase* fn, const MObject& o, const char* method, MStatus* rs) {
    // The fault check comes before the node test, so a fault code wins even when no node is
    // attached.
    auto code = detail::fault(fn, "MFnDependencyNode", method);
    if (code != MStatus::kSuccess) {
        report(rs, code);
        return nullptr;
    }
    auto n = live(o);
    // Success is written already at this point. A method that fails later on must call report
    // again to replace it.
    report(rs, n ? MStatus::kSuccess : MStatus::kInvalidParameter);
    return n;
}

// Lists the type's attributes first, then the node's dynamic ones, each expanded with its subtree.
// attributeCount and attribute(index) both use this order, so the valid indices run from 0 to the
// count less one. The pointers are borrowed from the type and the node.
std::vector<const Attr*> flatAttrs(const Node& n) {
    std::vector<const Attr*> out;
    for (auto& a : n.type->attributes) {
        detail::collectSubtree(a.get(), out);
    }
    for (auto& a : n.dynamicAttrs) {
        detail::collectSubtree(a.get(), out);
    }
    return out;
}

}  // namespace

MFnDependencyNode::MFnDependencyNode(MObject& object, MStatus* ReturnStatus)
    : MFnDependencyNode(static_cast<const MObject&>(object), ReturnStatus) {}
MFnDependencyNode::MFnDependencyNode(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnDependencyNode", "MFnDependencyNode");
    // On a fault the constructor returns before attach, so the function set is left without the
    // object.
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kDependencyNode, ReturnStatus);
}
MFnDependencyNode::~MFnDependencyNode() = default;
MFn::Type MFnDependencyNode::type() const {
    return MFn::kDependencyNode;
}
const char* MFnDependencyNode::className() {
    return "MFnDependencyNode";
}

MObject MFnDependencyNode::create(const MTypeId& typeId, MStatus* ReturnStatus) {
    detail::NodeType* t = detail::session().typeById(detail::Access::typeId(typeId));
    // The fault check is made here only when the id is unknown. Otherwise the overload taking a
    // name makes it, and checking in both places would consult it twice for one create call.
    if (t == nullptr) {
        auto code = detail::fault(this, "MFnDependencyNode", "create");
        report(ReturnStatus, code != MStatus::kSuccess ? code : MStatus::kInvalidParameter);
        return MObject();
    }
    return create(MString(t->name.c_str()), ReturnStatus);
}
MObject MFnDependencyNode::create(const MString& type, MStatus* ReturnStatus) {
    // With an empty name, createNode starts from the type name plus "1": a type "foo" gives
    // "foo1", and "foo2" if that is taken.
    return create(type, MString(), ReturnStatus);
}
MObject MFnDependencyNode::create(const MString& type, const MString& name, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnDependencyNode", "create");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return MObject();
    }
    std::string error;
    auto n = detail::createNode(type.asChar(), name.asChar(), &error);
    // The error text is dropped; an unknown type and a creator that returned null both reach the
    // caller as kInvalidParameter.
    if (!n) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    // The function set moves to the new node only on success. A failed create leaves it on
    // whatever it held before.
    m_object = detail::wrapNode(n);
    report(ReturnStatus, MStatus::kSuccess);
    return m_object;
}

MString MFnDependencyNode::name(MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "name", ReturnStatus);
    return n ? MString(n->name.c_str()) : MString();
}
MString MFnDependencyNode::absoluteName(MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "absoluteName", ReturnStatus);
    // uniqueName strips leading colons, so a name that came from it gets exactly one here: "a:b"
    // becomes ":a:b".
    return n ? MString((":" + n->name).c_str()) : MString();
}
// Returns the name the node ends up with, which can differ from the one asked for because
// uniqueName replaces characters and adds numbers. The flag is ignored.
MString MFnDependencyNode::setName(const MString& newName, bool, MStatus* ReturnStatus) {
    auto n = begin(this, m_object, "setName", ReturnStatus);
    if (!n) {
        return MString();
    }
    // An empty name is refused and the node keeps its present one, which is returned along with
    // the error status.
    if (newName.length() == 0) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MString(n->name.c_str());
    }
    // Without this test a node would collide with itself: renaming "ball1" to "ball1" would find
    // the name taken and yield "ball2".
    if (newName.asChar() != n->name) {
        n->name = detail::uniqueName(newName.asChar());
    }
    return MString(n->name.c_str());
}
MString MFnDependencyNode::typeName(MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "typeName", ReturnStatus);
    return n ? MString(n->type->name.c_str()) : MString();
}
MTypeId MFnDependencyNode::typeId(MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "typeId", ReturnStatus);
    return n ? MTypeId(n->type->id) : MTypeId();
}
MString MFnDependencyNode::pluginName(MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "pluginName", ReturnStatus);
    return n ? MString(n->type->plugin.c_str()) : MString();
}
MPxNode* MFnDependencyNode::userNode(MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "userNode", ReturnStatus);
    if (!n) {
        return nullptr;
    }
    // Built-in nodes do have a `user` object, since createNode makes one for each node, but it is
    // withheld from callers.
    if (n->type->plugin.empty()) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return nullptr;  // built-in nodes have no plug-in object
    }
    // The node owns this object and deleteNode deletes it, so the pointer must not be kept beyond
    // the node's life.
    return n->user;
}

MPlug MFnDependencyNode::findPlug(const MObject& attr, bool, MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "findPlug", ReturnStatus);
    if (!n) {
        return MPlug();
    }
    auto a = detail::attrOf(attr);
    // Ownership is tested on the attribute object passed in, with no lookup by name. The flag has
    // no effect on the result.
    if (!a || !n->owns(a.get())) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MPlug();
    }
    return Access::plug(n, {a.get(), -1});
}

MPlug MFnDependencyNode::findPlug(const MString& attrName, bool, MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "findPlug", ReturnStatus);
    if (!n) {
        return MPlug();
    }
    const Attr* a = n->findAttr(attrName.asChar());
    if (a == nullptr) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MPlug();
    }
    return Access::plug(n, {a, -1});
}

// The overloads without the flag pass false, a value that does not matter, as the two that do the
// work ignore it.
MPlug MFnDependencyNode::findPlug(const MObject& attr, MStatus* ReturnStatus) const {
    return findPlug(attr, false, ReturnStatus);
}
MPlug MFnDependencyNode::findPlug(const MString& attrName, MStatus* ReturnStatus) const {
    return findPlug(attrName, false, ReturnStatus);
}
MPlug MFnDependencyNode::findPlug(const char* attrName, MStatus* ReturnStatus) const {
    return findPlug(MString(attrName), false, ReturnStatus);
}
MPlug MFnDependencyNode::findPlug(const char* attrName, bool wantNetworkedPlug,
                                  MStatus* ReturnStatus) const {
    return findPlug(MString(attrName), wantNetworkedPlug, ReturnStatus);
}

MStatus MFnDependencyNode::getConnections(MPlugArray& array) const {
    MStatus s;
    auto n = begin(this, m_object, "getConnections", &s);
    // Cleared before the node test, so a failed call does not leave old plugs in the caller's
    // array.
    array.clear();
    if (!n) {
        return s;
    }
    // A plug is listed once however many connections it has: one output feeding three inputs makes
    // three connections but one entry.
    std::vector<detail::PlugKey> seen;
    for (const detail::Connection* c : detail::session().connections.of(n.get())) {
        // Both ends are looked at because a node connected to itself contributes two plugs through
        // one connection; the comparison with `n` drops the end that lies on another node.
        for (auto [node, key] :
             {std::make_pair(c->srcNode, c->src), std::make_pair(c->dstNode, c->dst)}) {
            if (node == n && std::find(seen.begin(), seen.end(), key) == seen.end()) {
                seen.push_back(key);
                array.append(Access::plug(n, key));
            }
        }
    }
    // An unconnected node gives kFailure with an empty array, although the prologue succeeded.
    return array.length() > 0 ? MStatus::kSuccess : MStatus::kFailure;
}

unsigned int MFnDependencyNode::attributeCount(MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "attributeCount", ReturnStatus);
    return n ? static_cast<unsigned int>(flatAttrs(*n).size()) : 0;
}

MObject MFnDependencyNode::attribute(unsigned int index, MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "attribute", ReturnStatus);
    if (!n) {
        return MObject();
    }
    auto all = flatAttrs(*n);
    if (index >= all.size()) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    // shared_from_this() needs a non-const object to give the shared pointer that wrap takes; the
    // attribute itself is not changed here.
    return Access::wrap(const_cast<Attr*>(all[index])->shared_from_this());
}

MObject MFnDependencyNode::attribute(const MString& attrName, MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "attribute", ReturnStatus);
    if (!n) {
        return MObject();
    }
    const Attr* a = n->findAttr(attrName.asChar());
    if (a == nullptr) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    return Access::wrap(const_cast<Attr*>(a)->shared_from_this());
}

// A missing attribute is an answer and not an error: the result is false while the status stays at
// success.
bool MFnDependencyNode::hasAttribute(const MString& attrName, MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "hasAttribute", ReturnStatus);
    return n && n->findAttr(attrName.asChar()) != nullptr;
}

// Adds to this one node, in contrast to MPxNode::addAttribute, which extends the type and thereby
// its nodes.
MStatus MFnDependencyNode::addAttribute(const MObject& attr) {
    MStatus s;
    auto n = begin(this, m_object, "addAttribute", &s);
    if (!n) {
        return s;
    }
    return detail::addDynamicAttribute(*n, detail::attrOf(attr));
}

bool MFnDependencyNode::isDefaultNode(MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "isDefaultNode", ReturnStatus);
    return n && n->isDefault;
}
bool MFnDependencyNode::canBeWritten(MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "canBeWritten", ReturnStatus);
    // True for a node the prologue accepts; no other condition is tested.
    return n != nullptr;
}
bool MFnDependencyNode::isFromReferencedFile(MStatus* ReturnStatus) const {
    // Called only for the status it reports; the answer is false for each node. isLocked works the
    // same way.
    begin(this, m_object, "isFromReferencedFile", ReturnStatus);
    return false;
}
bool MFnDependencyNode::isShared(MStatus* ReturnStatus) const {
    auto n = begin(this, m_object, "isShared", ReturnStatus);
    return n && n->isDefault;
}
bool MFnDependencyNode::isLocked(MStatus* ReturnStatus) const {
    begin(this, m_object, "isLocked", ReturnStatus);
    return false;
}

// Looks up a type by name and needs no node. An unknown type gives an empty string, the same as a
// type without a classification.
MString MFnDependencyNode::classification(const MString& nodeTypeName) {
    detail::NodeType* t = detail::session().typeByName(nodeTypeName.asChar());
    return t != nullptr ? MString(t->classification.c_str()) : MString();
}

OPENMAYA_NAMESPACE_CLOSE
