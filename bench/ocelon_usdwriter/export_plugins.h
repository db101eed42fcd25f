// The plug-ins an export benchmark runs with: mayaUsd's, ocelon_node and ocelon_usdwriter.
#pragma once

#include <standin/maya/session.h>
#include <standin/mayausd/write_job.h>

#include <maya/MStatus.h>

#include <iostream>

// Loads them from the build tree; false, with a message, when one cannot be loaded.
inline bool load_export_plugins() {
    if (standin::maya::load_plugin(standin::mayausd::plugin_path()) != MStatus::kSuccess ||
        standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_node.so") != MStatus::kSuccess ||
        standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_usdwriter.so") != MStatus::kSuccess) {
        std::cerr << "could not load the plug-ins\n";
        return false;
    }
    return true;
}
