// The preview sphere the eye is drawn on: a UV sphere of radius 1 around the origin, its pole
// towards +Z (the camera), as a grid of (ring, segment) vertices with the seam and the poles
// repeated so that every vertex has its own st.
#ifndef OCELON_PREVIEW_SPHERE_H
#define OCELON_PREVIEW_SPHERE_H

#include <vector>

namespace ocelon::preview {

constexpr int kRings = 48;     // steps from the +Z pole to the -Z pole
constexpr int kSegments = 64;  // steps around Z

struct Sphere {
    std::vector<float> points;   // x, y, z per vertex
    std::vector<float> normals;  // x, y, z per vertex (the points)
    // u, v per vertex: the front projected along Z onto the unit square (the disc of radius 0.5
    // around its centre), the back on that disc's rim.
    std::vector<float> st;
    std::vector<int> quads;  // four vertex indices per face, counter-clockwise seen from outside

    int vertex_count() const { return static_cast<int>(points.size() / 3); }
    // Each quad as two triangles.
    std::vector<unsigned> triangles() const;
};

// With `mirror_u`, u runs the other way (1 - u).
Sphere sphere(bool mirror_u = false);

}  // namespace ocelon::preview

#endif
