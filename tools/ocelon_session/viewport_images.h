#pragma once
// Pictures of the eye shaders as the viewport drew them.

#include "ocelon/offscreen.h"
#include "picture_camera.h"

#include <maya/MMatrix.h>
#include <standin/maya/viewport.h>

#include <ostream>
#include <string>
#include <vector>

namespace ocelon::session {

struct ViewportPicture {
    std::string node;  // the node's name in the scene
    offscreen::Image image;
    Point pivot{0.0, 0.0, 0.0};  // where its preview sphere was drawn: the eye's pivot
};

// The viewport's world-to-camera matrix of `camera` (up towards +Y).
MMatrix view_matrix(const PictureCamera& camera);

// `settings` seen through `camera`.
standin::maya::DrawSettings seen_through(standin::maya::DrawSettings settings,
                                         const PictureCamera& camera);

// The settings of an eye's preview: the preview sphere centred at the eye's pivot (its points
// stay in object space, so they feed Pm unmoved) under the eye's preview camera, the others as
// `settings` has them.
standin::maya::DrawSettings preview_settings(standin::maya::DrawSettings settings,
                                             const Point& pivot);

offscreen::Image image_of(const standin::maya::Picture& picture);

// One file name stem per node name: the name made a valid identifier, as the node's exported
// prim is named, with "_2", "_3", ... after a stem already taken, so no picture overwrites
// another.
std::vector<std::string> picture_stems(const std::vector<std::string>& nodes);

// Writes each picture into `dir` as <stem>.viewport.png, one line per file to `out`. Returns
// why one could not be written, or empty.
std::string write_viewport_images(const std::vector<ViewportPicture>& pictures,
                                  const std::string& dir, std::ostream& out);

}  // namespace ocelon::session
