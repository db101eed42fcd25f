#pragma once
// Pictures of the exported eye materials drawn by a USD renderer, where the tool is built with
// one.

#include "definition_check.h"
#include "ocelon/offscreen.h"
#include "picture_camera.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace ocelon::session {

struct UsdPicture {
    std::string material;  // the material's path in the exported layer
    std::string prim;      // the eye shader's prim in it that the picture is of
    offscreen::Image image;
    // Why the renderer did not draw it (a texture file it cannot read), which `image` shows;
    // empty when it drew.
    std::string problem;
};

// Whether this tool is built with a USD renderer.
bool draws_usd_images();

// Draws, for every material of `layer_file` holding exported eye shaders, a UV sphere bound to
// it as it is at time code `frame` into the folder `dir` as <node>.usd.png (one per eye shader in
// it), writes one line per picture to `out` and adds the pictures to `pictures`. Each sphere is
// centred at its eye shader's pivot in `pivots` (by the shader's prim; the origin for one not
// there) under that eye's preview camera. A material with a
// texture file that cannot be read is not drawn: its picture says why, and the others are drawn.
// The picture of an eye shader on a slot the definition has no output for says so on it. Without a
// renderer, writes one line saying so. Returns why it failed, or empty.
std::string write_usd_images(const std::string& layer_file, const ExportedLayer& layer,
                             const std::map<std::string, Point>& pivots, double frame,
                             const std::string& dir, std::ostream& out,
                             std::vector<UsdPicture>& pictures);

constexpr const char* kSceneUsdFile = "scene.usd.png";

// Draws the stage of `layer_file` itself (its meshes with their materials) at time code `frame`,
// seen through `camera`, into `dir` as scene.usd.png, writes one line to `out` and keeps the
// picture in `picture`. With a texture file that cannot be read, the picture says why instead
// (`problem`). Without a renderer, writes one line saying so. Returns why it failed, or empty.
std::string write_usd_scene_image(const std::string& layer_file, const PictureCamera& camera,
                                  double frame, const std::string& dir, std::ostream& out,
                                  UsdPicture& picture);

}  // namespace ocelon::session
