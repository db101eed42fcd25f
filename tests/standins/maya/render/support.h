#pragma once
// Scratch files and small fragment documents for the viewport stand-in tests.

#include <filesystem>
#include <string>

namespace render_test {

// A fresh folder for the test, removed when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    // Writes `text` to `name` and returns the full path.
    std::string write(const std::string& name, const std::string& text) const;
    // Writes a width x height RGBA PNG and returns its path.
    std::string write_png(const std::string& name, int width, int height) const;

private:
    std::filesystem::path m_path;
};

// A shade fragment document; the parts are the inner XML of <properties>, <values>, <outputs>.
// Its GLSL is `source` calling `name`; by default a function of that name taking the properties
// (the samplers of textures) and returning zero of its first output's type.
std::string shade_fragment(const std::string& name, const std::string& properties,
                           const std::string& values = "",
                           const std::string& outputs = "<float3 name=\"outColor\"/>",
                           const std::string& source = "");

// A fragment graph document; the parts are the inner XML of its sections.
std::string fragment_graph(const std::string& name, const std::string& fragments,
                           const std::string& connections, const std::string& properties,
                           const std::string& values, const std::string& outputs);

}  // namespace render_test
