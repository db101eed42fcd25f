// The draw driver: draws shading nodes through their overrides as the viewport does.

#include "viewport_state.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMatrixData.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MPlug.h>
#include <maya/MPxSurfaceShadingNodeOverride.h>
#include <standin/maya/session.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace standin::maya::render {
namespace {

using MHWRender::MShaderInstance;

// Runs plug-in code: its own host calls count and take faults as usual.
template <typename F>
auto plugin(F f) {
    // The guard lives until the result has been made, and `auto` returns by value, so nothing the
    // plug-in returns by reference is read after the guard ends.
    Loud loud;
    return f();
}

// A node counts as alive when its name still leads back to the same object. The comparison at the
// end rules out a deleted node whose name now belongs to another one.
bool node_alive(const MObject& node) {
    MStatus st;
    MFnDependencyNode fn(node, &st);
    if (!st)
        return false;
    const MString name = fn.name(&st);
    if (!st)
        return false;
    return find_node(name.asChar()) == node;
}

// False once the library holding `address` has been unloaded.
bool code_loaded(const void* address) {
    // dladdr succeeds only for an address inside an object that is currently mapped, so null and
    // code of a closed library both give false.
    Dl_info info;
    return address && dladdr(address, &info) != 0;
}

bool override_code_loaded(const MHWRender::MPxShadingNodeOverride* ov) {
    // The first word of a polymorphic object is its vtable pointer, and the vtable lives in the
    // library that defines the class. Reading it needs no virtual call, which would jump into
    // missing code once the library is gone. `ov` must not be null.
    return code_loaded(*reinterpret_cast<const void* const*>(ov));
}

// Only the creator that matches the kind of registration is looked at. The function pointer goes
// through an integer because dladdr wants a data pointer.
bool creator_loaded(const Registration& r) {
    const std::uintptr_t fn = r.surface ? reinterpret_cast<std::uintptr_t>(r.surface_creator)
                                        : reinterpret_cast<std::uintptr_t>(r.creator);
    return code_loaded(reinterpret_cast<const void*>(fn));
}

// Overrides whose plug-in was unloaded without deregistering their creator: their destructor
// is gone with the code, so they are kept, untouched.
std::vector<MHWRender::MPxShadingNodeOverride*>& orphans() {
    // The list is allocated once and not deleted, so no destructor runs over it when the process
    // exits.
    static auto* list = new std::vector<MHWRender::MPxShadingNodeOverride*>();
    return *list;
}

// Ends an entry's override, shader and mappings. The override goes first, while the shader and
// mappings it was handed still exist. Each field is cleared afterwards, so a second call on the
// same entry does nothing.
void destroy(DrawnNode& entry) {
    if (entry.override && override_code_loaded(entry.override)) {
        plugin([&] { delete entry.override; });
    } else if (entry.override) {
        orphans().push_back(entry.override);
    }
    entry.override = nullptr;
    if (entry.shader)
        MHWRender::RenderAccess::delete_shader(entry.shader);
    entry.shader = nullptr;
    entry.mappings.reset();
}

// Removes the entries whose node has left the scene or whose override has lost its code. The
// public functions that look up an override run this first, so they do not meet a stale one.
void prune() {
    drop_unloaded_registrations();
    auto& drawn = state().drawn;
    for (auto it = drawn.begin(); it != drawn.end();) {
        if (node_alive((*it)->node) && override_code_loaded((*it)->override)) {
            ++it;
            continue;
        }
        // The entry leaves the list before its override's destructor runs, so host calls made from
        // that destructor no longer find it.
        std::unique_ptr<DrawnNode> dead = std::move(*it);
        it = drawn.erase(it);
        destroy(*dead);
    }
}

// The result points at the entry itself, not at its slot in the vector, so it stays valid when the
// list grows and ends only when the entry is removed.
DrawnNode* find_entry(const MObject& node) {
    for (auto& entry : state().drawn) {
        if (entry->node == node)
            return entry.get();
    }
    return nullptr;
}

// Empty parts are dropped: "a::b" split at ':' gives "a" and "b".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// The node's classification parts are tried in order, each against the registrations in order, and
// the first match wins. A match is the whole string or a prefix ending at a slash:
// "shader/surface" matches "shader/surface/foo" but not "shader/surfaceFoo". The result points
// into the registration vector, so it must not be kept across a change of that vector.
const Registration* registration_for(const std::string& classification) {
    for (const std::string& part : split(classification, ':')) {
        for (const Registration& r : state().registrations) {
            if (part == r.classification || part.rfind(r.classification + "/", 0) == 0)
                return &r;
        }
    }
    return nullptr;
}

// How a node attribute feeds a parameter type: the number of float components (or 1 for an
// int or bool), 0 when it cannot.
struct AttributeShape {
    // Stays kInvalid when the attribute cannot feed a parameter; compatible and read_plug both
    // refuse that value.
    MShaderInstance::ParameterType type = MShaderInstance::kInvalid;
    unsigned int children = 0;  // compound numeric: number of children read
};

// Doubles map to the float types because read_plug narrows them. A matrix is reported as the row
// type whether it is a matrix attribute or a typed attribute holding matrix data. Numeric units
// not listed here stay kInvalid.
AttributeShape shape_of(const MObject& attr) {
    AttributeShape shape;
    if (attr.hasFn(MFn::kNumericAttribute)) {
        MFnNumericAttribute fn(attr);
        switch (fn.unitType()) {
            case MFnNumericData::kBoolean:
                shape.type = MShaderInstance::kBoolean;
                break;
            case MFnNumericData::kByte:
            case MFnNumericData::kChar:
            case MFnNumericData::kShort:
            case MFnNumericData::kInt:
            case MFnNumericData::kInt64:
                shape.type = MShaderInstance::kInteger;
                break;
            case MFnNumericData::kFloat:
            case MFnNumericData::kDouble:
                shape.type = MShaderInstance::kFloat;
                break;
            case MFnNumericData::k2Float:
            case MFnNumericData::k2Double:
                shape.type = MShaderInstance::kFloat2;
                shape.children = 2;
                break;
            case MFnNumericData::k3Float:
            case MFnNumericData::k3Double:
                shape.type = MShaderInstance::kFloat3;
                shape.children = 3;
                break;
            case MFnNumericData::k4Double:
                shape.type = MShaderInstance::kFloat4;
                shape.children = 4;
                break;
            default:
                break;
        }
    } else if (attr.hasFn(MFn::kMatrixAttribute)) {
        shape.type = MShaderInstance::kFloat4x4Row;
    } else if (attr.hasFn(MFn::kTypedAttribute)) {
        if (MFnTypedAttribute(attr).attrType() == MFnData::kMatrix) {
            shape.type = MShaderInstance::kFloat4x4Row;
        }
    }
    return shape;
}

// Types must be equal, with no widening: a three-component attribute does not feed a kFloat4
// parameter. The one exception is the column matrix, which the row shape may feed as well.
bool compatible(MShaderInstance::ParameterType parameter, const AttributeShape& shape) {
    if (parameter == MShaderInstance::kFloat4x4Col) {
        return shape.type == MShaderInstance::kFloat4x4Row;
    }
    return shape.type != MShaderInstance::kInvalid && parameter == shape.type;
}

// Reads the plug into a parameter's value; false when the plug cannot feed it.
bool read_plug(const MPlug& plug, const AttributeShape& shape, ParameterValue& value) {
    switch (shape.type) {
        case MShaderInstance::kBoolean:
            value.ints = {plug.asBool() ? 1 : 0};
            return true;
        case MShaderInstance::kInteger:
            value.ints = {plug.asInt()};
            return true;
        case MShaderInstance::kFloat:
            value.floats = {plug.asFloat()};
            return true;
        case MShaderInstance::kFloat2:
        case MShaderInstance::kFloat3:
        case MShaderInstance::kFloat4:
            // A plug with fewer children than the shape asks for is refused before `value` is
            // touched.
            if (plug.numChildren() < shape.children)
                return false;
            // `value` arrives as a copy of the parameter's current value, so old components must
            // go before new ones are appended.
            value.floats.clear();
            for (unsigned int i = 0; i < shape.children; ++i) {
                value.floats.push_back(plug.child(i).asFloat());
            }
            return true;
        case MShaderInstance::kFloat4x4Row: {
            MStatus st;
            const MObject data = plug.asMObject(&st);
            if (!st)
                return false;
            MFnMatrixData fn(data, &st);
            if (!st)
                return false;
            // The matrix is flattened row by row: element (1, 2) lands at index 1 * 4 + 2 = 6.
            const MMatrix& m = fn.matrix();
            value.floats.clear();
            for (unsigned int r = 0; r < 4; ++r) {
                for (unsigned int c = 0; c < 4; ++c)
                    value.floats.push_back(static_cast<float>(m(r, c)));
            }
            return true;
        }
        default:
            return false;
    }
}

// Turns a value into text so that copy_attributes can tell whether it changed. The semicolon keeps
// the two lists apart: a float 1 gives "1,;" and an int 1 gives ";1,".
std::string signature(const ParameterValue& v) {
    std::ostringstream out;
    for (float f : v.floats)
        out << f << ',';
    out << ';';
    for (int i : v.ints)
        out << i << ',';
    return out.str();
}

// An explicit rename wins over the suffix. With the suffix "_2" and no rename, "color" becomes
// "color_2"; with neither, the name is kept.
std::string renamed(const std::string& parameter) {
    const State& s = state();
    const auto it = s.renames.find(parameter);
    if (it != s.renames.end())
        return it->second;
    if (!s.rename_suffix.empty())
        return parameter + s.rename_suffix;
    return parameter;
}

// Builds the shader instance and the mapping list for the fragment the override names.
bool build(DrawnNode& entry, const MFnDependencyNode& fn, DrawResult& result) {
    // The recorded attribute values are cleared together with the old shader. copy_attributes then
    // sees each attribute as read for the first time, writes it to the new shader and does not ask
    // for another rebuild.
    if (entry.shader)
        MHWRender::RenderAccess::delete_shader(entry.shader);
    entry.shader = nullptr;
    entry.mappings.reset();
    entry.mapping_info.clear();
    entry.attribute_values.clear();

    entry.fragment = plugin([&] { return std::string(entry.override->fragmentName().asChar()); });
    result.fragment = entry.fragment;
    const Effect* effect = effect_for(entry.fragment);
    // The shader is still null on this path, so the next draw comes back to build and tries again.
    if (!effect) {
        result.problem = "fragment '" + entry.fragment + "' is not registered";
        return false;
    }
    entry.shader = MHWRender::RenderAccess::new_shader(*effect);
    ShaderData& shader = MHWRender::RenderAccess::shader_data(*entry.shader);

    entry.mappings = std::make_unique<MHWRender::MAttributeParameterMappingList>();
    MHWRender::MAttributeParameterMappingList& list = *entry.mappings;
    plugin([&] { entry.override->getCustomMappings(list); });
    // The override's own mappings come first in the list, so an index at or above this count marks
    // a mapping that was added automatically below.
    const unsigned int custom = list.length();

    // Parameters not mapped by the override map to attributes of the same name and type.
    for (const ShaderParameter& p : shader.parameters) {
        // A mapping made by the override takes precedence. A parameter whose attribute is missing
        // or of another type simply stays unmapped, without an error.
        if (list.findByParameterName(p.info.name.c_str()))
            continue;
        MStatus st;
        const MObject attr = fn.attribute(p.info.name.c_str(), &st);
        if (!st || attr.isNull() || !compatible(p.info.type, shape_of(attr)))
            continue;
        list.append(MHWRender::MAttributeParameterMapping(p.info.name.c_str(), p.info.name.c_str(),
                                                          true, true));
    }

    // Mapped parameters get their names in the combined effect.
    for (unsigned int i = 0; i < list.length(); ++i) {
        const MHWRender::MAttributeParameterMapping* m = list.getMapping(i);
        const std::string parameter = m->parameterName().asChar();
        ShaderParameter* p = shader.find(parameter);
        std::string resolved;
        // The parameter is renamed in the shader itself, so later lookups must use the resolved
        // name. A mapping whose parameter the shader lacks keeps an empty resolved name, and
        // copy_attributes passes it by.
        if (p) {
            resolved = m->allowRename() ? renamed(parameter) : parameter;
            // When the new name already belongs to another parameter, the old one is kept, so
            // lookups by name stay unambiguous.
            if (resolved != parameter && shader.find(resolved))
                resolved = parameter;
            p->info.name = resolved;
        }
        MHWRender::RenderAccess::set_resolved(list, i, resolved.c_str());
        entry.mapping_info.push_back(MappingInfo{parameter, resolved, m->attributeName().asChar(),
                                                 m->allowConnection(), m->allowRename(),
                                                 i >= custom});
    }
    return true;
}

// Copies the values of mapped attributes into the shader instance; true when one changed and
// the override asks for a rebuild because of it.
bool copy_attributes(DrawnNode& entry, const MFnDependencyNode& fn, bool check_rebuild) {
    // With `check_rebuild` set, the pass stops at the first changed attribute that the override
    // wants a new fragment for. Values already copied then sit in a shader that the following
    // build discards. `entry.shader` must exist.
    ShaderData& shader = MHWRender::RenderAccess::shader_data(*entry.shader);
    for (const MappingInfo& m : entry.mapping_info) {
        if (m.attribute.empty() || m.resolved.empty())
            continue;
        MStatus st;
        const MObject attr = fn.attribute(m.attribute.c_str(), &st);
        if (!st || attr.isNull())
            continue;
        ShaderParameter* p = shader.find(m.resolved);
        const AttributeShape shape = shape_of(attr);
        if (!p || !compatible(p->info.type, shape))
            continue;
        const MPlug plug = fn.findPlug(attr, true, &st);
        // Starting from the current value keeps what read_plug does not write, such as the texture
        // and sampler settings.
        ParameterValue value = p->value;
        if (!st || !read_plug(plug, shape, value))
            continue;
        const std::string now = signature(value);
        auto seen = entry.attribute_values.find(m.attribute);
        // Only an attribute recorded by an earlier read can count as changed, so a first read does
        // not trigger a rebuild.
        const bool changed = seen != entry.attribute_values.end() && seen->second != now;
        if (changed && check_rebuild &&
            plugin([&] { return entry.override->valueChangeRequiresFragmentRebuild(&plug); })) {
            return true;
        }
        entry.attribute_values[m.attribute] = now;
        // set_count goes up only when the value is written; an unchanged attribute on a parameter
        // already set leaves it alone.
        if (seen == entry.attribute_values.end() || changed || !p->value.set) {
            p->value = value;
            p->value.set = true;
            ++p->value.set_count;
        }
    }
    return false;
}

// The shader must exist. Parameters are reported under their resolved names, and the first texture
// and the first sampler in parameter order fill the single texture and sampler fields.
void report(const DrawnNode& entry, DrawResult& result) {
    result.fragment = entry.fragment;
    result.mappings = entry.mapping_info;
    result.parameters.clear();
    for (const ShaderParameter& p :
         MHWRender::RenderAccess::shader_data(*entry.shader).parameters) {
        result.parameters[p.info.name] = p.value;
        if (p.value.texture && result.texture_parameter.empty()) {
            result.texture_parameter = p.info.name;
            result.texture_path = p.value.texture_path;
        }
        if (p.value.sampler && result.sampler_parameter.empty()) {
            result.sampler_parameter = p.info.name;
            result.sampler_desc = p.value.sampler_desc;
        }
    }
}

// Makes the node's override through the creator registered for its type's classification.
DrawnNode* create_entry(const MObject& node, const MFnDependencyNode& fn, std::string& problem) {
    const std::string classification = MFnDependencyNode::classification(fn.typeName()).asChar();
    const Registration* reg = registration_for(classification);
    if (!reg) {
        problem = "no override registered for '" + classification + "'";
        return nullptr;
    }
    auto created = std::make_unique<DrawnNode>();
    created->node = node;
    // The registration's classification is stored, not the node's longer one, because
    // release_drawn compares it with the registered string.
    created->classification = reg->classification;
    created->surface = reg->surface;
    // The explicit return type lets both creators yield a pointer to the common base class.
    created->override = plugin([&]() -> MHWRender::MPxShadingNodeOverride* {
        if (reg->surface)
            return reg->surface_creator(node);
        return reg->creator(node);
    });
    // Nothing is recorded on failure, so the next draw of this node calls the creator again.
    if (!created->override) {
        problem = "the creator made no override";
        return nullptr;
    }
    state().drawn.push_back(std::move(created));
    return state().drawn.back().get();
}

}  // namespace

void drop_unloaded_registrations() {
    // A creator in an unloaded library can no longer be called. Erasing moves the remaining
    // elements, so pointers obtained from registration_for do not survive this call.
    auto& regs = state().registrations;
    regs.erase(std::remove_if(regs.begin(), regs.end(),
                              [](const Registration& r) { return !creator_loaded(r); }),
               regs.end());
}

// Null releases every entry. The entries are first moved out of the list and destroyed only after
// the walk, so plug-in destructors cannot disturb the iteration.
void release_drawn(const std::string* classification) {
    auto& drawn = state().drawn;
    std::vector<std::unique_ptr<DrawnNode>> dead;
    for (auto it = drawn.begin(); it != drawn.end();) {
        if (!classification || (*it)->classification == *classification) {
            dead.push_back(std::move(*it));
            it = drawn.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& entry : dead)
        destroy(*entry);
}

}  // namespace standin::maya::render

namespace standin::maya {

using namespace render;

// Each early return leaves its reason in `problem`. The stages build on each other: stale entries
// go first, then the override is found or made, its shader is refreshed or rebuilt, the override
// updates it, and the finished values are reported and rendered.
DrawResult draw(const MObject& shading_node) {
    Quiet quiet;
    DrawResult result;
    result.project = projector(state().settings);
    prune();
    MHWRender::MRenderer* renderer = MHWRender::MRenderer::theRenderer(true);
    if (!renderer) {
        result.problem = "no renderer";
        return result;
    }
    MStatus st;
    MFnDependencyNode fn(shading_node, &st);
    if (!st || !node_alive(shading_node)) {
        result.problem = "not a node of the scene";
        return result;
    }

    DrawnNode* entry = find_entry(shading_node);
    if (!entry) {
        entry = create_entry(shading_node, fn, result.problem);
        if (!entry)
            return result;
        result.override_created = true;
    }

    MHWRender::MPxShadingNodeOverride* ov = entry->override;
    result.supported_draw_apis = plugin([&] { return ov->supportedDrawAPIs(); });
    // Both sides are bit masks; one shared bit is enough to go on.
    if ((result.supported_draw_apis & renderer->drawAPI()) == 0) {
        result.problem = "the override does not support the draw API";
        return result;
    }
    if (entry->surface) {
        // The cast relies on `surface` having been copied from the registration whose surface
        // creator made this override.
        auto* surface = static_cast<MHWRender::MPxSurfaceShadingNodeOverride*>(ov);
        // Covers the three plug-in calls of this block and ends with it.
        Loud loud;
        result.primary_color_parameter = surface->primaryColorParameter().asChar();
        result.transparency_parameter = surface->transparencyParameter().asChar();
        result.bump_attribute = surface->bumpAttribute().asChar();
    }

    // Viewport 2.0 builds its shaders anew when colour management is turned on or off.
    if (entry->shader && entry->color_managed != view_transform_on())
        entry->rebuild = true;
    // Values go into the current shader first, unless one of them asks for a new graph.
    bool copied = false;
    if (!entry->rebuild && entry->shader) {
        // copy_attributes returns true when a rebuild is wanted, hence the negation. `copied` also
        // stays false when a rebuild was already pending, so the values are then copied after the
        // build.
        copied = !copy_attributes(*entry, fn, true);
        entry->rebuild = !copied;
    }
    if (entry->rebuild || !entry->shader) {
        result.rebuilt = true;
        // Recorded with the build so that the next draw can notice that colour management was
        // switched since.
        entry->color_managed = view_transform_on();
        if (!build(*entry, fn, result))
            return result;
        entry->rebuild = false;
    }

    // Overrides evaluate the dependency graph in updateDG and set shader parameters in
    // updateShader, so the two calls must keep this order.
    plugin([&] { ov->updateDG(); });
    if (!copied) {
        copy_attributes(*entry, fn, false);  // the new shader's values
    }
    // Runs after the mapped attributes were copied, so a parameter the override sets itself
    // replaces the copied value.
    plugin([&] { ov->updateShader(*entry->shader, *entry->mappings); });
    report(*entry, result);
    // Looked up again because plug-in code has run since the build, and a draw that reused its
    // shader has not looked the fragment up at all.
    const Effect* effect = effect_for(entry->fragment);
    if (!effect) {
        result.problem = "fragment '" + entry->fragment + "' is not registered";
        return result;
    }
    result.drawn =
        render::render(*effect, MHWRender::RenderAccess::shader_data(*entry->shader), result);
    return result;
}

// Only marks the entry; the rebuild happens at the next draw. A node without an entry is ignored,
// since its first draw builds anyway.
void request_rebuild(const MObject& shading_node) {
    if (DrawnNode* entry = find_entry(shading_node))
        entry->rebuild = true;
}

void release_override(const MObject& shading_node) {
    auto& drawn = state().drawn;
    for (auto it = drawn.begin(); it != drawn.end(); ++it) {
        // Drawn nodes have one entry each, because an entry is made only after find_entry returned
        // null. The loop can stop here, and must, as erase has invalidated `it`.
        if ((*it)->node == shading_node) {
            std::unique_ptr<DrawnNode> dead = std::move(*it);
            drawn.erase(it);
            destroy(*dead);
            return;
        }
    }
}

void release_overrides() {
    release_drawn(nullptr);
}

int live_override_count() {
    Quiet quiet;
    // Entries that are already dead are removed first, so they are not counted.
    prune();
    return static_cast<int>(state().drawn.size());
}

// Returns the override a draw would use, making it when there is none. The entry keeps ownership,
// so the caller must not delete it. Null when the node is not in the scene or no creator gives an
// override.
MHWRender::MPxShadingNodeOverride* create_override(const MObject& shading_node) {
    Quiet quiet;
    prune();
    if (DrawnNode* entry = find_entry(shading_node))
        return entry->override;
    MStatus st;
    MFnDependencyNode fn(shading_node, &st);
    if (!st || !node_alive(shading_node))
        return nullptr;
    std::string problem;
    DrawnNode* entry = create_entry(shading_node, fn, problem);
    return entry ? entry->override : nullptr;
}

// Unlike create_override, this makes nothing: a node that has no entry yet gives null.
MHWRender::MPxShadingNodeOverride* override_for(const MObject& shading_node) {
    Quiet quiet;
    prune();
    DrawnNode* entry = find_entry(shading_node);
    return entry ? entry->override : nullptr;
}

}  // namespace standin::maya
