// The dependency graph: stored values, lazy evaluation, dirty propagation and connections.
#include "host.h"
#include "time_state.h"

#include <algorithm>
#include <deque>

// Keeps each node's values in slots keyed by attribute and element index, and brings them up to
// date only when they are read. A write stores into the slots and then goes through afterSet,
// which marks dependents dirty without computing anything. A read goes through evaluate, which
// copies from an incoming connection if there is one, and otherwise runs the node's compute when
// the slot is dirty. Connections sit in one list owned by the session, and each node holds
// positions into that list, so pointers to connections do not survive a change to it. For a set
// from outside compute the order is checkSettable, store the value, afterSet.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

// A result of 0 marks a type that has no numeric components here; kInvalid ends up there.
int componentCount(MFnNumericData::Type t) {
    switch (t) {
        case MFnNumericData::kBoolean:
        case MFnNumericData::kByte:
        case MFnNumericData::kChar:
        case MFnNumericData::kShort:
        case MFnNumericData::kInt:
        case MFnNumericData::kInt64:
        case MFnNumericData::kFloat:
        case MFnNumericData::kDouble:
        case MFnNumericData::kAddr:
            return 1;
        case MFnNumericData::k2Short:
        case MFnNumericData::k2Int:
        case MFnNumericData::k2Float:
        case MFnNumericData::k2Double:
            return 2;
        case MFnNumericData::k3Short:
        case MFnNumericData::k3Int:
        case MFnNumericData::k3Float:
        case MFnNumericData::k3Double:
            return 3;
        case MFnNumericData::k4Double:
            return 4;
        default:
            return 0;
    }
}

// Scalars and non-numeric types come back unchanged, so applying it twice gives the same answer:
// k3Float gives kFloat, and kFloat gives kFloat.
MFnNumericData::Type leafType(MFnNumericData::Type t) {
    switch (t) {
        case MFnNumericData::k2Short:
        case MFnNumericData::k3Short:
            return MFnNumericData::kShort;
        case MFnNumericData::k2Int:
        case MFnNumericData::k3Int:
            return MFnNumericData::kInt;
        case MFnNumericData::k2Float:
        case MFnNumericData::k3Float:
            return MFnNumericData::kFloat;
        case MFnNumericData::k2Double:
        case MFnNumericData::k3Double:
        case MFnNumericData::k4Double:
            return MFnNumericData::kDouble;
        default:
            return t;
    }
}

// Appends to `out` without clearing it, so a caller can go on adding to the same list, as
// propagateDirty does with the parents.
void collectSubtree(const Attr* a, std::vector<const Attr*>& out) {
    out.push_back(a);
    for (auto& c : a->children) {
        collectSubtree(c.get(), out);
    }
}

bool isAncestorOrSelf(const Attr* maybeAncestor, const Attr* a) {
    for (; a != nullptr; a = a->parent) {
        if (a == maybeAncestor) {
            return true;
        }
    }
    return false;
}

// The ordinal is the attribute's position in Node::directSlots, so it has to be unique within the
// type. Numbers come from the owner's running count, parent before children: a compound stamped at
// count 4 gets 4 and its three children 5, 6 and 7. Stamping the same tree again would hand out
// new numbers and use up more of the count.
void setOwner(Attr* a, NodeType* owner) {
    a->owner = owner;
    if (owner != nullptr) {
        a->ordinal = owner->attrCount++;
    }
    for (auto& c : a->children) {
        setOwner(c.get(), owner);
    }
}

namespace {

// The key of an ancestor of `key.attr`: keeps the element index while the ancestor is at or
// below the array attribute, drops it above.
PlugKey ancestorKey(const PlugKey& key, const Attr* ancestor) {
    const Attr* arr = key.attr->arrayAncestor();
    // For x inside array attribute a inside compound p, the key {x, 2} becomes {a, 2} for the
    // array itself but {p, -1} for p, because p sits outside the elements.
    if (arr != nullptr && isAncestorOrSelf(ancestor, arr) && ancestor != arr) {
        return {ancestor, -1};
    }
    return {ancestor, key.index};
}

// An index of -1 acts as a wildcard: the whole array matches element 3, while elements 2 and 3 do
// not match each other.
bool indicesMatch(int a, int b) {
    return a == b || a == -1 || b == -1;
}

// A new slot starts dirty when its value has to come from compute: the attribute or one of its
// parents is not writable, or is the target of an affects relation. Plain inputs start clean and
// hold their default. The search through the affects lists happens once per slot, when slot()
// makes it.
bool initiallyDirty(const Node& node, const Attr* attr) {
    if (!node.type) {
        return false;
    }
    for (const Attr* a = attr; a != nullptr; a = a->parent) {
        if (!a->writable) {
            return true;
        }
        for (auto& [from, targets] : node.type->affects) {
            (void)from;
            if (std::find(targets.begin(), targets.end(), a) != targets.end()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

const std::vector<const Attr*>& leaves(const Attr* attr) {
    return attr->leafList;
}

// The plug's index is passed on as it stands, so element 2 of an array of compounds has its leaves
// at index 2 as well.
PlugKey leafKey(const Attr* leaf, const PlugKey& of) {
    return {leaf, of.index};
}

namespace {

// Ordinals are unique only within one type, so a dynamic attribute, whose owner is not the node's
// type, must not be looked up by ordinal. Array elements share their attribute's ordinal, so they
// go through the hash map too.
bool isDirect(const Node& node, const PlugKey& key) {
    return key.index == -1 && node.type && key.attr->owner == node.type.get();
}

}  // namespace

const Slot* Node::findSlot(const PlugKey& key) const {
    if (isDirect(*this, key)) {
        // Every slot of such a key is made through slot(), which records it here.
        return key.attr->ordinal < directSlots.size() ? directSlots[key.attr->ordinal] : nullptr;
    }
    const auto it = slots.find(key);
    return it != slots.end() ? &it->second : nullptr;
}

// Makes the slot on first use from the attribute's defaults, so even a query such as isDirty can
// add entries to the map. Code that is iterating over `slots` must not call this, since an
// insertion may rehash the map and invalidate its iterators.
Slot& Node::slot(const PlugKey& key) {
    const bool direct = isDirect(*this, key);
    if (direct && key.attr->ordinal < directSlots.size() && directSlots[key.attr->ordinal]) {
        return *directSlots[key.attr->ordinal];
    }
    auto it = slots.find(key);
    if (it == slots.end()) {
        Slot s;
        const Attr* a = key.attr;
        s.number = a->defaultValue;
        s.text = MString(a->defaultString.c_str());
        s.matrix = a->defaultMatrix;
        s.data = a->defaultData;
        s.dirty = initiallyDirty(*this, a);
        it = slots.emplace(key, s).first;  // map nodes stay where they are
    }
    if (direct) {
        if (key.attr->ordinal >= directSlots.size()) {
            // Sized for the type's full attribute count, which is above any ordinal the type has
            // handed out. If the type gains attributes later, the next slot with a higher ordinal
            // grows the vector again.
            directSlots.resize(type->attrCount, nullptr);
        }
        directSlots[key.attr->ordinal] = &it->second;
    }
    return it->second;
}

// The two go together: directSlots points into the map's entries, and would dangle if the map
// alone were cleared.
void Node::clearSlots() {
    slots.clear();
    directSlots.clear();
}

void Connections::push_back(Connection c) {
    m_list.push_back(std::move(c));
    addToIndex(m_list.size() - 1);
}

// `c` must point into this list, since its position comes from pointer subtraction. The counter is
// captured by reference, so copies of the predicate made inside remove_if still share it.
void Connections::erase(const Connection* c) {
    const size_t at = static_cast<size_t>(c - m_list.data());
    size_t i = 0;  // remove_if tests each element once, in order
    eraseIf([&](const Connection&) { return i++ == at; });
}

// Removing an entry shifts the ones behind it, so stored positions go stale: with entry 1 of three
// gone, the former entry 2 is now entry 1. The index of each node involved is emptied while the
// doomed connections still name their nodes, then rebuilt in list order. The predicate must not
// change the list itself.
void Connections::eraseIf(const std::function<bool(const Connection&)>& pred) {
    for (Connection& c : m_list) {
        c.srcNode->connectionIndex.clear();
        c.dstNode->connectionIndex.clear();
    }
    m_list.erase(std::remove_if(m_list.begin(), m_list.end(), pred), m_list.end());
    for (size_t i = 0; i < m_list.size(); ++i) {
        addToIndex(i);
    }
}

// Goes through eraseIf so that the nodes' position lists are emptied as well as the connection
// list.
void Connections::clear() {
    eraseIf([](const Connection&) { return true; });
}

void Connections::addToIndex(size_t i) {
    const Connection& c = m_list[i];
    c.srcNode->connectionIndex.push_back(i);
    // A node connected to itself gets one entry, so of() does not return that connection twice.
    if (c.dstNode != c.srcNode) {
        c.dstNode->connectionIndex.push_back(i);
    }
}

// The pointers refer to the list's storage, so they hold only until the next push_back or erase.
std::vector<const Connection*> Connections::of(const Node* node) const {
    std::vector<const Connection*> out;
    out.reserve(node->connectionIndex.size());
    for (size_t i : node->connectionIndex) {
        out.push_back(&m_list[i]);
    }
    return out;
}

// The key must match exactly: -1 is no wildcard here, and a connection on a parent or child is not
// found. Callers that care about those walk the tree themselves. Copy the result before evaluating
// anything, because evaluation may change the list.
const Connection* incoming(const Node& node, const PlugKey& key) {
    return session().connections.findOf(
        &node, [&](const Connection& c) { return c.dstNode.get() == &node && c.dst == key; });
}

bool hasOutgoing(const Node& node, const PlugKey& key) {
    return session().connections.findOf(&node, [&](const Connection& c) {
        return c.srcNode.get() == &node && c.src == key;
    }) != nullptr;
}

std::vector<const Connection*> outgoing(const Node& node, const PlugKey& key) {
    std::vector<const Connection*> out;
    for (const Connection* c : session().connections.of(&node)) {
        if (c->srcNode.get() == &node && c->src == key) {
            out.push_back(c);
        }
    }
    return out;
}

// A compound counts as dirty when it or any descendant is, so one stale child is enough to make
// evaluate compute the whole plug.
bool isDirty(Node& node, const PlugKey& key) {
    if (node.slot(key).dirty) {
        return true;
    }
    for (auto& c : key.attr->children) {
        if (isDirty(node, {c.get(), key.index})) {
            return true;
        }
    }
    return false;
}

// Parents are marked too, so that reading the compound notices a stale child. This stays within
// one attribute tree; following affects relations and connections is the job of propagateDirty.
void markDirty(Node& node, const PlugKey& key) {
    std::vector<const Attr*> sub;
    collectSubtree(key.attr, sub);
    for (const Attr* a : sub) {
        node.slot({a, key.index}).dirty = true;
    }
    for (const Attr* p = key.attr->parent; p != nullptr; p = p->parent) {
        node.slot(ancestorKey(key, p)).dirty = true;
    }
}

void markClean(Node& node, const PlugKey& key) {
    std::vector<const Attr*> sub;
    collectSubtree(key.attr, sub);
    for (const Attr* a : sub) {
        node.slot({a, key.index}).dirty = false;
    }
    // Works from the nearest parent outwards, so each level sees the flag just settled below it. A
    // parent turns clean once its direct children all are: cleaning x of an x, y, z compound
    // leaves the compound dirty while y is still dirty.
    for (const Attr* p = key.attr->parent; p != nullptr; p = p->parent) {
        PlugKey pk = ancestorKey(key, p);
        bool all = true;
        for (auto& c : p->children) {
            if (node.slot({c.get(), pk.index}).dirty) {
                all = false;
            }
        }
        if (all) {
            node.slot(pk).dirty = false;
        }
    }
}

namespace {

// Copies the value of a connection's source into the destination's slots.
void pull(Node& dst, const PlugKey& dstKey, const Connection& c) {
    Node& src = *c.srcNode;
    // A deleted source leaves the destination's values and flags as they were.
    if (!src.alive) {
        return;
    }
    // Evaluates the source first, which may in turn pull or compute further upstream, so its slots
    // are current before they are copied.
    evaluate(src, c.src);
    const Attr* sa = c.src.attr;
    const Attr* da = dstKey.attr;
    // Message attributes carry no value, so there is nothing to copy and the flag alone is
    // settled.
    if (da->attrKind == AttrKind::Message || sa->attrKind == AttrKind::Message) {
        markClean(dst, dstKey);
        return;
    }
    const auto& sl = leaves(sa);
    const auto& dl = leaves(da);
    // Leaves are paired by position, whatever their names. The two slot references can be held
    // together even when both belong to one node, because making a slot does not move existing
    // ones.
    if (sl.size() == dl.size()) {
        for (size_t i = 0; i < sl.size(); ++i) {
            Slot& from = src.slot(leafKey(sl[i], c.src));
            Slot& to = dst.slot(leafKey(dl[i], dstKey));
            to.number = dl[i]->attrKind == AttrKind::Numeric ? from.number : to.number;
            to.text = from.text;
            to.matrix = from.matrix;
            to.data = from.data;
        }
    } else if (sl.size() == 1 || dl.size() == 1) {
        // A scalar fanned out to, or taken from, the first component.
        Slot& from = src.slot(leafKey(sl[0], c.src));
        // A source of 5 into three components gives 5, 5, 5; a source of (1, 2, 3) into a scalar
        // gives 1. Other unequal counts, such as 2 into 3, copy nothing, and compatible() refuses
        // to connect them.
        for (const Attr* l : dl) {
            dst.slot(leafKey(l, dstKey)).number = from.number;
        }
    }
    markClean(dst, dstKey);
}

void computeKey(Node& node, const PlugKey& key) {
    // Without a user object there is no compute to run, so the stored value is taken as current.
    if (node.user == nullptr) {
        markClean(node, key);
        return;
    }
    if (node.computing.count(key) != 0) {
        return;  // a cycle: the stored value stands
    }
    auto self = node.shared_from_this();  // compute may not delete the node under us
    node.computing.insert(key);
    MDataBlock block = Access::block(&node);
    MStatus s = node.user->compute(Access::plug(self, key), block);
    // A node may recognise only the compound in its compute, so a child it does not know is
    // retried as its parent. The retry is skipped when the parent is already being computed
    // further up the stack, which would otherwise recurse.
    if (s == MStatus::kUnknownParameter && key.attr->parent != nullptr) {
        PlugKey pk = ancestorKey(key, key.attr->parent);
        if (node.computing.count(pk) == 0) {
            node.computing.insert(pk);
            s = node.user->compute(Access::plug(self, pk), block);
            node.computing.erase(pk);
        }
    }
    node.computing.erase(key);
    // The views back references handed out to compute, so they are closed only once no compute on
    // this node is still running.
    if (node.computing.empty()) {
        node.flushViews();
    } else {
        node.storeViews();  // an outer compute on this node may still write through its handles
    }
    // After any other status the flags stay as compute left them, so a plug that failed and is
    // still dirty is computed again on the next read.
    if (s == MStatus::kUnknownParameter) {
        markClean(node, key);  // not computed: the stored value stands
    }
}

// Children of an evaluated compound that have connections of their own.
void pullChildren(Node& node, const PlugKey& key) {
    for (auto& c : key.attr->children) {
        PlugKey ck{c.get(), key.index};
        // A connected child is filled as a whole by its own connection, so the walk goes deeper
        // only below unconnected ones.
        if (const Connection* in = incoming(node, ck)) {
            Connection copy = *in;
            pull(node, ck, copy);
        } else {
            pullChildren(node, ck);
        }
    }
}

}  // namespace

void evaluate(Node& node, const PlugKey& key) {
    if (!node.alive) {
        return;
    }
    // A compute still running on this node may have written through its handles; those values must
    // reach the slots before anything here reads them.
    node.storeViews();
    // The nearest connection at or above the plug supplies the value: reading x of a compound that
    // is connected as a whole pulls the compound, which fills x too. The pull happens on every
    // read, whatever the dirty flag says; the source recomputes only if it is dirty itself.
    for (const Attr* p = key.attr; p != nullptr; p = p->parent) {
        PlugKey pk = p == key.attr ? key : ancestorKey(key, p);
        if (const Connection* c = incoming(node, pk)) {
            Connection copy = *c;  // evaluation may change the connection list
            pull(node, pk, copy);
            return;
        }
    }
    if (key.attr->array && key.index == -1) {
        return;  // the array plug itself holds no value
    }
    if (isDirty(node, key)) {
        computeKey(node, key);
    }
    // Comes after compute so that children with connections of their own end up with the connected
    // values rather than what compute or an earlier set left there.
    pullChildren(node, key);
}

// Meant for a numeric leaf: a compound's own slot does not hold its children's numbers.
double readNumber(Node& node, const PlugKey& key) {
    evaluate(node, key);
    return node.slot(key).number;
}

// Without `clamp` limits are ignored, but a kFloat attribute still loses the digits a float cannot
// hold. Dirty flags are left alone, so the caller has to settle them.
void storeNumber(Node& node, const PlugKey& key, double value, bool clamp) {
    const Attr* a = key.attr;
    if (clamp) {
        value = a->conform(value);
    } else if (a->numeric == MFnNumericData::kFloat) {
        value = static_cast<float>(value);
    }
    node.slot(key).number = value;
}

// Walks breadth first through affects relations, connections and DAG children. `seen` ends the
// walk on cycles, and the queue holds shared pointers to keep the nodes alive. The start plug is
// not marked unless the walk comes back to it; afterSet and disconnect rely on this to keep the
// value they just settled, and connect marks its destination separately.
void propagateDirty(Node& start, const PlugKey& startKey) {
    std::set<std::pair<Node*, PlugKey>> seen;
    std::deque<std::pair<std::shared_ptr<Node>, PlugKey>> work;
    work.emplace_back(start.shared_from_this(), startKey);
    seen.insert({&start, startKey});
    auto push = [&](const std::shared_ptr<Node>& n, const PlugKey& k) {
        markDirty(*n, k);
        if (seen.insert({n.get(), k}).second) {
            work.emplace_back(n, k);
        }
    };
    while (!work.empty()) {
        auto [node, key] = work.front();
        work.pop_front();
        std::vector<const Attr*> related;
        // A change to a child also concerns what is declared for its compound, and the other way
        // round, so descendants and parents are looked up together.
        collectSubtree(key.attr, related);
        for (const Attr* p = key.attr->parent; p != nullptr; p = p->parent) {
            related.push_back(p);
        }
        if (node->type) {
            for (const Attr* a : related) {
                auto it = node->type->affects.find(a);
                if (it == node->type->affects.end()) {
                    continue;
                }
                for (const Attr* t : it->second) {
                    // An array target is marked at the incoming index and at each element that
                    // already has a slot: a plain input affecting an array with elements 0 and 3
                    // gives the indices -1, 0 and 3. They are gathered before pushing because push
                    // makes slots, which could invalidate the iteration over the map.
                    std::set<int> indices = {t->arrayAncestor() ? key.index : -1};
                    if (t->arrayAncestor() != nullptr) {
                        for (auto& [k, s] : node->slots) {
                            (void)s;
                            if (isAncestorOrSelf(t, k.attr) || isAncestorOrSelf(k.attr, t)) {
                                indices.insert(k.index);
                            }
                        }
                    }
                    for (int i : indices) {
                        push(node, {t, i});
                    }
                }
            }
        }
        for (const Connection* c : session().connections.of(node.get())) {
            if (c->srcNode != node) {
                continue;
            }
            if (std::find(related.begin(), related.end(), c->src.attr) != related.end() &&
                indicesMatch(c->src.index, key.index)) {
                push(c->dstNode, c->dst);
            }
        }
        // A DAG child's world matrix follows its parent's.
        if (key.attr->name == "worldMatrix") {
            // Each child is queued in turn, so the change reaches grandchildren through the same
            // loop, at the same index.
            for (const auto& child : dagChildren(*node)) {
                const Attr* own = child->type ? child->type->findAttr("worldMatrix") : nullptr;
                if (own != nullptr) {
                    push(child, {own, key.index});
                }
            }
        }
    }
}

MStatus checkSettable(Node& node, const PlugKey& key, std::string* why) {
    // A lock or connection on a parent blocks its children too: with the compound connected, a
    // value set on x would be overwritten by the next evaluation.
    for (const Attr* p = key.attr; p != nullptr; p = p->parent) {
        if (!p->writable) {
            if (why) {
                *why = "not writable";
            }
            return MStatus::kFailure;
        }
        PlugKey pk = p == key.attr ? key : ancestorKey(key, p);
        if (node.slot(pk).locked || incoming(node, pk) != nullptr) {
            if (why) {
                *why = "locked or connected";
            }
            return MStatus::kFailure;
        }
    }
    // The same holds downwards: setting a compound would also write to a child that takes its
    // value from a connection.
    std::vector<const Attr*> sub;
    collectSubtree(key.attr, sub);
    for (const Attr* a : sub) {
        if (a != key.attr && incoming(node, {a, key.index}) != nullptr) {
            if (why) {
                *why = "locked or connected";
            }
            return MStatus::kFailure;
        }
    }
    return MStatus::kSuccess;
}

// Call it once the new values are in the slots. The plug is cleaned before dependents are marked,
// so that a mark propagateDirty puts on this plug or its parents is not wiped out again.
void afterSet(Node& node, const PlugKey& key) {
    std::vector<const Attr*> sub;
    collectSubtree(key.attr, sub);
    for (const Attr* a : sub) {
        Slot& s = node.slot({a, key.index});
        s.changed = true;
        s.dirty = false;
    }
    markClean(node, key);
    propagateDirty(node, key);
    if (node.kind() == MFn::kTime) {
        timeChanged();  // curves driven by time follow the current time
    }
}

namespace {

// Accepts the pairs that pull can copy. A message destination takes any source, while a message
// source fits nothing else. A matrix attribute and typed matrix data are interchangeable, other
// typed data must be of the same kind, and numeric leaf counts must be equal or one side must be a
// scalar: 3 to 3, 1 to 3 and 3 to 1 pass, 2 to 3 does not.
bool compatible(const Attr* s, const Attr* d) {
    if (d->attrKind == AttrKind::Message) {
        return true;
    }
    if (s->attrKind == AttrKind::Message) {
        return false;
    }
    bool sMatrix = s->holdsMatrix();
    bool dMatrix = d->holdsMatrix();
    if (sMatrix || dMatrix) {
        return sMatrix && dMatrix;
    }
    if (s->attrKind == AttrKind::Typed || d->attrKind == AttrKind::Typed) {
        return s->attrKind == AttrKind::Typed && d->attrKind == AttrKind::Typed &&
               s->data == d->data;
    }
    const auto& sl = leaves(s);
    const auto& dl = leaves(d);
    for (const Attr* l : sl) {
        if (l->attrKind != AttrKind::Numeric) {
            return false;
        }
    }
    for (const Attr* l : dl) {
        if (l->attrKind != AttrKind::Numeric) {
            return false;
        }
    }
    return sl.size() == dl.size() || sl.size() == 1 || dl.size() == 1;
}

// An incoming connection to the plug, to one of its ancestors, or to one of its descendants.
const Connection* overlappingIncoming(const Node& node, const PlugKey& key) {
    for (const Connection* c : session().connections.of(&node)) {
        // Unlike incoming, this treats an index of -1 as matching any element.
        if (c->dstNode.get() != &node || !indicesMatch(c->dst.index, key.index)) {
            continue;
        }
        if (isAncestorOrSelf(c->dst.attr, key.attr) || isAncestorOrSelf(key.attr, c->dst.attr)) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

// `error` must not be null, as each failure writes to it. Every check comes before the first
// change, so a refused connection leaves the graph as it was.
MStatus connect(const MPlug& src, const MPlug& dst, bool force, std::string* error) {
    auto sn = Access::plugNode(src);
    auto dn = Access::plugNode(dst);
    if (!sn || !dn) {
        *error = "connectAttr: Invalid plug.";
        return MStatus::kInvalidParameter;
    }
    PlugKey sk = Access::plugKey(src);
    PlugKey dk = Access::plugKey(dst);
    std::string sName = plugName(src, false, false, true);
    std::string dName = plugName(dst, false, false, true);
    // Overlap counts as itself, so a compound cannot feed its own child. Two different elements of
    // one array, such as 0 and 1, do not overlap and may be connected.
    if (sn == dn && (isAncestorOrSelf(sk.attr, dk.attr) || isAncestorOrSelf(dk.attr, sk.attr)) &&
        indicesMatch(sk.index, dk.index)) {
        *error = "connectAttr: Cannot connect '" + sName + "' to itself.";
        return MStatus::kInvalidParameter;
    }
    if (!sk.attr->readable) {
        *error = "connectAttr: The source attribute '" + sName + "' is not readable.";
        return MStatus::kInvalidParameter;
    }
    if (!dk.attr->writable || !dk.attr->connectable || !sk.attr->connectable) {
        *error = "connectAttr: The destination attribute '" + dName + "' cannot be connected to.";
        return MStatus::kInvalidParameter;
    }
    if ((dk.attr->array && dk.index < 0) || (sk.attr->array && sk.index < 0)) {
        *error = "connectAttr: The attribute '" + (dk.attr->array && dk.index < 0 ? dName : sName) +
                 "' is a multi. Specify an element index or use -nextAvailable.";
        return MStatus::kInvalidParameter;
    }
    if (!compatible(sk.attr, dk.attr)) {
        *error = "connectAttr: The attribute '" + sName + "' cannot be connected to '" + dName +
                 "': their types are incompatible.";
        return MStatus::kInvalidParameter;
    }
    auto& conns = session().connections;
    if (const Connection* existing = overlappingIncoming(*dn, dk)) {
        // Repeating an identical connection is a warning and a success, with or without `force`,
        // and marks nothing dirty.
        if (existing->srcNode == sn && existing->src == sk && existing->dst == dk) {
            showWarning("'" + sName + "' is already connected to '" + dName + "'.");
            return MStatus::kSuccess;
        }
        MPlug from = Access::plug(existing->srcNode, existing->src);
        if (!force) {
            *error = "connectAttr: The attribute '" + dName +
                     "' already has an incoming connection from '" +
                     plugName(from, false, false, true) + "'.";
            return MStatus::kFailure;
        }
        // Several connections can be in the way: connecting a compound whose x and y are driven
        // separately removes both. The search starts afresh each time because erase invalidates
        // the pointer.
        for (const Connection* c = overlappingIncoming(*dn, dk); c != nullptr;
             c = overlappingIncoming(*dn, dk)) {
            conns.erase(c);
        }
    }
    conns.push_back({sn, sk, dn, dk});
    // Marked here because propagateDirty does not mark the plug it starts from. The new value is
    // not fetched until something reads the destination.
    markDirty(*dn, dk);
    propagateDirty(*dn, dk);
    return MStatus::kSuccess;
}

MStatus disconnect(const MPlug& src, const MPlug& dst, std::string* error) {
    auto sn = Access::plugNode(src);
    auto dn = Access::plugNode(dst);
    auto& conns = session().connections;
    PlugKey sk = Access::plugKey(src);
    PlugKey dk = Access::plugKey(dst);
    for (size_t i = 0; i < conns.size(); ++i) {
        auto& c = conns[i];
        if (sn && dn && c.srcNode == sn && c.dstNode == dn && c.src == sk && c.dst == dk) {
            evaluate(*dn, dk);  // the destination keeps the value it last received
            conns.erase(&c);
            // Marks the dependents but not the destination itself, so the value just fetched
            // stands.
            propagateDirty(*dn, dk);
            return MStatus::kSuccess;
        }
    }
    *error = "There is no connection from '" + (sn ? plugName(src, false, false, true) : "") +
             "' to '" + (dn ? plugName(dst, false, false, true) : "") + "' to disconnect";
    return MStatus::kFailure;
}

MObject plugData(Node& node, const PlugKey& key) {
    evaluate(node, key);
    return slotData(node, key);
}

MObject slotData(Node& node, const PlugKey& key) {
    const Attr* a = key.attr;
    switch (a->attrKind) {
        case AttrKind::Numeric:
        case AttrKind::Compound: {
            std::vector<double> numbers;
            for (const Attr* l : leaves(a)) {
                numbers.push_back(node.slot(leafKey(l, key)).number);
            }
            MFnNumericData::Type t = a->numeric;
            // A compound is handed out as doubles whatever its leaves hold, with the type taken
            // from the leaf count: three float children give k3Double.
            if (a->attrKind == AttrKind::Compound) {
                t = numbers.size() == 2   ? MFnNumericData::k2Double
                    : numbers.size() == 3 ? MFnNumericData::k3Double
                                          : MFnNumericData::k4Double;
            }
            return makeNumericData(t, numbers);
        }
        case AttrKind::Matrix:
            return makeMatrixData(node.slot(key).matrix);
        case AttrKind::Typed:
            if (a->data == MFnData::kString) {
                return makeStringData(node.slot(key).text);
            }
            if (a->data == MFnData::kMatrix) {
                return makeMatrixData(node.slot(key).matrix);
            }
            return node.slot(key).data;
        case AttrKind::Message:
            break;
    }
    return MObject();
}

// Writes values without touching dirty flags or checking locks, so callers from outside compute
// need checkSettable before it and afterSet behind it.
MStatus setPlugData(Node& node, const PlugKey& key, const MObject& value) {
    const Attr* a = key.attr;
    auto d = dataOf(value);
    // Other typed data is stored as the object handed in, ahead of the null check below, so a null
    // object is accepted here and empties the value.
    if (a->attrKind == AttrKind::Typed && a->data != MFnData::kString &&
        a->data != MFnData::kMatrix) {
        node.slot(key).data = value;
        return MStatus::kSuccess;
    }
    if (!d) {
        return MStatus::kInvalidParameter;
    }
    if (d->dataKind == MFn::kStringData && a->attrKind == AttrKind::Typed &&
        a->data == MFnData::kString) {
        node.slot(key).text = d->text;
        return MStatus::kSuccess;
    }
    if (d->dataKind == MFn::kMatrixData && a->holdsMatrix()) {
        MMatrix m = d->matrix;
        if (a->attrKind == AttrKind::Matrix && a->matrix == MFnMatrixAttribute::kFloat) {
            // The trip through MFloatMatrix cuts the values to single precision, as a float matrix
            // attribute would hold them.
            m = MMatrix(MFloatMatrix(m.matrix).matrix);
        }
        node.slot(key).matrix = m;
        return MStatus::kSuccess;
    }
    if (d->dataKind == MFn::kNumericData && a->attrKind != AttrKind::Message) {
        const auto& ls = leaves(a);
        // Counts must agree exactly here; a scalar is not spread over a compound as it is across a
        // connection.
        if (ls.size() != d->numbers.size()) {
            return MStatus::kInvalidParameter;
        }
        // The leaves are checked in a pass of their own, so a refused value does not leave a
        // compound half written.
        for (size_t i = 0; i < ls.size(); ++i) {
            if (ls[i]->attrKind != AttrKind::Numeric) {
                return MStatus::kInvalidParameter;
            }
        }
        for (size_t i = 0; i < ls.size(); ++i) {
            storeNumber(node, leafKey(ls[i], key), d->numbers[i], true);
        }
        return MStatus::kSuccess;
    }
    return MStatus::kInvalidParameter;
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
