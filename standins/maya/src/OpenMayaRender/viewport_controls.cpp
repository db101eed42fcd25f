// Test controls of the Viewport 2.0 stand-in.

#include "viewport_state.h"

#include <filesystem>

namespace standin::maya {

using render::state;

// The availability switches write straight into the process-wide state, so a value set by one test
// stays in force until it is set again or reset_viewport() puts it back to true.
void set_renderer_available(bool available) {
    state().renderer_available = available;
}
void set_fragment_manager_available(bool available) {
    state().fragment_manager_available = available;
}
void set_shader_manager_available(bool available) {
    state().shader_manager_available = available;
}
void set_texture_manager_available(bool available) {
    state().texture_manager_available = available;
}
void set_draw_api(MHWRender::DrawAPI api) {
    state().draw_api = api;
}

void set_draw_settings(const DrawSettings& settings) {
    state().settings = settings;
}

// Returns the live settings, not a copy: a later set_draw_settings() or reset_viewport() shows
// through a reference that is still held.
const DrawSettings& draw_settings() {
    return state().settings;
}

int program_build_count() {
    return state().program_builds;
}

// The lists of shader instances, textures and samplers are not cleared here, so objects that a
// plug-in still holds stay in the live counts after a reset.
void reset_viewport() {
    // Null selects every drawn entry. They go first because they hold raw pointers to shader
    // instances and overrides, and the effects and registrations are still in place at this point.
    render::release_drawn(nullptr);
    render::State& s = state();
    s.renderer_available = true;
    s.fragment_manager_available = true;
    s.shader_manager_available = true;
    s.texture_manager_available = true;
    s.draw_api = MHWRender::kOpenGLCoreProfile;
    s.fragments.clear();
    s.files_read.clear();
    s.fragment_paths.clear();
    s.effect_output_directory.clear();
    s.intermediate_graph_output_directory.clear();
    render::clear_effects(s);
    // Must follow clear_effects(): only programs that no effect uses are deleted, and until the
    // effects are gone theirs would still count as used.
    render::drop_unused_programs();
    s.effect_cache_clears = 0;
    s.settings = DrawSettings();
    s.program_builds = 0;
    s.shader_paths.clear();
    s.image_paths.clear();
    s.texture_loads = 0;
    s.texture_requests.clear();
    s.registrations.clear();
    s.renames.clear();
    s.rename_suffix.clear();
}

const std::vector<std::string>& fragment_files_read() {
    return state().files_read;
}
void clear_fragment_files_read() {
    state().files_read.clear();
}

// Also finds the viewport's own fragments, which registered_fragments() leaves out. The result is
// a copy, so it outlives a later deregistration.
std::optional<FragmentInfo> fragment_info(const std::string& name) {
    const auto it = state().fragments.find(name);
    if (it == state().fragments.end())
        return std::nullopt;
    return it->second.info;
}

std::vector<std::string> registered_fragments() {
    std::vector<std::string> names;
    for (const auto& entry : state().fragments) {
        if (!entry.second.host)
            names.push_back(entry.first);
    }
    return names;
}

int effect_cache_clear_count() {
    return state().effect_cache_clears;
}

// The names come out in the map's sorted order, not in the order the effects were compiled.
std::vector<std::string> cached_effects() {
    std::vector<std::string> names;
    for (const auto& entry : state().effects)
        names.push_back(entry.first);
    return names;
}

int live_shader_instance_count() {
    return static_cast<int>(state().shaders.size());
}

std::map<std::string, ParameterValue> shader_parameters(const MHWRender::MShaderInstance& shader) {
    std::map<std::string, ParameterValue> out;
    for (const render::ShaderParameter& p :
         MHWRender::RenderAccess::shader_data(shader).parameters) {
        // Should two parameters share a name, the later one wins.
        out[p.info.name] = p.value;
    }
    return out;
}

std::string shader_fragment(const MHWRender::MShaderInstance& shader) {
    return MHWRender::RenderAccess::shader_data(shader).fragment;
}

int live_texture_count() {
    return static_cast<int>(state().textures.size());
}

int texture_reference_count(const std::string& path) {
    std::error_code ec;
    // Textures are stored under canonical paths, so the argument is resolved the same way:
    // "/a/../b/x.png" matches "/b/x.png" if both folders are real directories. The file must
    // exist; if it was deleted after loading, the answer is 0 even while its texture is still
    // referenced.
    const std::filesystem::path canonical = std::filesystem::canonical(path, ec);
    if (ec)
        return 0;
    for (const render::TextureData* t : state().textures) {
        if (t->path == canonical.string())
            return t->references;
    }
    return 0;
}

std::optional<TextureInfo> texture_info(const MHWRender::MTexture* texture) {
    const render::TextureData* t = render::texture_data(texture);
    if (!t)
        return std::nullopt;
    return TextureInfo{t->path, t->width, t->height, t->channels, t->mipmap_levels, t->references};
}

int texture_load_count() {
    return state().texture_loads;
}

const std::vector<std::string>& texture_requests() {
    return state().texture_requests;
}
void clear_texture_requests() {
    state().texture_requests.clear();
}

int live_sampler_count() {
    return static_cast<int>(state().samplers.size());
}

int sampler_reference_count(const MHWRender::MSamplerState* sampler) {
    const render::SamplerData* d = render::sampler_data(sampler);
    return d ? d->references : 0;
}

std::vector<DrawRegistration> draw_registrations() {
    std::vector<DrawRegistration> out;
    for (const render::Registration& r : state().registrations) {
        // The creator function pointers are left out; only the two names and the surface flag are
        // copied.
        out.push_back(DrawRegistration{r.classification, r.registrant, r.surface});
    }
    return out;
}

// A second call for the same parameter replaces the earlier name.
void force_parameter_rename(const std::string& parameter, const std::string& resolved) {
    state().renames[parameter] = resolved;
}

void set_rename_suffix(const std::string& suffix) {
    state().rename_suffix = suffix;
}

// Clears the per-parameter names and the suffix together, as reset_viewport() also does.
void clear_forced_renames() {
    state().renames.clear();
    state().rename_suffix.clear();
}

}  // namespace standin::maya
