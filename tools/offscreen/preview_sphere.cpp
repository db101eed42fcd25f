/*
 * Builds a unit sphere as a grid of quads, with position, normal and texture coordinates sharing
 * one index per vertex, and splits quads into triangles.
 */
#include "ocelon/preview_sphere.h"

#include <cmath>

namespace ocelon::preview {

std::vector<unsigned> Sphere::triangles() const {
    std::vector<unsigned> out;
    out.reserve(quads.size() / 4 * 6);
    for (std::size_t q = 0; q + 3 < quads.size(); q += 4) {
        // Quad 0, 5, 6, 1 becomes 0, 5, 6 and 0, 6, 1, which keeps its winding.
        for (const std::size_t corner : {0, 1, 2, 0, 2, 3}) {
            out.push_back(static_cast<unsigned>(quads[q + corner]));
        }
    }
    return out;
}

Sphere sphere(bool mirror_u) {
    constexpr double kPi = 3.14159265358979323846;
    Sphere s;
    for (int i = 0; i <= kRings; ++i) {
        const double theta = kPi * i / kRings;
        // The last column repeats the first one's position, so no quad has to wrap its indices.
        for (int j = 0; j <= kSegments; ++j) {
            const double phi = 2.0 * kPi * j / kSegments;
            const float p[3] = {static_cast<float>(std::sin(theta) * std::cos(phi)),
                                static_cast<float>(std::sin(theta) * std::sin(phi)),
                                static_cast<float>(std::cos(theta))};
            s.points.insert(s.points.end(), p, p + 3);
            s.normals.insert(s.normals.end(), p, p + 3);
            // At theta 30 degrees and phi 0, rho is 0.25 and u is 0.75, or 0.25 mirrored; past the
            // equator rho stays 0.5.
            const double rho = 0.5 * (2 * i <= kRings ? std::sin(theta) : 1.0);
            const double u = 0.5 + rho * std::cos(phi);
            s.st.push_back(static_cast<float>(mirror_u ? 1.0 - u : u));
            s.st.push_back(static_cast<float>(0.5 + rho * std::sin(phi)));
        }
    }
    const int row = kSegments + 1;
    for (int i = 0; i < kRings; ++i) {
        for (int j = 0; j < kSegments; ++j) {
            // Stepping to the next ring before the next segment makes the corners
            // counter-clockwise seen from outside.
            s.quads.insert(s.quads.end(), {i * row + j, (i + 1) * row + j, (i + 1) * row + j + 1,
                                           i * row + j + 1});
        }
    }
    return s;
}

}  // namespace ocelon::preview
