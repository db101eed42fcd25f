// Shader instances: the parameters of an effect and what has been bound to them.

#include "viewport_state.h"

#include <maya/MFloatMatrix.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <standin/maya/faults.h>

#include <algorithm>

namespace standin::maya::render {

// Names are compared exactly, including case, and the first match wins. The pointer refers to the
// stored element itself, so setters change the shader through it.
ShaderParameter* ShaderData::find(const std::string& name) {
    for (ShaderParameter& p : parameters) {
        if (p.info.name == name)
            return &p;
    }
    return nullptr;
}

}  // namespace standin::maya::render

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {
namespace {

using standin::maya::render::ShaderData;
using standin::maya::render::ShaderParameter;

bool is_texture(MShaderInstance::ParameterType t) {
    return t == MShaderInstance::kTexture1 || t == MShaderInstance::kTexture2 ||
           t == MShaderInstance::kTexture3 || t == MShaderInstance::kTextureCube;
}

// Zero means the type holds no floats. The setters rely on this for their checks: above 0 accepts
// any float type, and exactly 16 accepts either matrix layout.
int float_count(MShaderInstance::ParameterType t) {
    switch (t) {
        case MShaderInstance::kFloat:
            return 1;
        case MShaderInstance::kFloat2:
            return 2;
        case MShaderInstance::kFloat3:
            return 3;
        case MShaderInstance::kFloat4:
            return 4;
        case MShaderInstance::kFloat4x4Row:
        case MShaderInstance::kFloat4x4Col:
            return 16;
        default:
            return 0;
    }
}

// Gives back the one reference that setParameter took for each bound texture or sampler. The
// pointers are cleared afterwards, so a second call releases nothing twice. The set flag and
// set_count are left as they are.
void release_bindings(standin::maya::ParameterValue& value) {
    if (value.texture) {
        RenderAccess::texture_manager().releaseTexture(const_cast<MTexture*>(value.texture));
        value.texture = nullptr;
        value.texture_path.clear();
    }
    if (value.sampler) {
        MStateManager::releaseSamplerState(value.sampler);
        value.sampler = nullptr;
        value.sampler_desc.reset();
    }
}

// The parameter to set, when the call is not faulted and the name and kind fit.
MStatus target(MShaderInstance& shader, const char* method, const MString& name,
               bool (*accepts)(MShaderInstance::ParameterType, unsigned int), bool array,
               ShaderParameter*& out) {
    // Asked before the name is looked up, so a fault is reported even for a parameter that does
    // not exist.
    const MStatus::MStatusCode fault = standin::maya::take_fault(method);
    if (fault != MStatus::kSuccess)
        return fault;
    ShaderParameter* p = RenderAccess::shader_data(shader).find(name.asChar());
    // An unknown name, an array parameter passed to a single-value setter (or the reverse) and a
    // wrong type all give the same status. out is written only on success, so callers must check
    // the status before using it.
    if (!p || (p->info.array_size > 0) != array || !accepts(p->info.type, p->info.array_size)) {
        return MStatus::kInvalidParameter;
    }
    out = p;
    return MStatus::kSuccess;
}

// Called last by the setters, so set_count counts only successful calls, including those that
// store the same value again.
void mark_set(ShaderParameter& p) {
    p.value.set = true;
    ++p.value.set_count;
}

// Serves both MMatrix and MFloatMatrix; the cast narrows the doubles of the former.
template <typename Matrix>
MStatus set_matrix(MShaderInstance& shader, const MString& name, const Matrix& m) {
    ShaderParameter* p = nullptr;
    const MStatus st = target(
        shader, "MShaderInstance::setParameter", name,
        [](MShaderInstance::ParameterType t, unsigned int) { return float_count(t) == 16; }, false,
        p);
    if (!st)
        return st;
    p->value.floats.assign(16, 0.0f);
    // Elements are stored row by row for kFloat4x4Row and kFloat4x4Col alike, with no transpose:
    // row 1, column 2 lands at index 1 * 4 + 2 = 6.
    for (unsigned int r = 0; r < 4; ++r) {
        for (unsigned int c = 0; c < 4; ++c)
            p->value.floats[r * 4 + c] = static_cast<float>(m(r, c));
    }
    mark_set(*p);
    return MStatus::kSuccess;
}

}  // namespace

// Builds a shader whose parameters start with copies of the effect's initial values, so setting
// one does not alter the effect. The shader is also entered in the shared list, which
// delete_shader needs in order to accept it.
MShaderInstance* RenderAccess::new_shader(const standin::maya::render::Effect& effect) {
    auto* data = new ShaderData();
    data->fragment = effect.fragment;
    for (const standin::maya::render::EffectParameter& e : effect.parameters) {
        data->parameters.push_back(ShaderParameter{e, e.initial});
    }
    auto* shader = new MShaderInstance();
    shader->fData = data;
    standin::maya::render::state().shaders.push_back(shader);
    return shader;
}

// Only shaders in the shared list are deleted. The pointer is compared by address before it is
// dereferenced, so null or an already deleted shader is ignored.
void RenderAccess::delete_shader(MShaderInstance* shader) {
    auto& shaders = standin::maya::render::state().shaders;
    const auto it = std::find(shaders.begin(), shaders.end(), shader);
    if (it == shaders.end())
        return;
    shaders.erase(it);
    auto* data = static_cast<ShaderData*>(shader->fData);
    // The bindings live inside data, so their references must be returned before it is deleted.
    // The shader's destructor is defaulted and does not free fData, hence the separate delete.
    for (ShaderParameter& p : data->parameters)
        release_bindings(p.value);
    delete data;
    delete shader;
}

// There is no null check: fData is null after plain construction, so the shader must have come
// from new_shader.
ShaderData& RenderAccess::shader_data(const MShaderInstance& shader) {
    return *static_cast<ShaderData*>(shader.fData);
}

MShaderInstance::MShaderInstance() : fData(nullptr) {}
MShaderInstance::~MShaderInstance() = default;

// Replaces whatever the list held; names come in the order the effect declares them.
void MShaderInstance::parameterList(MStringArray& list) const {
    list.clear();
    for (const ShaderParameter& p : RenderAccess::shader_data(*this).parameters) {
        list.append(p.info.name.c_str());
    }
}

// Like the other queries, this asks for no fault and does not change the shader. An unknown name
// gives kInvalid.
MShaderInstance::ParameterType MShaderInstance::parameterType(const MString& parameterName) const {
    const ShaderParameter* p = RenderAccess::shader_data(*this).find(parameterName.asChar());
    return p ? p->info.type : kInvalid;
}

// An array_size of 0 marks a single value. Unknown names also give false, so false does not prove
// that the parameter exists.
bool MShaderInstance::isArrayParameter(const MString& parameterName) const {
    const ShaderParameter* p = RenderAccess::shader_data(*this).find(parameterName.asChar());
    return p && p->info.array_size > 0;
}

bool MShaderInstance::isVaryingParameter(const MString& parameterName) const {
    const ShaderParameter* p = RenderAccess::shader_data(*this).find(parameterName.asChar());
    return p && p->info.varying;
}

// An empty result may mean an unknown name or a parameter without a semantic.
MString MShaderInstance::semantic(const MString& parameterName) const {
    const ShaderParameter* p = RenderAccess::shader_data(*this).find(parameterName.asChar());
    return p ? MString(p->info.semantic.c_str()) : MString();
}

MStatus MShaderInstance::setParameter(const MString& parameterName, bool value) {
    ShaderParameter* p = nullptr;
    const MStatus st = target(
        *this, "MShaderInstance::setParameter", parameterName,
        [](ParameterType t, unsigned int) { return t == kBoolean; }, false, p);
    if (!st)
        return st;
    // Booleans share the integer storage, as 1 or 0. The type check is still strict: an integer
    // parameter rejects a bool, and a boolean one rejects an int.
    p->value.ints = {value ? 1 : 0};
    mark_set(*p);
    return MStatus::kSuccess;
}

MStatus MShaderInstance::setParameter(const MString& parameterName, int value) {
    ShaderParameter* p = nullptr;
    const MStatus st = target(
        *this, "MShaderInstance::setParameter", parameterName,
        [](ParameterType t, unsigned int) { return t == kInteger; }, false, p);
    if (!st)
        return st;
    p->value.ints = {value};
    mark_set(*p);
    return MStatus::kSuccess;
}

// Accepts kFloat only. Wider float types must go through the pointer overload, and an integer
// parameter is not converted.
MStatus MShaderInstance::setParameter(const MString& parameterName, float value) {
    ShaderParameter* p = nullptr;
    const MStatus st = target(
        *this, "MShaderInstance::setParameter", parameterName,
        [](ParameterType t, unsigned int) { return t == kFloat; }, false, p);
    if (!st)
        return st;
    p->value.floats = {value};
    mark_set(*p);
    return MStatus::kSuccess;
}

// The parameter's type decides how many floats are read, from 1 for kFloat to 16 for a matrix. The
// caller must supply at least that many, as the length cannot be checked here.
MStatus MShaderInstance::setParameter(const MString& parameterName, const float* value) {
    ShaderParameter* p = nullptr;
    const MStatus st = target(
        *this, "MShaderInstance::setParameter", parameterName,
        [](ParameterType t, unsigned int) { return float_count(t) > 0; }, false, p);
    if (!st)
        return st;
    // Tested after the target lookup, so a fault or a bad name is reported first. The stored value
    // is left as it was.
    if (!value)
        return MStatus::kInvalidParameter;
    p->value.floats.assign(value, value + float_count(p->info.type));
    mark_set(*p);
    return MStatus::kSuccess;
}

MStatus MShaderInstance::setParameter(const MString& parameterName, const MFloatVector& value) {
    ShaderParameter* p = nullptr;
    const MStatus st = target(
        *this, "MShaderInstance::setParameter", parameterName,
        [](ParameterType t, unsigned int) { return t == kFloat3 || t == kFloat4; }, false, p);
    if (!st)
        return st;
    // Only three components are written below, so a kFloat4 needs a fourth from somewhere. If no
    // four floats are stored yet, it becomes 1: (0.2, 0.5, 0.7) gives 0.2, 0.5, 0.7, 1. If four
    // are already there, the old fourth value is kept.
    if (p->value.floats.size() != static_cast<size_t>(float_count(p->info.type))) {
        p->value.floats.assign(float_count(p->info.type), p->info.type == kFloat4 ? 1.0f : 0.0f);
    }
    p->value.floats[0] = value.x;
    p->value.floats[1] = value.y;
    p->value.floats[2] = value.z;
    mark_set(*p);
    return MStatus::kSuccess;
}

MStatus MShaderInstance::setParameter(const MString& parameterName, const MMatrix& value) {
    return set_matrix(*this, parameterName, value);
}

MStatus MShaderInstance::setParameter(const MString& parameterName, const MFloatMatrix& value) {
    return set_matrix(*this, parameterName, value);
}

// Binds a texture, or unbinds the current one when the assignment holds null; either way it counts
// as a successful set.
MStatus MShaderInstance::setParameter(const MString& parameterName,
                                      MTextureAssignment& textureAssignment) {
    ShaderParameter* p = nullptr;
    const MStatus st = target(
        *this, "MShaderInstance::setParameter", parameterName,
        [](ParameterType t, unsigned int) { return is_texture(t); }, false, p);
    if (!st)
        return st;
    MTexture* texture = textureAssignment.texture;
    standin::maya::render::TextureData* data = nullptr;
    if (texture) {
        // A texture without data is refused before anything changes, so the earlier binding stays
        // in place.
        data = standin::maya::render::texture_data(texture);
        if (!data)
            return MStatus::kInvalidParameter;
        // The shader takes a reference of its own, which release_bindings later returns. It must
        // be taken before the old binding is released: when the same texture is bound again, its
        // count goes up and then down and cannot reach zero in between.
        standin::maya::render::add_texture_reference(texture);
    }
    release_bindings(p->value);
    p->value.texture = texture;
    p->value.texture_path = data ? data->path : std::string();
    mark_set(*p);
    return MStatus::kSuccess;
}

MStatus MShaderInstance::setParameter(const MString& parameterName,
                                      MRenderTargetAssignment& targetAssignment) {
    ShaderParameter* p = nullptr;
    const MStatus st = target(
        *this, "MShaderInstance::setParameter", parameterName,
        [](ParameterType t, unsigned int) { return is_texture(t); }, false, p);
    if (!st)
        return st;
    // Render targets come only from a real device; none can be made here.
    if (targetAssignment.target)
        return MStatus::kInvalidParameter;
    // A null target clears the texture binding, just as a null texture does, and still counts as a
    // set.
    release_bindings(p->value);
    mark_set(*p);
    return MStatus::kSuccess;
}

MStatus MShaderInstance::setParameter(const MString& parameterName, const MSamplerState& sampler) {
    ShaderParameter* p = nullptr;
    const MStatus st = target(
        *this, "MShaderInstance::setParameter", parameterName,
        [](ParameterType t, unsigned int) { return t == kSampler; }, false, p);
    if (!st)
        return st;
    if (!standin::maya::render::sampler_data(&sampler))
        return MStatus::kInvalidParameter;
    // Same order as for textures: take the new reference first, then release the old one, so that
    // binding the same sampler again cannot drop its last reference.
    standin::maya::render::add_sampler_reference(&sampler);
    release_bindings(p->value);
    // The address of the caller's object is kept, not a copy of it. Both fields must be written
    // after release_bindings, which clears them.
    p->value.sampler = &sampler;
    p->value.sampler_desc = RenderAccess::sampler_desc(sampler);
    mark_set(*p);
    return MStatus::kSuccess;
}

namespace {

// Common path of the array setters: target checks fault, name and type, then the count is checked,
// and only then does fill change the stored value.
template <typename T, typename Fill>
MStatus set_array(MShaderInstance& shader, const MString& name, const T* values, unsigned int count,
                  bool (*accepts)(MShaderInstance::ParameterType, unsigned int), Fill fill) {
    ShaderParameter* p = nullptr;
    const MStatus st = target(shader, "MShaderInstance::setArrayParameter", name, accepts, true, p);
    if (!st)
        return st;
    // The count is in elements, from 1 up to array_size. A shorter array replaces the whole stored
    // value: with array_size 8, a count of 3 leaves 3 elements stored, not 3 new ones followed by
    // 5 old ones, and a count of 9 is refused.
    if (!values || count == 0 || count > p->info.array_size)
        return MStatus::kInvalidParameter;
    fill(*p, values, count);
    mark_set(*p);
    return MStatus::kSuccess;
}

}  // namespace

// The values are stored as integers 0 and 1, as in the single-value setter.
MStatus MShaderInstance::setArrayParameter(const MString& parameterName, const bool* values,
                                           unsigned int count) {
    return set_array(
        *this, parameterName, values, count,
        [](ParameterType t, unsigned int) { return t == kBoolean; },
        [](ShaderParameter& p, const bool* v, unsigned int n) { p.value.ints.assign(v, v + n); });
}

MStatus MShaderInstance::setArrayParameter(const MString& parameterName, const int* values,
                                           unsigned int count) {
    return set_array(
        *this, parameterName, values, count,
        [](ParameterType t, unsigned int) { return t == kInteger; },
        [](ShaderParameter& p, const int* v, unsigned int n) { p.value.ints.assign(v, v + n); });
}

// Takes arrays of kFloat only; an array of vectors such as kFloat3 is refused, since count would
// no longer match its elements.
MStatus MShaderInstance::setArrayParameter(const MString& parameterName, const float* values,
                                           unsigned int count) {
    return set_array(
        *this, parameterName, values, count,
        [](ParameterType t, unsigned int) { return t == kFloat; },
        [](ShaderParameter& p, const float* v, unsigned int n) {
            p.value.floats.assign(v, v + n);
        });
}

// Here count and array_size are in matrices, not floats, so n matrices leave n * 16 floats.
MStatus MShaderInstance::setArrayParameter(const MString& parameterName, const MMatrix* values,
                                           unsigned int count) {
    return set_array(
        *this, parameterName, values, count,
        [](ParameterType t, unsigned int) { return float_count(t) == 16; },
        [](ShaderParameter& p, const MMatrix* v, unsigned int n) {
            // Must be emptied first because the loop appends. Element (r, c) of matrix i ends up
            // at i * 16 + r * 4 + c, so row 2, column 3 of matrix 1 is at 27, for both matrix
            // layouts.
            p.value.floats.clear();
            for (unsigned int i = 0; i < n; ++i) {
                for (unsigned int r = 0; r < 4; ++r) {
                    for (unsigned int c = 0; c < 4; ++c) {
                        p.value.floats.push_back(static_cast<float>(v[i](r, c)));
                    }
                }
            }
        });
}

const char* MShaderInstance::className() {
    return "MShaderInstance";
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
