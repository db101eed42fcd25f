// The eye shader's glslfx: the layout Storm reads, and GLSL that compiles against the accessors
// Storm generates from the registered shader node's inputs and primvars, with the types Storm
// gives them (OpenUSD 24.11), for the networks and meshes it is drawn with.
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
#include <set>
#include <sstream>
#include <string>

// Checks the eye shader's glslfx file in two ways: its layout is read and compared, and its code
// is compiled with glslangValidator. For the compile, read_glslfx splits the file into sections,
// surface_source joins those that the configuration names, and storm_declarations writes accessors
// from the registered node's inputs and primvars. Declarations, shader code and a small main are
// put together in that order, once for each Draw. The source and the compiler log stay in the
// working directory under the name of the draw.
PXR_NAMESPACE_USING_DIRECTIVE

namespace {

struct Glslfx {
    std::string first_line;
    std::string configuration;
    std::map<std::string, std::string> glsl;  // section name -> code
};

// Walks the file line by line, with a pointer to the string that gathers the current section.
// Marker lines move the pointer and are not stored themselves.
Glslfx read_glslfx(const std::string& path) {
    std::ifstream in(path);
    Glslfx out;
    std::getline(in, out.first_line);
    std::string line;
    // Null means that lines are dropped, as they are before the first marker. The pointer may
    // refer to a map entry because std::map does not move its values when others are inserted.
    std::string* section = nullptr;
    while (std::getline(in, line)) {
        // The two specific markers are tested before the general "-- " one, which would match them
        // as well and end the section.
        if (TfStringStartsWith(line, "-- configuration")) {
            section = &out.configuration;
        } else if (TfStringStartsWith(line, "-- glsl ")) {
            // The marker is 8 characters long, so "-- glsl Some.Name" gives the key "Some.Name". A
            // name that occurs twice continues the same string.
            section = &out.glsl[TfStringTrim(line.substr(8))];
        } else if (TfStringStartsWith(line, "-- ")) {
            section = nullptr;
        } else if (section) {
            *section += line + "\n";
        }
    }
    return out;
}

// Joins the sections in the order of the source list, since GLSL needs a function declared before
// it is used. A missing key or section makes at() throw, which fails the test.
std::string surface_source(const Glslfx& fx) {
    const nlohmann::json config = nlohmann::json::parse(fx.configuration);
    std::string code;
    for (const nlohmann::json& name :
         config.at("techniques").at("default").at("surfaceShader").at("source")) {
        code += fx.glsl.at(name.get<std::string>());
    }
    return code;
}

// Null when the registry has no such node, so callers assert on it before use.
SdrShaderNodeConstPtr eye_node() {
    return SdrRegistry::GetInstance().GetShaderNodeByIdentifier(TfToken("DolvexEyeShader"));
}

// The GLSL type of Storm's accessor for an input of each Sdf type; empty when not measured.
std::string accessor_type(const SdfValueTypeName& type) {
    static const std::map<std::string, std::string> types = {
        {"float", "float"},  {"int", "int"},       {"float2", "vec2"},    {"float3", "vec3"},
        {"color3f", "vec3"}, {"vector3f", "vec3"}, {"point3f", "vec3"},   {"normal3f", "vec3"},
        {"float4", "vec4"},  {"color4f", "vec4"},  {"matrix4d", "dmat4"},
    };
    // An unlisted type gives an empty string, which storm_declarations collects as missing instead
    // of guessing a GLSL type.
    const auto it = types.find(type.GetAsToken().GetString());
    return it == types.end() ? std::string() : it->second;
}

// The GLSL type of a mesh primvar Storm hands over, by name, for the primvars the eye asks for.
std::string primvar_type(const std::string& name) {
    return name == "st" ? "vec2" : std::string();  // texCoord2f[]
}

// What Storm's generated code holds besides the material's accessors (render pass, lighting).
const char* const kStormPrologue = R"(
uniform mat4 hd_worldToView;
uniform mat4 hd_viewToWorld;
uniform mat4 hd_projection;
mat4 GetWorldToViewMatrix() { return hd_worldToView; }
mat4 GetWorldToViewInverseMatrix() { return hd_viewToWorld; }
mat4 GetProjectionMatrix() { return hd_projection; }
vec3 FallbackLighting(in vec3 Peye, in vec3 Neye, in vec3 color) {
    return color * max(dot(normalize(Neye), vec3(0.0, 0.0, 1.0)), 0.0);
}
#if NUM_LIGHTS > 0
struct LightSource {
    vec4 position;
    vec4 ambient;
    vec4 diffuse;
    vec4 specular;
    vec4 spotDirection;
    vec4 spotCutoffAndFalloff;
    vec4 attenuation;
    mat4 worldToLightTransform;
    int shadowIndexStart;
    int shadowIndexEnd;
    bool hasShadow;
    bool isIndirectLight;
};
uniform LightSource hd_lights[NUM_LIGHTS];
LightSource GetLightSource(int lightIndex) { return hd_lights[lightIndex]; }
#endif
)";

// How the eye is drawn: which inputs are connected to a UsdUVTexture, whether the mesh has the
// primvars the node asks for, whether Pref comes from a point3f primvar (then Storm hands the
// primvar's own type) or from the reader's float4, and how many lights the scene has.
struct Draw {
    // Also used in the names of the .frag and .log files and unquoted in the shell command, so it
    // must hold no spaces or shell characters.
    const char* name;
    std::set<std::string> textured;
    bool meshPrimvars;
    bool prefFromPoint3f;
    int lights;
};

// Appends to *missing without clearing it, so the caller passes an empty string and reads there
// each input or primvar that got no declaration.
std::string storm_declarations(const SdrShaderNode& node, const Draw& draw, std::string* missing) {
    std::ostringstream src;
    // GLSL wants the version directive before any other code, and NUM_LIGHTS has to be defined
    // before the prologue tests it.
    src << "#version 450\n"
        << "#define NUM_LIGHTS " << draw.lights << "\n";
    for (const TfToken& name : node.GetInputNames()) {
        const SdfValueTypeName sdfType = node.GetShaderInput(name)->GetTypeAsSdfType().GetSdfType();
        std::string type = accessor_type(sdfType);
        if (type.empty()) {
            *missing += name.GetString() + " (" + sdfType.GetAsToken().GetString() + ") ";
            continue;
        }
        // The mesh primvar's own type replaces the declared one: Pref is float4 in the definition,
        // hence vec4, but becomes vec3 here. Shader code that takes Pref has to compile with both.
        if (name == "Pref" && draw.prefFromPoint3f) {
            type = "vec3";
        }
        const std::string n = name.GetString();
        // For the float input ior this writes the define HD_HAS_ior, a uniform float hd_ior, and
        // HdGet_ior with and without an index. The define lets shader code test whether an input
        // exists.
        src << "#define HD_HAS_" << n << " 1\n"
            << "uniform " << type << " hd_" << n << ";\n"
            << type << " HdGet_" << n << "(int localIndex) { return hd_" << n << "; }\n"
            << type << " HdGet_" << n << "() { return hd_" << n << "; }\n";
        // A matrix has no single leading component to hand out, so it gets no scalar accessor.
        if (type != "dmat4") {
            // Vectors give their first component, as in hd_EyeColor.x, while float and int are
            // taken whole; the float() around it converts an int.
            const std::string scalar = type == "float" || type == "int" ? "" : ".x";
            src << "float HdGetScalar_" << n << "() { return float(hd_" << n << scalar << "); }\n";
        }
        // A connected texture adds overloads that take a coordinate, next to the plain accessors.
        // The sampler is reached through a macro because a GLSL function cannot return one.
        if (draw.textured.count(n)) {
            src << "#define HD_HAS_COORD_" << n << " 1\n"
                << "uniform sampler2D hd_" << n << "_texture;\n"
                << "#define HdGetSampler_" << n << "() hd_" << n << "_texture\n"
                << "vec3 HdGet_" << n << "(vec2 coord) { return texture(hd_" << n
                << "_texture, coord).xyz; }\n"
                << "vec3 HdTextureLod_" << n << "(vec2 coord, float lod) { return textureLod(hd_"
                << n << "_texture, coord, lod).xyz; }\n"
                << "vec2 HdGetCoord_" << n << "() { return vec2(0.0); }\n";
        }
    }
    // For a mesh without primvars nothing is declared, so shader code that calls such an accessor
    // without testing its HD_HAS_ define fails to compile.
    if (draw.meshPrimvars) {
        for (const TfToken& name : node.GetPrimvars()) {
            const std::string type = primvar_type(name.GetString());
            if (type.empty()) {
                *missing += "primvar " + name.GetString() + " ";
                continue;
            }
            // Primvars vary over the surface and are therefore fragment inputs, where the node's
            // inputs above are uniforms.
            src << "#define HD_HAS_" << name << " 1\n"
                << "in " << type << " hd_primvar_" << name << ";\n"
                << type << " HdGet_" << name << "(int localIndex) { return hd_primvar_" << name
                << "; }\n"
                << type << " HdGet_" << name << "() { return hd_primvar_" << name << "; }\n";
        }
    }
    src << kStormPrologue;
    return src.str();
}

TEST(EyeShaderGlslfx, LayoutNamesASurfaceShaderSection) {
    const Glslfx fx = read_glslfx(OCELON_NDR_GLSLFX);
    EXPECT_EQ(fx.first_line, "-- glslfx version 0.1");
    const nlohmann::json config = nlohmann::json::parse(fx.configuration);
    const nlohmann::json& sources =
        config.at("techniques").at("default").at("surfaceShader").at("source");
    // An empty list would let the loop below pass without checking a single section.
    ASSERT_TRUE(sources.is_array());
    ASSERT_FALSE(sources.empty());
    for (const nlohmann::json& name : sources) {
        // Names the missing section in the failure; surface_source further down would just throw
        // for it.
        EXPECT_EQ(fx.glsl.count(name.get<std::string>()), 1u) << name;
    }
    const std::string code = surface_source(fx);
    // This is the signature that main in the compile test calls, with four arguments in this
    // order.
    EXPECT_THAT(code, testing::HasSubstr(
                          "vec4 surfaceShader(vec4 Peye, vec3 Neye, vec4 color, vec4 patchCoord)"));
    EXPECT_THAT(code, testing::HasSubstr("FallbackLighting("));
}

// Storm hands the glslfx only the mesh primvars the definition names: the eye texture is laid
// out by st.
TEST(EyeShaderGlslfx, DefinitionAsksForTheMeshUvs) {
    SdrShaderNodeConstPtr node = eye_node();
    ASSERT_TRUE(node);
    EXPECT_THAT(node->GetPrimvars(), testing::Contains(TfToken("st")));
}

TEST(EyeShaderGlslfx, GlslCompilesAgainstStormsAccessors) {
    // An empty path means the validator was not found at configuration time; the test then fails
    // instead of passing without having compiled anything.
    ASSERT_STRNE(OCELON_GLSLANG_VALIDATOR, "") << "glslangValidator not found";
    SdrShaderNodeConstPtr node = eye_node();
    ASSERT_TRUE(node);
    const std::string code = surface_source(read_glslfx(OCELON_NDR_GLSLFX));

    // The values after the name are the textured inputs, mesh primvars, Pref from point3f, and the
    // light count. With 0 lights the LightSource struct and its accessor do not exist, so the
    // shader must not mention them in that build.
    const Draw draws[] = {
        {"exported_network_on_a_mesh_with_uvs", {"EyeColor"}, true, false, 1},
        {"exported_network_on_a_mesh_without_uvs", {"EyeColor"}, false, false, 1},
        {"pref_from_a_point3f_primvar", {"EyeColor"}, true, true, 1},
        {"plain_eye_colour", {}, true, false, 1},
        {"no_lights", {}, false, false, 0},
    };
    for (const Draw& draw : draws) {
        SCOPED_TRACE(draw.name);
        std::string missing;
        std::ostringstream src;
        // The globals Peye and Neye are declared after the shader code, so that code cannot pick
        // them up by accident in place of its own parameters.
        src << storm_declarations(*node, draw, &missing) << code
            << "layout(location = 0) in vec4 Peye;\n"
               "layout(location = 1) in vec3 Neye;\n"
               "layout(location = 0) out vec4 fragColor;\n"
               "void main() { fragColor = surfaceShader(Peye, Neye, vec4(1.0), vec4(0.0)); }\n";
        // Does not stop the case, so the compiler's output for the same draw is still reported.
        EXPECT_EQ(missing, "") << "no measured Storm type for these";

        const std::string frag = std::string("eye_shader_") + draw.name + ".frag";
        const std::string log = std::string("eye_shader_") + draw.name + ".log";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the validator reads it.
        std::ofstream(frag) << src.str();
        // The log redirection comes first and standard error then follows it, so both streams end
        // up in the log.
        const std::string command =
            std::string(OCELON_GLSLANG_VALIDATOR) + " -S frag " + frag + " > " + log + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream logFile(log);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string output((std::istreambuf_iterator<char>(logFile)),
                                 std::istreambuf_iterator<char>());
        EXPECT_EQ(status, 0) << output << "\n(source in " << frag << ")";
    }
}

}  // namespace
