/*
 * Finds the USD plug-ins whose metadata declares a translator for a Maya node type and loads them,
 * so that their registrations can take place. The search covers the plug-ins known to
 * PlugRegistry, and a match is loaded either through Maya's loadPlugin command or as a USD
 * library. A process-wide set remembers the scope and type pairs already asked for, so a repeated
 * request returns false without searching, even if the first one loaded something.
 */
#include "mayaUsd/fileio/registryHelper.h"

#include <maya/MGlobal.h>
#include <maya/MString.h>
#include <pxr/base/js/types.h>
#include <pxr/base/js/value.h>
#include <pxr/base/plug/plugin.h>
#include <pxr/base/plug/registry.h>

#include <mutex>
#include <set>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// The plug-in's UsdMaya/<scope> info when it provides mayaType, else null.
const JsObject* translator_info(const JsObject& metadata, const std::string& scope,
                                const std::string& mayaType) {
    // The kind of each JSON value is checked before it is read, so malformed metadata counts as no
    // match.
    const auto usdMaya = metadata.find("UsdMaya");
    if (usdMaya == metadata.end() || !usdMaya->second.IsObject()) {
        return nullptr;
    }
    const JsObject& scopes = usdMaya->second.GetJsObject();
    const auto entry = scopes.find(scope);
    if (entry == scopes.end() || !entry->second.IsObject()) {
        return nullptr;
    }
    const JsObject& info = entry->second.GetJsObject();
    const auto provides = info.find("providesTranslator");
    if (provides == info.end() || !provides->second.IsArray()) {
        return nullptr;
    }
    for (const JsValue& type : provides->second.GetJsArray()) {
        if (type.IsString() && type.GetString() == mayaType) {
            // Points into the caller's `metadata`, which must outlive the result.
            return &info;
        }
    }
    return nullptr;
}

}  // namespace

bool UsdMaya_FindAndLoadMayaPlug(const std::string& scope, const std::string& mayaType) {
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>>* const tried =
        new std::set<std::pair<std::string, std::string>>();
    {
        // The lock covers only the set and is released before loading, since a plug-in's
        // registration code may itself come back here; holding the mutex would then deadlock.
        std::lock_guard<std::mutex> lock(mutex);
        if (!tried->emplace(scope, mayaType).second) {
            return false;
        }
    }
    bool loaded = false;
    for (const PlugPluginPtr& plugin : PlugRegistry::GetInstance().GetAllPlugins()) {
        if (!plugin) {
            continue;
        }
        // Kept as a local copy because `info` points into it.
        const JsObject metadata = plugin->GetMetadata();
        const JsObject* info = translator_info(metadata, scope, mayaType);
        if (!info) {
            continue;
        }
        const auto mayaPlugin = info->find("mayaPlugin");
        if (mayaPlugin != info->end() && mayaPlugin->second.IsString() &&
            !mayaPlugin->second.GetString().empty()) {
            const std::string command =
                "loadPlugin -quiet \"" + mayaPlugin->second.GetString() + "\"";
            // The load stands left of the ||, so it runs even after an earlier success; a failure
            // does not reset `loaded`.
            loaded =
                MGlobal::executeCommand(MString(command.c_str())) == MStatus::kSuccess || loaded;
        } else {
            loaded = plugin->Load() || loaded;
        }
    }
    return loaded;
}

PXR_NAMESPACE_CLOSE_SCOPE
