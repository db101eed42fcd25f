// The session: node types, nodes and their lifetimes.
#include "host.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

// Holds the session and manages the node types and nodes in it. A type is registered first, its
// initialize function filling it while the session points to it; createNode then calls its
// creator, pairs the resulting MPxNode with a host record and gives that a unique name. deleteNode
// takes this apart again, letting connected nodes read their last values first. A type can be
// removed only when no node in the scene uses it, and a node also shares ownership of its type.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

// Null until startSession has run, which uses that to tell the first call from later ones.
Session* g_session = nullptr;

Session& startSession() {
    // Built on first use and never destroyed, so that plug-in libraries unloaded at process exit
    // find it intact.
    static Session* s = new Session;
    if (g_session == nullptr) {
        g_session = s;  // set first: the built-in types reach the session while registering
        // The types come before newScene, since its default nodes need types to be made from.
        registerBuiltinTypes();
        newScene();
    }
    return *s;
}

// The match is exact and case-sensitive. The pointer is borrowed, so it must not be kept past the
// type's removal.
NodeType* Session::typeByName(const std::string& n) const {
    for (auto& t : types) {
        if (t->name == n) {
            return t.get();
        }
    }
    return nullptr;
}

NodeType* Session::typeById(unsigned int id) const {
    for (auto& t : types) {
        if (t->id == id) {
            return t.get();
        }
    }
    return nullptr;
}

// Returns a shared pointer, so the caller's record stays valid even if the node is deleted
// meanwhile.
std::shared_ptr<Node> Session::nodeByName(const std::string& n) const {
    for (auto& node : nodes) {
        if (node->name == n) {
            return node;
        }
    }
    return nullptr;
}

Plugin* Session::pluginByName(const std::string& n) const {
    for (auto& p : plugins) {
        if (p->name == n) {
            return p.get();
        }
    }
    return nullptr;
}

namespace {

std::string cleanName(const std::string& wanted) {
    std::string out;
    for (char c : wanted) {
        // The cast matters: isalnum is undefined for the negative values a plain char can hold.
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':';
        out += ok ? c : '_';
    }
    // Leading colons go before the digit test, so a digit behind one is caught too: ":1 ball"
    // becomes ":1_ball", "1_ball" and finally "_1_ball". A name made only of colons ends up empty.
    while (!out.empty() && out[0] == ':') {
        out.erase(0, 1);
    }
    if (!out.empty() && std::isdigit(static_cast<unsigned char>(out[0]))) {
        out = "_" + out;
    }
    return out;
}

}  // namespace

// A free name is returned after cleaning alone. Nothing is reserved: the name counts as taken only
// once a listed node carries it.
std::string uniqueName(const std::string& wanted) {
    std::string name = cleanName(wanted);
    Session& s = session();
    if (!name.empty() && !s.nodeByName(name)) {
        return name;
    }
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) {
        --end;
    }
    std::string base = name.substr(0, end);
    // Counts from 1 and not from the number removed, so a taken "ball7" gives "ball1" if that is
    // free.
    for (unsigned int i = 1;; ++i) {
        std::string candidate = base + std::to_string(i);
        if (!s.nodeByName(candidate)) {
            return candidate;
        }
    }
}

std::shared_ptr<Node> createNode(const std::string& typeName, const std::string& name,
                                 std::string* error, bool isDefault) {
    Session& s = session();
    // Searches directly, not through typeByName, because the shared pointer is needed: the local
    // copy keeps the type alive while the creator and postConstructor run.
    const auto found = std::find_if(s.types.begin(), s.types.end(),
                                    [&](const auto& t) { return t->name == typeName; });
    if (found == s.types.end()) {
        if (error) {
            *error = "Unknown object type: " + typeName;
        }
        return nullptr;
    }
    const std::shared_ptr<NodeType> type = *found;
    NodeType* t = type.get();
    void* made = t->creator != nullptr ? t->creator() : nullptr;
    if (made == nullptr) {
        if (error) {
            *error = "Failed to create a node of type " + typeName + ".";
        }
        return nullptr;
    }
    auto node = std::make_shared<Node>();
    node->type = type;
    node->isDefault = isDefault;
    node->name = uniqueName(name.empty() ? typeName + "1" : name);
    // A cast from void* adjusts nothing, so the creator has to return the address of the MPxNode
    // part of its object.
    node->user = static_cast<MPxNode*>(made);
    // Linked and listed before postConstructor, which may ask for its own handle or look the node
    // up by name.
    Access::hostNode(*node->user) = node.get();
    s.nodes.push_back(node);
    node->user->postConstructor();
    return node;
}

void deleteNode(const std::shared_ptr<Node>& handle) {
    Session& s = session();
    std::shared_ptr<Node> node = handle;  // `handle` may live in the list it is erased from
    // A dead node is skipped, so deleting one twice does nothing.
    if (!node || !node->alive) {
        return;
    }
    for (auto& child : dagChildren(*node)) {
        deleteNode(child);  // a DAG node takes its children along
    }
    // Destinations fed by this node keep their last value.
    std::vector<Connection> fed;
    for (const Connection* c : s.connections.of(node.get())) {
        if (c->srcNode == node && c->dstNode != node) {
            fed.push_back(*c);
        }
    }
    // This has to come before the connections are erased and the user object is deleted, since the
    // values are still drawn from this node. `fed` holds copies, so it does not depend on the
    // session's list staying unchanged.
    for (auto& c : fed) {
        evaluate(*c.dstNode, c.dst);
    }
    if (!s.connections.of(node.get()).empty()) {
        s.connections.eraseIf(
            [&](const Connection& c) { return c.srcNode == node || c.dstNode == node; });
    }
    s.nodes.erase(std::remove(s.nodes.begin(), s.nodes.end(), node), s.nodes.end());
    // Other shared pointers may keep the record after this call, so it is marked dead and emptied
    // here.
    node->alive = false;
    MPxNode* user = node->user;
    // Both links are cut before the delete, so a plug-in destructor cannot reach the record
    // through its object, nor the record a half-destroyed object.
    node->user = nullptr;
    if (user != nullptr) {
        Access::hostNode(*user) = nullptr;
        delete user;
    }
    node->views.clear();
    node->pendingViews.clear();
    node->clearSlots();
}

// `error` must point to a string, as it is written without a test, unlike in createNode. If both
// id and name are taken, the message is about the id.
MStatus registerType(const std::shared_ptr<NodeType>& type, std::string* error) {
    Session& s = session();
    char idText[32];
    std::snprintf(idText, sizeof idText, "0x%x", type->id);
    if (NodeType* other = s.typeById(type->id)) {
        *error = "Failed to register node type \"" + type->name + "\": the type id " + idText +
                 " is already in use by \"" + other->name + "\".";
        return MStatus::kFailure;
    }
    if (s.typeByName(type->name) != nullptr) {
        *error = "Failed to register node type \"" + type->name +
                 "\": a node type of that name already exists.";
        return MStatus::kFailure;
    }
    if (type->name.empty() || type->creator == nullptr) {
        *error = "Failed to register node type \"" + type->name + "\": invalid arguments.";
        return MStatus::kInvalidParameter;
    }
    s.types.push_back(type);
    // Added before initialize runs, so a plug-in attribute that reuses a standard name is refused
    // by addAttribute.
    addStandardAttributes(*type);
    // Saved and restored so that a registration made from within another initialize function
    // returns to the outer type. A null initialize function counts as success.
    NodeType* saved = s.initializing;
    s.initializing = type.get();
    MStatus status = type->initialize != nullptr ? type->initialize() : MStatus(MStatus::kSuccess);
    s.initializing = saved;
    if (!status) {
        // Undoes the registration. Without clearing the owners, addAttribute would refuse the same
        // attribute objects on a second try.
        for (auto& a : type->attributes) {
            setOwner(a.get(), nullptr);
        }
        s.types.erase(std::remove(s.types.begin(), s.types.end(), type), s.types.end());
        *error =
            "Failed to register node type \"" + type->name + "\": its initialize function failed.";
    }
    return status;
}

MStatus deregisterType(unsigned int id, std::string* error) {
    Session& s = session();
    auto it = std::find_if(s.types.begin(), s.types.end(),
                           [&](const std::shared_ptr<NodeType>& t) { return t->id == id; });
    if (it == s.types.end()) {
        *error = "Cannot deregister node type: no node type has that id.";
        return MStatus::kFailure;
    }
    // This copy keeps the type alive through the erase below, at least until the function returns.
    std::shared_ptr<NodeType> type = *it;
    for (auto& n : s.nodes) {
        if (n->type == type) {
            *error = "Cannot deregister node type \"" + type->name +
                     "\": nodes of that type exist in the scene.";
            return MStatus::kFailure;
        }
    }
    for (auto& a : type->attributes) {
        setOwner(a.get(), nullptr);
    }
    s.types.erase(it);
    return MStatus::kSuccess;
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
