/*
 * Gives the render tests temporary files and XML documents for fragments and graphs. A ScratchDir
 * owns one folder from construction to destruction, and its write methods put files below it and
 * return their full paths. The document builders join caller-supplied inner XML into fixed
 * templates without escaping it. When no GLSL is supplied, the property and output XML is parsed
 * to generate a function whose signature matches the declared properties.
 */
#include "support.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace render_test {

ScratchDir::ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ocelon_render_XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer ending in
    // a null character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    // A constructor cannot use the ASSERT macros, which return from the function. The failure is
    // recorded instead and the path left empty, which the destructor checks for.
    if (!made)
        ADD_FAILURE() << "cannot make a scratch folder";
    m_path = made ? made : "";
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec);
}

std::string ScratchDir::write(const std::string& name, const std::string& text) const {
    const std::filesystem::path p = m_path / name;
    // The name may contain subfolders; they are created here.
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // path is returned. Binary mode keeps line endings as given.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

std::string ScratchDir::write_png(const std::string& name, int width, int height) const {
    const std::filesystem::path p = m_path / name;
    std::filesystem::create_directories(p.parent_path());
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 255);
    // Only red varies; green, blue and alpha stay 255. Red is the pixel's byte offset, so a 4 x 2
    // image gets 0, 4, 8 up to 28, and it wraps to 0 after 64 pixels.
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = static_cast<unsigned char>(i);
    if (!stbi_write_png(p.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
        ADD_FAILURE() << "cannot write " << p;
    }
    return p.string();
}

namespace {

// An empty result means the element has no GLSL parameter type here, as for texture2, string or
// undefined. The map is a local static, so it is ready even when a namespace-scope string is built
// through shade_fragment.
std::string glsl_type(const std::string& element) {
    static const std::map<std::string, std::string> types = {
        {"float", "float"}, {"float2", "vec2"}, {"float3", "vec3"},   {"float4", "vec4"},
        {"int", "int"},     {"bool", "bool"},   {"float4x4", "mat4"}, {"sampler", "sampler2D"}};
    const auto it = types.find(element);
    return it == types.end() ? std::string() : it->second;
}

// A function taking the properties that GLSL passes and returning zero of the first output.
std::string default_source(const std::string& name, const std::string& properties,
                           const std::string& outputs) {
    // The arguments are lists of sibling elements, so each is wrapped in a single root before
    // parsing.
    pugi::xml_document props;
    pugi::xml_document outs;
    props.load_string(("<p>" + properties + "</p>").c_str());
    outs.load_string(("<o>" + outputs + "</o>").c_str());
    std::string result = glsl_type(outs.child("o").first_child().name());
    // With no outputs the first child is a null node with an empty name, which ends up here. A
    // sampler cannot be a return value either, so both cases fall back to vec3.
    if (result.empty() || result == "sampler2D")
        result = "vec3";
    std::string params;
    for (const pugi::xml_node& p : props.child("p").children()) {
        const std::string type = glsl_type(p.name());
        // Skipping textures while keeping samplers means a texture reaches the function through
        // its sampler2D. Requirement-only properties are left out as well.
        if (type.empty() || std::string(p.attribute("flags").value()) == "isRequirementOnly")
            continue;
        params += (params.empty() ? "" : ", ") + type + " " + p.attribute("name").value();
    }
    // Constructor syntax gives a zero for the numeric types, such as vec3(0) or mat4(0); bool is
    // written as false.
    const std::string zero = result == "bool" ? "false" : result + "(0)";
    return result + " " + name + "(" + params + ") { return " + zero + "; }";
}

}  // namespace

// The name serves as fragment name, UI name and GLSL function name, so a custom source has to
// define a function called that. The CDATA section lets the GLSL contain < and &, but the source
// must not contain the sequence that closes it.
std::string shade_fragment(const std::string& name, const std::string& properties,
                           const std::string& values, const std::string& outputs,
                           const std::string& source) {
    const std::string glsl = source.empty() ? default_source(name, properties, outputs) : source;
    return "<fragment uiName=\"" + name + "\" name=\"" + name +
           "\" type=\"plumbing\" class=\"ShadeFragment\" version=\"1.0\" feature_level=\"0\">\n"
           "  <description><![CDATA[Test fragment.]]></description>\n"
           "  <properties>" +
           properties +
           "</properties>\n"
           "  <values>" +
           values +
           "</values>\n"
           "  <outputs>" +
           outputs +
           "</outputs>\n"
           "  <implementation>\n"
           "    <implementation render=\"OGSRenderer\" language=\"GLSL\" lang_version=\"3.0\">\n"
           "      <function_name val=\"" +
           name +
           "\"/>\n"
           "      <source><![CDATA[" +
           glsl +
           "]]></source>\n"
           "    </implementation>\n"
           "  </implementation>\n"
           "</fragment>\n";
}

// The name is used for both name and ref. Sections are inserted as they come, so an empty string
// simply leaves its element empty, as with a graph of one fragment that needs no connections.
std::string fragment_graph(const std::string& name, const std::string& fragments,
                           const std::string& connections, const std::string& properties,
                           const std::string& values, const std::string& outputs) {
    return "<fragment_graph name=\"" + name + "\" ref=\"" + name +
           "\" class=\"FragmentGraph\" version=\"1.0\" feature_level=\"0\">\n"
           "  <fragments>" +
           fragments +
           "</fragments>\n"
           "  <connections>" +
           connections +
           "</connections>\n"
           "  <properties>" +
           properties +
           "</properties>\n"
           "  <values>" +
           values +
           "</values>\n"
           "  <outputs>" +
           outputs +
           "</outputs>\n"
           "</fragment_graph>\n";
}

}  // namespace render_test
