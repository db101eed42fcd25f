// Combining a fragment or graph into one GLSL program, as Viewport 2.0 builds an effect: every
// fragment's declarations and source once, every fragment's function called in an order of the
// graph's connections, graph properties as uniforms, varyings or semantics, and a light loop
// for each light accumulator.

#include "viewport_state.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace standin::maya::render {
namespace {

// Graph properties that Maya's light fragments feed inside a light loop.
const char* const kLightParameters[] = {"Lw", "HLw", "diffuseI", "specularI"};

// Matches by exact name. find_light_nodes and property_expr both rely on it, so a name added to
// the list also needs an "ocl_" variable in the loop that emit_node writes.
bool is_light_parameter(const std::string& name) {
    return std::find(std::begin(kLightParameters), std::end(kLightParameters), name) !=
           std::end(kLightParameters);
}

// Replaces each other character with an underscore: "my.file-1" becomes "my_file_1". A leading
// digit is kept, so callers put a prefix such as "n_" or "ocu_" in front.
std::string identifier(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        out += word ? c : '_';
    }
    return out;
}

// The GLSL type of an element type; the struct's own name for structs and aliases of structs.
std::string glsl_type(const std::string& type, const std::string& struct_name = "") {
    // Types without a GLSL value of their own, such as textures and strings, give an empty string.
    if (type == "float")
        return "float";
    if (type == "float2")
        return "vec2";
    if (type == "float3")
        return "vec3";
    if (type == "float4")
        return "vec4";
    if (type == "int")
        return "int";
    if (type == "bool")
        return "bool";
    if (type == "float4x4" || type == "float4x4row" || type == "float4x4col")
        return "mat4";
    if (type == "sampler")
        return "sampler2D";
    if (type == "struct")
        return struct_name;
    // An alias may name a basic type or a struct: one of "float3" gives "vec3", while any name
    // unknown here is taken as the struct's.
    if (type == "alias")
        return glsl_type(struct_name).empty() ? struct_name : glsl_type(struct_name);
    return std::string();
}

// Zero stands for whatever is not a float scalar or vector, including int, bool, matrices and
// structs; adapt passes such values through unchanged.
int components(const std::string& glsl) {
    if (glsl == "float")
        return 1;
    if (glsl == "vec2")
        return 2;
    if (glsl == "vec3")
        return 3;
    if (glsl == "vec4")
        return 4;
    return 0;
}

// `expr` of GLSL type `from` as a `to`, padding or dropping vector components.
std::string adapt(const std::string& expr, const std::string& from, const std::string& to) {
    const int f = components(from);
    const int t = components(to);
    if (from == to || f == 0 || t == 0)
        return expr;
    // A scalar fills every component: `x` as a vec3 is "vec3(x)".
    if (f == 1)
        return to + "(" + expr + ")";
    if (t == 1)
        return "(" + expr + ").x";
    // Narrowing uses a swizzle: a vec4 `e` as a vec2 is "(e).xy".
    if (t < f)
        return "(" + expr + ")." + std::string("xyzw").substr(0, t);
    // Missing components become 0, except the fourth, which becomes 1: a vec2 `e` as a vec4 is
    // "vec4(e, 0.0, 1.0)".
    std::string pad;
    for (int i = f; i < t; ++i)
        pad += i == 3 ? ", 1.0" : ", 0.0";
    return to + "(" + expr + pad + ")";
}

// Nine significant digits bring a float back exactly. A whole number gets ".0" so that GLSL reads
// it as a float: 2 prints as "2.0". The 'n' in the search leaves "inf" and "nan" without a suffix.
std::string float_text(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(f));
    std::string s = buffer;
    if (s.find_first_of(".eEn") == std::string::npos)
        s += ".0";
    return s;
}

// A constant of a property's type: its value text, or zero.
std::string literal(const FragmentParameter& p, const std::string& text) {
    // Empty or unparsable text gives false, 0 or a zero of the type, so this returns an expression
    // for any type that can be constructed from a float.
    const std::string type = glsl_type(p.type, p.struct_name);
    ParameterValue value;
    const bool parsed = !text.empty() && parse_value(p.type, text, value);
    if (type == "bool")
        return parsed && !value.ints.empty() && value.ints[0] ? "true" : "false";
    if (type == "int")
        return parsed && !value.ints.empty() ? std::to_string(value.ints[0]) : "0";
    if (!parsed || value.floats.empty())
        return type == "float" ? "0.0" : type + "(0.0)";
    if (type == "float")
        return float_text(value.floats[0]);
    std::vector<float> f = value.floats;
    // The GLSL matrix constructor fills one column after another, so a column matrix is transposed
    // before it is written out: f[1], row 0 and column 1, moves to t[4]. Other matrices are
    // written in stored order.
    if (p.type == "float4x4col" && f.size() == 16) {
        std::vector<float> t(16);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c)
                t[c * 4 + r] = f[r * 4 + c];
        }
        f = t;
    }
    std::string out = type + "(";
    for (size_t i = 0; i < f.size(); ++i)
        out += (i ? ", " : "") + float_text(f[i]);
    return out + ")";
}

// The GLSL implementation of a shade fragment.
struct Glsl {
    // Tells a fragment without GLSL, which is an error, from one whose GLSL names no function,
    // which is how structures, pass-throughs and accumulators look.
    bool found = false;
    std::string function;
    std::string source;
    std::vector<std::pair<std::string, std::string>> declarations;  // name, text
};

// Takes the first implementation whose language is GLSL in any letter case. XML that does not
// parse leaves `found` false, which sort_nodes later reports as a missing implementation.
Glsl read_glsl(const std::string& xml) {
    Glsl out;
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str()))
        return out;
    for (const pugi::xml_node& inner :
         doc.document_element().child("implementation").children("implementation")) {
        std::string language = inner.attribute("language").value();
        std::transform(language.begin(), language.end(), language.begin(), ::tolower);
        if (language != "glsl")
            continue;
        out.found = true;
        out.function = inner.child("function_name").attribute("val").value();
        out.source = inner.child("source").text().get();
        for (const pugi::xml_node& d : inner.children("declaration"))
            out.declarations.emplace_back(d.attribute("name").value(), d.text().get());
        break;
    }
    return out;
}

// The fragment_ref locals of a graph in document order.
std::vector<std::string> local_order(const std::string& xml) {
    // sort_nodes settles ties by this order, so the same graph text gives the same call order.
    std::vector<std::string> out;
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str()))
        return out;
    for (const pugi::xml_node& ref :
         doc.document_element().child("fragments").children("fragment_ref")) {
        out.push_back(ref.attribute("name").value());
    }
    return out;
}

// A texture is not passed on its own: a GLSL sampler2D stands for texture and sampler together, so
// only the sampler parameter becomes an argument and add_sampler pairs it with its texture.
bool passes_argument(const FragmentParameter& p) {
    return p.type != "texture2" && p.type != "texture1" && p.type != "texture3" &&
           p.type != "textureCube" && p.type != "string" && p.type != "undefined" &&
           !is_requirement_only(p);
}

// One fragment placed in the graph. Two nodes may use the same fragment; `local` tells them apart
// and gives each its own result variable.
struct Node {
    std::string local;
    std::string fragment;
    // Not owned: it points into the registered fragments or the top fragment, which must outlive
    // the assembly.
    const FragmentInfo* info = nullptr;
    Glsl glsl;
    bool accum = false;
    // Settled by find_light_nodes, after sorting, so it means nothing before that.
    bool light = false;  // depends on the light parameters
    // The GLSL variable that receives the result of the node's function call.
    std::string var;
};

// A light accumulator: no function, a light selector, the scaled diffuse and specular inputs
// and alias outputs.
bool is_accumulator(const FragmentInfo& info, const Glsl& glsl) {
    // The conditions must hold together: no function, alias outputs only, the selector string with
    // exactly this default, and both scaled inputs as float3. An ordinary pass-through lacks the
    // selector and is not taken for a light loop.
    if (!glsl.function.empty() || info.outputs.empty())
        return false;
    bool selector = false;
    int scaled = 0;
    for (const FragmentParameter& p : info.properties) {
        if (p.type == "string" && p.name == "selector" && p.default_value == "mayaLightSelector16")
            selector = true;
        if ((p.name == "scaledDiffuse" || p.name == "scaledSpecular") && p.type == "float3")
            ++scaled;
    }
    for (const FragmentParameter& o : info.outputs) {
        if (o.type != "alias")
            return false;
    }
    return selector && scaled == 2;
}

const FragmentParameter* find(const std::vector<FragmentParameter>& list, const std::string& name) {
    for (const FragmentParameter& p : list) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// Builds one program from one fragment or graph; use an instance for a single run. Asking for an
// expression also registers the uniforms, samplers, varyings and light names it needs, so
// expressions must be generated before the text of the two shaders. Expression code reports errors
// by setting m_problem and returning a placeholder, which is why callers have to look at
// m_problem.
class Assembler {
public:
    Assembler(const State& s, const Fragment& top, const Effect& effect)
        : m_state(s), m_top(top), m_effect(effect) {}

    // The order of the stages matters: sorting rejects cycles before any recursion, the light
    // marks decide what belongs in loops, and the shaders are written last because emitting nodes
    // and the final colour fills their declarations. `out` gets its shaders only when everything
    // succeeded.
    bool run(EffectProgram& out) {
        if (!collect_nodes() || !sort_nodes())
            return fail(out);
        find_light_nodes();
        const std::set<const Node*> outside = needed_outside_loops();
        std::ostringstream body;
        for (const Node* n : m_order) {
            if (!outside.count(n))
                continue;
            // emit_node can return true although an argument failed, because input_expr reports
            // only through m_problem.
            if (!emit_node(*n, body, "    ") || !m_problem.empty())
                return fail(out);
        }
        std::string final_color;
        if (!final_output(final_color))
            return fail(out);
        out.vertex = vertex_shader();
        out.fragment = fragment_shader(body.str(), final_color);
        out.uniforms = m_parameter_uniforms;
        out.samplers = m_samplers;
        return true;
    }

private:
    // A specific message wins over the general one.
    bool fail(EffectProgram& out) {
        out.problem = m_problem.empty() ? "cannot combine '" + m_top.info.name + "'" : m_problem;
        return false;
    }

    bool collect_nodes() {
        const FragmentInfo& top = m_top.info;
        // A single fragment is treated as a graph of one node named "self". Each property and
        // output is exposed by a reference such as "self.color", so the later stages need no
        // special case.
        if (!top.graph) {
            add_node("self", top.name, top, m_top.xml);
            for (const FragmentParameter& p : top.properties) {
                FragmentParameter exposed = p;
                exposed.ref = "self." + p.name;
                m_properties.push_back(exposed);
            }
            for (const FragmentParameter& o : top.outputs) {
                FragmentParameter exposed = o;
                exposed.ref = "self." + o.name;
                m_outputs.push_back(exposed);
            }
            return true;
        }
        for (const std::string& local : local_order(m_top.xml)) {
            const auto named = top.fragments.find(local);
            if (named == top.fragments.end())
                continue;
            const auto it = m_state.fragments.find(named->second);
            if (it == m_state.fragments.end()) {
                m_problem = "fragment '" + named->second + "' is not registered";
                return false;
            }
            // Only one level is combined: a node must be a shade fragment with its own source, so
            // a graph inside a graph is refused here.
            if (it->second.info.graph) {
                m_problem = "graph '" + top.name + "' holds the graph '" + named->second +
                            "': nested graphs are not drawn";
                return false;
            }
            add_node(local, named->second, it->second.info, it->second.xml);
        }
        // Connections run from source to destination but are stored by destination, because
        // expressions are built backwards from the inputs. "tex.outColor" connected to
        // "mix.colorIn" is stored as m_inputs["mix.colorIn"] = "tex.outColor". If an input occurs
        // twice, the later connection replaces the earlier one.
        for (const auto& c : top.connections) {
            std::string local, parameter;
            if (!split_ref(c.second, local, parameter))
                continue;
            m_inputs[local + "." + parameter] = c.first;
        }
        m_properties = top.properties;
        m_outputs = top.outputs;
        return true;
    }

    void add_node(const std::string& local, const std::string& fragment, const FragmentInfo& info,
                  const std::string& xml) {
        auto node = std::make_unique<Node>();
        node->local = local;
        node->fragment = fragment;
        node->info = &info;
        node->glsl = read_glsl(xml);
        node->accum = is_accumulator(info, node->glsl);
        node->var = "n_" + identifier(local);
        // The raw pointer stays valid while m_nodes grows, since the vector moves the owning
        // pointers and not the nodes.
        m_by_local[local] = node.get();
        m_nodes.push_back(std::move(node));
    }

    // The locals feeding a node's inputs.
    std::set<std::string> upstream_of(const Node& n) const {
        // A set, so a node that feeds several inputs is named once. Connections to inputs the
        // fragment does not declare are not seen.
        std::set<std::string> out;
        for (const FragmentParameter& p : n.info->properties) {
            const auto c = m_inputs.find(n.local + "." + p.name);
            std::string local, parameter;
            if (c != m_inputs.end() && split_ref(c->second, local, parameter))
                out.insert(local);
        }
        return out;
    }

    // Passes over the nodes repeatedly, appending those whose sources are already placed. With
    // document order c, b, a and connections a to b to c, three passes give a, b, c.
    bool sort_nodes() {
        std::set<std::string> done;
        while (m_order.size() < m_nodes.size()) {
            bool progressed = false;
            for (const auto& n : m_nodes) {
                if (done.count(n->local))
                    continue;
                bool ready = true;
                for (const std::string& up : upstream_of(*n))
                    ready &= done.count(up) != 0;
                if (!ready)
                    continue;
                m_order.push_back(n.get());
                done.insert(n->local);
                progressed = true;
            }
            // A pass that places nothing means the rest wait for each other. A source that is no
            // node of the graph is never done and ends here too, so later m_by_local.at calls on
            // connected inputs find their node.
            if (!progressed) {
                m_problem = "the connections of '" + m_top.info.name + "' form a cycle";
                return false;
            }
        }
        for (const Node* n : m_order) {
            if (!n->glsl.found) {
                m_problem = "fragment '" + n->fragment + "' has no GLSL implementation";
                return false;
            }
        }
        return true;
    }

    // Finds the graph property that stands for the input "local.parameter"; null when the graph
    // does not expose that input.
    const FragmentParameter* exposed(const std::string& ref) const {
        for (const FragmentParameter& p : m_properties) {
            if (p.ref == ref)
                return &p;
        }
        return nullptr;
    }

    // Marks the nodes whose value differs from light to light. One pass is enough because m_order
    // puts sources before their users. Accumulators are left unmarked, so the dependency stops
    // there: whatever uses a finished sum can run outside the loop.
    void find_light_nodes() {
        for (Node* n : m_order) {
            if (n->accum)
                continue;
            for (const FragmentParameter& p : n->info->properties) {
                const std::string ref = n->local + "." + p.name;
                const auto c = m_inputs.find(ref);
                std::string local, parameter;
                // A connection hides an exposed property of the same input, just as in input_expr.
                if (c != m_inputs.end() && split_ref(c->second, local, parameter)) {
                    n->light |= m_by_local.at(local)->light;
                } else if (const FragmentParameter* g = exposed(ref)) {
                    n->light |= is_light_parameter(g->name);
                }
            }
        }
    }

    // ---- Expressions ----

    // The value a graph property hands to the fragments.
    std::string property_expr(const FragmentParameter& g, std::string& type) {
        // Semantics are tested first, then light names, the ambient input and varyings; anything
        // left becomes a uniform. `type` is the property's own GLSL type, and the caller adapts
        // the expression to the input it feeds.
        type = glsl_type(g.type, g.struct_name);
        const std::string& s = g.semantic;
        if (s == "Pw" || s == "Nw" || s == "Vw" || s == "Pm")
            return adapt("ocs_" + s, "vec3", type);
        if (s == "mayaUvCoordSemantic")
            return adapt("ocs_uv", "vec2", type);
        // The same "ocl_" name serves inside and outside a loop: fragment_shader declares it from
        // the uniform, and the loop declares its own variable that hides the outer one.
        if (is_light_parameter(g.name)) {
            uniform_for(g, type);  // the value outside a light loop
            m_light_names.insert(g.name);
            return adapt("ocl_" + g.name, "vec3", type);
        }
        if (g.name == "ambientIn")
            return adapt("ocl_ambient", "vec3", type);
        if (is_varying(g)) {
            const std::string name = "v_" + identifier(g.name);
            // The declaration is added on the first use only; later uses just return the name. In
            // the vertex stage the varying takes the property's default as a constant.
            if (m_varyings.insert(name).second)
                m_varying_decls.push_back({type, name, literal(g, default_text(g))});
            return name;
        }
        return uniform_for(g, type);
    }

    std::string default_text(const FragmentParameter& g) const {
        // The property's own default comes first, then that of the inner fragment input it refers
        // to. With neither, the empty text makes literal give zero.
        if (!g.default_value.empty())
            return g.default_value;
        std::string local, parameter;
        if (!split_ref(g.ref, local, parameter) || !m_by_local.count(local))
            return std::string();
        const FragmentParameter* inner = find(m_by_local.at(local)->info->properties, parameter);
        return inner ? inner->default_value : std::string();
    }

    std::string uniform_for(const FragmentParameter& g, const std::string& type) {
        const std::string name = "ocu_" + identifier(g.name);
        // The first request declares the uniform, and later ones reuse it. The property's name
        // leads back to the effect parameter whose value will be set on it; the index stays -1
        // when there is none.
        if (m_uniforms.insert(name).second) {
            std::string decl = "uniform " + type + " " + name;
            if (g.array_size > 0)
                decl += "[" + std::to_string(g.array_size) + "]";
            m_uniform_decls.push_back(decl + ";");
            int parameter = -1;
            for (size_t i = 0; i < m_effect.parameters.size(); ++i) {
                if (m_effect.parameters[i].name == g.name)
                    parameter = static_cast<int>(i);
            }
            if (parameter >= 0) {
                // The list runs parallel to the effect's parameters, and an empty entry means that
                // no uniform was made for that parameter.
                m_parameter_uniforms.resize(m_effect.parameters.size());
                m_parameter_uniforms[static_cast<size_t>(parameter)] = name;
            }
            // Every sampler gets a texture unit of its own; one no parameter feeds samples
            // nothing.
            if (g.type == "sampler")
                add_sampler(name, parameter, g.name);
        }
        return name;
    }

    // A sampler and the texture whose name it contains (the longest such name).
    void add_sampler(const std::string& uniform, int sampler_index, const std::string& name) {
        EffectProgram::SamplerBinding b;
        b.uniform = uniform;
        b.sampler_parameter = sampler_index;
        // The binding is added even without a sampler parameter, so the sampler still receives its
        // own texture unit.
        m_samplers.push_back(b);
        if (sampler_index < 0)
            return;
        size_t best = 0;
        for (size_t i = 0; i < m_effect.parameters.size(); ++i) {
            const EffectParameter& e = m_effect.parameters[i];
            if (e.type != MHWRender::MShaderInstance::kTexture2 || e.name.empty())
                continue;
            // For a sampler "colorMapSampler" and textures "color" and "colorMap", the second wins
            // with 8 characters over 5. Between equal lengths the earlier one stays.
            if (name.find(e.name) != std::string::npos && e.name.size() > best) {
                best = e.name.size();
                m_samplers.back().texture_parameter = static_cast<int>(i);
            }
        }
    }

    // The value reaching input `p` of node `n`.
    std::string input_expr(const Node& n, const FragmentParameter& p, std::string& type) {
        // Sources are tried in a fixed order: a connection, an exposed graph property, then the
        // input's own default. `type` ends up as the input's GLSL type on every path.
        const std::string ref = n.local + "." + p.name;
        const std::string wanted = glsl_type(p.type, p.struct_name);
        const auto c = m_inputs.find(ref);
        if (c != m_inputs.end()) {
            std::string from_type;
            // input_expr and output_expr call each other along the connections; the recursion ends
            // because sort_nodes has refused cycles.
            const std::string e = output_expr(c->second, from_type);
            type = wanted;
            return adapt(e, from_type, wanted);
        }
        if (const FragmentParameter* g = exposed(ref)) {
            std::string from_type;
            const std::string e = property_expr(*g, from_type);
            type = wanted;
            return adapt(e, from_type, wanted);
        }
        type = wanted;
        // An unfed sampler has no literal form, so it becomes a uniform. The local name goes in
        // front so that two nodes of the same fragment keep separate samplers.
        if (p.type == "sampler") {
            FragmentParameter internal = p;
            internal.name = n.local + "_" + p.name;
            return uniform_for(internal, wanted);
        }
        if (p.type == "struct" || p.type == "alias") {
            m_problem = "input '" + ref + "' of struct '" + p.struct_name + "' is not connected";
            // Only a placeholder: with m_problem set, run gives up before any shader text is made.
            return "0";
        }
        return literal(p, p.default_value);
    }

    // The value of an output reference "local.output[.member...]".
    std::string output_expr(const std::string& ref, std::string& type) {
        std::string local, output;
        if (!split_ref(ref, local, output) || !m_by_local.count(local)) {
            m_problem = "cannot resolve '" + ref + "'";
            return "0";
        }
        // What follows the output name, with its dot: for "shade.result.outColor" the local is
        // "shade", the output "result" and the members ".outColor".
        const std::string members = ref.substr(local.size() + 1 + output.size());
        const Node& n = *m_by_local.at(local);
        const FragmentParameter* o = find(n.info->outputs, output);
        if (!o) {
            m_problem = "fragment '" + n.fragment + "' has no output '" + output + "'";
            return "0";
        }
        // The type of a member is not known here. The empty type makes adapt leave the expression
        // unchanged.
        type = members.empty() ? glsl_type(o->type, o->struct_name) : "";
        std::string e;
        // An accumulator has no call result to read; its outputs are the sums that emit_node
        // declares before the loop.
        if (n.accum) {
            e = accumulator_var(n, output);
        } else if (!n.glsl.function.empty()) {
            // A single output or the struct output is the returned variable itself. Any other
            // output is read as a member of the returned struct, as in "n_shade.outColor".
            const bool whole = n.info->outputs.size() == 1 || o->type == "struct";
            e = whole ? n.var : n.var + "." + output;
        } else if (o->type == "alias") {
            // A pass-through: the alias is the same-named input.
            const FragmentParameter* in = find(n.info->properties, output);
            if (!in) {
                m_problem = "alias '" + ref + "' names no input of '" + n.fragment + "'";
                return "0";
            }
            std::string in_type;
            e = input_expr(n, *in, in_type);
        } else {
            // A member of the fragment's struct input.
            const FragmentParameter* whole = nullptr;
            // The first struct or alias input is taken as the struct whose members the outputs
            // name.
            for (const FragmentParameter& p : n.info->properties) {
                if (!whole && (p.type == "struct" || p.type == "alias"))
                    whole = &p;
            }
            if (!whole) {
                m_problem = "output '" + ref + "' has no struct to come from";
                return "0";
            }
            std::string in_type;
            e = "(" + input_expr(n, *whole, in_type) + ")." + output;
        }
        return e + members;
    }

    static std::string accumulator_var(const Node& n, const std::string& output) {
        // emit_node declares the sums and output_expr reads them; both must take the name from
        // here.
        return "acc_" + identifier(n.local) + "_" + identifier(output);
    }

    // ---- Statements ----

    bool emit_call(const Node& n, std::ostringstream& out, const std::string& indent) {
        // Writes one declaration with a call, such as "vec3 n_tex = sampleTex(ocs_uv,
        // ocu_mapSampler);". The nodes feeding this one must already have been written in the same
        // or an enclosing scope.
        if (n.glsl.function.empty())
            return true;  // structures and pass-throughs: their outputs are their inputs
        std::string result;
        int structs = 0;
        for (const FragmentParameter& o : n.info->outputs) {
            if (o.type == "struct")
                ++structs;
        }
        // A GLSL function returns one value. With one output that is its type; with several,
        // exactly one of them must be a struct, and that struct is the return type.
        if (n.info->outputs.size() == 1) {
            result = glsl_type(n.info->outputs[0].type, n.info->outputs[0].struct_name);
        } else {
            for (const FragmentParameter& o : n.info->outputs) {
                if (o.type == "struct")
                    result = o.struct_name;
            }
            if (structs != 1) {
                m_problem = "fragment '" + n.fragment +
                            "' has several outputs but not one struct to return them in";
                return false;
            }
        }
        if (result.empty()) {
            m_problem = "fragment '" + n.fragment + "' has no output";
            return false;
        }
        // Arguments follow the order of the fragment's properties, so the GLSL function must list
        // its parameters in the same order, without the kinds passes_argument leaves out.
        std::string args;
        for (const FragmentParameter& p : n.info->properties) {
            if (!passes_argument(p))
                continue;
            std::string type;
            args += (args.empty() ? "" : ", ") + input_expr(n, p, type);
        }
        out << indent << result << " " << n.var << " = " << n.glsl.function << "(" << args
            << ");\n";
        return true;
    }

    // The nodes that run outside the light loops: all but those only a light loop uses.
    std::set<const Node*> needed_outside_loops() const {
        // Collects the nodes that run inside some light loop; such a node runs outside as well
        // only if something out there needs it.
        std::set<const Node*> in_loops;
        for (const Node* n : m_order) {
            if (n->accum) {
                for (const Node* b : light_body(*n))
                    in_loops.insert(b);
            }
        }
        // The nodes behind the outputs count as needed from the start, even when they depend on
        // the lights.
        std::set<const Node*> needed;
        std::string local, output;
        for (const FragmentParameter& o : m_outputs) {
            if (split_ref(o.ref, local, output) && m_by_local.count(local))
                needed.insert(m_by_local.at(local));
        }
        // Walking the call order backwards meets each user before its sources, so by the time a
        // node is reached it is known whether anything outside needs it. Nodes in no loop are kept
        // in any case. A node needed in both places is emitted twice, and the copy in the loop
        // hides the outer variable.
        for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
            const Node* n = *it;
            if (in_loops.count(n) && !needed.count(n))
                continue;
            needed.insert(n);
            // An accumulator's inputs are read inside its loop; what the loop reads from
            // outside runs like every node outside the loops.
            if (n->accum)
                continue;
            for (const std::string& up : upstream_of(*n))
                needed.insert(m_by_local.at(up));
        }
        return needed;
    }

    // Gathers direct and indirect sources with a stack; `seen` keeps a shared source from being
    // expanded twice. The node itself is not included.
    std::set<const Node*> upstream_closure(const Node& n) const {
        std::set<const Node*> seen;
        std::vector<std::string> stack;
        for (const std::string& up : upstream_of(n))
            stack.push_back(up);
        while (!stack.empty()) {
            const Node* u = m_by_local.at(stack.back());
            stack.pop_back();
            if (!seen.insert(u).second)
                continue;
            for (const std::string& up : upstream_of(*u))
                stack.push_back(up);
        }
        return seen;
    }

    // The nodes upstream of `n` that depend on the lights, in call order.
    std::vector<const Node*> light_body(const Node& n) const {
        // Filtering m_order, rather than walking the closure, keeps the calls in an order where
        // sources come first. Nodes that do not depend on the lights are left out, so they run
        // once before the loop.
        const std::set<const Node*> upstream = upstream_closure(n);
        std::vector<const Node*> body;
        for (const Node* o : m_order) {
            if (upstream.count(o) && o->light && !o->accum)
                body.push_back(o);
        }
        return body;
    }

    bool emit_node(const Node& n, std::ostringstream& out, const std::string& indent) {
        if (!n.accum)
            return emit_call(n, out, indent);
        // The light loop: the light-dependent part upstream runs once per light, and the
        // accumulator's outputs are the sums of its inputs.
        for (const FragmentParameter& o : n.info->outputs) {
            // Each output adds up the input of the same name. The type must be a float scalar or
            // vector, as the sum starts from a zero of that type.
            const FragmentParameter* in = find(n.info->properties, o.name);
            const std::string type = glsl_type(o.type, o.struct_name);
            if (!in || components(type) == 0) {
                m_problem =
                    "accumulator output '" + n.local + "." + o.name + "' names no numeric input";
                return false;
            }
            // Declared ahead of the loop so that the sums can still be read after it.
            out << indent << type << " " << accumulator_var(n, o.name) << " = " << type
                << "(0.0);\n";
        }
        const std::string inner = indent + "    ";
        std::ostringstream body;
        for (const Node* b : light_body(n)) {
            if (!emit_call(*b, body, inner))
                return false;
        }
        std::ostringstream sums;
        for (const FragmentParameter& o : n.info->outputs) {
            std::string type;
            // The input exists, since the loop above returned otherwise. Built for the inside of
            // the loop, the expression reads this light's values: contributions of 0.2 and 0.3
            // from two lights sum to 0.5.
            const std::string e = input_expr(n, *find(n.info->properties, o.name), type);
            sums << inner << accumulator_var(n, o.name) << " += " << e << ";\n";
        }
        // The loop's variables hide the outer ones of the same name, so the calls inside read the
        // current light without being written differently. The direction is negated because the
        // uniform points the way the light travels. The uniform arrays hold 16 lights, so
        // ocl_count must not exceed 16.
        out << indent << "for (int ocl_i = 0; ocl_i < ocl_count; ++ocl_i) {\n"
            << inner << "vec3 ocl_Lw = normalize(-ocl_direction[ocl_i]);\n"
            << inner << "vec3 ocl_HLw = normalize(ocl_Lw + ocs_Vw);\n"
            << inner << "vec3 ocl_diffuseI = ocl_color[ocl_i];\n"
            << inner << "vec3 ocl_specularI = ocl_color[ocl_i];\n"
            << body.str() << sums.str() << indent << "}\n";
        return true;
    }

    // ---- The final colour ----

    std::string declaration_of(const std::string& struct_name) const {
        // Looks for the struct by declaration name or in the declaration's text, and returns the
        // first hit in call order. Without one the empty text names no colour member, and
        // final_output reports a problem.
        for (const Node* n : m_order) {
            for (const auto& d : n->glsl.declarations) {
                if (d.first == struct_name ||
                    d.second.find("struct " + struct_name) != std::string::npos)
                    return d.second;
            }
        }
        return std::string();
    }

    // Chooses the output to draw and turns it into a vec4 expression. An output named
    // outSurfaceFinal is preferred; otherwise the first one is drawn.
    bool final_output(std::string& color) {
        const FragmentParameter* chosen = nullptr;
        for (const FragmentParameter& o : m_outputs) {
            if (o.name == "outSurfaceFinal")
                chosen = &o;
        }
        if (!chosen && !m_outputs.empty())
            chosen = &m_outputs.front();
        if (!chosen) {
            m_problem = "'" + m_top.info.name + "' has no output to draw";
            return false;
        }
        std::string type;
        const std::string e = output_expr(chosen->ref, type);
        if (!m_problem.empty())
            return false;
        if (components(type) > 0) {
            // A vec4 keeps its alpha. Anything narrower is widened to a vec3 and made opaque: a
            // float `x` becomes "vec4(vec3(x), 1.0)".
            color = type == "vec4" ? e : adapt(e, type, "vec3");
            if (type != "vec4")
                color = "vec4(" + color + ", 1.0)";
            return true;
        }
        // For a struct, the text of its declaration decides which member carries the colour,
        // outSurfaceFinal before outColor.
        const std::string decl = declaration_of(type);
        if (decl.find("outSurfaceFinal") != std::string::npos) {
            color = "(" + e + ").outSurfaceFinal";
        } else if (decl.find("outColor") != std::string::npos) {
            // Opacity is one minus the mean transparency: (0.3, 0.6, 0.9) has a mean of 0.6 and
            // gives 0.4. Without a transparency member the result is opaque.
            const std::string opacity =
                decl.find("outTransparency") != std::string::npos
                    ? "1.0 - clamp(dot((" + e + ").outTransparency, vec3(1.0 / 3.0)), 0.0, 1.0)"
                    : "1.0";
            color = "vec4((" + e + ").outColor, " + opacity + ")";
        } else {
            m_problem =
                "the output '" + chosen->name + "' of '" + m_top.info.name + "' carries no colour";
            return false;
        }
        return true;
    }

    // ---- The stages ----

    struct Varying {
        std::string type;
        std::string name;
        std::string value;
    };

    // The built-in varyings, then those of varying properties; values in the vertex stage.
    std::vector<Varying> varyings() const {
        // These expressions use the vertex shader's inputs and its local `world`, so they can only
        // be evaluated after `world` is declared.
        std::vector<Varying> all = {{"vec3", "v_Pw", "world.xyz / world.w"},
                                    {"vec3", "v_Nw", "ocv_normal_world * oca_normal"},
                                    {"vec3", "v_Pm", "oca_pref"},
                                    {"vec2", "v_uv", "oca_uv"}};
        all.insert(all.end(), m_varying_decls.begin(), m_varying_decls.end());
        return all;
    }

    // The varyings' declarations with `qualifier` ("out" or "in").
    void declare_varyings(std::ostringstream& out, const char* qualifier) const {
        // Both stages print the same list, which keeps names and types equal, as linking the two
        // shaders requires.
        for (const Varying& d : varyings())
            out << qualifier << " " << d.type << " " << d.name << ";\n";
    }

    // Must run after every expression has been generated, because varyings of graph properties are
    // only known then. The attribute locations 0 to 3 are fixed, so the code that feeds the mesh
    // has to use the same numbers.
    std::string vertex_shader() const {
        std::ostringstream v;
        v << "#version 330 core\n"
             "layout(location = 0) in vec3 oca_position;\n"
             "layout(location = 1) in vec3 oca_normal;\n"
             "layout(location = 2) in vec2 oca_uv;\n"
             "layout(location = 3) in vec3 oca_pref;\n"
             "uniform mat4 ocv_world;\n"
             "uniform mat3 ocv_normal_world;\n"
             "uniform mat4 ocv_view_projection;\n";
        declare_varyings(v, "out");
        v << "void main()\n{\n"
             "    vec4 world = ocv_world * vec4(oca_position, 1.0);\n";
        for (const Varying& d : varyings())
            v << "    " << d.name << " = " << d.value << ";\n";
        v << "    gl_Position = ocv_view_projection * world;\n}\n";
        return v.str();
    }

    std::string fragment_shader(const std::string& body, const std::string& color) const {
        std::ostringstream f;
        // The view transform clamps and sRGB-encodes the colour when its switch is set, so a
        // linear 0.214 comes out as about 0.5. With the switch off the colour passes through
        // without clamping. Alpha is untouched either way.
        f << "#version 330 core\n";
        declare_varyings(f, "in");
        f << "layout(location = 0) out vec4 ocf_color;\n"
             "uniform int ocv_view_srgb;\n"
             "vec4 ocv_view_transform(vec4 c)\n{\n"
             "    vec3 l = clamp(c.rgb, 0.0, 1.0);\n"
             "    vec3 e = mix(12.92 * l, 1.055 * pow(l, vec3(1.0 / 2.4)) - 0.055,\n"
             "                 step(vec3(0.0031308), l));\n"
             "    return ocv_view_srgb != 0 ? vec4(e, c.a) : c;\n}\n"
             "uniform vec3 ocv_eye;\n"
             "uniform vec3 ocl_ambient;\n"
             "uniform int ocl_count;\n"
             "uniform vec3 ocl_direction[16];\n"
             "uniform vec3 ocl_color[16];\n";
        // Written before the fragments' sources and main, because GLSL needs a name declared ahead
        // of its use.
        for (const std::string& u : m_uniform_decls)
            f << u << "\n";
        // Declarations first, then each fragment's source once.
        std::set<std::string> declared;
        for (const Node* n : m_order) {
            for (const auto& d : n->glsl.declarations) {
                // The key is name and text together, so a struct that several fragments declare
                // identically appears once; a second definition would not compile.
                if (declared.insert(d.first + "\n" + d.second).second)
                    f << "// declaration " << d.first << " (" << n->fragment << ")\n"
                      << d.second << "\n";
            }
        }
        std::set<std::string> included;
        for (const Node* n : m_order) {
            // Two nodes of the same fragment share one function, so the source goes in once per
            // fragment name and not once per node.
            if (included.insert(n->fragment).second && !n->glsl.source.empty())
                f << "// fragment " << n->fragment << "\n" << n->glsl.source << "\n";
        }
        // Interpolation across a triangle shortens the normal, so it is normalised again for each
        // pixel.
        f << "void main()\n{\n"
             "    vec3 ocs_Pw = v_Pw;\n"
             "    vec3 ocs_Nw = normalize(v_Nw);\n"
             "    vec3 ocs_Vw = normalize(ocv_eye - v_Pw);\n"
             "    vec3 ocs_Pm = v_Pm;\n"
             "    vec2 ocs_uv = v_uv;\n";
        // Outside a light loop the light parameters keep their values.
        for (const std::string& name : m_light_names) {
            // The uniform is adapted to a vec3 whatever the property's type. Light properties no
            // expression used are not in m_light_names and get no variable.
            const FragmentParameter* g = find(m_properties, name);
            const std::string type = g ? glsl_type(g->type, g->struct_name) : "vec3";
            const std::string u = "ocu_" + identifier(name);
            f << "    vec3 ocl_" << name << " = "
              << (m_uniforms.count(u) ? adapt(u, type, "vec3") : "vec3(0.0)") << ";\n";
        }
        // The node calls come after the variables above, which they read, and the view transform
        // is applied last, to the finished colour.
        f << body << "    ocf_color = ocv_view_transform(" << color << ");\n}\n";
        return f.str();
    }

    const State& m_state;
    const Fragment& m_top;
    const Effect& m_effect;
    std::string m_problem;
    // Owns the nodes; m_by_local and m_order hold plain pointers into it.
    std::vector<std::unique_ptr<Node>> m_nodes;
    std::map<std::string, Node*> m_by_local;
    // Nodes in call order, sources before users; the light marks, the loops and the emitted calls
    // depend on it.
    std::vector<Node*> m_order;
    std::map<std::string, std::string> m_inputs;  // "local.input" -> "local.output[.member]"
    std::vector<FragmentParameter> m_properties;
    std::vector<FragmentParameter> m_outputs;
    // The names already declared; m_uniform_decls keeps the declarations in the order of first
    // use.
    std::set<std::string> m_uniforms;
    std::vector<std::string> m_uniform_decls;
    std::set<std::string> m_varyings;
    std::vector<Varying> m_varying_decls;
    // The light parameters that some expression read; fragment_shader declares a variable for
    // each.
    std::set<std::string> m_light_names;
    std::vector<std::string> m_parameter_uniforms;
    std::vector<EffectProgram::SamplerBinding> m_samplers;
};

}  // namespace

// The result of run is not needed, because a failure is recorded in the program's `problem`, and
// the program is stored in the effect either way.
void assemble_program(const State& s, const Fragment& fragment, Effect& effect) {
    EffectProgram program;
    Assembler(s, fragment, effect).run(program);
    // Gives one entry per effect parameter even when no uniform was made or the assembly failed,
    // so the list can be indexed by parameter.
    program.uniforms.resize(effect.parameters.size());
    effect.program = std::move(program);
}

}  // namespace standin::maya::render
