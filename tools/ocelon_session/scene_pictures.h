#pragma once
// The session's pictures of the whole scene: the viewport drawing the Maya scene's meshes with
// their eye shaders, and the USD renderer drawing the exported layer, from one camera framing
// all meshes.

#include "ocelon/offscreen.h"
#include "picture_camera.h"
#include "scene_meshes.h"
#include "usd_images.h"

#include <ostream>
#include <string>

namespace ocelon::session {

constexpr const char* kSceneViewportFile = "scene.viewport.png";

struct ScenePictures {
    bool drawn = false;  // false for a scene without meshes, which gets no pictures
    PictureCamera camera;
    offscreen::Image viewport;
    UsdPicture usd;  // where the tool draws USD pictures
};

// Draws every mesh of `scene` that has an eye shader with it into one frame, from the camera
// framing all meshes, and writes it into `dir` as scene.viewport.png; one line to `out` per mesh
// it does not draw and per file. A scene without meshes gets one line saying so and no picture.
// Returns why it failed, or empty.
std::string draw_scene_in_viewport(const SceneMeshes& scene, const std::string& dir,
                                   std::ostream& out, ScenePictures& pictures);

}  // namespace ocelon::session
