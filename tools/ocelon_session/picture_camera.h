#pragma once
// The cameras of the session's pictures, one for both the viewport's and Storm's picture of a
// thing: a perspective camera with a 40 degree field looking along -Z at its target.

#include <array>

namespace ocelon::session {

using Point = std::array<double, 3>;

struct PictureCamera {
    Point position{0.0, 0.0, 4.0};
    Point target{0.0, 0.0, 0.0};
    double near_plane = 0.1;
    double far_plane = 100.0;
};

constexpr double kFieldOfViewDegrees = 40.0;

// An eye's preview: 4 units in front (+Z) of its pivot, looking at it, the planes at 0.1 and 100.
PictureCamera preview_camera(const Point& pivot);

// On +Z of the centre of the box [low, high], as far away as fits the box's bounding sphere
// into the field, with the clipping planes well before and behind the sphere.
PictureCamera framing_camera(const Point& low, const Point& high);

}  // namespace ocelon::session
