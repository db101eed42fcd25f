// The DAG: transforms and shapes under their parents; MDagPath and MFnDagNode.
#include "host.h"

#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>

// Answers questions about the scene hierarchy from the weak dagParent link held in the nodes. No
// child list is stored: names, depth and pop follow the parent links upwards, while child queries
// scan the session's nodes. MDagPath holds a single node handle and works out the route to the
// root afresh on each call. Many methods first ask detail::fault for a status under their own
// name, and a failure there wins over the check that the handle is a DAG node.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

bool isDag(const Node& node) {
    MFn::Type k = node.kind();
    return k == MFn::kTransform || k == MFn::kMesh || k == MFn::kDagNode || k == MFn::kUnknownDag ||
           k == MFn::kUnknownTransform || k == MFn::kCamera || k == MFn::kLocator;
}

std::vector<std::shared_ptr<Node>> dagChildren(const Node& node) {
    std::vector<std::shared_ptr<Node>> out;
    for (const auto& kid : node.dagKids) {
        if (auto n = kid.lock(); n && n->alive) {
            out.push_back(std::move(n));
        }
    }
    return out;
}

// Builds the name from the leaf upwards by prepending. For shape under xform under grp it goes
// |shape, |xform|shape, |grp|xform|shape.
std::string dagPathName(const Node& node) {
    std::string path = "|" + node.name;
    for (auto p = node.dagParent.lock(); p; p = p->dagParent.lock()) {
        path = "|" + p->name + path;
    }
    return path;
}

}  // namespace detail

using detail::Node;
using detail::report;

namespace {

std::shared_ptr<Node> dagNode(const MObject& o) {
    auto n = detail::nodeOf(o);
    return n && detail::isDag(*n) ? n : nullptr;
}

}  // namespace

MStatus MDagPath::getAPathTo(const MObject& node, MDagPath& path) {
    auto code = detail::fault("MDagPath::getAPathTo");
    if (code != MStatus::kSuccess) {
        return code;
    }
    // Checked before path is touched, so a failed call leaves the caller's path as it was.
    if (!dagNode(node)) {
        return MStatus::kInvalidParameter;
    }
    path.m_node = node;
    return MStatus::kSuccess;
}

// An invalid path is an answer here and not an error, so the status is kSuccess either way.
bool MDagPath::isValid(MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return dagNode(m_node) != nullptr;
}

MObject MDagPath::node(MStatus* ReturnStatus) const {
    auto code = detail::fault("MDagPath::node");
    bool ok = code == MStatus::kSuccess && dagNode(m_node);
    report(ReturnStatus, code != MStatus::kSuccess ? code
                         : ok                      ? MStatus::kSuccess
                                                   : MStatus::kInvalidParameter);
    return ok ? m_node : MObject();
}

MObject MDagPath::transform(MStatus* ReturnStatus) const {
    auto code = detail::fault("MDagPath::transform");
    auto n = dagNode(m_node);
    if (code != MStatus::kSuccess || !n) {
        report(ReturnStatus, code != MStatus::kSuccess ? code : MStatus::kInvalidParameter);
        return MObject();
    }
    report(ReturnStatus, MStatus::kSuccess);
    // A transform is its own answer, while other kinds give their direct parent. With no parent
    // the result is a null object under the kSuccess already reported.
    if (n->kind() == MFn::kTransform) {
        return m_node;
    }
    auto p = n->dagParent.lock();
    return p ? detail::wrapNode(p) : MObject();
}

unsigned int MDagPath::length(MStatus* ReturnStatus) const {
    auto n = dagNode(m_node);
    report(ReturnStatus, n ? MStatus::kSuccess : MStatus::kInvalidParameter);
    unsigned int count = 0;
    // Counts this node and its ancestors, without the world: |grp|xform|shape gives 3, a root
    // gives 1 and an invalid path 0.
    for (auto p = n; p; p = p->dagParent.lock()) {
        ++count;
    }
    return count;
}

MStatus MDagPath::pop(unsigned int num) {
    auto n = dagNode(m_node);
    // Climbs on a local pointer and assigns m_node only at the end, so a failed pop leaves the
    // path unchanged. From |grp|xform|shape, pop(2) lands on grp, while pop(3) runs past the root
    // and fails.
    for (unsigned int i = 0; i < num && n; ++i) {
        n = n->dagParent.lock();
    }
    if (!n) {
        return MStatus::kInvalidParameter;
    }
    m_node = detail::wrapNode(n);
    return MStatus::kSuccess;
}

MString MDagPath::fullPathName(MStatus* ReturnStatus) const {
    auto code = detail::fault("MDagPath::fullPathName");
    auto n = dagNode(m_node);
    report(ReturnStatus, code != MStatus::kSuccess ? code
                         : n                       ? MStatus::kSuccess
                                                   : MStatus::kInvalidParameter);
    return code == MStatus::kSuccess && n ? MString(detail::dagPathName(*n).c_str()) : MString();
}

MString MDagPath::partialPathName(MStatus* ReturnStatus) const {
    auto code = detail::fault("MDagPath::partialPathName");
    auto n = dagNode(m_node);
    report(ReturnStatus, code != MStatus::kSuccess ? code
                         : n                       ? MStatus::kSuccess
                                                   : MStatus::kInvalidParameter);
    // Node names are unique in this host, so the name alone is unambiguous.
    return code == MStatus::kSuccess && n ? MString(n->name.c_str()) : MString();
}

bool MDagPath::hasFn(MFn::Type type, MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return m_node.hasFn(type);
}

MFn::Type MDagPath::apiType(MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return m_node.apiType();
}

// ---------------------------------------------------------------------------------------------

MFnDagNode::MFnDagNode(MObject& object, MStatus* ReturnStatus)
    : MFnDagNode(static_cast<const MObject&>(object), ReturnStatus) {}

MFnDagNode::MFnDagNode(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnDagNode::MFnDagNode");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kDagNode, ReturnStatus);
}

// path.node() yields a null object for an invalid path or when its own fault check fails, and that
// null object then goes on to the main constructor.
MFnDagNode::MFnDagNode(const MDagPath& path, MStatus* ReturnStatus)
    : MFnDagNode(path.node(), ReturnStatus) {}

MFnDagNode::~MFnDagNode() = default;
MFn::Type MFnDagNode::type() const {
    return MFn::kDagNode;
}
const char* MFnDagNode::className() {
    return "MFnDagNode";
}

namespace {

// Shared entry check of the methods below. It reports a status on each route, so a caller writes
// to rs again only to replace kSuccess with a later error.
std::shared_ptr<Node> beginDag(const MFnBase* fn, const MObject& o, const char* method,
                               MStatus* rs) {
    auto code = detail::fault(fn, "MFnDagNode", method);
    if (code != MStatus::kSuccess) {
        report(rs, code);
        return nullptr;
    }
    auto n = dagNode(o);
    report(rs, n ? MStatus::kSuccess : MStatus::kInvalidParameter);
    return n;
}

}  // namespace

MString MFnDagNode::fullPathName(MStatus* ReturnStatus) const {
    auto n = beginDag(this, m_object, "fullPathName", ReturnStatus);
    return n ? MString(detail::dagPathName(*n).c_str()) : MString();
}

MString MFnDagNode::partialPathName(MStatus* ReturnStatus) const {
    auto n = beginDag(this, m_object, "partialPathName", ReturnStatus);
    return n ? MString(n->name.c_str()) : MString();
}

MStatus MFnDagNode::getPath(MDagPath& path) const {
    MStatus s;
    auto n = beginDag(this, m_object, "getPath", &s);
    return n ? MDagPath::getAPathTo(m_object, path) : s;
}

MDagPath MFnDagNode::dagPath(MStatus* ReturnStatus) const {
    MDagPath path;
    auto n = beginDag(this, m_object, "dagPath", ReturnStatus);
    if (n) {
        MDagPath::getAPathTo(m_object, path);
    }
    return path;
}

unsigned int MFnDagNode::parentCount(MStatus* ReturnStatus) const {
    auto n = beginDag(this, m_object, "parentCount", ReturnStatus);
    return n ? 1u : 0u;  // the world counts as a parent
}

MObject MFnDagNode::parent(unsigned int index, MStatus* ReturnStatus) const {
    auto n = beginDag(this, m_object, "parent", ReturnStatus);
    if (!n) {
        return MObject();
    }
    auto p = n->dagParent.lock();
    // A node has at most one parent, so 0 is the sole index accepted. The status written here
    // replaces the kSuccess from beginDag.
    if (index != 0 || !p) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    return detail::wrapNode(p);
}

unsigned int MFnDagNode::childCount(MStatus* ReturnStatus) const {
    auto n = beginDag(this, m_object, "childCount", ReturnStatus);
    return n ? static_cast<unsigned int>(detail::dagChildren(*n).size()) : 0u;
}

MObject MFnDagNode::child(unsigned int index, MStatus* ReturnStatus) const {
    auto n = beginDag(this, m_object, "child", ReturnStatus);
    if (!n) {
        return MObject();
    }
    // The list is rebuilt on each call, so an index holds only while the session's nodes and their
    // parents stay unchanged.
    auto kids = detail::dagChildren(*n);
    if (index >= kids.size()) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return MObject();
    }
    return detail::wrapNode(kids[index]);
}

OPENMAYA_NAMESPACE_CLOSE
