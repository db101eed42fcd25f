#pragma once
// State of the Viewport 2.0 stand-in, shared by its translation units.

#include <maya/MDrawRegistry.h>
#include <maya/MFragmentManager.h>
#include <maya/MPxShadingNodeOverride.h>
#include <maya/MShaderManager.h>
#include <maya/MStateManager.h>
#include <maya/MTextureManager.h>
#include <maya/MViewport2Renderer.h>
#include <standin/maya/viewport.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin::maya::render {

// A registered shade fragment or fragment graph.
struct Fragment {
    FragmentInfo info;
    std::string xml;
    bool host = false;  // one of the viewport's own (colour management), not a plug-in's
};

// One parameter of a compiled effect.
struct EffectParameter {
    std::string name;
    MHWRender::MShaderInstance::ParameterType type = MHWRender::MShaderInstance::kInvalid;
    unsigned int array_size = 0;  // 0: not an array
    bool varying = false;
    std::string semantic;
    ParameterValue initial;  // the default, `set` false
};

// The GLSL program an effect combines into, and its GL objects once compiled.
struct EffectProgram {
    std::string problem;  // why the fragments could not be combined; empty when they could
    std::string vertex;
    std::string fragment;
    // The uniform fed by each effect parameter (same index); empty for none.
    std::vector<std::string> uniforms;
    // Each sampler2D uniform with the effect parameters of its sampler and paired texture.
    struct SamplerBinding {
        std::string uniform;
        int sampler_parameter = -1;
        int texture_parameter = -1;
    };
    std::vector<SamplerBinding> samplers;

    bool compiled = false;  // compiling was tried
    unsigned gl_program = 0;
    std::string log;  // the compile or link log when it failed
};

struct Effect {
    std::string fragment;
    std::vector<EffectParameter> parameters;
    EffectProgram program;
};

struct ShaderParameter {
    EffectParameter info;
    ParameterValue value;
};

struct ShaderData {
    std::string fragment;
    std::vector<ShaderParameter> parameters;
    ShaderParameter* find(const std::string& name);
};

struct TextureData {
    std::string path;  // canonical path of the file
    MString name;
    int width = 0;
    int height = 0;
    int channels = 0;
    int mipmap_levels = 0;
    int references = 0;
    bool zero_alpha = false;
    bool transparent_alpha = false;
    unsigned char* pixels = nullptr;
    MHWRender::MTexture* handle = nullptr;
    unsigned gl_texture = 0;  // uploaded at its first draw
};

struct SamplerData {
    MHWRender::MSamplerState* state = nullptr;
    int references = 0;
    unsigned gl_sampler = 0;  // made at its first draw
};

struct Registration {
    std::string classification;
    std::string registrant;
    bool surface = false;
    MHWRender::MDrawRegistry::ShadingNodeOverrideCreator creator = nullptr;
    MHWRender::MDrawRegistry::SurfaceShadingNodeOverrideCreator surface_creator = nullptr;
};

// What the draw driver keeps for one node.
struct DrawnNode {
    MObject node;
    std::string classification;
    MHWRender::MPxShadingNodeOverride* override = nullptr;
    bool surface = false;
    MHWRender::MShaderInstance* shader = nullptr;
    std::unique_ptr<MHWRender::MAttributeParameterMappingList> mappings;
    std::vector<MappingInfo> mapping_info;
    std::string fragment;
    bool rebuild = true;
    bool color_managed = false;  // colour management was on when the shader was built
    std::map<std::string, std::string> attribute_values;  // last seen value per mapped attribute
};

struct State {
    bool renderer_available = true;
    bool renderer_initialized = false;
    bool fragment_manager_available = true;
    bool shader_manager_available = true;
    bool texture_manager_available = true;
    MHWRender::DrawAPI draw_api = MHWRender::kOpenGLCoreProfile;

    std::map<std::string, Fragment> fragments;
    std::vector<std::string> files_read;
    std::vector<std::string> fragment_paths;
    std::string effect_output_directory;
    std::string intermediate_graph_output_directory;

    std::map<std::string, Effect> effects;
    int effect_cache_clears = 0;
    std::vector<std::string> shader_paths;
    std::vector<MHWRender::MShaderInstance*> shaders;

    std::vector<TextureData*> textures;
    std::vector<std::string> image_paths;
    int texture_loads = 0;
    std::vector<std::string> texture_requests;

    std::vector<SamplerData> samplers;

    std::vector<Registration> registrations;

    std::vector<std::unique_ptr<DrawnNode>> drawn;
    std::map<std::string, std::string> renames;
    std::string rename_suffix;

    DrawSettings settings;
    int program_builds = 0;
};

// The process-wide state; never destroyed, so that nothing runs at exit into plug-in code.
State& state();

// The colour management fragment taking `color_space` to the rendering space (registered when
// first asked for); false for a space Maya does not know.
bool color_transform(const std::string& color_space, std::string& fragment);
// Whether drawn pictures go through the view transform (colour management on).
bool view_transform_on();

// Parses a document into `out`; false when it is malformed or does not resolve against the
// registered fragments.
bool parse_shade_fragment(const char* xml, FragmentInfo& out);
bool parse_fragment_graph(const char* xml, const State& s, FragmentInfo& out);

// The effect of a registered fragment or graph, compiled on first use and cached; null when
// nothing of that name is registered.
const Effect* effect_for(const std::string& fragment);
// Releases the program of every effect and forgets the effects.
void clear_effects(State& s);

// Combines the fragment or graph of `effect` into its program (EffectProgram::problem says why
// not).
void assemble_program(const State& s, const Fragment& fragment, Effect& effect);

// Draws with the effect of a shader instance into a picture with the current draw settings;
// false with `problem` when it cannot (no GL context, a program that does not compile, ...).
bool render(const Effect& effect, const ShaderData& shader, DrawResult& result);
// Where world points land in the pictures of these settings.
std::function<void(const double[3], double[2])> projector(const DrawSettings& settings);
// Frees the GL objects of effects, textures and samplers (when a GL context exists).
void release_program(EffectProgram& program);
// Deletes the compiled programs no effect uses, also those kept for reuse (when a GL context
// exists).
void drop_unused_programs();
void release_gl_texture(TextureData& texture);
void release_gl_sampler(SamplerData& sampler);

// Forgets creators whose library has been unloaded without deregistering them.
void drop_unloaded_registrations();

// Destroys the draw driver's entries (all, or those drawn through `classification`).
void release_drawn(const std::string* classification);

TextureData* texture_data(const MHWRender::MTexture* texture);
void add_texture_reference(MHWRender::MTexture* texture);
SamplerData* sampler_data(const MHWRender::MSamplerState* state);
void add_sampler_reference(const MHWRender::MSamplerState* state);

// Parses a value text of an element type into floats/ints; false when it does not fit.
bool parse_value(const std::string& type, const std::string& text, ParameterValue& out);
MHWRender::MShaderInstance::ParameterType parameter_type(const std::string& element);
bool is_requirement_only(const FragmentParameter& p);
bool is_varying(const FragmentParameter& p);
// "local.parameter" -> its two halves; the parameter may continue with members.
bool split_ref(const std::string& ref, std::string& local, std::string& parameter);

}  // namespace standin::maya::render

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {

// Reaches the private parts of the API classes.
struct RenderAccess {
    static MRenderer& renderer();
    static MFragmentManager& fragment_manager();
    static MShaderManager& shader_manager();
    static MTextureManager& texture_manager();

    static MShaderInstance* new_shader(const standin::maya::render::Effect& effect);
    static void delete_shader(MShaderInstance* shader);
    static standin::maya::render::ShaderData& shader_data(const MShaderInstance& shader);

    static MTexture* new_texture(standin::maya::render::TextureData* data);
    static void delete_texture(MTexture* texture);
    static standin::maya::render::TextureData* texture_data(const MTexture& texture);

    static MSamplerState* new_sampler(const MSamplerStateDesc& desc);
    static void delete_sampler(MSamplerState* state);
    static const MSamplerStateDesc& sampler_desc(const MSamplerState& state) {
        return *state.fDesc;
    }

    static const MString& file_path(const MTextureArguments& a) { return a.fFilePath; }
    static int mipmap_levels(const MTextureArguments& a) { return a.fMipmapLevels; }
    static const MString& context_node(const MTextureArguments& a) {
        return a.fContextNodeFullName;
    }

    static void set_resolved(const MAttributeParameterMappingList& list, unsigned int index,
                             const MString& resolved) {
        list.fMappings[index]->fResolvedParameterName = resolved;
    }
};

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE

namespace MHWRender {
using Autodesk::Maya::OpenMaya20240000::MHWRender::RenderAccess;
}  // namespace MHWRender

// While non-zero, the core host's own calls take no armed faults and are not counted (the
// core's counter, defined in OpenMaya).
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {
extern int g_quietFaults;
// The current project folder, with a trailing '/' (defined in OpenMaya).
std::string workspaceRoot();
// The scene's colour management: whether it is on, and the rendering space (defined in OpenMaya).
bool colorManagementEnabled();
std::string renderingSpaceName();
}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE

namespace standin::maya::render {

// The viewport's own calls into the core host, which fault injection must not see.
struct Quiet {
    Quiet() { ++Autodesk::Maya::OpenMaya20240000::detail::g_quietFaults; }
    ~Quiet() { --Autodesk::Maya::OpenMaya20240000::detail::g_quietFaults; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

// Calls into plug-in code from inside a Quiet scope: the plug-in's host calls count as usual.
struct Loud {
    Loud() : saved(Autodesk::Maya::OpenMaya20240000::detail::g_quietFaults) {
        Autodesk::Maya::OpenMaya20240000::detail::g_quietFaults = 0;
    }
    ~Loud() { Autodesk::Maya::OpenMaya20240000::detail::g_quietFaults = saved; }
    Loud(const Loud&) = delete;
    Loud& operator=(const Loud&) = delete;
    int saved;
};

}  // namespace standin::maya::render
