// A stage with a UV sphere bound to an eye material as the writer exports it, for Storm to draw,
// and what the tests read from the pictures.
#ifndef OCELON_TESTS_STORM_SCENE_H
#define OCELON_TESTS_STORM_SCENE_H

#include "ocelon/offscreen.h"
#include "ocelon/storm_render.h"

#include <pxr/base/gf/vec2d.h>
#include <pxr/base/gf/vec3d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdGeom/mesh.h>
#include <pxr/usd/usdShade/shader.h>

#include <array>
#include <string>
#include <vector>

namespace ocelon::storm_test {

using Rgb = std::array<float, 3>;

using ocelon::storm::define_sphere;
using ocelon::storm::DiagnosticLog;
using ocelon::storm::SphereOptions;
using ocelon::storm::StormRenderer;
using ocelon::storm::Uvs;

// A colour of a picture, 0..255 per channel.
struct Color {
    float r, g, b;
    float max() const;
    float min() const;
};

// The mean colour of the 3x3 pixels around a point (x right, y down).
Color sample(const ocelon::offscreen::Image& image, const pxr::GfVec2d& at);
std::string describe(const Color& c);
// The colour's share of each channel.
pxr::GfVec3f chroma(const Color& c);
// The mean chroma of the 7x7 texels of `texture` around the eye's disc coordinates (x, y), which
// map onto the texture's unit square, v up.
pxr::GfVec3f texture_chroma(const ocelon::offscreen::Image& texture, double x, double y);

// The front point of the unit sphere at disc coordinates (x, y) seen from +Z.
pxr::GfVec3d front(double x, double y);

// Generated textures.
ocelon::offscreen::Image solid_eye_texture(int size, const Rgb& iris, const Rgb& sclera,
                                           float irisRadius);
ocelon::offscreen::Image quadrant_texture(int size, const std::array<Rgb, 4>& topLeftClockwise);

// The stage in `folder` (created), with /Eye (the mesh) bound to /Looks/EyeSG, whose surface is
// /Looks/EyeSG/EyeShader (DolvexEyeShader) with EyeColor connected to the UsdUVTexture
// /Looks/EyeSG/eye_texture reading `texture` (written beside the stage; none for an empty
// image), and when `enablePref` Pref read by a UsdPrimvarReader_float4 of "Pref".
class EyeScene {
public:
    EyeScene(const std::string& folder, const SphereOptions& sphere,
             const ocelon::offscreen::Image& texture, bool enablePref);

    pxr::UsdStageRefPtr stage() const { return m_stage; }
    const std::string& folder() const { return m_folder; }

    template <typename T>
    void set(const char* input, const pxr::SdfValueTypeName& type, const T& value) {
        m_shader.CreateInput(pxr::TfToken(input), type).Set(value);
    }
    // Connects GazeLocator to a UsdPrimvarReader_matrix, as the writer does for a connected plug.
    void connect_gaze_reader();
    void save() const;

private:
    std::string m_folder;
    pxr::UsdStageRefPtr m_stage;
    pxr::UsdGeomMesh m_mesh;
    pxr::UsdShadeShader m_shader;
};

}  // namespace ocelon::storm_test

#endif
