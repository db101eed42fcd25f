// Viewport 2.0 draws an eye shader node through the "surface" fragment graph, with the node's
// texture file and an anisotropic sampler bound to the shader instance; with Maya's colour
// management on, through a copy of the graph with Maya's input transform for the texture's colour
// space after the texture. A texture file that Maya does not find binds no texture; one it cannot
// read is warned about once, naming the node.
#pragma once

#include <maya/MObject.h>
#include <maya/MPxSurfaceShadingNodeOverride.h>
#include <maya/MShaderManager.h>
#include <maya/MStateManager.h>
#include <maya/MString.h>
#include <maya/MViewport2Renderer.h>

class EyeShaderNodeShadingOverride : public MHWRender::MPxSurfaceShadingNodeOverride {
public:
    static MHWRender::MPxSurfaceShadingNodeOverride* creator(const MObject& obj);

    explicit EyeShaderNodeShadingOverride(const MObject& obj);
    ~EyeShaderNodeShadingOverride() override;

    MHWRender::DrawAPI supportedDrawAPIs() const override;
    MString fragmentName() const override;
    void getCustomMappings(MHWRender::MAttributeParameterMappingList& mappings) override;
    void updateDG() override;
    void updateShader(MHWRender::MShaderInstance& shader,
                      const MHWRender::MAttributeParameterMappingList& mappings) override;
    MString primaryColorParameter() const override;

private:
    MObject m_node;
    // Resolved names of the texture and sampler parameters; forgotten by fragmentName().
    mutable MString m_texture_parameter;
    mutable MString m_sampler_parameter;
    MString m_texture_path;
    MString m_file_name;
    // The shader instance holds a texture of ours.
    mutable bool m_texture_bound = false;
    // The texture file could not be read and the artist was told; forgotten on a new file.
    bool m_unreadable_warned = false;
    // The next updateShader binds the sampler and the texture again.
    mutable bool m_update_shader = false;
    const MHWRender::MSamplerState* m_sampler_state = nullptr;
};
