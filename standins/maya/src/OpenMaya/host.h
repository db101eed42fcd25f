#pragma once
// Host-side state of the stand-in: objects behind MObject handles, node types, nodes, the scene,
// and the session that owns them.

#include <maya/MDataBlock.h>
#include <maya/MDataHandle.h>
#include <maya/MFloatMatrix.h>
#include <maya/MFloatVector.h>
#include <maya/MFn.h>
#include <maya/MFnBase.h>
#include <maya/MFnData.h>
#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnNumericData.h>
#include <maya/MMatrix.h>
#include <maya/MMessage.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPlugin.h>
#include <maya/MPxNode.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>
#include <maya/MVector.h>

#include <standin/maya/faults.h>
#include <standin/maya/session.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace standin_maya_mesh {
struct MeshGeometry;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

struct Node;
struct Attr;

struct Object {
    virtual ~Object() = default;
    virtual MFn::Type kind() const = 0;
    virtual bool valid() const { return true; }
    // What the object is, without a dynamic cast on every function set call.
    virtual Node* asNode() { return nullptr; }
    virtual Attr* asAttr() { return nullptr; }
};

struct NodeType;

enum class AttrKind { Numeric, Typed, Matrix, Message, Compound };

struct Attr : Object, std::enable_shared_from_this<Attr> {
    MFn::Type kind() const override;
    Attr* asAttr() override { return this; }

    AttrKind attrKind = AttrKind::Numeric;
    MFnNumericData::Type numeric = MFnNumericData::kInvalid;  // numeric leaves and compounds
    MFnData::Type data = MFnData::kInvalid;                   // typed attributes
    MFnMatrixAttribute::Type matrix = MFnMatrixAttribute::kDouble;
    std::string name;
    std::string shortName;
    std::string niceName;

    double defaultValue = 0.0;  // numeric leaves
    std::string defaultString;  // typed string
    MMatrix defaultMatrix;      // matrix attributes and typed kMatrix
    MObject defaultData;        // other typed data

    std::optional<double> min, max, softMin, softMax;

    bool readable = true;
    bool writable = true;
    bool connectable = true;
    bool storable = true;
    bool cached = true;
    bool array = false;
    bool keyable = false;
    bool channelBox = false;
    bool hidden = false;
    bool internal = false;
    bool usedAsColor = false;
    bool usedAsFilename = false;
    bool affectsAppearance = false;
    // Per instance of its DAG node (instObjGroups, worldMatrix): an array plug named without
    // an index means the element of the node's instance, which is 0 here (nothing is instanced).
    bool worldSpace = false;

    Attr* parent = nullptr;
    std::vector<std::shared_ptr<Attr>> children;
    NodeType* owner = nullptr;           // the node type it was added to
    const Node* dynamicOwner = nullptr;  // the node it was added to as a dynamic attribute
    std::size_t ordinal = 0;  // its place among the owner's attributes, children included
    // Its leaves in order: itself, or its children's leaves; kept up to date by adopt().
    std::vector<const Attr*> leafList{this};

    Attr() = default;
    Attr(const Attr&) = delete;
    Attr& operator=(const Attr&) = delete;

    bool isCompound() const { return attrKind == AttrKind::Compound || !children.empty(); }
    bool holdsMatrix() const {
        return attrKind == AttrKind::Matrix ||
               (attrKind == AttrKind::Typed && data == MFnData::kMatrix);
    }
    // Rounds a numeric value into this attribute's type and hard limits.
    double conform(double value) const;
    // The array attribute at or above this one, or null.
    const Attr* arrayAncestor() const {
        for (const Attr* a = this; a != nullptr; a = a->parent) {
            if (a->array) {
                return a;
            }
        }
        return nullptr;
    }
};

// A data object: numeric compound values, strings, matrices.
struct Data : Object {
    explicit Data(MFn::Type k) : dataKind(k) {}
    MFn::Type kind() const override { return dataKind; }
    MFn::Type dataKind;
    MFnNumericData::Type numericType = MFnNumericData::kInvalid;
    std::vector<double> numbers;
    MString text;
    MMatrix matrix;
    std::shared_ptr<const standin_maya_mesh::MeshGeometry> mesh;  // mesh data
};

struct Plugin : Object {
    MFn::Type kind() const override { return MFn::kPlugin; }
    std::string name;
    std::string path;
    std::string loadPath;
    std::string vendor = "Unknown";
    std::string version = "Unknown";
    std::string apiVersion = "Any";
    void* handle = nullptr;
    bool loaded = false;
    std::vector<unsigned int> typeIds;
};

struct FileSetAttr;
// Reads a scene file's setAttr of an attribute that the node type holds in a form of its own
// (mesh data, ...); false with `error` when the statement cannot be taken.
using FileAttributeReader = bool (*)(Node& node, const FileSetAttr& set, std::string& error);

struct NodeType {
    std::string name;
    unsigned int id = 0;
    MCreatorFunction creator = nullptr;
    MInitializeFunction initialize = nullptr;
    MPxNode::Type pxType = MPxNode::kDependNode;
    std::string classification;
    MFn::Type apiType = MFn::kPluginDependNode;
    std::string plugin;                             // owning plug-in, empty for built-in types
    std::vector<std::shared_ptr<Attr>> attributes;  // top-level, in the order added
    std::map<const Attr*, std::vector<const Attr*>> affects;
    std::size_t attrCount = 0;  // attributes owned, children included
    // Unknown nodes each have a type of their own: the type the scene named.
    std::string realName;
    // Attributes set in scene files that the type reads itself, by long and short name.
    std::map<std::string, FileAttributeReader> fileAttributes;
    // Nodes of the type keep what scene files set and connect on attributes it does not
    // declare, as attributes made for them (unknown nodes, the host's types it does not model).
    bool openAttributes = false;

    const Attr* findAttr(const std::string& name) const;
    bool owns(const Attr* attr) const { return attr != nullptr && attr->owner == this; }
};

// One stored value: a numeric leaf, a string, a matrix or a data object.
struct Slot {
    double number = 0.0;
    MString text;
    MMatrix matrix;
    MObject data;
    bool dirty = false;
    bool changed = false;  // set explicitly since the node was created
    bool locked = false;
};

// A typed window on a slot that an MDataHandle hands out by reference.
struct View {
    enum Which {
        None,
        Bool,
        Char,
        UChar,
        Short,
        Int,
        Int64,
        Float,
        Double,
        Short2,
        Int2,
        Float2,
        Double2,
        Short3,
        Int3,
        Float3,
        Double3,
        Double4,
        Vector,
        FloatVector,
        Matrix,
        FloatMatrix,
        String
    };
    Which which = None;
    bool b = false;
    char c = 0;
    unsigned char uc = 0;
    short s = 0;
    int i = 0;
    MInt64 l = 0;
    float f = 0.0f;
    double d = 0.0;
    short2 s2 = {0, 0};
    int2 i2 = {0, 0};
    float2 f2 = {0.0f, 0.0f};
    double2 d2 = {0.0, 0.0};
    short3 s3 = {0, 0, 0};
    int3 i3 = {0, 0, 0};
    float3 f3 = {0.0f, 0.0f, 0.0f};
    double3 d3 = {0.0, 0.0, 0.0};
    double4 d4 = {0.0, 0.0, 0.0, 0.0};
    MVector v;
    MFloatVector fv;
    MMatrix m;
    MFloatMatrix fm;
    MString str;
};

// Identity of a plug: node attribute plus the logical index of its array element (-1 if none).
struct PlugKey {
    const Attr* attr = nullptr;
    int index = -1;
    bool operator<(const PlugKey& o) const {
        return attr != o.attr ? attr < o.attr : index < o.index;
    }
    bool operator==(const PlugKey& o) const { return attr == o.attr && index == o.index; }
};

struct PlugKeyHash {
    std::size_t operator()(const PlugKey& k) const {
        return std::hash<const void*>()(k.attr) ^ (static_cast<std::size_t>(k.index) * 0x9e3779b9u);
    }
};

struct Node : Object, std::enable_shared_from_this<Node> {
    MFn::Type kind() const override;
    Node* asNode() override { return this; }
    bool valid() const override { return alive; }

    std::string name;
    std::shared_ptr<NodeType> type;
    MPxNode* user = nullptr;
    bool alive = true;
    bool isDefault = false;
    std::weak_ptr<Node> dagParent;             // DAG nodes only; expired for children of the world
    std::vector<std::weak_ptr<Node>> dagKids;  // in the order they were parented
    std::unordered_map<PlugKey, Slot, PlugKeyHash> slots;
    // The slots of the type's own attributes outside arrays, by ordinal, as made: lookups of
    // them skip the hash map.
    std::vector<Slot*> directSlots;
    // Positions in the scene's connection list of the connections this node takes part in.
    std::vector<size_t> connectionIndex;
    std::map<PlugKey, View> views;
    std::set<PlugKey> pendingViews;
    std::set<PlugKey> computing;
    // Attributes added to this node alone (MFnDependencyNode::addAttribute), in the order added.
    std::vector<std::shared_ptr<Attr>> dynamicAttrs;

    // The attribute of the node by long or short name: its type's, then its dynamic ones.
    const Attr* findAttr(const std::string& name) const;
    bool owns(const Attr* attr) const {
        return attr != nullptr &&
               ((type && attr->owner == type.get()) || attr->dynamicOwner == this);
    }

    Slot& slot(const PlugKey& key);
    // The slot if it was ever made, without making it.
    const Slot* findSlot(const PlugKey& key) const;
    void clearSlots();
    // Writes the typed windows handed out since the last flush back into the slots.
    void flushViews();
    void flushView(const PlugKey& key);
    // Writes them back but keeps them open: a compute may still write through its references.
    void storeViews();
    void storeView(const PlugKey& key);
    View& openView(const PlugKey& key, View::Which which);
};

struct Connection {
    std::shared_ptr<Node> srcNode;
    PlugKey src;
    std::shared_ptr<Node> dstNode;
    PlugKey dst;
};

// The connections of the scene in the order they were made, with an index of those of each node
// (kept as positions into the list, in the same order) so that queries on a plug look only at
// its node's connections.
class Connections {
public:
    using const_iterator = std::vector<Connection>::const_iterator;
    const_iterator begin() const { return m_list.begin(); }
    const_iterator end() const { return m_list.end(); }
    size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    const Connection& operator[](size_t i) const { return m_list[i]; }

    void push_back(Connection c);
    void erase(const Connection* c);
    void eraseIf(const std::function<bool(const Connection&)>& pred);
    void clear();

    // The connections of which the node is source or destination, in scene order.
    std::vector<const Connection*> of(const Node* node) const;
    // The first of them that `pred` accepts, or null; allocates nothing.
    template <class Pred>
    const Connection* findOf(const Node* node, Pred pred) const {
        for (size_t i : node->connectionIndex) {
            if (pred(m_list[i])) {
                return &m_list[i];
            }
        }
        return nullptr;
    }

private:
    void addToIndex(size_t i);
    std::vector<Connection> m_list;
};

// The `message` of a callback on a named event.
constexpr int kEventMessage = -1;

struct Callback {
    MCallbackId id = 0;
    int message = 0;  // a scene message, or kEventMessage
    MMessage::MBasicFunction func = nullptr;
    void* clientData = nullptr;
    std::string event;  // for kEventMessage
};

struct CommandContext;

// A colour management file rule: files whose path matches `pattern` and whose extension matches
// `extension` (globs; "*" for any) are in `colorSpace`.
struct ColorFileRule {
    std::string name;
    std::string pattern;
    std::string extension;
    std::string colorSpace;
};

struct Session {
    std::vector<std::shared_ptr<NodeType>> types;
    std::vector<std::shared_ptr<Node>> nodes;
    Connections connections;
    std::vector<std::shared_ptr<Plugin>> plugins;
    std::vector<Callback> callbacks;
    MCallbackId nextCallbackId = 1;
    std::string currentFile;
    // The project folder opened with `workspace -openWorkspace`; empty until one is opened.
    std::string workspaceRoot;
    // Rules added with colorManagementFileRules -add, newest first (tried before the defaults).
    std::vector<ColorFileRule> colorFileRules;
    bool newing = false;
    bool opening = false;
    bool reading = false;
    NodeType* initializing = nullptr;  // the type whose initialize is running
    Plugin* pluginInInit = nullptr;

    NodeType* typeByName(const std::string& name) const;
    NodeType* typeById(unsigned int id) const;
    std::shared_ptr<Node> nodeByName(const std::string& name) const;
    Plugin* pluginByName(const std::string& name) const;
};

extern Session* g_session;
Session& startSession();
inline Session& session() {
    return g_session != nullptr ? *g_session : startSession();
}

// Access to the private parts of the API classes.
struct Access {
    static const std::shared_ptr<Object>& data(const MObject& o) { return o.m_data; }
    static MObject wrap(std::shared_ptr<Object> p) {
        MObject o;
        o.m_data = std::move(p);
        return o;
    }
    static MPlug plug(const std::shared_ptr<Node>& node, const PlugKey& key);
    static std::shared_ptr<Node> plugNode(const MPlug& p);
    static Node* plugNodePtr(const MPlug& p);
    static const Attr* plugAttr(const MPlug& p);
    static PlugKey plugKey(const MPlug& p);
    static MDataBlock block(Node* node) { return MDataBlock(node); }
    static unsigned int typeId(const MTypeId& id) { return id.m_id; }
    static MDataHandle handle(Node* node, const Attr* attr, int index);
    static Node*& hostNode(MPxNode& n) { return n.m_hostNode; }
    static Node* hostNode(const MPxNode& n) { return n.m_hostNode; }
};

// Helpers shared by the sources.
std::shared_ptr<Attr> attrOf(const MObject& o);
std::shared_ptr<Node> nodeOf(const MObject& o);
// The same without taking a reference: for use while the handle keeps the object alive.
inline Attr* attrPtr(const MObject& o) {
    const std::shared_ptr<Object>& p = Access::data(o);
    return p ? p->asAttr() : nullptr;
}
inline Node* nodePtr(const MObject& o) {
    const std::shared_ptr<Object>& p = Access::data(o);
    Node* n = p ? p->asNode() : nullptr;
    return n && n->alive ? n : nullptr;
}
inline Node* Access::plugNodePtr(const MPlug& p) {
    return nodePtr(p.m_node);
}
inline const Attr* Access::plugAttr(const MPlug& p) {
    return attrPtr(p.m_attr);
}
inline PlugKey Access::plugKey(const MPlug& p) {
    const Attr* a = plugAttr(p);
    if (a == nullptr) {
        return {};
    }
    if (a->array) {
        return {a, p.m_index};
    }
    return {a, a->arrayAncestor() != nullptr ? p.m_parentIndex : -1};
}
std::shared_ptr<Data> dataOf(const MObject& o);
std::shared_ptr<Plugin> pluginOf(const MObject& o);
MObject wrapNode(const std::shared_ptr<Node>& node);
MObject makeNumericData(MFnNumericData::Type type, const std::vector<double>& numbers);
MObject makeStringData(const MString& text);
MObject makeMatrixData(const MMatrix& m);

// While set, host calls made by the stand-in itself (built-in node types) neither count nor fail.
extern int g_quietFaults;
struct QuietFaults {
    QuietFaults() { ++g_quietFaults; }
    ~QuietFaults() { --g_quietFaults; }
    QuietFaults(const QuietFaults&) = delete;
    QuietFaults& operator=(const QuietFaults&) = delete;
};

// Fault check of a call: counts it and returns the armed code (kSuccess when none).
MStatus::MStatusCode countedFault(const char* name);
inline MStatus::MStatusCode fault(const char* name) {
    return standin::maya::counting_calls() ? countedFault(name) : MStatus::kSuccess;
}
MStatus::MStatusCode countedFault(const MFnBase* fn, const char* baseClass, const char* method);
inline MStatus::MStatusCode fault(const MFnBase* fn, const char* baseClass, const char* method) {
    return standin::maya::counting_calls() ? countedFault(fn, baseClass, method)
                                           : MStatus::kSuccess;
}
inline void report(MStatus* rs, MStatus s) {
    if (rs != nullptr) {
        *rs = s;
    }
}

// Returns a failed status from the function it is used in (the host's node initializers).
#define OCELON_CHECK(expr)   \
    {                        \
        MStatus _s = (expr); \
        if (!_s) {           \
            return _s;       \
        }                    \
    }

// Dependency graph (graph.cpp).
int componentCount(MFnNumericData::Type t);
MFnNumericData::Type leafType(MFnNumericData::Type t);
// Evaluates the plug (pulling connections, computing dirty outputs) so its slots are current.
void evaluate(Node& node, const PlugKey& key);
// Values of a plug's leaves, in order (a scalar has one, a compound one per child).
const std::vector<const Attr*>& leaves(const Attr* attr);
// The attribute and all its descendants, parents first.
void collectSubtree(const Attr* a, std::vector<const Attr*>& out);
bool isAncestorOrSelf(const Attr* maybeAncestor, const Attr* a);
// A new numeric leaf attribute.
std::shared_ptr<Attr> numericChild(const std::string& name, const std::string& brief,
                                   MFnNumericData::Type type);
// Makes `child` the last child of `parent`, keeping the leaf lists of its ancestors.
void adopt(const std::shared_ptr<Attr>& parent, const std::shared_ptr<Attr>& child);
// Stamps the attribute and its descendants with the node type they belong to (or none).
void setOwner(Attr* a, NodeType* owner);
PlugKey leafKey(const Attr* leaf, const PlugKey& of);
double readNumber(Node& node, const PlugKey& key);
void storeNumber(Node& node, const PlugKey& key, double value, bool clamp);
// Marks what depends on the plug dirty: affected attributes and connected destinations.
void propagateDirty(Node& node, const PlugKey& key);
void markDirty(Node& node, const PlugKey& key);
void markClean(Node& node, const PlugKey& key);
bool isDirty(Node& node, const PlugKey& key);
// Sets a plug's value from outside compute; fails for connected, locked or unwritable plugs.
MStatus checkSettable(Node& node, const PlugKey& key, std::string* why);
void afterSet(Node& node, const PlugKey& key);
const Connection* incoming(const Node& node, const PlugKey& key);
std::vector<const Connection*> outgoing(const Node& node, const PlugKey& key);
bool hasOutgoing(const Node& node, const PlugKey& key);
MStatus connect(const MPlug& src, const MPlug& dst, bool force, std::string* error);
MStatus disconnect(const MPlug& src, const MPlug& dst, std::string* error);
// The value of a plug as a data object, and setting it from one.
MObject plugData(Node& node, const PlugKey& key);
MObject slotData(Node& node, const PlugKey& key);  // without evaluating
MStatus setPlugData(Node& node, const PlugKey& key, const MObject& value);

// Names (names.cpp).
std::string plugName(const MPlug& plug, bool longNames, bool fullPath, bool withNode);
// Resolves "node.attr", "node.attr[2]", "node.parent.child"; `node` may be a name or empty with
// a current node for ".attr" forms.
MPlug resolvePlug(const std::string& text, const std::shared_ptr<Node>& current,
                  std::string* error);
std::string formatNumber(double value, bool singlePrecision);
// A numeric leaf's value as text, in its own precision.
std::string formatLeaf(const Attr* leaf, double value);

// Nodes and types (registry.cpp).
std::shared_ptr<Node> createNode(const std::string& typeName, const std::string& name,
                                 std::string* error, bool isDefault = false);
void deleteNode(const std::shared_ptr<Node>& node);
bool isDag(const Node& node);
std::vector<std::shared_ptr<Node>> dagChildren(const Node& node);
std::string dagPathName(const Node& node);
std::string uniqueName(const std::string& wanted);
MStatus registerType(const std::shared_ptr<NodeType>& type, std::string* error);
MStatus deregisterType(unsigned int id, std::string* error);
void registerBuiltinTypes();
// Registers a node type of the host itself.
void addBuiltinType(const char* name, unsigned int id, MCreatorFunction creator,
                    MInitializeFunction init, MFn::Type apiType, const char* classification);
void newScene();
// The project folder that relative file names resolve against, with a trailing '/': the one
// opened with `workspace -openWorkspace`, else the open scene's folder, else the working directory.
std::string workspaceRoot();

// A setAttr statement of a scene file on an attribute that a node type reads itself: the plug
// as written after the node's name, split into its names and index ranges.
struct FileSetAttr {
    struct Part {
        std::string name;
        bool indexed = false;
        long first = -1;  // [first:last], or [first] with last == first
        long last = -1;
        long count() const { return indexed ? last - first + 1 : 0; }
    };
    std::string plug;  // "vt[0:7]", "uvst[0].uvsp[0:13]"
    std::vector<Part> parts;
    std::string type;    // -type, empty when none
    long size = -1;      // -s
    long capacity = -1;  // -ch
    std::vector<std::string> values;
};
// Gives a node type the attributes every dependency node has: message, caching, frozen,
// isHistoricallyInteresting, nodeState and binMembership (standard_attributes.cpp).
void addStandardAttributes(NodeType& type);
// Adds a dynamic attribute to one node; fails for a name the node has already.
MStatus addDynamicAttribute(Node& node, const std::shared_ptr<Attr>& attr);
// Registers the host's own node types that the stand-in holds open, the object sets and
// partitions (maya_types.cpp), and makes the default nodes of a new scene.
void registerHostTypes();
void createDefaultNodes();
// Registers the geometry node types: transform, mesh and the poly creators (geometry files).
void registerGeometryTypes();
// The mesh a mesh node or a mesh data object holds (evaluating the node), or null.
std::shared_ptr<const standin_maya_mesh::MeshGeometry> meshOf(const MObject& shapeOrData);
MObject makeMeshData(std::shared_ptr<const standin_maya_mesh::MeshGeometry> mesh);

// Plug-in manager (plugins.cpp). `name` receives the plug-in name on success.
MStatus loadPlugin(const std::string& pathOrName, std::string* name, bool quiet);
MStatus unloadPlugin(const std::string& nameOrPath, bool force);
void unloadAllPlugins();

// Scene messages (scene.cpp).
// Runs each callback that matches and is live when its turn comes.
void runCallbacks(const std::function<bool(const Callback&)>& matches);
void fireSceneMessage(int message);
void removeCallbacksInLibrary(void* handle);

// Named events (event_message.cpp).
void fireEvent(const std::string& name);

// Colour management (color_management.cpp): the scene's preferences and the file rules.
bool colorManagementEnabled();
std::string renderingSpaceName();
std::vector<std::string> inputSpaceNames();
std::string fileRuleColorSpace(const std::string& file);

// Commands (commands.cpp).
std::map<std::string, standin::maya::CommandFunction>& extraCommands();
std::vector<standin::maya::CommandRecord>& commandLog();
MStatus runCommandText(const std::string& text, std::string& result, CommandContext* ctx);
MStatus openSceneFile(const std::string& path);

// Messages shown to the user.
void showError(const std::string& text);
void showWarning(const std::string& text);
void showInfo(const std::string& text);

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
