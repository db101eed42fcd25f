// A stage with a UV sphere bound to an eye material as the writer exports it, drawn by Storm
// offscreen, and the diagnostics that drawing produced.
#ifndef OCELON_TESTS_STORM_SCENE_H
#define OCELON_TESTS_STORM_SCENE_H

#include "ocelon/offscreen.h"

#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec2d.h>
#include <pxr/base/gf/vec3d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/tf/diagnosticMgr.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdGeom/mesh.h>
#include <pxr/usd/usdShade/shader.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ocelon::storm_test {

using Rgb = std::array<float, 3>;

// How the sphere's texture coordinates are laid out.
enum class Uvs {
    none,      // no st primvar
    planar,    // the front projected along Z onto the texture's unit square (the disc of radius 1
               // touching its edges), the back on that disc's rim
    mirrored,  // planar with u mirrored
};

// A UV sphere of radius 1 around the origin, its pole towards +Z (the camera), with
// primvars:Pref holding its points.
struct SphereOptions {
    Uvs uvs = Uvs::planar;
    pxr::GfVec3d translate{0, 0, 0};  // an xformOp moving the sphere (Pref stays unmoved)
};

// Defines that sphere at `path`.
pxr::UsdGeomMesh define_sphere(const pxr::UsdStageRefPtr& stage, const pxr::SdfPath& path,
                               const SphereOptions& sphere);

// Warnings, errors and status messages, as they are issued.
class DiagnosticLog : public pxr::TfDiagnosticMgr::Delegate {
public:
    DiagnosticLog();
    ~DiagnosticLog() override;
    void IssueError(const pxr::TfError& err) override;
    void IssueFatalError(const pxr::TfCallContext& context, const std::string& msg) override;
    void IssueStatus(const pxr::TfStatus& status) override;
    void IssueWarning(const pxr::TfWarning& warning) override;

    void add(const std::string& line);
    std::vector<std::string> take();

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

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

// Storm on an EGL surfaceless context: one engine for the life of the renderer, so later frames
// of the same stage reuse its compiled shaders.
class StormRenderer {
public:
    explicit StormRenderer(int size);
    ~StormRenderer();

    // Empty when the context, framebuffer and engine are ready; else why not.
    const std::string& failure() const { return m_failure; }

    // Camera on +Z looking at the origin; one point light up and to the left of it.
    ocelon::offscreen::Image render(const pxr::UsdStageRefPtr& stage);
    // The pixel (x right, y down) where a world point lands.
    pxr::GfVec2d project(const pxr::GfVec3d& world) const;
    int size() const { return m_size; }

    // Every diagnostic since the last call, from the delegate and from error marks.
    std::vector<std::string> take_diagnostics() { return m_log.take(); }

private:
    struct Engine;
    int m_size;
    std::string m_failure;
    std::unique_ptr<ocelon::offscreen::Context> m_context;
    std::unique_ptr<ocelon::offscreen::Framebuffer> m_framebuffer;
    std::unique_ptr<Engine> m_engine;
    pxr::GfMatrix4d m_view;
    pxr::GfMatrix4d m_projection;
    DiagnosticLog m_log;
};

}  // namespace ocelon::storm_test

#endif
