#pragma once
// Session control of the host, for tests and the stand-ins built on it.

#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>

#include <functional>
#include <string>
#include <vector>

namespace standin {
namespace maya {

// Unloads plug-ins, opens a new empty scene, forgets added colour management file rules,
// clears faults, messages and logs.
OPENMAYA_EXPORT void reset_session();

struct CommandRecord {
    std::string text;
    bool display;
    bool undoable;
    MStatus status;
};
// Every MGlobal::executeCommand call, oldest first.
OPENMAYA_EXPORT const std::vector<CommandRecord>& command_log();
OPENMAYA_EXPORT void clear_command_log();

// Extra commands of the command language. `args` are the words after the command name, with
// quotes removed; `result` is the command's result text.
using CommandFunction =
    std::function<MStatus(const std::vector<std::string>& args, std::string& result)>;
OPENMAYA_EXPORT void register_command(const std::string& name, CommandFunction fn);
OPENMAYA_EXPORT void deregister_command(const std::string& name);

// Plug-in manager: a path to a library, or a bare name searched on MAYA_PLUG_IN_PATH.
OPENMAYA_EXPORT MStatus load_plugin(const std::string& path_or_name);
// Unloads by plug-in name (the file name without extension) or path. `force` also deletes the
// scene's nodes of the plug-in's types, which otherwise keep it loaded.
OPENMAYA_EXPORT MStatus unload_plugin(const std::string& name, bool force = false);
OPENMAYA_EXPORT bool is_plugin_loaded(const std::string& name);
// Node types registered by a loaded plug-in, in registration order.
OPENMAYA_EXPORT std::vector<std::string> plugin_node_types(const std::string& name);

// A plug-in object for code linked into the process (tests), as if that plug-in had been loaded
// from `load_path`: MFnPlugin on it registers node types owned by plug-in `name`.
OPENMAYA_EXPORT MObject create_plugin_object(const std::string& name,
                                             const std::string& load_path = std::string());

// Whether the plug's value is out of date (an input it depends on changed since it was computed).
OPENMAYA_EXPORT bool is_plug_dirty(const MPlug& plug);

// Nodes of the scene by type name, in creation order.
OPENMAYA_EXPORT std::vector<MObject> nodes_of_type(const std::string& type_name);
// The scene's node of that name, or a null object.
OPENMAYA_EXPORT MObject find_node(const std::string& name);

// Number of live callbacks of a scene message (MSceneMessage::Message value).
OPENMAYA_EXPORT int scene_callback_count(int message);

}  // namespace maya
}  // namespace standin
