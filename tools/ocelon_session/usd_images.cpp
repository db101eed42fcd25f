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
#include <pxr/usd/usd/stage.h>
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

// The texture files below `root` that exist but cannot be read. Storm stops on them with an
// error that names no file. `readable` keeps what earlier pictures' files gave.
std::vector<std::string> unreadable_textures(const UsdPrim& root,
                                             std::map<std::string, bool>& readable) {
    std::vector<std::string> files;
    for (const UsdPrim& prim : root.GetDescendants()) {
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

// What Storm made of a stage: its picture, or a note on why it was not drawn.
struct Drawing {
    offscreen::Image image;
    std::string unreadable;  // "<what>: Storm cannot read the texture file ..." when not drawn
    std::string failure;     // the diagnostics Storm reported while drawing, which fail the session
};

// Draws `stage` at `frame` (shown as usdview shows it, as the viewport shows its own through
// Maya's view transform), unless a texture file below `root` cannot be read: then the picture
// says so.
Drawing draw_stage(storm::StormRenderer& renderer, const UsdStageRefPtr& stage, const UsdPrim& root,
                   double frame, const std::string& what, std::map<std::string, bool>& readable) {
    Drawing drawing;
    renderer.take_diagnostics();
    const std::vector<std::string> unreadable = unreadable_textures(root, readable);
    if (!unreadable.empty()) {
        std::vector<std::string> lines{"Not drawn by Storm:", "cannot read the texture file"};
        drawing.unreadable = what + ": Storm cannot read the texture file";
        for (const std::string& file : unreadable) {
            lines.push_back(fs::path(file).filename().string());
            drawing.unreadable += " " + file;
        }
        drawing.image = note_picture(renderer.size(), lines);
        return drawing;
    }
    drawing.image =
        renderer.render(stage, storm::Light::from_camera, storm::Display::srgb, UsdTimeCode(frame));
    const std::vector<std::string> diagnostics = renderer.take_diagnostics();
    if (!diagnostics.empty()) {
        drawing.failure = what + ": Storm reported while drawing it:";
        for (const std::string& d : diagnostics) {
            drawing.failure += "\n    " + d;
        }
    }
    return drawing;
}

void set_camera(storm::StormRenderer& renderer, const PictureCamera& camera) {
    renderer.set_camera(GfVec3d(camera.position.data()), GfVec3d(camera.target.data()),
                        camera.near_plane, camera.far_plane);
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
        const auto pivot = pivots.find(p.prim);
        const Point centre = pivot == pivots.end() ? Point{0.0, 0.0, 0.0} : pivot->second;
        storm::SphereOptions sphere;
        sphere.translate = GfVec3d(centre[0], centre[1], centre[2]);
        set_camera(renderer, preview_camera(centre));
        const UsdStageRefPtr stage =
            storm::material_preview_stage(layer_file, SdfPath(p.material), sphere);
        Drawing drawing =
            draw_stage(renderer, stage, stage->GetPrimAtPath(SdfPath("/Preview/Material")), frame,
                       p.material, readable);
        if (!drawing.failure.empty()) {
            return drawing.failure;
        }
        if (drawing.unreadable.empty() && !p.undeclared_outputs.empty()) {
            say_why_not_drawn(drawing.image, p.undeclared_outputs);
        }
        const std::string problem = write_picture(
            (fs::path(dir) / p.file).string(), drawing.image,
            p.material + (drawing.unreadable.empty() ? " drawn by Storm" : ": not drawn"), out);
        if (!problem.empty()) {
            return problem;
        }
        pictures.push_back({p.material, p.prim, std::move(drawing.image), drawing.unreadable});
    }
    return {};
}

std::string write_usd_scene_image(const std::string& layer_file, const PictureCamera& camera,
                                  double frame, const std::string& dir, std::ostream& out,
                                  UsdPicture& picture) {
    storm::StormRenderer renderer(kSize);
    if (!renderer.failure().empty()) {
        return "cannot draw the scene with Storm: " + renderer.failure();
    }
    const UsdStageRefPtr stage = UsdStage::Open(layer_file);
    if (!stage) {
        return "Storm cannot open the exported layer " + layer_file;
    }
    set_camera(renderer, camera);
    std::map<std::string, bool> readable;
    Drawing drawing =
        draw_stage(renderer, stage, stage->GetPseudoRoot(), frame, "the scene", readable);
    if (!drawing.failure.empty()) {
        return drawing.failure;
    }
    const std::string problem = write_picture(
        (fs::path(dir) / kSceneUsdFile).string(), drawing.image,
        drawing.unreadable.empty() ? "the scene drawn by Storm" : "the scene: not drawn", out);
    if (!problem.empty()) {
        return problem;
    }
    picture = {"", "", std::move(drawing.image), drawing.unreadable};
    return {};
}

}  // namespace ocelon::session
