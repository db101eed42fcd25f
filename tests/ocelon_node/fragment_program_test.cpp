// The fragment graph as one GLSL program: every fragment of the graph is called in connection
// order, graph properties become uniforms or varyings, and glslangValidator compiles and links it.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kFragmentDir = OCELON_SOURCE_DIR "/ocelon_node/fragments/";

struct Parameter {
    std::string type;
    std::string name;
    std::string flags;
    std::string ref;  // graph properties and outputs: "local.parameter"
};

struct Fragment {
    std::string name;
    std::vector<Parameter> properties;
    std::map<std::string, std::string> values;
    std::vector<Parameter> outputs;
    std::string function;
    std::string source;
};

std::vector<Parameter> read_parameters(const pugi::xml_node& list) {
    std::vector<Parameter> out;
    for (const pugi::xml_node& p : list.children()) {
        if (p.type() == pugi::node_element) {
            out.push_back({p.name(), p.attribute("name").value(), p.attribute("flags").value(),
                           p.attribute("ref").value()});
        }
    }
    return out;
}

Fragment read_fragment(const std::string& name) {
    pugi::xml_document doc;
    const std::string path = kFragmentDir + name + ".xml";
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    const pugi::xml_node root = doc.child("fragment");
    Fragment f;
    f.name = root.attribute("name").value();
    f.properties = read_parameters(root.child("properties"));
    for (const pugi::xml_node& v : root.child("values").children()) {
        f.values[v.attribute("name").value()] = v.attribute("value").value();
    }
    f.outputs = read_parameters(root.child("outputs"));
    for (const pugi::xml_node& impl : root.child("implementation").children("implementation")) {
        if (std::string(impl.attribute("language").value()) == "GLSL") {
            f.function = impl.child("function_name").attribute("val").value();
            f.source = impl.child("source").text().get();
        }
    }
    return f;
}

std::string glsl_type(const std::string& type) {
    static const std::map<std::string, std::string> types = {
        {"float", "float"}, {"float2", "vec2"}, {"float3", "vec3"},   {"float4", "vec4"},
        {"int", "int"},     {"bool", "bool"},   {"float4x4", "mat4"}, {"sampler", "sampler2D"}};
    const auto it = types.find(type);
    return it == types.end() ? std::string() : it->second;
}

std::string literal(const std::string& type, const std::string& value) {
    if (type == "bool" || type == "float" || type == "int") {
        return value;
    }
    return glsl_type(type) + "(" + value + ")";
}

bool has_flag(const std::string& flags, const std::string& flag) {
    std::stringstream list(flags);
    std::string item;
    while (std::getline(list, item, ',')) {
        if (item == flag) {
            return true;
        }
    }
    return false;
}

struct Graph {
    std::vector<std::pair<std::string, std::string>> fragments;  // local name, fragment
    std::map<std::string, std::string> connections;              // to -> from
    std::vector<Parameter> properties;
    std::vector<Parameter> outputs;
};

Graph read_graph() {
    pugi::xml_document doc;
    const std::string path = kFragmentDir + "surface.xml";
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    const pugi::xml_node root = doc.child("fragment_graph");
    Graph g;
    for (const pugi::xml_node& r : root.child("fragments").children("fragment_ref")) {
        g.fragments.emplace_back(r.attribute("name").value(), r.attribute("ref").value());
    }
    for (const pugi::xml_node& c : root.child("connections").children("connect")) {
        g.connections[c.attribute("to").value()] = c.attribute("from").value();
    }
    g.properties = read_parameters(root.child("properties"));
    g.outputs = read_parameters(root.child("outputs"));
    return g;
}

std::string variable(const std::string& ref) {
    std::string v = ref;
    for (char& c : v) {
        if (c == '.') {
            c = '_';
        }
    }
    return "graph_" + v;
}

// Writes the program; fails the test on any input that is neither connected, exposed nor given
// a default value, and on any type mismatch along a connection.
std::string link_program(const Graph& graph) {
    std::map<std::string, Fragment> fragments;
    for (const auto& [local, name] : graph.fragments) {
        if (!fragments.count(name)) {
            fragments[name] = read_fragment(name);
        }
    }
    std::map<std::string, const Parameter*> exposed;  // "local.parameter" -> graph property
    for (const Parameter& p : graph.properties) {
        exposed[p.ref] = &p;
    }

    std::ostringstream glsl;
    glsl << "#version 330 core\n";
    for (const Parameter& p : graph.properties) {
        if (p.type == "texture2") {
            continue;  // GLSL samples through the paired sampler
        }
        glsl << (has_flag(p.flags, "varyingInputParam") ? "in " : "uniform ") << glsl_type(p.type)
             << " " << p.name << ";\n";
    }
    glsl << "out vec4 fragment_color;\n";
    for (const auto& [name, fragment] : fragments) {
        glsl << "// " << name << "\n" << fragment.source << "\n";
    }

    // Call in dependency order: a fragment runs once everything it reads has run.
    std::map<std::string, std::string> local_types;  // local -> fragment name
    for (const auto& [local, name] : graph.fragments) {
        local_types[local] = name;
    }
    std::set<std::string> done;
    std::ostringstream body;
    while (done.size() < graph.fragments.size()) {
        bool progressed = false;
        for (const auto& [local, name] : graph.fragments) {
            if (done.count(local)) {
                continue;
            }
            const Fragment& f = fragments[name];
            bool ready = true;
            for (const Parameter& p : f.properties) {
                const auto c = graph.connections.find(local + "." + p.name);
                if (c != graph.connections.end() &&
                    !done.count(c->second.substr(0, c->second.find('.')))) {
                    ready = false;
                }
            }
            if (!ready) {
                continue;
            }
            EXPECT_EQ(f.outputs.size(), 1u) << name;
            body << "    " << glsl_type(f.outputs[0].type) << " "
                 << variable(local + "." + f.outputs[0].name) << " = " << f.function << "(";
            bool first = true;
            for (const Parameter& p : f.properties) {
                if (p.type == "texture2" || has_flag(p.flags, "isRequirementOnly")) {
                    continue;
                }
                const std::string ref = local + "." + p.name;
                std::string argument;
                if (const auto c = graph.connections.find(ref); c != graph.connections.end()) {
                    const std::string from_local = c->second.substr(0, c->second.find('.'));
                    const std::string from_output = c->second.substr(c->second.find('.') + 1);
                    const Fragment& source = fragments[local_types[from_local]];
                    EXPECT_EQ(source.outputs.at(0).name, from_output) << c->second;
                    EXPECT_EQ(source.outputs.at(0).type, p.type) << c->second << " -> " << ref;
                    argument = variable(c->second);
                } else if (const auto e = exposed.find(ref); e != exposed.end()) {
                    EXPECT_EQ(e->second->type, p.type) << ref;
                    argument = e->second->name;
                } else if (const auto v = f.values.find(p.name); v != f.values.end()) {
                    argument = literal(p.type, v->second);
                } else {
                    ADD_FAILURE() << "input " << ref << " is not bound";
                }
                body << (first ? "" : ", ") << argument;
                first = false;
            }
            body << ");\n";
            done.insert(local);
            progressed = true;
        }
        if (!progressed) {
            ADD_FAILURE() << "the graph's connections form a cycle";
            break;
        }
    }
    EXPECT_EQ(graph.outputs.size(), 1u);
    glsl << "void main() {\n" << body.str();
    if (!graph.outputs.empty()) {
        glsl << "    fragment_color = " << variable(graph.outputs[0].ref) << ";\n";
    }
    glsl << "}\n";
    return glsl.str();
}

TEST(FragmentProgram, GraphLinksIntoOneGlslProgramThatCompiles) {
    const Graph graph = read_graph();
    const std::string program = link_program(graph);
    const std::string path = OCELON_BINARY_DIR "/tests/ocelon_node/surface_program.frag";
    std::ofstream(path) << program;
    const std::string log = path + ".log";
    const std::string command = "glslangValidator -l " + path + " > " + log + " 2>&1";
    const int result = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(result, 0) << output << "\n" << program;
}

TEST(FragmentProgram, EveryShadeFragmentIsUsedAndNamedAfterItsFile) {
    const std::vector<std::string> names = {
        "float4ToFloatX",         "float4ToFloatY",   "float4ToFloatZ",
        "float4ToFloatW",         "surface_info",     "surface_prepare",
        "lighting_contributions", "surface_lighting", "surface_combiner"};
    std::set<std::string> used;
    for (const auto& entry : read_graph().fragments) {
        used.insert(entry.second);
    }
    EXPECT_EQ(used, std::set<std::string>(names.begin(), names.end()));
    for (const std::string& name : names) {
        const Fragment f = read_fragment(name);
        EXPECT_EQ(f.name, name);
        EXPECT_FALSE(f.function.empty()) << name;
        EXPECT_NE(f.source.find(f.function + "("), std::string::npos) << name;
    }
}

// Maya maps graph parameters to same-named node attributes of the same type, and the override
// relies on the texture, sampler, transparency and primary colour parameters.
TEST(FragmentProgram, GraphExposesTheParametersTheNodeAndOverrideDrive) {
    const std::map<std::string, std::string> expected = {
        {"eyeTexture", "texture2"}, {"eyeTextureSampler", "sampler"}, {"transparency", "float3"},
        {"diffuseColor", "float3"}, {"irisScaleX", "float"},          {"irisScaleY", "float"},
        {"pupilScaleX", "float"},   {"pupilScaleY", "float"},         {"catEye", "float"},
        {"ior", "float"},           {"specularRoughness", "float"},   {"irisDepth", "float"},
        {"enablePref", "bool"},     {"eyePivot", "float3"},           {"gazeLocator", "float4x4"},
        {"pupilColor", "float3"}};
    std::map<std::string, std::string> exposed;
    for (const Parameter& p : read_graph().properties) {
        exposed[p.name] = p.type;
    }
    for (const auto& [name, type] : expected) {
        EXPECT_EQ(exposed[name], type) << name;
    }
}

}  // namespace
