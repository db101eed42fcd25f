/*
 * Draws the scene's meshes one after another into a single viewport frame and writes the result as
 * a PNG. The viewport's draw call is given only the shader; mesh, camera and clearing reach it
 * through the draw settings, which must therefore be set before each draw. The caller's settings
 * are saved first and put back once the loop ends.
 */
#include "scene_pictures.h"

#include "pictures.h"
#include "viewport_images.h"

#include <maya/MFnDependencyNode.h>
#include <standin/maya/viewport.h>

#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace ocelon::session {

std::string draw_scene_in_viewport(const SceneMeshes& scene, const std::string& dir,
                                   std::ostream& out, ScenePictures& pictures) {
    if (scene.meshes.empty()) {
        out << "  no scene pictures: the scene has no meshes\n";
        return {};
    }
    pictures.drawn = true;
    pictures.camera = framing_camera(scene.low, scene.high);
    const standin::maya::DrawSettings before = standin::maya::draw_settings();
    standin::maya::DrawSettings settings = seen_through(before, pictures.camera);
    int drawn = 0;
    std::string problem;
    for (const SceneMesh& mesh : scene.meshes) {
        if (mesh.eye.isNull()) {
            out << "  scene: " << mesh.path << " is not drawn: " << mesh.why_not << "\n";
            continue;
        }
        settings.mesh = mesh.mesh;
        // This tests meshes drawn, not loop steps: if the first mesh has no eye, the second still
        // clears the frame and the third adds to it.
        settings.clear = drawn == 0;  // the later meshes go into the same frame
        standin::maya::set_draw_settings(settings);
        const standin::maya::DrawResult r = standin::maya::draw(mesh.eye);
        if (!r.drawn) {
            problem = "viewport could not draw " + mesh.path + " with " +
                      MFnDependencyNode(mesh.eye).name().asChar() + ": " + r.problem;
            // Leaves the loop rather than the function, so the settings are restored below on
            // failure too.
            break;
        }
        // Each picture replaces the one before; the last holds all the meshes drawn so far.
        pictures.viewport = image_of(r.picture);
        ++drawn;
    }
    standin::maya::set_draw_settings(before);
    if (!problem.empty()) {
        return problem;
    }
    if (drawn == 0) {
        pictures.viewport = note_picture(settings.width, {"No mesh has an eye shader"});
    }
    return write_picture((fs::path(dir) / kSceneViewportFile).string(), pictures.viewport,
                         "the scene drawn by the viewport, " + std::to_string(drawn) + " of " +
                             std::to_string(scene.meshes.size()) + " mesh(es)",
                         out);
}

}  // namespace ocelon::session
