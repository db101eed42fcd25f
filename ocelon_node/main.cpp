// Plug-in entry points of ocelon_node: the eye shader node, its Viewport 2.0 fragments and
// shading override, and the scene callbacks that keep world consolidation off.
#include <maya/MDrawRegistry.h>
#include <maya/MFnPlugin.h>
#include <maya/MFragmentManager.h>
#include <maya/MGlobal.h>
#include <maya/MMessage.h>
#include <maya/MPxNode.h>
#include <maya/MSceneMessage.h>
#include <maya/MShaderManager.h>
#include <maya/MViewport2Renderer.h>

#include "eye_shader.h"
#include "eye_shader_override.h"
#include "fragment_library.h"

#include <string>
#include <vector>

const MString fragment_graph_name("surface");

const std::vector<std::string> fragment_names = {
    "float4ToFloatX",   "float4ToFloatY",  "float4ToFloatZ",         "float4ToFloatW",
    "surface_info",     "surface_prepare", "lighting_contributions", "surface_lighting",
    "surface_combiner", "surface_texture",
};

namespace {

// Scene callbacks installed by the load, removed by the unload.
MCallbackId after_new_callback_id = 0;
MCallbackId after_open_callback_id = 0;

// The file of a fragment or of the graph: the load path is used as given.
MString fragment_path(const MString& loadPath, const MString& name) {
    return loadPath + "/fragments/" + name + ".xml";
}

}  // namespace

MStatus register_fragments(const MString& loadPath) {
    MHWRender::MRenderer* renderer = MHWRender::MRenderer::theRenderer(true);
    if (renderer == nullptr) {
        return MStatus::kFailure;
    }
    MHWRender::MFragmentManager* fragments = renderer->getFragmentManager();
    if (fragments == nullptr) {
        return MStatus::kFailure;
    }

    for (const std::string& entry : fragment_names) {
        const MString name(entry.c_str());
        if (fragments->hasFragment(name)) {
            continue;
        }
        if (fragments->addShadeFragmentFromFile(fragment_path(loadPath, name), false) != name) {
            MGlobal::displayError("Failed to register fragment '" + name + "'.");
            return MStatus::kFailure;
        }
    }

    if (fragments->hasFragment(fragment_graph_name)) {
        return MStatus::kSuccess;
    }
    if (fragments->addFragmentGraphFromFile(fragment_path(loadPath, fragment_graph_name)) !=
        fragment_graph_name) {
        MGlobal::displayError("Failed to register fragment graph " + fragment_graph_name + ".");
        return MStatus::kFailure;
    }
    return MStatus::kSuccess;
}

MStatus remove_fragments() {
    MHWRender::MRenderer* renderer = MHWRender::MRenderer::theRenderer(true);
    if (renderer == nullptr) {
        return MStatus::kFailure;
    }
    MHWRender::MFragmentManager* fragments = renderer->getFragmentManager();
    if (fragments == nullptr) {
        return MStatus::kFailure;
    }

    if (!remove_cm_graphs(*fragments) || !fragments->removeFragment(fragment_graph_name)) {
        MGlobal::displayWarning("Failed to remove fragment graph " + fragment_graph_name + ".");
        return MStatus::kFailure;
    }
    for (const std::string& entry : fragment_names) {
        const MString name(entry.c_str());
        if (!fragments->removeFragment(name)) {
            MGlobal::displayWarning("Failed to remove fragment " + name + ".");
            return MStatus::kFailure;
        }
    }

    // Effects compiled from the removed fragments must not stay in use.
    const MHWRender::MShaderManager* shaders = renderer->getShaderManager();
    if (shaders == nullptr) {
        return MStatus::kFailure;
    }
    const MStatus status = shaders->clearEffectCache();
    if (!status) {
        MGlobal::displayWarning("Failed to clear shader manager effect cache.");
        return status;
    }
    return MStatus::kSuccess;
}

// Loads in a fixed order and stops at the first failure, leaving registered what came before.
// World consolidation goes off now and, through the same routine, after each new or opened scene.
MStatus initializePlugin(MObject obj) {
    MStatus status;
    MFnPlugin plugin(obj, "Dolvex Animation", "Unknown", "Any");
    const MString load_path = plugin.loadPath();

    // Maya runs EyeShaderNode::initialize inside this call.
    status = plugin.registerNode(EyeShaderNode::TYPE_NAME, EyeShaderNode::TYPE_ID,
                                 EyeShaderNode::creator, EyeShaderNode::initialize,
                                 MPxNode::kDependNode, &EyeShaderNode::FULL_CLASSIFICATION);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    status = register_fragments(load_path);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    // Viewport 2.0 draws every node of the draw classification through the override.
    status = MHWRender::MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(
        EyeShaderNode::DRAW_DB_CLASSIFICATION, EyeShaderNode::DRAW_REGISTRANT_ID,
        EyeShaderNodeShadingOverride::creator);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    static constexpr auto disable_consolidate_world = [](void* /*scene_client_data*/ = nullptr) {
        const MString command("setAttr \"hardwareRenderingGlobals.consolidateWorld\" 0");
        const MStatus result = MGlobal::executeCommand(command, true, true);
        CHECK_MSTATUS(result);
    };
    after_new_callback_id = MSceneMessage::addCallback(MSceneMessage::kAfterNew,
                                                       disable_consolidate_world, nullptr, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    after_open_callback_id = MSceneMessage::addCallback(
        MSceneMessage::kAfterOpen, disable_consolidate_world, nullptr, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    disable_consolidate_world();
    return status;
}

// Takes down the override, the fragments and the node type in the reverse order of loading, then
// the scene callbacks; stops at the first failure.
MStatus uninitializePlugin(MObject obj) {
    MStatus status;
    MFnPlugin plugin(obj);

    status = MHWRender::MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator(
        EyeShaderNode::DRAW_DB_CLASSIFICATION, EyeShaderNode::DRAW_REGISTRANT_ID);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    status = remove_fragments();
    CHECK_MSTATUS_AND_RETURN_IT(status);

    status = plugin.deregisterNode(EyeShaderNode::TYPE_ID);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    status = MMessage::removeCallback(after_new_callback_id);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    status = MMessage::removeCallback(after_open_callback_id);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    return status;
}
