// Function sets of the geometry: MFnTransform (with MTransformationMatrix and MEulerRotation),
// MFnMesh, the DAG reads the exporters need (MDagPath, MFnDagNode) and MItDag.
#include "geometry_nodes.h"
#include "mesh_geometry.h"

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MEulerRotation.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnTransform.h>
#include <maya/MItDag.h>
#include <maya/MTransformationMatrix.h>

#include <cmath>

// Answers transform, DAG path, DAG walk and mesh queries from the session's nodes. Node transform
// values are in degrees while the matrix and Euler classes hold radians, so values are converted
// on each crossing between them. A typical call runs a fault check, resolves its object to a node
// or mesh, reports a status, and then reads; on failure it returns a default value. Mesh calls
// also keep the geometry they read alive in the function set, and MItDag walks a list it collected
// in advance.
OPENMAYA_MAJOR_NAMESPACE_OPEN

using detail::Node;
using detail::report;
using standin_maya_mesh::MeshGeometry;

namespace {

// Radians per degree: multiplying turns degrees into radians, dividing goes back. 90 * kDegrees is
// pi/2.
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// Null both when the object holds no node and when its node is not part of the DAG, so callers
// need one test.
std::shared_ptr<Node> dagNodeOf(const MObject& o) {
    auto n = detail::nodeOf(o);
    return n && detail::isDag(*n) ? n : nullptr;
}

// Row-vector matrix of an Euler rotation in radians.
MMatrix eulerMatrix(const double radians[3], int order) {
    // rotationMatrix expects degrees, so pi/2 is passed on as 90.
    const double degrees[3] = {radians[0] / kDegrees, radians[1] / kDegrees, radians[2] / kDegrees};
    return detail::rotationMatrix(degrees, order);
}

}  // namespace

MMatrix MEulerRotation::asMatrix() const {
    const double r[3] = {x, y, z};
    return eulerMatrix(r, static_cast<int>(order));
}

// ---- MTransformationMatrix ------------------------------------------------------------------

MMatrix MTransformationMatrix::asMatrix() const {
    // Refills the same structure that nodes are read into, so this matrix and a node's own matrix
    // come from one composition routine. Both rotations go back to degrees for it.
    detail::TransformValues v;
    for (int i = 0; i < 3; ++i) {
        v.translate[i] = m_translate[i];
        v.rotate[i] = m_rotate[i] / kDegrees;
        v.scale[i] = m_scale[i];
        v.shear[i] = m_shear[i];
        v.rotatePivot[i] = m_rotatePivot[i];
        v.scalePivot[i] = m_scalePivot[i];
        v.rotatePivotTranslate[i] = m_rotatePivotTranslate[i];
        v.scalePivotTranslate[i] = m_scalePivotTranslate[i];
        v.rotateAxis[i] = m_rotateAxis[i] / kDegrees;
    }
    // This class numbers rotation orders one higher than TransformValues does, so the first order,
    // 1 here, is 0 there.
    v.rotateOrder = static_cast<int>(m_order) - 1;
    return detail::composeTransform(v);
}

MVector MTransformationMatrix::getTranslation(MSpace::Space space, MStatus* ReturnStatus) const {
    return translation(space, ReturnStatus);
}
// The space is ignored: the stored translation is returned for any of them, as the other getters
// of this class do with their values.
MVector MTransformationMatrix::translation(MSpace::Space, MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return MVector(m_translate);
}
// Gives the rotation alone. The rotate axis is held separately and enters through asMatrix, so
// this result need not describe the full orientation.
MEulerRotation MTransformationMatrix::eulerRotation() const {
    return MEulerRotation(
        m_rotate[0], m_rotate[1], m_rotate[2],
        static_cast<MEulerRotation::RotationOrder>(static_cast<int>(m_order) - 1));
}
MTransformationMatrix::RotationOrder MTransformationMatrix::rotationOrder(
    MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return m_order;
}
MStatus MTransformationMatrix::getScale(double scale[3], MSpace::Space) const {
    for (int i = 0; i < 3; ++i) {
        scale[i] = m_scale[i];
    }
    return MStatus::kSuccess;
}
MStatus MTransformationMatrix::getShear(double shear[3], MSpace::Space) const {
    for (int i = 0; i < 3; ++i) {
        shear[i] = m_shear[i];
    }
    return MStatus::kSuccess;
}
// Returns the pivot as stored, with the offset that goes with it available from
// rotatePivotTranslation.
MPoint MTransformationMatrix::rotatePivot(MSpace::Space, MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return MPoint(m_rotatePivot[0], m_rotatePivot[1], m_rotatePivot[2]);
}
MPoint MTransformationMatrix::scalePivot(MSpace::Space, MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return MPoint(m_scalePivot[0], m_scalePivot[1], m_scalePivot[2]);
}
MVector MTransformationMatrix::rotatePivotTranslation(MSpace::Space, MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return MVector(m_rotatePivotTranslate);
}
MVector MTransformationMatrix::scalePivotTranslation(MSpace::Space, MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return MVector(m_scalePivotTranslate);
}

// ---- MFnTransform ---------------------------------------------------------------------------

namespace detail {

// Builds an MTransformationMatrix from a node's values by writing its members directly. It is the
// reverse of asMatrix: the two rotations become radians and the order moves up by one.
struct TransformAccess {
    static MTransformationMatrix make(const TransformValues& v) {
        MTransformationMatrix m;
        for (int i = 0; i < 3; ++i) {
            m.m_translate[i] = v.translate[i];
            m.m_rotate[i] = v.rotate[i] * kDegrees;
            m.m_scale[i] = v.scale[i];
            m.m_shear[i] = v.shear[i];
            m.m_rotatePivot[i] = v.rotatePivot[i];
            m.m_scalePivot[i] = v.scalePivot[i];
            m.m_rotatePivotTranslate[i] = v.rotatePivotTranslate[i];
            m.m_scalePivotTranslate[i] = v.scalePivotTranslate[i];
            m.m_rotateAxis[i] = v.rotateAxis[i] * kDegrees;
        }
        // An order outside 0 to 5 falls back to 0 before the shift: 2 becomes 3, while 9 becomes 0
        // and then 1.
        m.m_order = static_cast<MTransformationMatrix::RotationOrder>(
            (v.rotateOrder >= 0 && v.rotateOrder < 6 ? v.rotateOrder : 0) + 1);
        return m;
    }
};

}  // namespace detail

namespace {

// The transform the function set works on, or null with the status reported.
std::shared_ptr<Node> beginTransform(const MFnBase* fn, const MObject& o, const char* method,
                                     MStatus* rs) {
    // The fault check comes before the object is looked at, so its status wins over
    // kInvalidParameter. The kind has to equal kTransform exactly; shapes are refused.
    auto code = detail::fault(fn, "MFnTransform", method);
    if (code != MStatus::kSuccess) {
        report(rs, code);
        return nullptr;
    }
    auto n = detail::nodeOf(o);
    const bool ok = n && n->kind() == MFn::kTransform;
    report(rs, ok ? MStatus::kSuccess : MStatus::kInvalidParameter);
    return ok ? n : nullptr;
}

}  // namespace

// The cast to const selects the other constructor; without it the argument would match this one
// again and it would delegate to itself.
MFnTransform::MFnTransform(MObject& object, MStatus* ReturnStatus)
    : MFnTransform(static_cast<const MObject&>(object), ReturnStatus) {}
MFnTransform::MFnTransform(const MObject& object, MStatus* ReturnStatus) {
    // On a fault nothing is attached.
    auto code = detail::fault("MFnTransform::MFnTransform");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kTransform, ReturnStatus);
}
MFnTransform::MFnTransform(const MDagPath& path, MStatus* ReturnStatus)
    : MFnTransform(path.node(), ReturnStatus) {}
MFnTransform::~MFnTransform() = default;
MFn::Type MFnTransform::type() const {
    return MFn::kTransform;
}
const char* MFnTransform::className() {
    return "MFnTransform";
}

MTransformationMatrix MFnTransform::transformation(MStatus* ReturnStatus) const {
    auto n = beginTransform(this, m_object, "transformation", ReturnStatus);
    // On failure a default matrix is returned, so callers must look at the status to tell it from
    // an untransformed node.
    return n ? detail::TransformAccess::make(detail::transformValues(*n)) : MTransformationMatrix();
}

MVector MFnTransform::getTranslation(MSpace::Space space, MStatus* ReturnStatus) const {
    return translation(space, ReturnStatus);
}

MVector MFnTransform::translation(MSpace::Space space, MStatus* ReturnStatus) const {
    auto n = beginTransform(this, m_object, "translation", ReturnStatus);
    if (!n) {
        return MVector();
    }
    // Matrices act on row vectors, so the world translation is in row 3, columns 0 to 2. Spaces
    // other than kWorld get the node's own translate values.
    if (space == MSpace::kWorld) {
        const MMatrix world = detail::worldMatrixOf(*n);
        return MVector(world(3, 0), world(3, 1), world(3, 2));
    }
    return MVector(detail::transformValues(*n).translate);
}

MStatus MFnTransform::getRotation(MEulerRotation& rotation) const {
    MStatus s;
    auto n = beginTransform(this, m_object, "getRotation", &s);
    if (n) {
        // Going through make supplies both the change to radians and the checked rotation order.
        // On failure the caller's rotation is left as it was.
        rotation = detail::TransformAccess::make(detail::transformValues(*n)).eulerRotation();
    }
    return s;
}

MStatus MFnTransform::getScale(double scale[3]) const {
    MStatus s;
    auto n = beginTransform(this, m_object, "getScale", &s);
    // The caller's array is written on success only; after a failure it still holds its old
    // contents.
    if (n) {
        const detail::TransformValues v = detail::transformValues(*n);
        for (int i = 0; i < 3; ++i) {
            scale[i] = v.scale[i];
        }
    }
    return s;
}

MStatus MFnTransform::getShear(double shear[3]) const {
    MStatus s;
    auto n = beginTransform(this, m_object, "getShear", &s);
    // As in getScale, a failed call leaves the array alone.
    if (n) {
        const detail::TransformValues v = detail::transformValues(*n);
        for (int i = 0; i < 3; ++i) {
            shear[i] = v.shear[i];
        }
    }
    return s;
}

MTransformationMatrix::RotationOrder MFnTransform::rotationOrder(MStatus* ReturnStatus) const {
    auto n = beginTransform(this, m_object, "rotationOrder", ReturnStatus);
    // kInvalid marks failure, which cannot be mistaken for a node's order because make produces 1
    // to 6.
    return n ? detail::TransformAccess::make(detail::transformValues(*n)).rotationOrder()
             : MTransformationMatrix::kInvalid;
}

MPoint MFnTransform::rotatePivot(MSpace::Space space, MStatus* ReturnStatus) const {
    // The pivot getters read the whole transformation and pick one part. Their fault check
    // therefore runs under the method name "transformation", and the status comes from that call.
    return transformation(ReturnStatus).rotatePivot(space);
}
MPoint MFnTransform::scalePivot(MSpace::Space space, MStatus* ReturnStatus) const {
    return transformation(ReturnStatus).scalePivot(space);
}
MVector MFnTransform::rotatePivotTranslation(MSpace::Space space, MStatus* ReturnStatus) const {
    return transformation(ReturnStatus).rotatePivotTranslation(space);
}
MVector MFnTransform::scalePivotTranslation(MSpace::Space space, MStatus* ReturnStatus) const {
    return transformation(ReturnStatus).scalePivotTranslation(space);
}

// ---- MDagPath and MFnDagNode -----------------------------------------------------------------

MStatus MDagPath::getAllPathsTo(const MObject& node, MDagPathArray& pathArray) {
    // Cleared before the lookup, so a failed call leaves an empty array and not the paths of an
    // earlier one.
    pathArray.clear();
    MDagPath path;
    MStatus s = getAPathTo(node, path);
    if (s) {
        pathArray.append(path);  // nothing is instanced: one path per node
    }
    return s;
}

// Moves the path one level down. The node pushed must be a direct child of the current one; a
// grandchild is refused and the path stays where it was.
MStatus MDagPath::push(const MObject& child) {
    auto parent = dagNodeOf(m_node);
    auto c = dagNodeOf(child);
    if (!parent || !c || c->dagParent.lock() != parent) {
        return MStatus::kInvalidParameter;
    }
    m_node = child;
    return MStatus::kSuccess;
}

unsigned int MDagPath::childCount(MStatus* ReturnStatus) const {
    auto n = dagNodeOf(m_node);
    // A leaf node and an unusable path both give 0; the status tells them apart.
    report(ReturnStatus, n ? MStatus::kSuccess : MStatus::kInvalidParameter);
    return n ? static_cast<unsigned int>(detail::dagChildren(*n).size()) : 0u;
}

MObject MDagPath::child(unsigned int index, MStatus* ReturnStatus) const {
    auto n = dagNodeOf(m_node);
    // Without a DAG node the list is empty, so one range test covers both a bad path and a bad
    // index.
    const auto kids = n ? detail::dagChildren(*n) : std::vector<std::shared_ptr<Node>>();
    const bool ok = index < kids.size();
    report(ReturnStatus, ok ? MStatus::kSuccess : MStatus::kInvalidParameter);
    return ok ? detail::wrapNode(kids[index]) : MObject();
}

// Steps from a transform to its shape when there is exactly one candidate. Intermediate shapes are
// not counted, so a mesh beside an intermediate mesh still resolves, while two visible shapes, or
// none, give kFailure and leave the path unchanged.
MStatus MDagPath::extendToShape() {
    auto n = dagNodeOf(m_node);
    if (!n) {
        return MStatus::kInvalidParameter;
    }
    if (n->kind() != MFn::kTransform) {
        return MStatus::kSuccess;  // already a shape
    }
    std::shared_ptr<Node> shape;
    int shapes = 0;
    for (const auto& c : detail::dagChildren(*n)) {
        if (c->kind() != MFn::kTransform && !detail::isIntermediate(*c)) {
            shape = c;
            ++shapes;
        }
    }
    if (shapes != 1) {
        return MStatus::kFailure;
    }
    m_node = detail::wrapNode(shape);
    return MStatus::kSuccess;
}

// There is one path per node here, so the instance number is 0 for any valid path.
unsigned int MDagPath::instanceNumber(MStatus* ReturnStatus) const {
    report(ReturnStatus, dagNodeOf(m_node) ? MStatus::kSuccess : MStatus::kInvalidParameter);
    return 0;
}

bool MDagPath::isInstanced(MStatus* ReturnStatus) const {
    report(ReturnStatus, dagNodeOf(m_node) ? MStatus::kSuccess : MStatus::kInvalidParameter);
    return false;
}

MMatrix MDagPath::inclusiveMatrix(MStatus* ReturnStatus) const {
    auto code = detail::fault("MDagPath::inclusiveMatrix");
    auto n = dagNodeOf(m_node);
    // A fault status takes precedence over a missing node; the matrix is read only when neither
    // applies.
    report(ReturnStatus, code != MStatus::kSuccess ? code
                         : n                       ? MStatus::kSuccess
                                                   : MStatus::kInvalidParameter);
    return code == MStatus::kSuccess && n ? detail::worldMatrixOf(*n) : MMatrix();
}

MMatrix MDagPath::exclusiveMatrix(MStatus* ReturnStatus) const {
    auto code = detail::fault("MDagPath::exclusiveMatrix");
    auto n = dagNodeOf(m_node);
    report(ReturnStatus, code != MStatus::kSuccess ? code
                         : n                       ? MStatus::kSuccess
                                                   : MStatus::kInvalidParameter);
    if (code != MStatus::kSuccess || !n) {
        return MMatrix();
    }
    // The exclusive matrix is the parent's world matrix. A node at the top has no parent and gets
    // the identity, which is a success.
    auto parent = n->dagParent.lock();
    return parent ? detail::worldMatrixOf(*parent) : MMatrix();
}

bool MFnDagNode::isIntermediateObject(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnDagNode", "isIntermediateObject");
    auto n = code == MStatus::kSuccess ? dagNodeOf(m_object) : nullptr;
    report(ReturnStatus, code != MStatus::kSuccess ? code
                         : n                       ? MStatus::kSuccess
                                                   : MStatus::kInvalidParameter);
    // False can mean either a failed call or an ordinary object, so the status matters here.
    return n && detail::isIntermediate(*n);
}

MMatrix MFnDagNode::transformationMatrix(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnDagNode", "transformationMatrix");
    auto n = code == MStatus::kSuccess ? dagNodeOf(m_object) : nullptr;
    report(ReturnStatus, code != MStatus::kSuccess ? code
                         : n                       ? MStatus::kSuccess
                                                   : MStatus::kInvalidParameter);
    // A shape has no transform of its own: it gets the identity with a success status, while a
    // missing node gets the identity with an error.
    if (!n || n->kind() != MFn::kTransform) {
        return MMatrix();
    }
    return detail::composeTransform(detail::transformValues(*n));
}

// ---- MItDag ---------------------------------------------------------------------------------

MItDag::MItDag(TraversalType type, MFn::Type filterType, MStatus* ReturnStatus)
    : m_type(type == kBreadthFirst ? kBreadthFirst : kDepthFirst), m_filter(filterType) {
    // The whole walk is done up front, and a type other than breadth-first becomes depth-first.
    // Nodes added later do not show up until reset.
    fill();
    report(ReturnStatus, MStatus::kSuccess);
}

MItDag::~MItDag() = default;

void MItDag::fill() {
    m_items.clear();
    m_at = 0;
    std::vector<std::shared_ptr<Node>> roots;
    for (const auto& n : detail::session().nodes) {
        // The walk starts at the DAG nodes without a living parent, in the order the session holds
        // them.
        if (detail::isDag(*n) && !n->dagParent.lock()) {
            roots.push_back(n);
        }
    }
    std::vector<Item> all;
    if (m_type == kDepthFirst) {
        std::vector<std::pair<std::shared_ptr<Node>, unsigned int>> stack;
        // A stack returns the last entry first, so roots and children are pushed in reverse to be
        // visited in their own order. For children A and B, B is pushed before A, and A's whole
        // subtree comes out before B.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            stack.emplace_back(*it, 1u);
        }
        while (!stack.empty()) {
            auto [n, depth] = stack.back();
            stack.pop_back();
            all.push_back({detail::wrapNode(n), depth});
            const auto kids = detail::dagChildren(*n);
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                stack.emplace_back(*it, depth + 1);
            }
        }
    } else {
        std::vector<std::pair<std::shared_ptr<Node>, unsigned int>> level;
        for (const auto& r : roots) {
            level.emplace_back(r, 1u);
        }
        // The vector serves as a queue that grows during the loop. It is walked by index because
        // appending may move its elements, which would invalidate iterators.
        for (size_t i = 0; i < level.size(); ++i) {
            all.push_back({detail::wrapNode(level[i].first), level[i].second});
            for (const auto& c : detail::dagChildren(*level[i].first)) {
                level.emplace_back(c, level[i].second + 1);
            }
        }
    }
    for (Item& item : all) {
        // Filtering happens after the walk, so children of a rejected node are still found and
        // depths count the real hierarchy: with a mesh filter, a mesh under a root transform has
        // depth 2. kInvalid keeps all nodes.
        if (m_filter == MFn::kInvalid || item.node.hasFn(m_filter)) {
            m_items.push_back(std::move(item));
        }
    }
}

// Collects the nodes afresh, so changes to the scene are picked up and pruned items return.
MStatus MItDag::reset() {
    fill();
    return MStatus::kSuccess;
}

MStatus MItDag::next() {
    // Stops at the end of the list, so extra calls after isDone are harmless.
    if (m_at < m_items.size()) {
        ++m_at;
    }
    return MStatus::kSuccess;
}

bool MItDag::isDone(MStatus* ReturnStatus) const {
    report(ReturnStatus, MStatus::kSuccess);
    return m_at >= m_items.size();
}

MObject MItDag::currentItem(MStatus* ReturnStatus) const {
    // Past the end there is no item: the caller gets a null object and kFailure.
    const bool ok = m_at < m_items.size();
    report(ReturnStatus, ok ? MStatus::kSuccess : MStatus::kFailure);
    return ok ? m_items[m_at].node : MObject();
}

MStatus MItDag::getPath(MDagPath& path) const {
    if (m_at >= m_items.size()) {
        return MStatus::kFailure;
    }
    return MDagPath::getAPathTo(m_items[m_at].node, path);
}

MString MItDag::fullPathName(MStatus* ReturnStatus) const {
    MDagPath path;
    // The status of getPath is passed on, so a finished iterator gives an empty name and kFailure.
    const MStatus s = getPath(path);
    report(ReturnStatus, s);
    return s ? path.fullPathName() : MString();
}

// Roots have depth 1, so 0 is left to mean that there is no current item.
unsigned int MItDag::depth(MStatus* ReturnStatus) const {
    const bool ok = m_at < m_items.size();
    report(ReturnStatus, ok ? MStatus::kSuccess : MStatus::kFailure);
    return ok ? m_items[m_at].depth : 0u;
}

MStatus MItDag::prune() {
    if (m_at >= m_items.size()) {
        return MStatus::kFailure;
    }
    // Skip the items below the current one: deeper, up to the next of its depth or less (in a
    // depth-first walk they follow it directly).
    if (m_type == kDepthFirst) {
        // With depths 1, 2, 3, 2, 1 and the second item current, the 3 is removed and the scan
        // stops at the next 2.
        const unsigned int depth = m_items[m_at].depth;
        size_t end = m_at + 1;
        while (end < m_items.size() && m_items[end].depth > depth) {
            ++end;
        }
        // The current item itself stays, so m_at remains valid and next() moves to the first item
        // after the removed ones.
        m_items.erase(m_items.begin() + static_cast<long>(m_at) + 1,
                      m_items.begin() + static_cast<long>(end));
    }
    return MStatus::kSuccess;
}

// ---- MFnMesh --------------------------------------------------------------------------------

MFnMesh::MFnMesh(MObject& object, MStatus* ReturnStatus)
    : MFnMesh(static_cast<const MObject&>(object), ReturnStatus) {}
MFnMesh::MFnMesh(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnMesh::MFnMesh");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    // Mesh data has no DAG node behind it, so it skips attach. Points and normals asked for in
    // world space then come out untransformed.
    if (object.apiType() == MFn::kMeshData) {
        m_object = object;  // a mesh data object is read as it is
        report(ReturnStatus, MStatus::kSuccess);
        return;
    }
    attach(object, MFn::kMesh, ReturnStatus);
}
MFnMesh::MFnMesh(const MDagPath& path, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnMesh::MFnMesh");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    MDagPath shape = path;
    // The returned status is not needed: if no single shape is found the path still names the
    // transform, and attach decides on that node and reports the result.
    shape.extendToShape();  // a transform with one mesh below reads as that mesh
    attach(shape.node(), MFn::kMesh, ReturnStatus);
}
MFnMesh::~MFnMesh() = default;
MFn::Type MFnMesh::type() const {
    return MFn::kMesh;
}
const char* MFnMesh::className() {
    return "MFnMesh";
}

namespace {

// The mesh the function set reads, kept in `keep`; null with the status reported.
const MeshGeometry* readMesh(const MObject& object, std::shared_ptr<const void>& keep,
                             MStatus* ReturnStatus) {
    // The geometry is looked up again on each call.
    std::shared_ptr<const MeshGeometry> mesh = detail::meshOf(object);
    report(ReturnStatus, mesh ? MStatus::kSuccess : MStatus::kInvalidParameter);
    // Taken before the move, which leaves `mesh` empty. `keep` then owns the geometry, so the
    // plain pointer stays good until a later call replaces it; a failed lookup leaves `keep`
    // alone.
    const MeshGeometry* read = mesh.get();
    if (mesh) {
        keep = std::move(mesh);
    }
    return read;
}

// The mesh of a function set call, after its fault check; null with the status reported.
#define OCELON_MESH(method, rs)                             \
    const MeshGeometry* mesh = nullptr;                     \
    {                                                       \
        auto code = detail::fault(this, "MFnMesh", method); \
        if (code != MStatus::kSuccess) {                    \
            report(rs, code);                               \
        } else {                                            \
            mesh = readMesh(m_object, m_geometry, rs);      \
        }                                                   \
    }

// A null pointer is passed on as an empty name, which is also how currentUVSetName asks for its
// set. A negative result means there is no such set.
int uvSetOf(const MeshGeometry& mesh, const MString* uvSet) {
    return mesh.uvSetIndex(uvSet ? std::string(uvSet->asChar()) : std::string());
}

}  // namespace

int MFnMesh::numVertices(MStatus* ReturnStatus) const {
    // The macro declares `mesh`, runs the fault check and reports the status; what follows has to
    // cope with a null mesh.
    OCELON_MESH("numVertices", ReturnStatus)
    return mesh ? mesh->vertexCount() : 0;
}

int MFnMesh::numEdges(MStatus* ReturnStatus) const {
    OCELON_MESH("numEdges", ReturnStatus)
    return mesh ? static_cast<int>(mesh->edges.size()) : 0;
}

int MFnMesh::numPolygons(MStatus* ReturnStatus) const {
    OCELON_MESH("numPolygons", ReturnStatus)
    return mesh ? mesh->faceCount() : 0;
}

int MFnMesh::numFaceVertices(MStatus* ReturnStatus) const {
    OCELON_MESH("numFaceVertices", ReturnStatus)
    return mesh ? mesh->faceVertexCount() : 0;
}

int MFnMesh::polygonVertexCount(int polygonId, MStatus* ReturnStatus) const {
    OCELON_MESH("polygonVertexCount", ReturnStatus)
    if (!mesh || polygonId < 0 || polygonId >= mesh->faceCount()) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return 0;
    }
    // Ids run from 0 to faceCount() - 1, and the result is the number of corners of that face.
    return mesh->faceCounts[static_cast<size_t>(polygonId)];
}

int MFnMesh::numUVSets(MStatus* ReturnStatus) const {
    OCELON_MESH("numUVSets", ReturnStatus)
    return mesh ? static_cast<int>(mesh->uvSets.size()) : 0;
}

int MFnMesh::numUVs(MStatus* ReturnStatus) const {
    OCELON_MESH("numUVs", ReturnStatus)
    const int set = mesh ? uvSetOf(*mesh, nullptr) : -1;
    // A mesh without a usable set counts as 0 UVs and keeps the success status, unlike the
    // overload that takes a name.
    return set >= 0 ? mesh->uvSets[static_cast<size_t>(set)].count() : 0;
}

int MFnMesh::numUVs(const MString& uvSet, MStatus* ReturnStatus) const {
    OCELON_MESH("numUVs", ReturnStatus)
    const int set = mesh ? uvSetOf(*mesh, &uvSet) : -1;
    // The caller asked for a particular set, so its absence is an error here.
    if (mesh && set < 0) {
        report(ReturnStatus, MStatus::kInvalidParameter);
    }
    return set >= 0 ? mesh->uvSets[static_cast<size_t>(set)].count() : 0;
}

// Counts one normal per face-vertex, in step with getNormals and getNormalIds: a cube of six quads
// has 24.
int MFnMesh::numNormals(MStatus* ReturnStatus) const {
    OCELON_MESH("numNormals", ReturnStatus)
    return mesh ? mesh->faceVertexCount() : 0;
}

MStatus MFnMesh::getPoints(MFloatPointArray& vertexArray, MSpace::Space space) const {
    MPointArray points;
    // The double version does the reading and any world transform; the results are then narrowed
    // to float. After a failure the output array is empty.
    MStatus s = getPoints(points, space);
    vertexArray.clear();
    for (unsigned int i = 0; i < points.length(); ++i) {
        vertexArray.append(MFloatPoint(static_cast<float>(points[i].x),
                                       static_cast<float>(points[i].y),
                                       static_cast<float>(points[i].z)));
    }
    return s;
}

MStatus MFnMesh::getPoints(MPointArray& vertexArray, MSpace::Space space) const {
    MStatus s;
    OCELON_MESH("getPoints", &s)
    vertexArray.clear();
    if (!mesh) {
        return s;
    }
    MMatrix world;
    if (space == MSpace::kWorld) {
        // Only a DAG node has a world matrix; for mesh data the matrix stays the identity.
        auto n = dagNodeOf(m_object);
        world = n ? detail::worldMatrixOf(*n) : MMatrix();
    }
    for (int v = 0; v < mesh->vertexCount(); ++v) {
        // Coordinates lie flat as x, y, z, so vertex 2 takes entries 6, 7 and 8.
        const MPoint p(mesh->points[3 * v], mesh->points[3 * v + 1], mesh->points[3 * v + 2]);
        vertexArray.append(space == MSpace::kWorld ? p * world : p);
    }
    return MStatus::kSuccess;
}

MStatus MFnMesh::getPoint(int vertexId, MPoint& pos, MSpace::Space space) const {
    MPointArray points;
    // Reads all the points to return one, so a loop over vertices is better served by getPoints.
    // `pos` is written on success only.
    MStatus s = getPoints(points, space);
    if (!s) {
        return s;
    }
    if (vertexId < 0 || static_cast<unsigned int>(vertexId) >= points.length()) {
        return MStatus::kInvalidParameter;
    }
    pos = points[static_cast<unsigned int>(vertexId)];
    return MStatus::kSuccess;
}

// Object-space coordinates, three floats per vertex. The memory belongs to the geometry held by
// this function set, so the pointer must not be freed or used after the function set lets that
// geometry go.
const float* MFnMesh::getRawPoints(MStatus* ReturnStatus) const {
    OCELON_MESH("getRawPoints", ReturnStatus)
    return mesh ? mesh->points.data() : nullptr;
}

MStatus MFnMesh::getPolygonVertices(int polygonId, MIntArray& vertexList) const {
    MStatus s;
    OCELON_MESH("getPolygonVertices", &s)
    vertexList.clear();
    if (!mesh) {
        return s;
    }
    if (polygonId < 0 || polygonId >= mesh->faceCount()) {
        return MStatus::kInvalidParameter;
    }
    // faceVertices lists the corners of all faces one after another, and the offsets tell where
    // each face begins. With counts 4 and 3, face 1 starts at 4 and reads entries 4 to 6.
    const std::vector<int> offsets = mesh->faceOffsets();
    const int at = offsets[static_cast<size_t>(polygonId)];
    for (int k = 0; k < mesh->faceCounts[static_cast<size_t>(polygonId)]; ++k) {
        vertexList.append(mesh->faceVertices[static_cast<size_t>(at + k)]);
    }
    return MStatus::kSuccess;
}

// The flat form of the topology: a count per face, and the vertex ids of all faces in the same
// order. Summing the counts before a face gives its start in the list.
MStatus MFnMesh::getVertices(MIntArray& vertexCount, MIntArray& vertexList) const {
    MStatus s;
    OCELON_MESH("getVertices", &s)
    vertexCount.clear();
    vertexList.clear();
    if (!mesh) {
        return s;
    }
    for (int c : mesh->faceCounts) {
        vertexCount.append(c);
    }
    for (int v : mesh->faceVertices) {
        vertexList.append(v);
    }
    return MStatus::kSuccess;
}

MStatus MFnMesh::getEdgeVertices(int edgeId, int2& vertexList) const {
    MStatus s;
    OCELON_MESH("getEdgeVertices", &s)
    if (!mesh) {
        return s;
    }
    // Checked before the write, so a bad id leaves the caller's pair unchanged.
    if (edgeId < 0 || edgeId >= static_cast<int>(mesh->edges.size())) {
        return MStatus::kInvalidParameter;
    }
    vertexList[0] = mesh->edges[static_cast<size_t>(edgeId)][0];
    vertexList[1] = mesh->edges[static_cast<size_t>(edgeId)][1];
    return MStatus::kSuccess;
}

bool MFnMesh::isEdgeSmooth(int edgeId, MStatus* ReturnStatus) const {
    OCELON_MESH("isEdgeSmooth", ReturnStatus)
    if (!mesh || edgeId < 0 || edgeId >= static_cast<int>(mesh->smooth.size())) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return false;
    }
    // The id was checked against the smooth flags themselves, the array read here, and not against
    // the edge list.
    return mesh->smooth[static_cast<size_t>(edgeId)];
}

MStatus MFnMesh::getUVSetNames(MStringArray& setNames) const {
    MStatus s;
    OCELON_MESH("getUVSetNames", &s)
    setNames.clear();
    if (!mesh) {
        return s;
    }
    for (const auto& set : mesh->uvSets) {
        setNames.append(MString(set.name.c_str()));
    }
    return MStatus::kSuccess;
}

MStatus MFnMesh::getCurrentUVSetName(MString& setName, int instance) const {
    MStatus s;
    // The instance number has no effect; the mesh has one current set for any instance.
    setName = currentUVSetName(&s, instance);
    return s;
}

MString MFnMesh::currentUVSetName(MStatus* ReturnStatus, int) const {
    OCELON_MESH("currentUVSetName", ReturnStatus)
    const int set = mesh ? uvSetOf(*mesh, nullptr) : -1;
    // A mesh without a set gives an empty name, with the status left at success.
    return set >= 0 ? MString(mesh->uvSets[static_cast<size_t>(set)].name.c_str()) : MString();
}

MStatus MFnMesh::getUVs(MFloatArray& uArray, MFloatArray& vArray, const MString* uvSet) const {
    MStatus s;
    OCELON_MESH("getUVs", &s)
    uArray.clear();
    vArray.clear();
    if (!mesh) {
        return s;
    }
    const int set = uvSetOf(*mesh, uvSet);
    if (set < 0) {
        return MStatus::kInvalidParameter;
    }
    const auto& uv = mesh->uvSets[static_cast<size_t>(set)].uv;
    // The values are stored as u, v pairs: 0.1, 0.2, 0.3, 0.4 splits into u 0.1, 0.3 and v 0.2,
    // 0.4. The bound guarantees a v for each u.
    for (size_t i = 0; i + 1 < uv.size(); i += 2) {
        uArray.append(uv[i]);
        vArray.append(uv[i + 1]);
    }
    return MStatus::kSuccess;
}

MStatus MFnMesh::getAssignedUVs(MIntArray& uvCounts, MIntArray& uvIds, const MString* uvSet) const {
    MStatus s;
    OCELON_MESH("getAssignedUVs", &s)
    uvCounts.clear();
    uvIds.clear();
    if (!mesh) {
        return s;
    }
    const int set = uvSetOf(*mesh, uvSet);
    if (set < 0) {
        return MStatus::kInvalidParameter;
    }
    // Per face the number of its UVs (all its face-vertices have one, or it has none).
    const auto& ids = mesh->faceUvs[static_cast<size_t>(set)];
    size_t at = 0;
    for (int n : mesh->faceCounts) {
        // One corner with a negative id makes the whole face count as unmapped. A quad with ids 0,
        // 1, 2, 3 followed by a triangle with 4, -1, 5 gives counts 4, 0 and ids 0, 1, 2, 3.
        bool all = true;
        for (int k = 0; k < n; ++k) {
            all = all && ids[at + static_cast<size_t>(k)] >= 0;
        }
        uvCounts.append(all ? n : 0);
        for (int k = 0; all && k < n; ++k) {
            uvIds.append(ids[at + static_cast<size_t>(k)]);
        }
        // Ids are stored per corner even for unmapped faces, so the position moves on by the full
        // corner count; otherwise later faces would read their neighbours' ids.
        at += static_cast<size_t>(n);
    }
    return MStatus::kSuccess;
}

MStatus MFnMesh::getPolygonUVid(int polygonId, int vertexIndex, int& uvId,
                                const MString* uvSet) const {
    MStatus s;
    OCELON_MESH("getPolygonUVid", &s)
    if (!mesh) {
        return s;
    }
    const int set = uvSetOf(*mesh, uvSet);
    // The order matters: polygonId is checked before it indexes faceCounts to test vertexIndex.
    if (set < 0 || polygonId < 0 || polygonId >= mesh->faceCount() || vertexIndex < 0 ||
        vertexIndex >= mesh->faceCounts[static_cast<size_t>(polygonId)]) {
        return MStatus::kInvalidParameter;
    }
    // Corner ids are stored flat per set, so the face's offset plus the corner gives the entry:
    // corner 2 of a face starting at 4 is entry 6.
    const int id = mesh->faceUvs[static_cast<size_t>(set)][static_cast<size_t>(
        mesh->faceOffsets()[static_cast<size_t>(polygonId)] + vertexIndex)];
    if (id < 0) {
        return MStatus::kFailure;  // the face-vertex has no UV
    }
    uvId = id;
    return MStatus::kSuccess;
}

MStatus MFnMesh::getNormals(MFloatVectorArray& normals, MSpace::Space space) const {
    MStatus s;
    OCELON_MESH("getNormals", &s)
    normals.clear();
    if (!mesh) {
        return s;
    }
    MMatrix toWorld;
    if (space == MSpace::kWorld) {
        auto n = dagNodeOf(m_object);
        // Normals need the inverse transpose to stay perpendicular under uneven scaling. With a
        // scale of 2 in x, (1, 1, 0) becomes (0.5, 1, 0) before normalising, not (2, 1, 0).
        toWorld = n ? detail::worldMatrixOf(*n).inverse().transpose() : MMatrix();
    }
    const std::vector<float> n = standin_maya_mesh::faceVertexNormals(*mesh);
    for (size_t i = 0; i + 2 < n.size(); i += 3) {
        MVector v(n[i], n[i + 1], n[i + 2]);
        if (space == MSpace::kWorld) {
            // Only the upper 3x3 part is applied, as a row vector times the matrix, because a
            // direction must not pick up translation. Scaling changes the length, hence the
            // normalising.
            v = MVector(v.x * toWorld(0, 0) + v.y * toWorld(1, 0) + v.z * toWorld(2, 0),
                        v.x * toWorld(0, 1) + v.y * toWorld(1, 1) + v.z * toWorld(2, 1),
                        v.x * toWorld(0, 2) + v.y * toWorld(1, 2) + v.z * toWorld(2, 2))
                    .normal();
        }
        normals.append(MFloatVector(static_cast<float>(v.x), static_cast<float>(v.y),
                                    static_cast<float>(v.z)));
    }
    return MStatus::kSuccess;
}

MStatus MFnMesh::getNormalIds(MIntArray& normalIdCounts, MIntArray& normals) const {
    MStatus s;
    OCELON_MESH("getNormalIds", &s)
    normalIdCounts.clear();
    normals.clear();
    if (!mesh) {
        return s;
    }
    for (int c : mesh->faceCounts) {
        normalIdCounts.append(c);
    }
    // getNormals returns a normal for each face-vertex in order, so the ids simply count up and
    // none is shared: faces of 4 and 3 corners get 0 to 3 and 4 to 6.
    for (int i = 0; i < mesh->faceVertexCount(); ++i) {
        normals.append(i);
    }
    return MStatus::kSuccess;
}

MStatus MFnMesh::getConnectedShaders(unsigned int instanceNumber, MObjectArray& shaders,
                                     MIntArray& indices) const {
    MStatus s;
    OCELON_MESH("getConnectedShaders", &s)
    shaders.clear();
    indices.clear();
    if (!mesh) {
        return s;
    }
    // Shaders are found through connections of the node, so mesh data, which has geometry but no
    // node, is refused here.
    auto node = dagNodeOf(m_object);
    if (!node) {
        return MStatus::kInvalidParameter;
    }
    const detail::Attr* iog = node->type->findAttr("instObjGroups");
    if (iog != nullptr) {
        // Follows the connections leaving the element for this instance and keeps the destinations
        // that are shading engines; others are skipped.
        for (const detail::Connection* c :
             detail::outgoing(*node, detail::PlugKey{iog, static_cast<int>(instanceNumber)})) {
            if (c->dstNode->kind() == MFn::kShadingEngine) {
                shaders.append(detail::wrapNode(c->dstNode));
            }
        }
    }
    // The whole mesh is in the first group it is a member of.
    for (int f = 0; f < mesh->faceCount(); ++f) {
        // Each index refers to a place in `shaders`. All faces share the first one, or get -1 when
        // no shader is connected, so there is one entry per face in both cases.
        indices.append(shaders.length() > 0 ? 0 : -1);
    }
    return MStatus::kSuccess;
}

#undef OCELON_MESH

OPENMAYA_NAMESPACE_CLOSE
