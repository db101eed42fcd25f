// Storm drawing offscreen: a UV sphere to carry a material, a renderer on an EGL surfaceless
// context, and the diagnostics that drawing produced.
#ifndef OCELON_STORM_RENDER_H
#define OCELON_STORM_RENDER_H

#include "ocelon/offscreen.h"

#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec2d.h>
#include <pxr/base/gf/vec3d.h>
#include <pxr/base/tf/diagnosticMgr.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdGeom/mesh.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ocelon::storm {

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
    // A constant matrix4d primvars:GazeLocator of the mesh, as a pipeline may author it.
    std::optional<pxr::GfMatrix4d> gaze_locator;
};

// Defines that sphere at `path`.
pxr::UsdGeomMesh define_sphere(const pxr::UsdStageRefPtr& stage, const pxr::SdfPath& path,
                               const SphereOptions& sphere);

// An in-memory stage holding the sphere at /Preview/Sphere, bound to /Preview/Material, which
// references the material `material` of the layer `layer_path` (its asset paths stay anchored
// to that layer).
pxr::UsdStageRefPtr material_preview_stage(const std::string& layer_path,
                                           const pxr::SdfPath& material,
                                           const SphereOptions& sphere = SphereOptions());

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

// The light of a frame; neither has ambient, so colours keep their hue.
enum class Light {
    upper_left,   // a point light up and to the left of the camera
    from_camera,  // a distant light shining along the camera's view
};

// How a frame is shown.
enum class Display {
    raw,   // the colours as the shaders compute them: no colour correction
    srgb,  // through an sRGB display transform, as usdview shows it by default
};

// Storm on an EGL surfaceless context: one engine for the life of the renderer, so later frames
// of the same stage reuse its compiled shaders.
class StormRenderer {
public:
    explicit StormRenderer(int size);
    ~StormRenderer();

    // Empty when the context, framebuffer and engine are ready; else why not.
    const std::string& failure() const { return m_failure; }

    // Puts the camera at `position` looking at `target` (up towards +Y) with the clipping planes
    // `near_plane` and `far_plane`; the field of view stays 40 degrees. Until then the camera is
    // at (0, 0, 4) looking at the origin, with the planes at 0.1 and 100.
    void set_camera(const pxr::GfVec3d& position, const pxr::GfVec3d& target, double near_plane,
                    double far_plane);

    // The stage as it is at `time`, seen from the camera.
    ocelon::offscreen::Image render(const pxr::UsdStageRefPtr& stage,
                                    Light light = Light::upper_left, Display display = Display::raw,
                                    pxr::UsdTimeCode time = pxr::UsdTimeCode::EarliestTime());
    // The pixel (x right, y down) where a world point lands, seen from the camera.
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

}  // namespace ocelon::storm

#endif
