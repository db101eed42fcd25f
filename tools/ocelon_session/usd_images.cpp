/*
 * Draws exported materials with Storm and saves the results. pictures_of turns the layer's shader
 * list into distinct pairs of material and node, each with a file name; write_usd_images then
 * renders the pairs in turn with one renderer, writes each PNG and appends the image for the
 * caller. The first failure ends the run, and pictures finished before it stay on disk and in the
 * list.
 */
#include "usd_images.h"

#include "ocelon/offscreen.h"
#include "ocelon/storm_render.h"
#include "pictures.h"

#include <pxr/usd/sdf/path.h>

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
    std::string node;  // the eye shader's prim name, the node it was exported from
    std::string file;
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
            // A node name met twice in one material counts once, so materials_per_node holds
            // numbers of materials, not of shaders.
            seen = seen || (p.material == shader.material && p.node == node);
        }
        if (!seen) {
            pictures.push_back({shader.material, node, {}});
            ++materials_per_node[node];
        }
    }
    // Names need the final counts, hence a second pass: node "eye" in /m/A and /m/B gives
    // eye.A.usd.png and eye.B.usd.png, in one material just eye.usd.png.
    for (Picture& p : pictures) {
        p.file = materials_per_node[p.node] > 1
                     ? p.node + "." + SdfPath(p.material).GetName() + ".usd.png"
                     : p.node + ".usd.png";
    }
    return pictures;
}

}  // namespace

bool draws_usd_images() {
    return true;
}

std::string write_usd_images(const std::string& layer_file, const ExportedLayer& layer,
                             const std::string& dir, std::ostream& out,
                             std::vector<UsdPicture>& pictures) {
    storm::StormRenderer renderer(kSize);
    if (!renderer.failure().empty()) {
        return "cannot draw USD pictures with Storm: " + renderer.failure();
    }
    for (const Picture& p : pictures_of(layer)) {
        // Drops earlier messages, so those taken after the render are blamed on the right
        // material.
        renderer.take_diagnostics();
        const UsdStageRefPtr stage = storm::material_preview_stage(layer_file, SdfPath(p.material));
        offscreen::Image image = renderer.render(stage, storm::Light::from_camera);
        const std::vector<std::string> diagnostics = renderer.take_diagnostics();
        if (!diagnostics.empty()) {
            std::string message = p.material + ": Storm reported while drawing it:";
            for (const std::string& d : diagnostics) {
                message += "\n    " + d;
            }
            return message;
        }
        const std::string problem = write_picture((fs::path(dir) / p.file).string(), image,
                                                  p.material + " drawn by Storm", out);
        if (!problem.empty()) {
            return problem;
        }
        // Moved only now, because write_picture still had to read the pixels.
        pictures.push_back({p.material, std::move(image)});
    }
    return {};
}

}  // namespace ocelon::session
