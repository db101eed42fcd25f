/*
 * Builds a small USD stage with a sphere carrying a material, and draws stages with Storm into an
 * offscreen framebuffer. material_preview_stage uses define_sphere for the geometry and references
 * the material from its layer. StormRenderer owns the GL context, the framebuffer and an engine
 * that is created by the first render and kept until a different stage is drawn. set_camera stores
 * the matrices that both render and project read. Diagnostics gather in a DiagnosticLog until they
 * are taken, so a caller that wants those of one frame must empty it before drawing.
 */
#include "ocelon/storm_render.h"

#include "ocelon/preview_sphere.h"

#include <pxr/base/gf/frustum.h>
#include <pxr/base/gf/vec2f.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/gf/vec4d.h>
#include <pxr/base/gf/vec4f.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/imaging/cameraUtil/framing.h>
#include <pxr/imaging/glf/simpleLight.h>
#include <pxr/imaging/glf/simpleMaterial.h>
#include <pxr/imaging/hd/aov.h>
#include <pxr/imaging/hdx/tokens.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/references.h>
#include <pxr/usd/usdGeom/primvarsAPI.h>
#include <pxr/usd/usdGeom/tokens.h>
#include <pxr/usd/usdGeom/xformCommonAPI.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/materialBindingAPI.h>
#include <pxr/usdImaging/usdImagingGL/engine.h>

PXR_NAMESPACE_USING_DIRECTIVE

namespace ocelon::storm {
namespace {

std::string describe(const char* kind, const TfDiagnosticBase& d) {
    return TfStringPrintf("%s %s: %s (%s)", kind,
                          TfDiagnosticMgr::GetCodeName(d.GetDiagnosticCode()).c_str(),
                          d.GetCommentary().c_str(), d.GetSourceFunction().c_str());
}

}  // namespace

// Registered for the whole life of the log, so messages issued between frames, such as while a
// stage is opened, are collected too.
DiagnosticLog::DiagnosticLog() {
    TfDiagnosticMgr::GetInstance().AddDelegate(this);
}

DiagnosticLog::~DiagnosticLog() {
    TfDiagnosticMgr::GetInstance().RemoveDelegate(this);
}

void DiagnosticLog::IssueError(const TfError& err) {
    add(describe("error", err));
}

void DiagnosticLog::IssueFatalError(const TfCallContext&, const std::string& msg) {
    add("fatal: " + msg);
}

void DiagnosticLog::IssueStatus(const TfStatus& status) {
    add(describe("status", status));
}

void DiagnosticLog::IssueWarning(const TfWarning& warning) {
    add(describe("warning", warning));
}

// Diagnostics can be issued from USD's worker threads, so the list is touched only under the lock.
void DiagnosticLog::add(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(line);
}

std::vector<std::string> DiagnosticLog::take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> lines;
    // Swapping under the lock empties the log in the same step, so a line is handed out once and
    // none added meanwhile is lost.
    lines.swap(m_lines);
    return lines;
}

UsdGeomMesh define_sphere(const UsdStageRefPtr& stage, const SdfPath& path,
                          const SphereOptions& sphere) {
    // Normals are authored, so the seam of the shared preview sphere does not show.
    const ocelon::preview::Sphere grid = ocelon::preview::sphere(sphere.uvs == Uvs::mirrored);
    VtVec3fArray points;
    VtVec3fArray normals;
    VtVec2fArray st;
    // The grid is flat arrays: vertex 2 has its point and normal at floats 6 to 8 and its st at
    // floats 4 and 5.
    for (int v = 0; v < grid.vertex_count(); ++v) {
        points.push_back(GfVec3f(&grid.points[3 * v]));
        normals.push_back(GfVec3f(&grid.normals[3 * v]));
        st.push_back(GfVec2f(&grid.st[2 * v]));
    }
    // One entry of 4 per face, so 12 indices give three faces.
    VtIntArray counts(grid.quads.size() / 4, 4);
    VtIntArray indices(grid.quads.begin(), grid.quads.end());

    UsdGeomMesh mesh = UsdGeomMesh::Define(stage, path);
    mesh.CreatePointsAttr(VtValue(points));
    mesh.CreateNormalsAttr(VtValue(normals));
    mesh.SetNormalsInterpolation(UsdGeomTokens->vertex);
    mesh.CreateFaceVertexCountsAttr(VtValue(counts));
    mesh.CreateFaceVertexIndicesAttr(VtValue(indices));
    // The schema's default is Catmull-Clark, which would smooth the cage and disregard the
    // authored normals.
    mesh.CreateSubdivisionSchemeAttr(VtValue(UsdGeomTokens->none));
    // Bounds of the radius 1 sphere in object space. They stay right when the sphere is
    // translated, because the move is an xformOp and not a change to the points.
    mesh.CreateExtentAttr(VtValue(VtVec3fArray{GfVec3f(-1), GfVec3f(1)}));
    UsdGeomPrimvarsAPI primvars(mesh);
    if (sphere.uvs != Uvs::none) {
        primvars
            .CreatePrimvar(TfToken("st"), SdfValueTypeNames->TexCoord2fArray, UsdGeomTokens->vertex)
            .Set(st);
    }
    primvars.CreatePrimvar(TfToken("Pref"), SdfValueTypeNames->Point3fArray, UsdGeomTokens->vertex)
        .Set(points);
    if (sphere.gaze_locator) {
        primvars
            .CreatePrimvar(TfToken("GazeLocator"), SdfValueTypeNames->Matrix4d,
                           UsdGeomTokens->constant)
            .Set(*sphere.gaze_locator);
    }
    if (sphere.translate != GfVec3d(0.0)) {
        UsdGeomXformCommonAPI(mesh).SetTranslate(sphere.translate);
    }
    return mesh;
}

UsdStageRefPtr material_preview_stage(const std::string& layer_path, const SdfPath& material,
                                      const SphereOptions& sphere) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    const UsdGeomMesh mesh = define_sphere(stage, SdfPath("/Preview/Sphere"), sphere);
    const UsdShadeMaterial preview = UsdShadeMaterial::Define(stage, SdfPath("/Preview/Material"));
    // The reference composes the material's own subtree under /Preview/Material, with connections
    // inside it remapped to the new path. A connection to a prim outside that subtree does not
    // carry over.
    preview.GetPrim().GetReferences().AddReference(layer_path, material);
    UsdShadeMaterialBindingAPI::Apply(mesh.GetPrim()).Bind(preview);
    return stage;
}

// Holding the stage keeps it alive, so a new stage cannot reuse its address and pass for the one
// already drawn. The engine is declared last and so is destroyed before its stage.
struct StormRenderer::Engine {
    UsdStageRefPtr stage;
    std::unique_ptr<UsdImagingGLEngine> engine;
};

// Stops at the first step that fails, leaving its message in m_failure and m_engine null. The USD
// engine itself is not made here but in render, once there is a stage to draw.
StormRenderer::StormRenderer(int size) : m_size(size) {
    m_context = ocelon::offscreen::Context::create(&m_failure);
    if (!m_context) {
        return;
    }
    m_framebuffer = ocelon::offscreen::Framebuffer::create(size, size, &m_failure);
    if (!m_framebuffer) {
        return;
    }
    m_engine = std::make_unique<Engine>();
    set_camera(GfVec3d(0.0, 0.0, 4.0), GfVec3d(0.0), 0.1, 100.0);
}

void StormRenderer::set_camera(const GfVec3d& position, const GfVec3d& target, double near_plane,
                               double far_plane) {
    GfFrustum frustum;
    // The aspect ratio of 1 matches the square framebuffer. The frustum supplies just the
    // projection; position and direction are in m_view.
    frustum.SetPerspective(40.0, 1.0, near_plane, far_plane);
    m_view.SetLookAt(position, target, GfVec3d(0.0, 1.0, 0.0));
    m_projection = frustum.ComputeProjectionMatrix();
}

StormRenderer::~StormRenderer() {
    // The context is null when its creation failed. Otherwise it is made current first, since
    // another may have taken its place since the last frame and GL objects must be deleted in
    // their own context. The context goes last, after this body.
    if (m_context) {
        m_context->make_current();
    }
    m_engine.reset();  // releases its GL resources while the context is current
    m_framebuffer.reset();
}

ocelon::offscreen::Image StormRenderer::render(const UsdStageRefPtr& stage, Light lighting,
                                               Display display, UsdTimeCode time) {
    // After a failed construction the result is an empty 0 x 0 image, and m_context or m_engine
    // may be null, so nothing below may run.
    if (!m_failure.empty()) {
        return {};
    }
    m_context->make_current();
    // While a mark is active, errors raised on this thread are held in it and do not reach the
    // delegate, so they are copied to the log after drawing. Warnings and status messages still go
    // straight to the delegate.
    TfErrorMark mark;
    // Drawing the same stage again keeps the engine and its compiled shaders. For another stage
    // the old engine is destroyed before the reference to its stage is replaced.
    if (!m_engine->engine || m_engine->stage != stage) {
        // An engine draws the stage it first drew.
        m_engine->engine.reset();
        m_engine->stage = stage;
        m_engine->engine = std::make_unique<UsdImagingGLEngine>();
        UsdImagingGLEngine& engine = *m_engine->engine;
        engine.SetRendererAov(HdAovTokens->color);
        engine.SetFraming(CameraUtilFraming(GfRect2i(GfVec2i(0, 0), m_size, m_size)));
        engine.SetRenderBufferSize(GfVec2i(m_size, m_size));
        engine.SetRenderViewport(GfVec4d(0, 0, m_size, m_size));
    }
    UsdImagingGLEngine& engine = *m_engine->engine;
    engine.SetCameraState(m_view, m_projection);

    // No ambient, so colours keep their hue. A position with w = 0 is a direction towards the
    // light; the camera is on +Z.
    GlfSimpleLight light;
    light.SetPosition(lighting == Light::from_camera ? GfVec4f(0.0f, 0.0f, 1.0f, 0.0f)
                                                     : GfVec4f(-4.0f, 4.0f, 8.0f, 1.0f));
    light.SetDiffuse(GfVec4f(1.0f));
    light.SetSpecular(GfVec4f(1.0f));
    light.SetAmbient(GfVec4f(0.0f));
    GlfSimpleMaterial material;
    material.SetAmbient(GfVec4f(0.0f));
    material.SetDiffuse(GfVec4f(1.0f));
    material.SetSpecular(GfVec4f(0.0f));
    material.SetEmission(GfVec4f(0.0f));
    engine.SetLightingState({light}, material, GfVec4f(0.0f, 0.0f, 0.0f, 1.0f));

    UsdImagingGLRenderParams params;
    params.frame = time;
    params.enableLighting = true;
    params.colorCorrectionMode = display == Display::srgb ? HdxColorCorrectionTokens->sRGB
                                                          : HdxColorCorrectionTokens->disabled;
    // The background shows as 0.1 grey either way: sRGB display encodes its linear 0.01.
    const float background = display == Display::srgb ? 0.01f : 0.1f;
    params.clearColor = GfVec4f(background, background, background, 1.0f);

    m_framebuffer->clear(background, background, background, 1.0f);
    // Storm may need several passes, for instance while resources are still loading. The limit of
    // 16 keeps a frame that never converges from looping for ever; the picture is then read as it
    // stands. The framebuffer is bound again for each pass, in case the previous one left another
    // bound.
    for (int pass = 0; pass < 16; ++pass) {
        m_framebuffer->bind();
        engine.Render(stage->GetPseudoRoot(), params);
        if (engine.IsConverged()) {
            break;
        }
    }
    ocelon::offscreen::Image image = m_framebuffer->read();
    for (const TfError& err : mark) {
        m_log.add(describe("error", err));
    }
    // Errors left in the mark would be reported to the delegate when it goes out of scope, and so
    // be logged a second time.
    mark.Clear();
    return image;
}

// Row vectors multiply from the left, so the view applies before the projection. Dividing by w
// gives -1 to 1 across the frame, and y is flipped because pixels count down from the top: at size
// 256, (0, 0) lands on (128, 128) and (-1, 1) on (0, 0). The point must lie in front of the
// camera, since w is zero in the camera's plane and negative behind it.
GfVec2d StormRenderer::project(const GfVec3d& world) const {
    const GfVec4d clip = GfVec4d(world[0], world[1], world[2], 1.0) * m_view * m_projection;
    const double x = clip[0] / clip[3];
    const double y = clip[1] / clip[3];
    return GfVec2d((x * 0.5 + 0.5) * m_size, (0.5 - y * 0.5) * m_size);
}

}  // namespace ocelon::storm
