// The eye shader's glslfx: the layout Storm reads, and GLSL that compiles against accessors
// generated, as Storm generates them, from the registered shader node's inputs.
#include <pxr/base/tf/stringUtils.h>
#include <pxr/usd/sdr/registry.h>
#include <pxr/usd/sdr/shaderNode.h>
#include <pxr/usd/sdr/shaderProperty.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

struct Glslfx {
    std::string first_line;
    std::string configuration;
    std::map<std::string, std::string> glsl;  // section name -> code
};

Glslfx read_glslfx(const std::string& path) {
    std::ifstream in(path);
    Glslfx out;
    std::getline(in, out.first_line);
    std::string line;
    std::string* section = nullptr;
    while (std::getline(in, line)) {
        if (TfStringStartsWith(line, "-- configuration")) {
            section = &out.configuration;
        } else if (TfStringStartsWith(line, "-- glsl ")) {
            section = &out.glsl[TfStringTrim(line.substr(8))];
        } else if (TfStringStartsWith(line, "-- ")) {
            section = nullptr;
        } else if (section) {
            *section += line + "\n";
        }
    }
    return out;
}

// The GLSL type of Storm's accessor for an Sdr input.
std::string glsl_type(const SdrShaderProperty& input) {
    const TfToken& type = input.GetType();
    if (type == SdrPropertyTypes->Int) {
        return "int";
    }
    if (type == SdrPropertyTypes->Matrix) {
        return "mat4";
    }
    if (type == SdrPropertyTypes->Color4) {
        return "vec4";
    }
    if (type == SdrPropertyTypes->Float) {
        const int size = input.GetArraySize();
        return size == 0 ? "float" : "vec" + std::to_string(size);
    }
    return "vec3";  // color, point, normal, vector
}

TEST(EyeShaderGlslfx, LayoutNamesASurfaceShaderSection) {
    const Glslfx fx = read_glslfx(OCELON_NDR_GLSLFX);
    EXPECT_EQ(fx.first_line, "-- glslfx version 0.1");
    const nlohmann::json config = nlohmann::json::parse(fx.configuration);
    const nlohmann::json& sources =
        config.at("techniques").at("default").at("surfaceShader").at("source");
    ASSERT_TRUE(sources.is_array());
    ASSERT_FALSE(sources.empty());
    for (const nlohmann::json& name : sources) {
        EXPECT_EQ(fx.glsl.count(name.get<std::string>()), 1u) << name;
    }
    std::string code;
    for (const auto& section : fx.glsl) {
        code += section.second;
    }
    EXPECT_THAT(code, testing::HasSubstr(
                          "vec4 surfaceShader(vec4 Peye, vec3 Neye, vec4 color, vec4 patchCoord)"));
    EXPECT_THAT(code, testing::HasSubstr("FallbackLighting("));
}

TEST(EyeShaderGlslfx, GlslCompilesAgainstTheNodesAccessors) {
    ASSERT_STRNE(OCELON_GLSLANG_VALIDATOR, "") << "glslangValidator not found";
    SdrShaderNodeConstPtr node =
        SdrRegistry::GetInstance().GetShaderNodeByIdentifier(TfToken("DolvexEyeShader"));
    ASSERT_TRUE(node);

    std::ostringstream src;
    src << "#version 450\n";
    for (const TfToken& name : node->GetInputNames()) {
        const std::string type = glsl_type(*node->GetShaderInput(name));
        src << "uniform " << type << " hd_" << name << ";\n"
            << type << " HdGet_" << name << "() { return hd_" << name << "; }\n";
    }
    src << "uniform vec3 hd_light;\n"
           "vec4 FallbackLighting(vec3 Peye, vec3 Neye, vec3 color) {\n"
           "    return vec4(color * max(dot(normalize(Neye), hd_light), 0.0), 1.0);\n"
           "}\n";
    const Glslfx fx = read_glslfx(OCELON_NDR_GLSLFX);
    const nlohmann::json config = nlohmann::json::parse(fx.configuration);
    for (const nlohmann::json& name :
         config.at("techniques").at("default").at("surfaceShader").at("source")) {
        src << fx.glsl.at(name.get<std::string>());
    }
    src << "layout(location = 0) in vec4 Peye;\n"
           "layout(location = 1) in vec3 Neye;\n"
           "layout(location = 0) out vec4 fragColor;\n"
           "void main() { fragColor = surfaceShader(Peye, Neye, vec4(1.0), vec4(0.0)); }\n";

    const std::string frag = "eye_shader_check.frag";
    const std::string log = "eye_shader_check.log";
    std::ofstream(frag) << src.str();
    const std::string command =
        std::string(OCELON_GLSLANG_VALIDATOR) + " -S frag " + frag + " > " + log + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(log);
    const std::string output((std::istreambuf_iterator<char>(logFile)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << output << "\n--- source ---\n" << src.str();
}

}  // namespace
