#pragma once
// Test controls of the Viewport 2.0 stand-in: renderer availability, what the fragment, shader,
// texture and state managers hold, and a draw driver that draws shading nodes as the viewport
// does. Not part of the host API.

#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MShaderManager.h>
#include <maya/MStateManager.h>
#include <maya/MViewport2Renderer.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin::maya {

// ---- Renderer and its managers ---------------------------------------------------------------

// Whether MRenderer::theRenderer returns the renderer (true by default).
void set_renderer_available(bool available);
// Whether the renderer hands out each of its managers (true by default).
void set_fragment_manager_available(bool available);
void set_shader_manager_available(bool available);
void set_texture_manager_available(bool available);
// The draw API the renderer runs on (kOpenGLCoreProfile by default).
void set_draw_api(MHWRender::DrawAPI api);

// Back to a fresh viewport: destroys every override and shader instance of the draw driver,
// forgets the registered fragments, fragment paths, effect cache, draw registrations, forced
// renamings and logs, and restores the availability, draw API and draw settings defaults.
// Textures and sampler states still referenced by their users stay alive.
void reset_viewport();

// ---- Fragment manager ------------------------------------------------------------------------

// Every path given to addShadeFragmentFromFile / addFragmentGraphFromFile, in call order, as
// given, whether or not the file could be read.
const std::vector<std::string>& fragment_files_read();
void clear_fragment_files_read();

// A typed element of a fragment or graph: a property (input) or an output.
struct FragmentParameter {
    std::string name;
    std::string type;         // element name: "float3", "texture2", "sampler", "struct", ...
    std::string struct_name;  // for "struct"
    std::string semantic;
    std::string flags;
    std::string ref;              // graphs: "local.parameter"
    std::string default_value;    // from <values>, as written; empty when none
    unsigned int array_size = 0;  // the size attribute of an array; 0 otherwise
};

struct FragmentInfo {
    std::string name;
    bool graph = false;
    bool hidden = false;
    std::string type;  // shade fragments: the root's type attribute
    std::vector<FragmentParameter> properties;
    std::vector<FragmentParameter> outputs;
    std::map<std::string, std::string> fragments;  // graphs: local name -> registered name
    std::vector<std::pair<std::string, std::string>> connections;  // graphs: from, to
};

// What is registered under `name`, or nothing.
std::optional<FragmentInfo> fragment_info(const std::string& name);
// Plug-ins' fragments and graphs: the viewport's own colour management fragments are left out.
std::vector<std::string> registered_fragments();

// ---- Shader manager --------------------------------------------------------------------------

int effect_cache_clear_count();             // successful clearEffectCache calls
std::vector<std::string> cached_effects();  // fragments compiled into effects since the last clear
int live_shader_instance_count();

// What a shader instance parameter holds. `set` is false while it has only its default.
struct ParameterValue {
    MHWRender::MShaderInstance::ParameterType type = MHWRender::MShaderInstance::kInvalid;
    bool set = false;
    std::vector<float> floats;  // float, float2..4, matrices (16, row major), float arrays
    std::vector<int> ints;      // int, bool (0/1) and their arrays
    const MHWRender::MTexture* texture = nullptr;  // bound texture (the instance holds a reference)
    std::string texture_path;                      // the file of the bound texture
    const MHWRender::MSamplerState* sampler = nullptr;  // bound sampler state
    std::optional<MHWRender::MSamplerStateDesc> sampler_desc;
    int set_count = 0;  // setParameter calls that succeeded on it
};

// The parameters of a shader instance by name (the names in the instance, renamed ones included).
std::map<std::string, ParameterValue> shader_parameters(const MHWRender::MShaderInstance& shader);
// The fragment or graph a shader instance was built from.
std::string shader_fragment(const MHWRender::MShaderInstance& shader);

// ---- Texture manager -------------------------------------------------------------------------

int live_texture_count();
// References held on the texture loaded from `path` (any form naming the same file); 0 when
// it is not loaded.
int texture_reference_count(const std::string& path);
struct TextureInfo {
    std::string path;  // the file that was loaded (absolute)
    int width = 0;
    int height = 0;
    int channels = 0;
    int mipmap_levels = 0;
    int references = 0;
};
std::optional<TextureInfo> texture_info(const MHWRender::MTexture* texture);
int texture_load_count();  // image files decoded since the start or reset
// Every path given to acquireTexture (any form), in call order, whatever the outcome.
const std::vector<std::string>& texture_requests();
void clear_texture_requests();

// ---- State manager ---------------------------------------------------------------------------

int live_sampler_count();
int sampler_reference_count(const MHWRender::MSamplerState* state);

// ---- Draw registry ---------------------------------------------------------------------------

struct DrawRegistration {
    std::string classification;
    std::string registrant;
    bool surface = false;
};
std::vector<DrawRegistration> draw_registrations();

// ---- Pictures ---------------------------------------------------------------------------------
// Every draw renders: the shader manager builds one GLSL program from the fragment or graph the
// override names (as Viewport 2.0 combines an effect), and the driver draws the mesh with it into
// an offscreen framebuffer (EGL, Mesa here). A program that does not compile or link fails the
// draw with the GL log.

// With the scene's colour management on (colorManagementPrefs, on by default), the picture is
// shown through Maya's view transform, an sRGB encode of what the program computed, and turning
// it on or off builds every node's shader anew at its next draw.

// 8-bit RGBA, rows from top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// A triangle mesh in object space: per-vertex points, normals and uvs; `pref` (object-space
// reference points) feeds the Pm semantic when given, else the points do.
struct DrawMesh {
    std::vector<float> points;   // x, y, z per vertex
    std::vector<float> normals;  // x, y, z per vertex
    std::vector<float> uvs;      // u, v per vertex; empty for none
    std::vector<float> pref;     // x, y, z per vertex; empty: the points
    std::vector<unsigned> triangles;
    MMatrix world;  // object to world
};

// The preview sphere (tools/offscreen's, the mesh Storm draws the exported eye on) as a DrawMesh:
// what draws use when the settings name no mesh.
DrawMesh preview_sphere_mesh();

// A directional light as Maya's light fragments hand it to a light loop.
struct DrawLight {
    float direction[3] = {0.0f, 0.0f, -1.0f};  // the way the light travels, world space
    float color[3] = {1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
};

// What the next draws render. The defaults: 256 x 256; the preview sphere (radius 1 around the
// origin, pole towards +Z, front projected onto the unit uv square); a perspective camera at
// (0, 0, 4) looking at the origin with a 40 degree vertical field of view (near 0.1, far 100);
// no scene lights, so Maya's default light (a directional light along the camera's view,
// intensity 1); no ambient; background (0.1, 0.1, 0.1, 1).
struct DrawSettings {
    int width = 256;
    int height = 256;
    std::optional<DrawMesh> mesh;  // the preview sphere when empty
    MMatrix view;                  // world to camera; identity means the default camera
    double vertical_fov_degrees = 40.0;
    double near_plane = 0.1;  // distances of the clipping planes from the camera
    double far_plane = 100.0;
    std::vector<DrawLight> lights;  // empty: Maya's default light
    float ambient[3] = {0.0f, 0.0f, 0.0f};
    float background[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    // False: the draw goes over the last picture of the same size, its colour and depth kept,
    // so that several draws make one frame as the viewport draws a scene's meshes.
    bool clear = true;
};
void set_draw_settings(const DrawSettings& settings);
const DrawSettings& draw_settings();  // reset_viewport() restores the defaults

// The GLSL of the program the last draw of the node used (vertex and fragment stage), also when
// it failed to compile; empty when no program was combined.
struct DrawProgram {
    std::string vertex;
    std::string fragment;
};

// GLSL programs compiled (or tried) since the start or the last reset_viewport. Each distinct
// program is compiled once: repeated draws reuse their effect's, and an effect cache cleared
// and filled again with the same fragments finds its program built.
int program_build_count();

// ---- Draw driver -----------------------------------------------------------------------------

struct MappingInfo {
    std::string parameter;
    std::string resolved;
    std::string attribute;
    bool allow_connection = false;
    bool allow_rename = false;
    bool automatic = false;  // added by the viewport for a same-named attribute
};

struct DrawResult {
    bool drawn = false;
    std::string problem;            // why nothing was drawn
    bool override_created = false;  // a new override was made for this draw
    bool rebuilt = false;           // fragmentName was asked and the shader rebuilt
    std::string fragment;           // what fragmentName returned
    std::vector<MappingInfo> mappings;
    std::map<std::string, ParameterValue> parameters;  // shader instance, by instance name
    // The texture and sampler bound to the shader instance, if any (first texture / sampler
    // parameter that holds one).
    std::string texture_parameter;
    std::string texture_path;
    std::string sampler_parameter;
    std::optional<MHWRender::MSamplerStateDesc> sampler_desc;
    // Surface overrides.
    std::string primary_color_parameter;
    std::string transparency_parameter;
    std::string bump_attribute;
    MHWRender::DrawAPI supported_draw_apis = MHWRender::kNone;
    // What was drawn with the settings of set_draw_settings, and the program that drew it.
    Picture picture;
    DrawProgram program;
    // The pixel (x right, y down) where a world point lands in `picture` (with the draw
    // settings of the draw, whether or not it drew).
    std::function<void(const double world[3], double pixel[2])> project;
};

// Draws the node once, as the viewport does for each refresh: finds the creator registered for
// the draw classification of the node's type, keeps one override per node (created on first
// draw), asks fragmentName when the override is new or a rebuild is due, builds the shader
// instance and the mapping list (custom mappings, then same-named attributes), runs updateDG,
// copies the values of mapped attributes into the instance, runs updateShader, and renders the
// mesh of the draw settings with the effect's program and the instance's values into `picture`.
// A program that does not compile or link, or no OpenGL context, fails the draw (`problem`).
DrawResult draw(const MObject& shading_node);
// The next draw of the node asks fragmentName and rebuilds its shader instance.
void request_rebuild(const MObject& shading_node);
// Destroys the node's override and shader instance (as when the node leaves the viewport).
void release_override(const MObject& shading_node);
// Destroys every override and shader instance of the draw driver.
void release_overrides();
int live_override_count();
// Makes the node's override through its registered creator (as the first draw does) without
// drawing; returns the existing one when there is one; null when there is no creator.
MHWRender::MPxShadingNodeOverride* create_override(const MObject& shading_node);
// The override drawing the node, or null.
MHWRender::MPxShadingNodeOverride* override_for(const MObject& shading_node);

// Renames a parameter in the combined effect: mappings of `parameter` that allow renaming
// resolve to `resolved` in the next shader builds. With a suffix, every renameable mapped
// parameter is renamed to its name followed by the suffix. Cleared by reset_viewport.
void force_parameter_rename(const std::string& parameter, const std::string& resolved);
void set_rename_suffix(const std::string& suffix);
void clear_forced_renames();

}  // namespace standin::maya
