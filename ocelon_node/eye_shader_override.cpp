#include "eye_shader_override.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFragmentManager.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MRenderUtil.h>
#include <maya/MTextureManager.h>

#include "eye_shader.h"
#include "fragment_library.h"

#include <string>

// The viewport calls this for each node of the registered draw classification and owns the result.
MHWRender::MPxSurfaceShadingNodeOverride* EyeShaderNodeShadingOverride::creator(
    const MObject& obj) {
    return new EyeShaderNodeShadingOverride(obj);
}

EyeShaderNodeShadingOverride::EyeShaderNodeShadingOverride(const MObject& obj)
    : MPxSurfaceShadingNodeOverride(obj), m_node(obj) {}

EyeShaderNodeShadingOverride::~EyeShaderNodeShadingOverride() {
    // Balances the acquire in updateShader. The state is acquired lazily, so it is still null if
    // no shader was ever bound.
    if (m_sampler_state != nullptr) {
        MHWRender::MStateManager::releaseSamplerState(m_sampler_state);
        m_sampler_state = nullptr;
    }
}

// Both OpenGL profiles, and no DirectX: the override is not offered to a DirectX 11 viewport.
MHWRender::DrawAPI EyeShaderNodeShadingOverride::supportedDrawAPIs() const {
    return MHWRender::kOpenGL | MHWRender::kOpenGLCoreProfile;
}

namespace {

// The graph that draws the node: with Maya's colour management on, the one that takes the eye
// texture's colour from the colour space of its file (Maya's file rules) to the rendering
// space, as Maya does for its own file textures; a raw file, or a space Maya has no transform
// for, reads the texture as stored.
MString graph_for(const MObject& node) {
    const auto unread = [&node]() {
        MGlobal::displayWarning(MFnDependencyNode(node).name() +
                                ": cannot read Maya's colour management settings; the eye texture "
                                "is drawn as stored.");
        return fragment_graph_name;
    };
    int enabled = 0;
    if (!MGlobal::executeCommand("colorManagementPrefs -q -cmEnabled", enabled)) {
        return unread();
    }
    MString file;
    if (!enabled) {
        return fragment_graph_name;
    }
    if (!MPlug(node, EyeShaderNode::m_texture_file_attr).getValue(file)) {
        return unread();
    }
    if (file.length() == 0) {
        return fragment_graph_name;
    }
    std::string quoted;
    for (const char c : std::string(file.asChar())) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    MStatus status;
    const MString space = MGlobal::executeCommandStringResult(
        MString(("colorManagementFileRules -evaluate \"" + quoted + "\"").c_str()), false, false,
        &status);
    if (!status) {
        return unread();
    }
    if (space.length() == 0 || space == "Raw" || space == "Utility - Raw") {
        return fragment_graph_name;
    }
    // A space Maya has no transform for is read as stored, as mayaUsd does.
    MHWRender::MRenderer* renderer = MHWRender::MRenderer::theRenderer(true);
    MHWRender::MFragmentManager* fragments =
        renderer != nullptr ? renderer->getFragmentManager() : nullptr;
    MString transform, input, output;
    if (fragments == nullptr ||
        !fragments->getColorManagementFragmentInfo(space, transform, input, output)) {
        return fragment_graph_name;
    }
    const MString graph = color_managed_graph(transform, input, output);
    if (graph.length() == 0) {
        return unread();
    }
    return graph;
}

}  // namespace

MString EyeShaderNodeShadingOverride::fragmentName() const {
    // A new graph build renames parameters: look the names up again and bind anew.
    m_texture_parameter.clear();
    m_sampler_parameter.clear();
    m_texture_bound = false;
    m_update_shader = true;
    return graph_for(m_node);
}

void EyeShaderNodeShadingOverride::getCustomMappings(
    MHWRender::MAttributeParameterMappingList& mappings) {
    const MHWRender::MAttributeParameterMapping transparency("transparency", "outTransparency",
                                                             true, true);
    mappings.append(transparency);
    // An empty attribute name means Maya fills the parameter from no attribute. The last two flags
    // forbid connections and allow renaming, so updateShader has to look up the resolved name
    // before it can bind.
    const MHWRender::MAttributeParameterMapping texture("eyeTexture", "", false, true);
    mappings.append(texture);
    const MHWRender::MAttributeParameterMapping sampler("eyeTextureSampler", "", false, true);
    mappings.append(sampler);
}

void EyeShaderNodeShadingOverride::updateDG() {
    MString file_name;
    if (!MPlug(m_node, EyeShaderNode::m_texture_file_attr).getValue(file_name)) {
        return;
    }
    if (file_name == m_file_name) {
        return;
    }
    m_file_name = file_name;
    // A name Maya does not find binds no texture, so the previous one does not stay drawn.
    MString texture_path;
    // Older SDK forms of the texture calls: newer devkits mark them deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (file_name.length() == 0 ||
        !MRenderUtil::exactFileTextureName(file_name, false, MString(), texture_path)) {
        texture_path.clear();
    }
#pragma GCC diagnostic pop
    m_texture_path = texture_path;
    m_unreadable_warned = false;
    m_update_shader = true;
}

void EyeShaderNodeShadingOverride::updateShader(
    MHWRender::MShaderInstance& shader, const MHWRender::MAttributeParameterMappingList& mappings) {
    if (!m_update_shader) {
        return;
    }
    if (m_texture_parameter.length() == 0) {
        if (const auto* mapping = mappings.findByParameterName("eyeTexture")) {
            m_texture_parameter = mapping->resolvedParameterName();
        }
    }
    if (m_sampler_parameter.length() == 0) {
        if (const auto* mapping = mappings.findByParameterName("eyeTextureSampler")) {
            m_sampler_parameter = mapping->resolvedParameterName();
        }
    }
    if (m_texture_parameter.length() == 0 || m_sampler_parameter.length() == 0) {
        m_update_shader = false;
        return;
    }

    if (m_sampler_state == nullptr) {
        MHWRender::MSamplerStateDesc desc;
        desc.filter = MHWRender::MSamplerState::kAnisotropic;
        m_sampler_state = MHWRender::MStateManager::acquireSamplerState(desc);
    }
    if (m_sampler_state != nullptr) {
        shader.setParameter(m_sampler_parameter, *m_sampler_state);
    }

    MHWRender::MRenderer* renderer = MHWRender::MRenderer::theRenderer(true);
    MHWRender::MTextureManager* textures =
        renderer != nullptr ? renderer->getTextureManager() : nullptr;
    if (textures == nullptr) {
        m_update_shader = false;
        return;
    }
    // The shader instance keeps its own reference to the texture; an empty assignment unbinds
    // the previous one.
    MHWRender::MTexture* texture = nullptr;
    if (m_texture_path.length() != 0) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        texture = textures->acquireTexture(m_texture_path, 0, true, MString(), -1);
#pragma GCC diagnostic pop
        if (texture == nullptr && !m_unreadable_warned) {
            m_unreadable_warned = true;
            MGlobal::displayWarning(MFnDependencyNode(m_node).name() +
                                    ": cannot read the texture file '" + m_texture_path +
                                    "'; the eye is drawn without it.");
        }
    }
    if (texture != nullptr || m_texture_bound) {
        MHWRender::MTextureAssignment assignment;
        assignment.texture = texture;
        m_texture_bound = shader.setParameter(m_texture_parameter, assignment) && texture;
    }
    if (texture != nullptr) {
        textures->releaseTexture(texture);
    }
    m_update_shader = false;
}

// Names the fragment parameter that the viewport treats as the material's main colour.
MString EyeShaderNodeShadingOverride::primaryColorParameter() const {
    return "diffuseColor";
}
