// Loading ocelon_node into the host session as Maya does, and reading what it reports.
#pragma once

#include "reports.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <standin/maya/faults.h>
#include <standin/maya/messages.h>
#include <standin/maya/session.h>
#include <standin/maya/viewport.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace ocelon_test {

inline const std::string kPluginDir = OCELON_PLUGIN_DIR;
inline const std::string kPluginPath = kPluginDir + "/ocelon_node.so";
inline const std::string kFragmentSourceDir = OCELON_SOURCE_DIR "/ocelon_node/fragments";

inline const std::vector<std::string> kFragmentNames = {
    "float4ToFloatX",   "float4ToFloatY",  "float4ToFloatZ",         "float4ToFloatW",
    "surface_info",     "surface_prepare", "lighting_contributions", "surface_lighting",
    "surface_combiner", "surface_texture"};

inline MStatus load_node_plugin(const std::string& path = kPluginPath) {
    return standin::maya::load_plugin(path);
}
inline MStatus unload_node_plugin() {
    return standin::maya::unload_plugin("ocelon_node");
}

// The messages of one kind that the plug-in showed; the plug-in manager's own notes on a failed
// entry point ("initializePlugin function failed (...)") are left out.
inline std::vector<std::string> message_texts(standin::maya::MessageKind kind) {
    static const std::regex host_note("^(initializePlugin|uninitializePlugin) function failed.*");
    std::vector<std::string> out;
    for (const standin::maya::Message& m : standin::maya::messages()) {
        if (m.kind == kind && !std::regex_match(m.text, host_note)) {
            out.push_back(m.text);
        }
    }
    return out;
}

inline std::vector<std::string> all_message_texts() {
    std::vector<std::string> out;
    for (const auto kind : {standin::maya::MessageKind::Info, standin::maya::MessageKind::Warning,
                            standin::maya::MessageKind::Error}) {
        for (const std::string& text : message_texts(kind)) {
            out.push_back(text);
        }
    }
    return out;
}

inline std::vector<std::string> our_registered_fragments() {
    std::vector<std::string> out;
    for (const std::string& name : kFragmentNames) {
        if (standin::maya::fragment_info(name)) {
            out.push_back(name);
        }
    }
    if (standin::maya::fragment_info("surface")) {
        out.push_back("surface");
    }
    return out;
}

inline bool override_registered() {
    for (const auto& r : standin::maya::draw_registrations()) {
        if (r.classification == "drawdb/shader/surface/dolvexEyeShader" &&
            r.registrant == "dolvexEyeShaderPlugin" && r.surface) {
            return true;
        }
    }
    return false;
}

// Whether the host knows the node type (whoever registered it).
inline bool node_type_registered() {
    return MFnDependencyNode::classification("dolvexEyeShader").length() > 0;
}

inline MStatus run(const std::string& command) {
    return MGlobal::executeCommand(MString(command.c_str()));
}

inline MObject create_eye_shader(const std::string& name = "eye1") {
    run("createNode dolvexEyeShader -n " + name);
    return standin::maya::find_node(name);
}

// A copy of the built plug-in and its fragments in a folder of its own, to be altered by a test.
inline std::string copy_plugin(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(OCELON_BINARY_DIR) / "tests" / "ocelon_node" / folder;
    fs::remove_all(dir);
    fs::create_directories(dir / "fragments");
    fs::copy_file(kPluginPath, dir / "ocelon_node.so");
    for (const auto& entry : fs::directory_iterator(kPluginDir + "/fragments")) {
        fs::copy_file(entry.path(), dir / "fragments" / entry.path().filename());
    }
    return dir.string();
}

}  // namespace ocelon_test
