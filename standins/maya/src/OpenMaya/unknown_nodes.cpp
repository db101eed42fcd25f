// Nodes of types that no loaded plug-in registers, as a scene file keeps them: each is a node of
// type "unknown" (or "unknownDag", "unknownTransform" in the DAG) with a type object of its own,
// whose attributes are made as the file sets and connects them. Nodes of the host's own types
// that the stand-in holds open get such attributes as dynamic attributes.
#include "unknown_nodes.h"
#include "host.h"

#include <cstdlib>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

namespace {

struct UnknownNode : MPxNode {
    static void* creator() { return new UnknownNode; }
    // It knows nothing of what its attributes mean, so it computes nothing.
    MStatus compute(const MPlug&, MDataBlock&) override { return MStatus::kUnknownParameter; }
};

// An attribute of the same kind and layout as `like`, under another name.
std::shared_ptr<Attr> cloneShape(const Attr& like, const std::string& name) {
    auto a = std::make_shared<Attr>();
    a->attrKind = like.attrKind;
    a->numeric = like.numeric;
    a->data = like.data;
    a->matrix = like.matrix;
    a->usedAsColor = like.usedAsColor;
    a->usedAsFilename = like.usedAsFilename;
    a->name = name;
    a->shortName = name;
    for (const auto& c : like.children) {
        const bool prefixed = c->name.compare(0, like.name.size(), like.name) == 0;
        adopt(a, cloneShape(*c, name + (prefixed ? c->name.substr(like.name.size()) : c->name)));
    }
    return a;
}

// A numeric attribute of `count` doubles (a compound of them past one), or of the numeric type
// that a setAttr -type names.
std::shared_ptr<Attr> numericShape(const std::string& name, const std::string& type, size_t count) {
    struct Named {
        const char* name;
        MFnNumericData::Type type;
        MFnNumericData::Type leafType;
        size_t count;
    };
    static const Named kTypes[] = {
        {"double2", MFnNumericData::k2Double, MFnNumericData::kDouble, 2},
        {"double3", MFnNumericData::k3Double, MFnNumericData::kDouble, 3},
        {"double4", MFnNumericData::k4Double, MFnNumericData::kDouble, 4},
        {"float2", MFnNumericData::k2Float, MFnNumericData::kFloat, 2},
        {"float3", MFnNumericData::k3Float, MFnNumericData::kFloat, 3},
        {"long2", MFnNumericData::k2Int, MFnNumericData::kInt, 2},
        {"long3", MFnNumericData::k3Int, MFnNumericData::kInt, 3},
        {"short2", MFnNumericData::k2Short, MFnNumericData::kShort, 2},
        {"short3", MFnNumericData::k3Short, MFnNumericData::kShort, 3},
    };
    const Named* named = nullptr;
    for (const Named& n : kTypes) {
        if (type == n.name) {
            named = &n;
        }
    }
    if (!type.empty() && named == nullptr) {
        return nullptr;
    }
    if (named == nullptr) {
        static const Named kDoubles[] = {
            {"", MFnNumericData::kDouble, MFnNumericData::kDouble, 1},
            {"", MFnNumericData::k2Double, MFnNumericData::kDouble, 2},
            {"", MFnNumericData::k3Double, MFnNumericData::kDouble, 3},
            {"", MFnNumericData::k4Double, MFnNumericData::kDouble, 4},
        };
        if (count < 1 || count > 4) {
            return nullptr;
        }
        named = &kDoubles[count - 1];
    }
    if (named->count != count) {
        return nullptr;
    }
    auto a = numericChild(name, name, named->type);
    if (count > 1) {
        for (size_t i = 0; i < count; ++i) {
            adopt(a, numericChild(name + std::to_string(i), name + std::to_string(i),
                                  named->leafType));
        }
    }
    return a;
}

// What a setAttr sets, as an attribute of its own: a string, a matrix or numbers.
std::shared_ptr<Attr> shapeOfValues(const std::string& name, const std::string& type,
                                    const std::vector<std::string>& values, bool quoted) {
    if (type == "string" || (type.empty() && quoted && values.size() == 1)) {
        auto a = std::make_shared<Attr>();
        a->attrKind = AttrKind::Typed;
        a->data = MFnData::kString;
        a->name = name;
        a->shortName = name;
        return values.size() == 1 ? a : nullptr;
    }
    if (type == "matrix") {
        auto a = std::make_shared<Attr>();
        a->attrKind = AttrKind::Matrix;
        a->name = name;
        a->shortName = name;
        return values.size() == 16 ? a : nullptr;
    }
    return numericShape(name, type, values.size());
}

// The attribute name and element index of a plug name's last part ("a.b[3]" gives b and 3);
// false for a range of elements.
bool lastPart(const std::string& path, std::string* name, int* index) {
    std::string seg = path.substr(path.rfind('.') + 1);
    *index = -1;
    const size_t br = seg.find('[');
    if (br != std::string::npos) {
        if (seg.back() != ']') {
            return false;
        }
        const std::string digits = seg.substr(br + 1, seg.size() - br - 2);
        char* end = nullptr;
        const long v = std::strtol(digits.c_str(), &end, 10);
        if (digits.empty() || *end != '\0' || v < 0 || v > 1 << 30) {
            return false;
        }
        *index = static_cast<int>(v);
        seg = seg.substr(0, br);
    }
    *name = seg;
    return !seg.empty();
}

}  // namespace

bool isUnknown(const Node& node) {
    const MFn::Type k = node.kind();
    return k == MFn::kUnknown || k == MFn::kUnknownDag || k == MFn::kUnknownTransform;
}

std::shared_ptr<Node> createUnknownNode(const std::string& realType, const std::string& plugin,
                                        const std::string& name, bool dag) {
    auto type = std::make_shared<NodeType>();
    type->name = dag ? "unknownDag" : "unknown";
    type->apiType = dag ? MFn::kUnknownDag : MFn::kUnknown;
    type->realName = realType;
    type->plugin = plugin;
    type->creator = UnknownNode::creator;
    type->openAttributes = true;
    addStandardAttributes(*type);
    Session& s = session();
    auto node = std::make_shared<Node>();
    node->type = type;
    node->name = uniqueName(name.empty() ? realType + "1" : name);
    node->user = static_cast<MPxNode*>(UnknownNode::creator());
    Access::hostNode(*node->user) = node.get();
    s.nodes.push_back(node);
    return node;
}

bool becomeUnknownTransform(Node& node) {
    if (!isUnknown(node)) {
        return false;
    }
    node.type->name = "unknownTransform";
    node.type->apiType = MFn::kUnknownTransform;
    return true;
}

bool holdsOpenAttributes(const Node& node) {
    return node.type && node.type->openAttributes;
}

MPlug openPlug(const std::shared_ptr<Node>& node, const std::string& path, const Attr* like,
               const std::string& type, const std::vector<std::string>& values, bool quoted,
               bool asArray) {
    std::string name;
    int index = -1;
    if (!node || !holdsOpenAttributes(*node) || !lastPart(path, &name, &index)) {
        return MPlug();
    }
    if (const Attr* known = node->findAttr(name)) {
        if (index >= 0 && !known->array) {
            return MPlug();
        }
        return Access::plug(node, {known, index});
    }
    std::shared_ptr<Attr> made =
        like != nullptr ? cloneShape(*like, name) : shapeOfValues(name, type, values, quoted);
    if (!made) {
        return MPlug();
    }
    made->array = index >= 0 || asArray;
    if (isUnknown(*node)) {
        NodeType& t = *node->type;
        setOwner(made.get(), &t);
        t.attributes.push_back(made);
    } else if (!addDynamicAttribute(*node, made)) {
        return MPlug();
    }
    return Access::plug(node, {made.get(), index});
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
