/*
 * Places a camera straight out on +Z of what it shows, either at a fixed distance from a pivot or
 * far enough back to take in a box's bounding sphere.
 */
#include "picture_camera.h"

#include <algorithm>
#include <cmath>

namespace ocelon::session {

PictureCamera preview_camera(const Point& pivot) {
    PictureCamera camera;
    camera.target = pivot;
    camera.position = {pivot[0], pivot[1], pivot[2] + 4.0};
    return camera;
}

PictureCamera framing_camera(const Point& low, const Point& high) {
    Point centre;
    double radius2 = 0.0;
    for (int i = 0; i < 3; ++i) {
        centre[i] = 0.5 * (low[i] + high[i]);
        radius2 += 0.25 * (high[i] - low[i]) * (high[i] - low[i]);
    }
    // A point box still gets a camera.
    const double radius = std::max(std::sqrt(radius2), 1e-3);
    const double half_field = kFieldOfViewDegrees * 0.5 * 3.14159265358979323846 / 180.0;
    // Sine, because the field's edge rays touch the sphere: radius 1 at a 20 degree half field
    // gives distance 2.92, near 0.96 and far 7.85.
    const double distance = radius / std::sin(half_field);
    PictureCamera camera;
    camera.target = centre;
    camera.position = {centre[0], centre[1], centre[2] + distance};
    camera.near_plane = 0.5 * (distance - radius);
    camera.far_plane = 2.0 * (distance + radius);
    return camera;
}

}  // namespace ocelon::session
