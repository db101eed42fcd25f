// The shader manager: effects compiled from registered fragments, cached until cleared.

#include "viewport_state.h"

#include <standin/maya/faults.h>

namespace standin::maya::render {
namespace {

// The default of a property, looked up through the graphs that expose it.
std::string default_of(const State& s, const std::string& fragment, const std::string& property,
                       int depth) {
    // The depth guard stops a chain of graphs that refer to each other in a circle. The first call
    // passes 0, so depths 0 to 64 are searched and the 65th nested call gives up with an empty
    // string, the same result as for an unregistered fragment.
    const auto it = s.fragments.find(fragment);
    if (it == s.fragments.end() || depth > 64)
        return std::string();
    for (const FragmentParameter& p : it->second.info.properties) {
        if (p.name != property)
            continue;
        // A graph's own default wins over the one inside it. A plain fragment ends the search here
        // even when its default is empty, because it has no inner fragment to ask.
        if (!p.default_value.empty() || !it->second.info.graph)
            return p.default_value;
        std::string local_name, parameter;
        if (!split_ref(p.ref, local_name, parameter)) {
            return std::string();
        }
        // The reference names a fragment by its local name within this graph, so it must be mapped
        // to the registered name first. If a property has no default and its reference splits into
        // local name a and parameter b, the next call asks the fragment registered for a about b.
        const auto local = it->second.info.fragments.find(local_name);
        if (local == it->second.info.fragments.end()) {
            return std::string();
        }
        return default_of(s, local->second, parameter, depth + 1);
    }
    return std::string();
}

}  // namespace

// Programs are released while the entries holding them still exist, since clearing first would
// lose the handles. Pointers that effect_for returned earlier are dangling afterwards.
void clear_effects(State& s) {
    for (auto& entry : s.effects)
        release_program(entry.second.program);
    s.effects.clear();
}

// Returns a pointer into the cache, which keeps ownership. A cached entry is returned without
// looking at the fragment again. An unregistered name gives null and is not cached, so a later
// call can succeed once the fragment exists.
const Effect* effect_for(const std::string& fragment) {
    State& s = state();
    const auto cached = s.effects.find(fragment);
    if (cached != s.effects.end())
        return &cached->second;
    const auto it = s.fragments.find(fragment);
    if (it == s.fragments.end())
        return nullptr;
    Effect effect;
    effect.fragment = fragment;
    for (const FragmentParameter& p : it->second.info.properties) {
        const MHWRender::MShaderInstance::ParameterType type = parameter_type(p.type);
        if (type == MHWRender::MShaderInstance::kInvalid || is_requirement_only(p))
            continue;
        EffectParameter e;
        e.name = p.name;
        e.type = type;
        e.array_size = p.array_size;
        e.varying = is_varying(p);
        e.semantic = p.semantic;
        e.initial.type = type;
        const std::string text = default_of(s, fragment, p.name, 0);
        if (!text.empty())
            parse_value(p.type, text, e.initial);
        // The type is set again after parsing, so that the initial value agrees with the
        // parameter's type whatever parse_value wrote. With no default text, the value stays as it
        // was constructed.
        e.initial.type = type;
        effect.parameters.push_back(e);
    }
    // This comes after the loop because the assembler is handed the effect with its parameter list
    // already filled.
    assemble_program(s, it->second, effect);
    return &(s.effects[fragment] = std::move(effect));
}

}  // namespace standin::maya::render

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {

using standin::maya::render::state;

MShaderManager::MShaderManager() = default;
MShaderManager::~MShaderManager() = default;

MShaderInstance* MShaderManager::getFragmentShader(const MString& fragmentName,
                                                   const MString& structOutputName,
                                                   bool decorateFragment,
                                                   MShaderInstance::DrawCallback preCb,
                                                   MShaderInstance::DrawCallback postCb) const {
    (void)decorateFragment;
    (void)preCb;
    (void)postCb;
    const standin::maya::render::Effect* effect =
        standin::maya::render::effect_for(fragmentName.asChar());
    if (!effect)
        return nullptr;
    // An empty output name skips this check. Otherwise the name must match one of the fragment's
    // outputs exactly, or the caller gets null, although the effect is by then already built and
    // cached.
    if (structOutputName.length() > 0) {
        const auto it = state().fragments.find(fragmentName.asChar());
        bool found = false;
        if (it != state().fragments.end()) {
            for (const auto& out : it->second.info.outputs)
                found |= out.name == structOutputName.asChar();
        }
        if (!found)
            return nullptr;
    }
    return RenderAccess::new_shader(*effect);
}

void MShaderManager::releaseShader(MShaderInstance* shader) const {
    if (shader)
        RenderAccess::delete_shader(shader);
}

void MShaderManager::addShaderPath(const MString& path) const {
    state().shader_paths.push_back(path.asChar());
}

MStatus MShaderManager::clearEffectCache() const {
    const MStatus::MStatusCode fault =
        standin::maya::take_fault("MShaderManager::clearEffectCache");
    if (fault != MStatus::kSuccess)
        return fault;
    standin::maya::render::clear_effects(state());
    // Counts completed clears only: a fault returns before this point and leaves both cache and
    // counter untouched.
    ++state().effect_cache_clears;
    return MStatus::kSuccess;
}

const char* MShaderManager::className() {
    return "MShaderManager";
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
