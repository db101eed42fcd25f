// The attributes every dependency node has, and attributes added to single nodes.
#include "host.h"

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

namespace {

std::shared_ptr<Attr> standard(AttrKind kind, const char* name, const char* shortName) {
    auto a = std::make_shared<Attr>();
    a->attrKind = kind;
    a->name = name;
    a->shortName = shortName;
    return a;
}

std::shared_ptr<Attr> number(const char* name, const char* shortName, MFnNumericData::Type type,
                             double value) {
    auto a = numericChild(name, shortName, type);
    a->defaultValue = value;
    return a;
}

bool nameTaken(const Node& node, const Attr& a) {
    if (node.findAttr(a.name) != nullptr || node.findAttr(a.shortName) != nullptr) {
        return true;
    }
    for (const auto& c : a.children) {
        if (nameTaken(node, *c)) {
            return true;
        }
    }
    return false;
}

void setDynamicOwner(Attr& a, const Node* node) {
    a.dynamicOwner = node;
    for (const auto& c : a.children) {
        setDynamicOwner(*c, node);
    }
}

const Attr* findIn(const Attr* a, const std::string& name) {
    if (a->name == name || a->shortName == name) {
        return a;
    }
    for (const auto& c : a->children) {
        if (const Attr* f = findIn(c.get(), name)) {
            return f;
        }
    }
    return nullptr;
}

}  // namespace

void addStandardAttributes(NodeType& type) {
    auto message = standard(AttrKind::Message, "message", "msg");
    message->writable = false;
    message->storable = false;
    message->hidden = true;
    auto nodeState = number("nodeState", "nds", MFnNumericData::kShort, 0.0);
    nodeState->min = 0.0;
    nodeState->max = 5.0;
    auto interesting = number("isHistoricallyInteresting", "ihi", MFnNumericData::kByte, 2.0);
    interesting->hidden = true;
    auto bins = standard(AttrKind::Typed, "binMembership", "bnm");
    bins->data = MFnData::kString;
    bins->connectable = false;
    bins->hidden = true;
    for (const auto& a :
         {message, number("caching", "cch", MFnNumericData::kBoolean, 0.0),
          number("frozen", "fzn", MFnNumericData::kBoolean, 0.0), interesting, nodeState, bins}) {
        setOwner(a.get(), &type);
        type.attributes.push_back(a);
    }
}

const Attr* Node::findAttr(const std::string& attrName) const {
    if (type) {
        if (const Attr* a = type->findAttr(attrName)) {
            return a;
        }
    }
    for (const auto& a : dynamicAttrs) {
        if (const Attr* f = findIn(a.get(), attrName)) {
            return f;
        }
    }
    return nullptr;
}

MStatus addDynamicAttribute(Node& node, const std::shared_ptr<Attr>& attr) {
    if (!attr || attr->parent != nullptr || attr->owner != nullptr ||
        attr->dynamicOwner != nullptr) {
        return MStatus::kInvalidParameter;
    }
    if (nameTaken(node, *attr)) {
        return MStatus::kFailure;
    }
    setDynamicOwner(*attr, &node);
    node.dynamicAttrs.push_back(attr);
    return MStatus::kSuccess;
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
