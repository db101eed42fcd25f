// Test controls of the host session.
#include "host.h"

#include <maya/MArgList.h>

#include <standin/maya/faults.h>
#include <standin/maya/messages.h>
#include <standin/maya/session.h>

namespace standin {
namespace maya {

namespace d = Autodesk::Maya::OpenMaya20240000::detail;

void reset_session() {
    d::Session& s = d::session();
    d::unloadAllPlugins();
    s.callbacks.clear();
    s.newing = s.opening = s.reading = false;
    s.workspaceRoot.clear();
    s.colorFileRules.clear();
    d::newScene();
    clear_faults();
    clear_messages();
    d::commandLog().clear();
}

const std::vector<CommandRecord>& command_log() {
    return d::commandLog();
}
void clear_command_log() {
    d::commandLog().clear();
}

// A second registration under the same name replaces the first.
void register_command(const std::string& name, CommandFunction fn) {
    d::extraCommands()[name] = std::move(fn);
}
void deregister_command(const std::string& name) {
    d::extraCommands().erase(name);
}

MStatus load_plugin(const std::string& path_or_name) {
    std::string name;
    return d::loadPlugin(path_or_name, &name, false);
}

MStatus unload_plugin(const std::string& name, bool force) {
    return d::unloadPlugin(name, force);
}

// Accepts the plug-in's name or its path. An entry may be in the list without being loaded, so the
// flag is tested as well.
bool is_plugin_loaded(const std::string& name) {
    for (auto& p : d::session().plugins) {
        if (p->loaded && (p->name == name || p->path == name)) {
            return true;
        }
    }
    return false;
}

// Matches by name alone, whether or not the plug-in is loaded. Ids that no longer resolve to a
// registered type are left out.
std::vector<std::string> plugin_node_types(const std::string& name) {
    std::vector<std::string> out;
    for (auto& p : d::session().plugins) {
        if (p->name != name) {
            continue;
        }
        for (unsigned int id : p->typeIds) {
            if (d::NodeType* t = d::session().typeById(id)) {
                out.push_back(t->name);
            }
        }
    }
    return out;
}

// Makes a plug-in entry with no library behind it, already marked as loaded. An entry with the
// same name is returned as it is, and load_path is then ignored. For "foo" and "/opt/x" the path
// becomes "/opt/x/foo"; with an empty load_path it is just "foo".
MObject create_plugin_object(const std::string& name, const std::string& load_path) {
    d::Session& s = d::session();
    for (auto& p : s.plugins) {
        if (p->name == name) {
            return d::Access::wrap(p);
        }
    }
    auto p = std::make_shared<d::Plugin>();
    p->name = name;
    p->path = load_path.empty() ? name : load_path + "/" + name;
    p->loadPath = load_path;
    p->loaded = true;
    s.plugins.push_back(p);
    return d::Access::wrap(p);
}

bool is_plug_dirty(const MPlug& plug) {
    auto node = d::Access::plugNode(plug);
    // The node is tested first, so a plug without a node counts as not dirty.
    return node && d::isDirty(*node, d::Access::plugKey(plug));
}

std::vector<MObject> nodes_of_type(const std::string& type_name) {
    std::vector<MObject> out;
    for (auto& n : d::session().nodes) {
        if (n->type && n->type->name == type_name) {
            out.push_back(d::wrapNode(n));
        }
    }
    return out;
}

// Returns a null object when no node has the name.
MObject find_node(const std::string& name) {
    auto n = d::session().nodeByName(name);
    return n ? d::wrapNode(n) : MObject();
}

int scene_callback_count(int message) {
    int count = 0;
    for (auto& c : d::session().callbacks) {
        count += c.message == message ? 1 : 0;
    }
    return count;
}

}  // namespace maya
}  // namespace standin

OPENMAYA_MAJOR_NAMESPACE_OPEN

unsigned int MArgList::length(MStatus* ReturnStatus) const {
    detail::report(ReturnStatus, MStatus::kSuccess);
    return m_args.length();
}
// An index past the end gives an empty string and kFailure. The number and bool readers go through
// here, so for them too the status is what tells a missing argument from a real value.
MString MArgList::asString(unsigned int index, MStatus* ReturnStatus) const {
    detail::report(ReturnStatus, index < m_args.length() ? MStatus::kSuccess : MStatus::kFailure);
    return index < m_args.length() ? m_args[index] : MString();
}
double MArgList::asDouble(unsigned int index, MStatus* ReturnStatus) const {
    return asString(index, ReturnStatus).asDouble();
}
int MArgList::asInt(unsigned int index, MStatus* ReturnStatus) const {
    return asString(index, ReturnStatus).asInt();
}
bool MArgList::asBool(unsigned int index, MStatus* ReturnStatus) const {
    MString s = asString(index, ReturnStatus);
    // Words are tried before the number, so "on" and "2" are both true, while "0" is false.
    return s == "true" || s == "on" || s == "yes" || s.asInt() != 0;
}
// Flags are passed without the dash, and a null pointer leaves that spelling out. For the
// arguments -n foo, the short flag "n" gives 0, so the value is at index 1. The first match wins.
unsigned int MArgList::flagIndex(const char* shortFlag, const char* longFlag) const {
    for (unsigned int i = 0; i < m_args.length(); ++i) {
        std::string a = m_args[i].asChar();
        if ((shortFlag != nullptr && a == std::string("-") + shortFlag) ||
            (longFlag != nullptr && a == std::string("-") + longFlag)) {
            return i;
        }
    }
    return kInvalidArgIndex;
}
MStatus MArgList::addArg(const MString& arg) {
    return m_args.append(arg);
}

OPENMAYA_NAMESPACE_CLOSE
