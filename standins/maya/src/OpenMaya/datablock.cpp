// MDataBlock and MDataHandle: compute's view of a node's values.
#include "host.h"

#include <maya/MDataBlock.h>
#include <maya/MDataHandle.h>

// Gives compute typed access to the values a node stores. MDataBlock checks that an attribute
// belongs to its node, evaluates it first for inputs, and returns an MDataHandle made of node,
// attribute and element index. The handle's as...() methods open a View, a typed copy of the
// plug's slots, and return a reference into it that the caller may read or write. What is written
// there reaches the slots when the view is stored, so the methods that touch slots directly flush
// the plug's pending view first.
OPENMAYA_MAJOR_NAMESPACE_OPEN

using detail::Access;
using detail::Attr;
using detail::AttrKind;
using detail::Node;
using detail::PlugKey;
using detail::View;

namespace detail {

// The handle keeps plain pointers and owns neither the node nor the attribute, so both must
// outlive it. The const_cast is needed because the handle holds a non-const Attr pointer.
MDataHandle Access::handle(Node* node, const Attr* attr, int index) {
    MDataHandle h;
    h.m_node = node;
    h.m_attr = const_cast<Attr*>(attr);
    h.m_index = index;
    return h;
}

namespace {

// Stores values into the numeric leaves of a plug, in order.
void storeLeaves(Node& node, const PlugKey& key, std::initializer_list<double> values) {
    // Values pair with leaves by position. Surplus values are dropped and leaves without a value
    // keep theirs: two values put into a three-leaf plug leave the third leaf as it was.
    const auto& ls = leaves(key.attr);
    size_t i = 0;
    for (double v : values) {
        if (i < ls.size() && ls[i]->attrKind == AttrKind::Numeric) {
            storeNumber(node, leafKey(ls[i], key), v, false);
        }
        // The position advances past a non-numeric leaf too, so later values still land on their
        // own leaves.
        ++i;
    }
}

}  // namespace

// Closes a plug's view: its value goes to the slots and the view is marked None. Without a pending
// entry nothing happens, so callers can flush unconditionally.
void Node::flushView(const PlugKey& keyRef) {
    const PlugKey key = keyRef;  // `keyRef` may be the pending entry erased below
    auto pending = pendingViews.find(key);
    if (pending == pendingViews.end()) {
        return;
    }
    pendingViews.erase(pending);
    storeView(key);
    views[key].which = View::None;
}

// Writes a view back without closing it. The tag set by openView says which member holds the
// value; None writes nothing.
void Node::storeView(const PlugKey& key) {
    const View& v = views[key];
    auto put = [&](std::initializer_list<double> values) { storeLeaves(*this, key, values); };
    switch (v.which) {
        case View::None:
            break;
        case View::Bool:
            // Slots take numbers as double. Inside a braced list an integer variable does not
            // convert to double implicitly, hence the explicit casts in the integer cases; float
            // widens without one.
            put({v.b ? 1.0 : 0.0});
            break;
        case View::Char:
            put({double(v.c)});
            break;
        case View::UChar:
            put({double(v.uc)});
            break;
        case View::Short:
            put({double(v.s)});
            break;
        case View::Int:
            put({double(v.i)});
            break;
        case View::Int64:
            // The value passes through a double, which holds whole numbers exactly up to 2^53;
            // larger ones may be rounded.
            put({double(v.l)});
            break;
        case View::Float:
            put({v.f});
            break;
        case View::Double:
            put({v.d});
            break;
        case View::Short2:
            put({double(v.s2[0]), double(v.s2[1])});
            break;
        case View::Int2:
            put({double(v.i2[0]), double(v.i2[1])});
            break;
        case View::Float2:
            put({v.f2[0], v.f2[1]});
            break;
        case View::Double2:
            put({v.d2[0], v.d2[1]});
            break;
        case View::Short3:
            put({double(v.s3[0]), double(v.s3[1]), double(v.s3[2])});
            break;
        case View::Int3:
            put({double(v.i3[0]), double(v.i3[1]), double(v.i3[2])});
            break;
        case View::Float3:
            put({v.f3[0], v.f3[1], v.f3[2]});
            break;
        case View::Double3:
            put({v.d3[0], v.d3[1], v.d3[2]});
            break;
        case View::Double4:
            put({v.d4[0], v.d4[1], v.d4[2], v.d4[3]});
            break;
        case View::Vector:
            put({v.v.x, v.v.y, v.v.z});
            break;
        case View::FloatVector:
            put({v.fv.x, v.fv.y, v.fv.z});
            break;
        case View::Matrix:
            // Matrices and strings sit in the slot of the plug itself, not in numeric leaves, so
            // these cases bypass storeLeaves.
            slot(key).matrix = v.m;
            break;
        case View::FloatMatrix:
            slot(key).matrix = MMatrix(v.fm.matrix);
            break;
        case View::String:
            slot(key).text = v.str;
            break;
    }
}

// flushView erases the entry it handles, which would invalidate a running iterator, so the loop
// takes the first entry again until none is left.
void Node::flushViews() {
    while (!pendingViews.empty()) {
        PlugKey key = *pendingViews.begin();
        flushView(key);
    }
}

// Stores the pending views but leaves them open and pending. Writes made later through a reference
// already handed out are therefore still picked up by the next store or flush.
void Node::storeViews() {
    for (const PlugKey& key : pendingViews) {
        storeView(key);
    }
}

// Fills the plug's view from its slots in the type asked for. The flush comes first so that a
// value written through an earlier view is seen: after asInt() = 3, asDouble() reads 3.0.
View& Node::openView(const PlugKey& key, View::Which which) {
    flushView(key);
    View& v = views[key];
    const auto& ls = leaves(key.attr);
    // At most four leaves are read, which is enough for the widest numeric view, Double4. Missing
    // leaves read as zero, so asDouble3 on a two-leaf plug gives 0 as its third component.
    double n[4] = {0.0, 0.0, 0.0, 0.0};
    for (size_t i = 0; i < ls.size() && i < 4; ++i) {
        n[i] = slot(leafKey(ls[i], key)).number;
    }
    Slot& s = slot(key);
    switch (which) {
        case View::None:
            break;
        case View::Bool:
            v.b = n[0] != 0.0;
            break;
        case View::Char:
            // The integer views truncate toward zero: a stored 2.7 reads as 2 and -2.7 as -2.
            v.c = static_cast<char>(n[0]);
            break;
        case View::UChar:
            v.uc = static_cast<unsigned char>(n[0]);
            break;
        case View::Short:
            v.s = static_cast<short>(n[0]);
            break;
        case View::Int:
            v.i = static_cast<int>(n[0]);
            break;
        case View::Int64:
            v.l = static_cast<MInt64>(n[0]);
            break;
        case View::Float:
            v.f = static_cast<float>(n[0]);
            break;
        case View::Double:
            v.d = n[0];
            break;
        case View::Short2:
            v.s2[0] = static_cast<short>(n[0]);
            v.s2[1] = static_cast<short>(n[1]);
            break;
        case View::Int2:
            v.i2[0] = static_cast<int>(n[0]);
            v.i2[1] = static_cast<int>(n[1]);
            break;
        case View::Float2:
            v.f2[0] = static_cast<float>(n[0]);
            v.f2[1] = static_cast<float>(n[1]);
            break;
        case View::Double2:
            v.d2[0] = n[0];
            v.d2[1] = n[1];
            break;
        case View::Short3:
            for (int i = 0; i < 3; ++i) {
                v.s3[i] = static_cast<short>(n[i]);
            }
            break;
        case View::Int3:
            for (int i = 0; i < 3; ++i) {
                v.i3[i] = static_cast<int>(n[i]);
            }
            break;
        case View::Float3:
            for (int i = 0; i < 3; ++i) {
                v.f3[i] = static_cast<float>(n[i]);
            }
            break;
        case View::Double3:
            for (int i = 0; i < 3; ++i) {
                v.d3[i] = n[i];
            }
            break;
        case View::Double4:
            for (int i = 0; i < 4; ++i) {
                v.d4[i] = n[i];
            }
            break;
        case View::Vector:
            v.v = MVector(n[0], n[1], n[2]);
            break;
        case View::FloatVector:
            v.fv = MFloatVector(static_cast<float>(n[0]), static_cast<float>(n[1]),
                                static_cast<float>(n[2]));
            break;
        case View::Matrix:
            v.m = s.matrix;
            break;
        case View::FloatMatrix:
            v.fm = MFloatMatrix(s.matrix.matrix);
            break;
        case View::String:
            v.str = s.text;
            break;
    }
    v.which = which;
    // Writes through the returned reference cannot be observed, so the view counts as pending from
    // the moment it is opened.
    pendingViews.insert(key);
    return v;
}

}  // namespace detail

namespace {

// Gives an empty handle something to return a reference to. The view is reset on each call, so a
// value written through one empty handle is not read back by the next access, and being
// thread_local it is not shared between threads.
View& dummyView() {
    static thread_local View v;
    v = View();
    return v;
}

// Whether `attr` is an attribute of `node`'s type (children are stamped with their owner too).
bool belongs(const Node* node, const Attr* attr) {
    return node != nullptr && node->owns(attr);
}

MDataHandle handleFor(Node* node, const Attr* attr, int index, MStatus* rs, bool evaluateFirst) {
    // Ownership is checked before evaluation, because evaluate dereferences the node. A foreign
    // attribute yields an empty handle, whose accessors then fall back to dummyView.
    if (!belongs(node, attr)) {
        detail::report(rs, MStatus::kInvalidParameter);
        return MDataHandle();
    }
    // Inputs are brought up to date here so that the handle reads current values. Output handles
    // skip this, as compute is about to supply their value itself.
    if (evaluateFirst) {
        detail::evaluate(*node, {attr, index});
    }
    detail::report(rs, MStatus::kSuccess);
    return Access::handle(node, attr, index);
}

}  // namespace

MDataHandle MDataBlock::inputValue(const MPlug& plug, MStatus* ReturnStatus) {
    // A status other than kSuccess from fault ends the call before anything is evaluated, and the
    // caller gets an empty handle with that status.
    auto code = detail::fault("MDataBlock::inputValue");
    if (code != MStatus::kSuccess) {
        detail::report(ReturnStatus, code);
        return MDataHandle();
    }
    PlugKey k = Access::plugKey(plug);
    return handleFor(m_node, k.attr, k.index, ReturnStatus, true);
}
MDataHandle MDataBlock::inputValue(const MObject& attribute, MStatus* ReturnStatus) {
    auto code = detail::fault("MDataBlock::inputValue");
    if (code != MStatus::kSuccess) {
        detail::report(ReturnStatus, code);
        return MDataHandle();
    }
    // An attribute object names no array element, so index -1 is used. The shared pointer from
    // attrOf is gone after this statement; the handle relies on the node's type to keep the
    // attribute alive.
    return handleFor(m_node, detail::attrOf(attribute).get(), -1, ReturnStatus, true);
}
MDataHandle MDataBlock::outputValue(const MPlug& plug, MStatus* ReturnStatus) {
    auto code = detail::fault("MDataBlock::outputValue");
    if (code != MStatus::kSuccess) {
        detail::report(ReturnStatus, code);
        return MDataHandle();
    }
    PlugKey k = Access::plugKey(plug);
    // The plug's own element index is kept, so writes go to that element.
    return handleFor(m_node, k.attr, k.index, ReturnStatus, false);
}
MDataHandle MDataBlock::outputValue(const MObject& attribute, MStatus* ReturnStatus) {
    auto code = detail::fault("MDataBlock::outputValue");
    if (code != MStatus::kSuccess) {
        detail::report(ReturnStatus, code);
        return MDataHandle();
    }
    return handleFor(m_node, detail::attrOf(attribute).get(), -1, ReturnStatus, false);
}
MStatus MDataBlock::setClean(const MPlug& plug) {
    auto code = detail::fault("MDataBlock::setClean");
    if (code != MStatus::kSuccess) {
        return code;
    }
    PlugKey k = Access::plugKey(plug);
    if (!belongs(m_node, k.attr)) {
        return MStatus::kInvalidParameter;
    }
    // The flush comes before the clean mark, so a value written through a handle reference is in
    // the slots by the time the plug counts as clean.
    m_node->flushView(k);
    detail::markClean(*m_node, k);
    return MStatus::kSuccess;
}
MStatus MDataBlock::setClean(const MObject& attribute) {
    auto code = detail::fault("MDataBlock::setClean");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto a = detail::attrOf(attribute);
    if (!belongs(m_node, a.get())) {
        return MStatus::kInvalidParameter;
    }
    m_node->flushView({a.get(), -1});
    detail::markClean(*m_node, {a.get(), -1});
    return MStatus::kSuccess;
}
// A plug of another node reads as not clean; there is no status to tell that apart from a dirty
// plug.
bool MDataBlock::isClean(const MPlug& plug) {
    PlugKey k = Access::plugKey(plug);
    return belongs(m_node, k.attr) && !detail::isDirty(*m_node, k);
}
bool MDataBlock::isClean(const MObject& attribute) {
    auto a = detail::attrOf(attribute);
    return belongs(m_node, a.get()) && !detail::isDirty(*m_node, {a.get(), -1});
}

// ---------------------------------------------------------------------------------------------

bool MDataHandle::isNumeric() const {
    // True for single numbers. A numeric attribute with children, such as a triple, gives false
    // here although numericType and type still describe it as numeric.
    return m_attr != nullptr && m_attr->attrKind == AttrKind::Numeric && m_attr->children.empty();
}
// Reports false for whatever the handle holds, but still fills both out parameters.
bool MDataHandle::isGeneric(bool& numeric, bool& isNull) const {
    numeric = isNumeric();
    isNull = m_attr == nullptr;
    return false;
}
MFnNumericData::Type MDataHandle::numericType() const {
    return m_attr != nullptr && m_attr->attrKind == AttrKind::Numeric ? m_attr->numeric
                                                                      : MFnNumericData::kInvalid;
}
MFnData::Type MDataHandle::type() const {
    if (m_attr == nullptr) {
        return MFnData::kInvalid;
    }
    switch (m_attr->attrKind) {
        case AttrKind::Numeric:
            return MFnData::kNumeric;
        case AttrKind::Typed:
            // A typed attribute declares its own data type; the kinds without a case of their own
            // come out as kInvalid.
            return m_attr->data;
        case AttrKind::Matrix:
            return MFnData::kMatrix;
        default:
            return MFnData::kInvalid;
    }
}
MObject MDataHandle::attribute() {
    // shared_from_this needs the attribute to be held by a shared_ptr already, which is how attrOf
    // hands attributes out.
    return m_attr != nullptr ? Access::wrap(m_attr->shared_from_this()) : MObject();
}

// Defines one accessor per view type. The result is a reference into the node's view, not a copy,
// so `handle.asDouble() = 2.5` works as a write; it reaches the slots at the next store or flush
// of that plug.
#define OCELON_HANDLE_VIEW(Ret, method, which, member)                  \
    Ret& MDataHandle::method() const {                                  \
        if (m_node == nullptr) {                                        \
            return dummyView().member;                                  \
        }                                                               \
        return m_node->openView({m_attr, m_index}, View::which).member; \
    }

// The view tag and the member must match, since storeView later reads the member that the tag
// names. asLong and asInt share the Int view.
OCELON_HANDLE_VIEW(bool, asBool, Bool, b)
OCELON_HANDLE_VIEW(char, asChar, Char, c)
OCELON_HANDLE_VIEW(unsigned char, asUChar, UChar, uc)
OCELON_HANDLE_VIEW(short, asShort, Short, s)
OCELON_HANDLE_VIEW(int, asLong, Int, i)
OCELON_HANDLE_VIEW(int, asInt, Int, i)
OCELON_HANDLE_VIEW(MInt64, asInt64, Int64, l)
OCELON_HANDLE_VIEW(float, asFloat, Float, f)
OCELON_HANDLE_VIEW(double, asDouble, Double, d)
OCELON_HANDLE_VIEW(short2, asShort2, Short2, s2)
OCELON_HANDLE_VIEW(int2, asInt2, Int2, i2)
OCELON_HANDLE_VIEW(float2, asFloat2, Float2, f2)
OCELON_HANDLE_VIEW(double2, asDouble2, Double2, d2)
OCELON_HANDLE_VIEW(short3, asShort3, Short3, s3)
OCELON_HANDLE_VIEW(int3, asInt3, Int3, i3)
OCELON_HANDLE_VIEW(float3, asFloat3, Float3, f3)
OCELON_HANDLE_VIEW(double3, asDouble3, Double3, d3)
OCELON_HANDLE_VIEW(double4, asDouble4, Double4, d4)
OCELON_HANDLE_VIEW(MVector, asVector, Vector, v)
OCELON_HANDLE_VIEW(MFloatVector, asFloatVector, FloatVector, fv)
OCELON_HANDLE_VIEW(MMatrix, asMatrix, Matrix, m)
OCELON_HANDLE_VIEW(MFloatMatrix, asFloatMatrix, FloatMatrix, fm)
OCELON_HANDLE_VIEW(MString, asString, String, str)
#undef OCELON_HANDLE_VIEW

MObject MDataHandle::data() {
    if (m_node == nullptr) {
        return MObject();
    }
    // Without this flush, slotData could return the value from before a write made through an
    // accessor.
    m_node->flushView({m_attr, m_index});
    return detail::slotData(*m_node, {m_attr, m_index});
}

namespace {

// Common path of the numeric set overloads. The old view is flushed before the new values are
// stored; were it left pending, its value would overwrite them later. With 1.0 in an open view,
// set(2.0) stores 1.0, then 2.0. An empty handle ignores the call.
void putNumbers(Node* node, const Attr* attr, int index, std::initializer_list<double> values) {
    if (node == nullptr) {
        return;
    }
    PlugKey key{attr, index};
    node->flushView(key);
    detail::storeLeaves(*node, key, values);
}

}  // namespace

void MDataHandle::set(bool v) {
    putNumbers(m_node, m_attr, m_index, {v ? 1.0 : 0.0});
}
void MDataHandle::set(char v) {
    putNumbers(m_node, m_attr, m_index, {double(v)});
}
void MDataHandle::set(short v) {
    putNumbers(m_node, m_attr, m_index, {double(v)});
}
void MDataHandle::set(int v) {
    putNumbers(m_node, m_attr, m_index, {double(v)});
}
// Goes through double like the other overloads, so it is exact up to 2^53.
void MDataHandle::set(MInt64 v) {
    putNumbers(m_node, m_attr, m_index, {double(v)});
}
void MDataHandle::set(float v) {
    putNumbers(m_node, m_attr, m_index, {v});
}
void MDataHandle::set(double v) {
    putNumbers(m_node, m_attr, m_index, {v});
}
void MDataHandle::set(const MVector& v) {
    putNumbers(m_node, m_attr, m_index, {v.x, v.y, v.z});
}
void MDataHandle::set(const MFloatVector& v) {
    putNumbers(m_node, m_attr, m_index, {v.x, v.y, v.z});
}
// Two values reach the first two leaves; further leaves keep what they hold.
void MDataHandle::set(short a, short b) {
    putNumbers(m_node, m_attr, m_index, {double(a), double(b)});
}
void MDataHandle::set(int a, int b) {
    putNumbers(m_node, m_attr, m_index, {double(a), double(b)});
}
void MDataHandle::set(float a, float b) {
    putNumbers(m_node, m_attr, m_index, {a, b});
}
void MDataHandle::set(double a, double b) {
    putNumbers(m_node, m_attr, m_index, {a, b});
}
void MDataHandle::set(short a, short b, short c) {
    putNumbers(m_node, m_attr, m_index, {double(a), double(b), double(c)});
}
void MDataHandle::set(int a, int b, int c) {
    putNumbers(m_node, m_attr, m_index, {double(a), double(b), double(c)});
}
void MDataHandle::set(float a, float b, float c) {
    putNumbers(m_node, m_attr, m_index, {a, b, c});
}
void MDataHandle::set(double a, double b, double c) {
    putNumbers(m_node, m_attr, m_index, {a, b, c});
}

// Writes the plug's own slot, after closing an open view that would otherwise replace the new
// matrix when stored.
void MDataHandle::set(const MMatrix& v) {
    if (m_node != nullptr) {
        m_node->flushView({m_attr, m_index});
        m_node->slot({m_attr, m_index}).matrix = v;
    }
}
void MDataHandle::set(const MFloatMatrix& v) {
    set(MMatrix(v.matrix));
}
void MDataHandle::set(const MString& v) {
    if (m_node != nullptr) {
        m_node->flushView({m_attr, m_index});
        m_node->slot({m_attr, m_index}).text = v;
    }
}
// Unlike the other set overloads this one returns a status, because setPlugData may not accept the
// data object.
MStatus MDataHandle::set(const MObject& data) {
    auto code = detail::fault("MDataHandle::set");
    if (code != MStatus::kSuccess) {
        return code;
    }
    if (m_node == nullptr) {
        return MStatus::kInvalidParameter;
    }
    m_node->flushView({m_attr, m_index});
    return detail::setPlugData(*m_node, {m_attr, m_index}, data);
}

// Does for the handle's plug what MDataBlock::setClean does, but without a fault check or a
// status.
void MDataHandle::setClean() {
    if (m_node != nullptr) {
        m_node->flushView({m_attr, m_index});
        detail::markClean(*m_node, {m_attr, m_index});
    }
}

MDataHandle MDataHandle::child(const MPlug& plug) {
    return child(plug.attribute());
}
// Accepts direct children: a grandchild, or an attribute of another compound, gives an empty
// handle. The child keeps the parent's element index, so a child of element 3 still addresses
// element 3.
MDataHandle MDataHandle::child(const MObject& attribute) {
    auto a = detail::attrOf(attribute);
    if (m_node == nullptr || !a || a->parent != m_attr) {
        return MDataHandle();
    }
    return Access::handle(m_node, a.get(), m_index);
}

OPENMAYA_NAMESPACE_CLOSE
