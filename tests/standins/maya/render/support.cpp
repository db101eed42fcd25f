#include "support.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace render_test {

ScratchDir::ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ocelon_render_XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    if (!made)
        ADD_FAILURE() << "cannot make a scratch folder";
    m_path = made ? made : "";
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec);
}

std::string ScratchDir::write(const std::string& name, const std::string& text) const {
    const std::filesystem::path p = m_path / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

std::string ScratchDir::write_png(const std::string& name, int width, int height) const {
    const std::filesystem::path p = m_path / name;
    std::filesystem::create_directories(p.parent_path());
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = static_cast<unsigned char>(i);
    if (!stbi_write_png(p.string().c_str(), width, height, 4, pixels.data(), width * 4)) {
        ADD_FAILURE() << "cannot write " << p;
    }
    return p.string();
}

std::string shade_fragment(const std::string& name, const std::string& properties,
                           const std::string& values, const std::string& outputs) {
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
           "      <source><![CDATA[vec3 " +
           name +
           "() { return vec3(0.0); }]]></source>\n"
           "    </implementation>\n"
           "  </implementation>\n"
           "</fragment>\n";
}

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
