/*
 * Prepares draw settings for an eye's preview and saves drawn viewport pictures as PNG files.
 * preview_settings puts the sphere mesh at the eye's pivot and passes on to seen_through, which
 * fills in the camera with the matrix from view_matrix. After drawing, image_of converts a picture
 * to the image type that write_viewport_images saves under the names from picture_stems. The
 * sphere mesh is the only state kept between calls.
 */
#include "viewport_images.h"

#include "pictures.h"

#include <pxr/base/tf/stringUtils.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace ocelon::session {

offscreen::Image image_of(const standin::maya::Picture& picture) {
    offscreen::Image image;
    image.width = picture.width;
    image.height = picture.height;
    image.rgba.assign(picture.rgba.begin(), picture.rgba.end());
    return image;
}

// The camera must not sit on its target or look straight along Y, because either gives a
// zero-length vector that cannot be normalised. For a camera at (0, 0, 4) looking at the origin,
// back is (0, 0, 1), right (1, 0, 0) and up (0, 1, 0), and the inverse takes the origin to (0, 0,
// -4).
MMatrix view_matrix(const PictureCamera& camera) {
    auto normalised = [](Point v) {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (double& x : v) {
            x /= length;
        }
        return v;
    };
    auto cross = [](const Point& a, const Point& b) {
        return Point{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                     a[0] * b[1] - a[1] * b[0]};
    };
    const Point back =
        normalised({camera.position[0] - camera.target[0], camera.position[1] - camera.target[1],
                    camera.position[2] - camera.target[2]});
    const Point right = normalised(cross({0.0, 1.0, 0.0}, back));
    const Point up = cross(back, right);
    // Camera to world, rows of a row-vector matrix: its axes, then its position.
    const double rows[4][4] = {{right[0], right[1], right[2], 0.0},
                               {up[0], up[1], up[2], 0.0},
                               {back[0], back[1], back[2], 0.0},
                               {camera.position[0], camera.position[1], camera.position[2], 1.0}};
    return MMatrix(rows).inverse();
}

standin::maya::DrawSettings seen_through(standin::maya::DrawSettings settings,
                                         const PictureCamera& camera) {
    settings.view = view_matrix(camera);
    settings.vertical_fov_degrees = kFieldOfViewDegrees;
    settings.near_plane = camera.near_plane;
    settings.far_plane = camera.far_plane;
    return settings;
}

standin::maya::DrawSettings preview_settings(standin::maya::DrawSettings settings,
                                             const Point& pivot) {
    // Built on the first call and copied into the settings each time, so setting the copy's world
    // matrix below leaves this one unmoved.
    static const standin::maya::DrawMesh sphere = standin::maya::preview_sphere_mesh();
    settings.mesh = sphere;
    const double moved[4][4] = {{1.0, 0.0, 0.0, 0.0},
                                {0.0, 1.0, 0.0, 0.0},
                                {0.0, 0.0, 1.0, 0.0},
                                {pivot[0], pivot[1], pivot[2], 1.0}};
    settings.mesh->world = MMatrix(moved);
    return seen_through(std::move(settings), preview_camera(pivot));
}

std::vector<std::string> picture_stems(const std::vector<std::string>& nodes) {
    std::vector<std::string> stems;
    std::set<std::string> taken;
    for (const std::string& node : nodes) {
        const std::string base = PXR_NS::TfMakeValidIdentifier(node);
        std::string stem = base;
        // The insert both tests and reserves a stem, so a suffixed stem counts as taken too: "a",
        // "a", "a_2" give "a", "a_2", "a_2_2".
        for (int n = 2; !taken.insert(stem).second; ++n) {
            stem = base + "_" + std::to_string(n);
        }
        stems.push_back(stem);
    }
    return stems;
}

std::string write_viewport_images(const std::vector<ViewportPicture>& pictures,
                                  const std::string& dir, std::ostream& out) {
    std::vector<std::string> nodes;
    for (const ViewportPicture& p : pictures) {
        nodes.push_back(p.node);
    }
    // Stems are made for the whole list at once, since a suffix depends on the names before it.
    // stems[i] belongs to pictures[i].
    const std::vector<std::string> stems = picture_stems(nodes);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string path = (fs::path(dir) / (stems[i] + ".viewport.png")).string();
        const std::string problem = write_picture(path, pictures[i].image,
                                                  pictures[i].node + " drawn by the viewport", out);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

}  // namespace ocelon::session
