// The fragment graph: drawn by the viewport as one GLSL program, made of the plug-in's fragments,
// exposing what the node and override drive.
#include "node_plugin.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Parameter {
    std::string type;
    std::string name;
};

struct Fragment {
    std::string name;
    std::string function;
    std::string source;
};

Fragment read_fragment(const std::string& name) {
    pugi::xml_document doc;
    const std::string path = ocelon_test::kFragmentSourceDir + "/" + name + ".xml";
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    const pugi::xml_node root = doc.child("fragment");
    Fragment f;
    f.name = root.attribute("name").value();
    for (const pugi::xml_node& impl : root.child("implementation").children("implementation")) {
        if (std::string(impl.attribute("language").value()) == "GLSL") {
            f.function = impl.child("function_name").attribute("val").value();
            f.source = impl.child("source").text().get();
        }
    }
    return f;
}

struct Graph {
    std::vector<std::pair<std::string, std::string>> fragments;  // local name, fragment
    std::vector<Parameter> properties;
};

Graph read_graph() {
    pugi::xml_document doc;
    const std::string path = ocelon_test::kFragmentSourceDir + "/surface.xml";
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    const pugi::xml_node root = doc.child("fragment_graph");
    Graph g;
    for (const pugi::xml_node& r : root.child("fragments").children("fragment_ref")) {
        g.fragments.emplace_back(r.attribute("name").value(), r.attribute("ref").value());
    }
    for (const pugi::xml_node& p : root.child("properties").children()) {
        if (p.type() == pugi::node_element) {
            g.properties.push_back({p.name(), p.attribute("name").value()});
        }
    }
    return g;
}

// The viewport combines the graph into one program, compiles and links it, and draws the eye
// with it; the accumulator gives it a light loop.
TEST(FragmentProgram, GraphCompilesAndLinksIntoOneProgramWithALightLoop) {
    ASSERT_TRUE(ocelon_test::load_node_plugin());
    const MObject node = ocelon_test::create_eye_shader();
    ASSERT_FALSE(node.isNull());
    const standin::maya::DrawResult r = standin::maya::draw(node);
    ASSERT_TRUE(r.drawn) << r.problem << "\n" << r.program.fragment;
    EXPECT_EQ(standin::maya::program_build_count(), 1);
    EXPECT_FALSE(r.picture.rgba.empty());
    EXPECT_NE(r.program.fragment.find("for (int"), std::string::npos) << r.program.fragment;
    for (const auto& entry : read_graph().fragments) {
        const Fragment f = read_fragment(entry.second);
        if (!f.function.empty()) {
            EXPECT_NE(r.program.fragment.find(f.function + "("), std::string::npos) << f.name;
        }
    }
}

TEST(FragmentProgram, EveryShadeFragmentIsUsedAndNamedAfterItsFile) {
    const std::vector<std::string>& names = ocelon_test::kFragmentNames;
    std::set<std::string> used;
    for (const auto& entry : read_graph().fragments) {
        used.insert(entry.second);
    }
    EXPECT_EQ(used, std::set<std::string>(names.begin(), names.end()));
    for (const std::string& name : names) {
        const Fragment f = read_fragment(name);
        EXPECT_EQ(f.name, name);
        // The accumulator has no function of its own.
        if (name != "lighting_contributions") {
            EXPECT_FALSE(f.function.empty()) << name;
            EXPECT_NE(f.source.find(f.function + "("), std::string::npos) << name;
        }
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
