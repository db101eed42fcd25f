#include "usd_images.h"

#include "ocelon/offscreen.h"
#include "ocelon/storm_render.h"
#include "pictures.h"
#include "text.h"

#include <pxr/base/gf/vec3d.h>
#include <pxr/base/tf/token.h>
#include <pxr/imaging/hio/image.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/primRange.h>
#include <pxr/usd/usdShade/input.h>
#include <pxr/usd/usdShade/shader.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
PXR_NAMESPACE_USING_DIRECTIVE

namespace ocelon::session {
namespace {

constexpr int kSize = 256;

struct Picture {
    std::string material;
    std::string prim;  // the eye shader's prim
    std::string node;  // its name, the node it was exported from
    std::string file;
    std::vector<std::string> undeclared_outputs;
};

// One picture per (material, eye shader); a node exported into several materials gets the
// material's name in its file names.
std::vector<Picture> pictures_of(const ExportedLayer& layer) {
    std::vector<Picture> pictures;
    std::map<std::string, int> materials_per_node;
    for (const ShaderCheck& shader : layer.shaders) {
        if (shader.material.empty()) {
            continue;
        }
        const std::string node = SdfPath(shader.prim).GetName();
        bool seen = false;
        for (const Picture& p : pictures) {
            seen = seen || (p.material == shader.material && p.node == node);
        }
        if (!seen) {
            pictures.push_back({shader.material, shader.prim, node, {}, shader.undeclared_outputs});
            ++materials_per_node[node];
        }
    }
    for (Picture& p : pictures) {
        p.file = materials_per_node[p.node] > 1
                     ? p.node + "." + SdfPath(p.material).GetName() + ".usd.png"
                     : p.node + ".usd.png";
    }
    return pictures;
}

// Whether the image file decodes whole, as Storm would read it.
bool readable_image(const std::string& path) {
    const HioImageSharedPtr image = HioImage::OpenForReading(path);
    if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0 ||
        image->GetBytesPerPixel() <= 0) {
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(image->GetWidth()) *
                                      image->GetHeight() * image->GetBytesPerPixel());
    HioImage::StorageSpec storage;
    storage.width = image->GetWidth();
    storage.height = image->GetHeight();
    storage.format = image->GetFormat();
    storage.data = pixels.data();
    return image->Read(storage);
}

// The texture files below the preview's material that exist but cannot be read. Storm stops
// on them with an error that names no file. `readable` keeps what earlier materials' files gave.
std::vector<std::string> unreadable_textures(const UsdStageRefPtr& stage,
                                             std::map<std::string, bool>& readable) {
    std::vector<std::string> files;
    for (const UsdPrim& prim :
         stage->GetPrimAtPath(SdfPath("/Preview/Material")).GetDescendants()) {
        const UsdShadeShader shader(prim);
        TfToken id;
        if (!shader || !shader.GetShaderId(&id) || id != "UsdUVTexture") {
            continue;
        }
        SdfAssetPath file;
        const UsdShadeInput input = shader.GetInput(TfToken("file"));
        if (!input || !input.Get(&file) || file.GetResolvedPath().empty()) {
            continue;
        }
        const auto [known, fresh] = readable.try_emplace(file.GetResolvedPath());
        if (fresh) {
            known->second = readable_image(known->first);
        }
        if (!known->second) {
            files.push_back(known->first);
        }
    }
    return files;
}

// A picture that says, instead of the drawing, why there is none.
offscreen::Image note_picture(int size, const std::vector<std::string>& lines) {
    offscreen::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.set_pixel(x, y, {26, 26, 26, 255});
        }
    }
    constexpr int kScale = 1;
    const int margin = 8;
    int y = margin;
    for (const std::string& line : lines) {
        draw_text(image, margin, y, fit_text(line, size - 2 * margin, kScale), kScale,
                  {230, 200, 120, 255});
        y += text_height(kScale) + 4;
    }
    return image;
}

// Writes on the picture of an eye on a slot the definition has no output for why no renderer
// draws it there, one short line under another from the top.
void say_why_not_drawn(offscreen::Image& image, const std::vector<std::string>& outputs) {
    constexpr int kScale = 2;
    const Rgba kColour{255, 210, 90, 255};
    std::vector<std::string> lines{"NOT DRAWN: it is"};
    for (const std::string& output : outputs) {
        lines.push_back("on the " + output);
    }
    lines.push_back("slot, which the");
    lines.push_back("definition has no");
    lines.push_back("output for");
    int y = 6;
    for (const std::string& line : lines) {
        draw_text(image, 6, y, fit_text(line, image.width - 12, kScale), kScale, kColour);
        y += text_height(kScale) + 2;
    }
}

}  // namespace

bool draws_usd_images() {
    return true;
}

std::string write_usd_images(const std::string& layer_file, const ExportedLayer& layer,
                             const std::map<std::string, Point>& pivots, double frame,
                             const std::string& dir, std::ostream& out,
                             std::vector<UsdPicture>& pictures) {
    storm::StormRenderer renderer(kSize);
    if (!renderer.failure().empty()) {
        return "cannot draw USD pictures with Storm: " + renderer.failure();
    }
    std::map<std::string, bool> readable;  // by texture file
    for (const Picture& p : pictures_of(layer)) {
        renderer.take_diagnostics();
        const auto pivot = pivots.find(p.prim);
        const Point centre = pivot == pivots.end() ? Point{0.0, 0.0, 0.0} : pivot->second;
        storm::SphereOptions sphere;
        sphere.translate = GfVec3d(centre[0], centre[1], centre[2]);
        const PictureCamera camera = preview_camera(centre);
        renderer.set_camera(GfVec3d(camera.position.data()), GfVec3d(camera.target.data()),
                            camera.near_plane, camera.far_plane);
        const UsdStageRefPtr stage =
            storm::material_preview_stage(layer_file, SdfPath(p.material), sphere);
        const std::vector<std::string> unreadable = unreadable_textures(stage, readable);
        if (!unreadable.empty()) {
            std::vector<std::string> lines{"Not drawn by Storm:", "cannot read the texture file"};
            std::string problem = p.material + ": Storm cannot read the texture file";
            for (const std::string& file : unreadable) {
                lines.push_back(fs::path(file).filename().string());
                problem += " " + file;
            }
            offscreen::Image image = note_picture(kSize, lines);
            const std::string written = write_picture((fs::path(dir) / p.file).string(), image,
                                                      p.material + ": not drawn", out);
            if (!written.empty()) {
                return written;
            }
            pictures.push_back({p.material, p.prim, std::move(image), problem});
            continue;
        }
        // Shown as usdview shows it, as the viewport shows its own through Maya's view transform.
        offscreen::Image image = renderer.render(stage, storm::Light::from_camera,
                                                 storm::Display::srgb, UsdTimeCode(frame));
        const std::vector<std::string> diagnostics = renderer.take_diagnostics();
        if (!diagnostics.empty()) {
            std::string message = p.material + ": Storm reported while drawing it:";
            for (const std::string& d : diagnostics) {
                message += "\n    " + d;
            }
            return message;
        }
        if (!p.undeclared_outputs.empty()) {
            say_why_not_drawn(image, p.undeclared_outputs);
        }
        const std::string problem = write_picture((fs::path(dir) / p.file).string(), image,
                                                  p.material + " drawn by Storm", out);
        if (!problem.empty()) {
            return problem;
        }
        pictures.push_back({p.material, p.prim, std::move(image), {}});
    }
    return {};
}

}  // namespace ocelon::session
