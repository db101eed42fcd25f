// One look in both renderers: an eye shader node drawn by the viewport (its fragment graph) and,
// exported with mayaUSDExport, by a real Storm (the glslfx), on the same sphere, from the same
// camera, under one distant light from the camera. The pictures must agree on the sphere and put
// the pupil in the same place; the viewport is the reference.
#include "ocelon/offscreen.h"
#include "ocelon/storm_render.h"

#include <maya/MGlobal.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MString.h>
#include <standin/maya/session.h>
#include <standin/maya/viewport.h>
#include <standin/mayausd/write_job.h>

#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec2d.h>
#include <pxr/base/gf/vec3d.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdGeom/primvarsAPI.h>
#include <pxr/usd/usdShade/connectableAPI.h>
#include <pxr/usd/usdShade/input.h>
#include <pxr/usd/usdShade/shader.h>

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
PXR_NAMESPACE_USING_DIRECTIVE
using ocelon::offscreen::Image;

namespace {

constexpr int kSize = 256;
constexpr double kMaxMeanDifference = 6.0;  // per channel, of 255, over the sphere
constexpr double kMaxPupilOffset = 2.0;     // pixels

// How a new node's texture file stores its pixels.
enum class Pixels { rgb8, rgba8, grey8, grey_alpha8, palette8, rgb16 };

struct Case {
    const char* name;
    // An example scene holding `node`; none: a new node "eye" on a sphere.
    const char* scene;
    const char* node;                     // the eye shader node
    const char* material;                 // its exported material
    std::vector<std::string> attributes;  // setAttr arguments on a new node, after its texture
    // The sphere moved in world space, its Pref not. An example's eye is drawn on a sphere
    // around its pivot, and both cameras follow it.
    GfVec3d translate;
    // Where the mesh's own primvars:GazeLocator puts the locator, if it has one: after the
    // export, the scene's locator moves there too, so that the viewport sees what the mesh says.
    std::optional<GfVec3d> mesh_gaze;
    Pixels pixels = Pixels::rgb8;
    bool raw_rule = false;  // a file rule gives the texture the Raw colour space
    // Maya's colour management on: the viewport against Storm shown as usdview shows it
    // (sRGB). Off: raw in and raw out, against Storm without colour correction on a texture
    // read raw.
    bool color_management = true;
};

// The material of the new node "eye": its shading group is assigned to the sphere /ball.
constexpr const char* kNewMaterial = "/ball/Looks/eyeSG";

// The example's eyes have their gaze connected to a locator: the export gives their readers the
// locator's matrix as the fallback, and a mesh's own primvar of that name wins over it.
const Case kCases[] = {
    {"example_left_eye",
     "eyes.ma",
     "leftEyeShader",
     "/head/Looks/leftEyeSG",
     {},
     GfVec3d(1.5, 0.5, 0.0),
     {}},
    {"example_right_eye",
     "eyes.ma",
     "creature:rightEyeShader",
     "/head/Looks/creature_rightEyeSG",
     {},
     GfVec3d(-1.5, 0.5, 0.0),
     {}},
    {"example_right_eye_on_a_mesh_with_its_gaze",
     "eyes.ma",
     "creature:rightEyeShader",
     "/head/Looks/creature_rightEyeSG",
     {},
     GfVec3d(-1.5, 0.5, 0.0),
     GfVec3d(-6.0, -3.0, 12.0)},
    {"defaults", nullptr, "eye", kNewMaterial, {}, {}, {}},
    {"gaze_to_the_side",
     nullptr,
     "eye",
     kNewMaterial,
     {".gl -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 -4 2 10 1"},
     {},
     {}},
    {"cat_eye_slit", nullptr, "eye", kNewMaterial, {".ce 0.85", ".psx 0.25", ".psy 0.3"}, {}, {}},
    {"large_pupil", nullptr, "eye", kNewMaterial, {".psx 0.32", ".psy 0.32", ".ird 0.3"}, {}, {}},
    {"pref_on_a_moved_mesh",
     nullptr,
     "eye",
     kNewMaterial,
     {".epr yes", ".spr 0.15"},
     GfVec3d(0.35, 0.15, 0.0),
     {}},
    // The texture's kinds of PNG: Storm decodes each from sRGB as Maya's input transform does
    // (its own guess would read grey ones raw), and a Raw file rule reads them as stored.
    {"rgba_texture", nullptr, "eye", kNewMaterial, {}, {}, {}, Pixels::rgba8},
    {"grey_texture", nullptr, "eye", kNewMaterial, {}, {}, {}, Pixels::grey8},
    {"grey_alpha_texture", nullptr, "eye", kNewMaterial, {}, {}, {}, Pixels::grey_alpha8},
    {"palette_texture", nullptr, "eye", kNewMaterial, {}, {}, {}, Pixels::palette8},
    {"rgb16_texture", nullptr, "eye", kNewMaterial, {}, {}, {}, Pixels::rgb16},
    {"raw_rule", nullptr, "eye", kNewMaterial, {}, {}, {}, Pixels::rgb8, true},
    {"color_management_off", nullptr, "eye", kNewMaterial, {}, {}, {}, Pixels::rgb8, true, false},
};

// Where both cameras look from +Z, 4 units away.
GfVec3d camera_target(const Case& c) {
    return c.scene ? c.translate : GfVec3d(0.0);
}

GfMatrix4d locator_at(const GfVec3d& position) {
    GfMatrix4d m(1.0);
    m.SetTranslateOnly(position);
    return m;
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// An iris whose hue turns with the angle around the centre on a sclera that shades from warm at
// the top to cool at the bottom: a texture read mirrored or turned shows.
Image oriented_eye_texture(int size) {
    constexpr double kPi = 3.14159265358979323846;
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size - 0.5;
            const double v = 0.5 - (y + 0.5) / size;
            const double rho = 2.0 * std::hypot(u, v);
            const double a = std::atan2(v, u);
            const double t = 0.5 + v;  // 1 at the top
            const double c[3] = {
                rho < 0.4 ? 0.5 + 0.4 * std::cos(a) : 0.8 + 0.15 * t,
                rho < 0.4 ? 0.5 + 0.4 * std::cos(a - 2.0 * kPi / 3.0) : 0.82,
                rho < 0.4 ? 0.5 + 0.4 * std::cos(a + 2.0 * kPi / 3.0) : 0.95 - 0.15 * t,
            };
            std::array<std::uint8_t, 4> p{0, 0, 0, 255};
            for (int i = 0; i < 3; ++i) {
                p[i] = static_cast<std::uint8_t>(std::lround(c[i] * 255.0));
            }
            image.set_pixel(x, y, p);
        }
    }
    return image;
}

// Writes `image` as a PNG file of the kind `pixels`: grey from its green channel, alpha opaque,
// a palette of its colours rounded to 6 levels a channel, 16 bits the 8-bit values times 257.
void write_texture(const std::string& path, const Image& image, Pixels pixels) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_TRUE(png && info);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        FAIL() << "cannot write " << path;
    }
    png_init_io(png, file);
    const int types[] = {PNG_COLOR_TYPE_RGB,        PNG_COLOR_TYPE_RGB_ALPHA, PNG_COLOR_TYPE_GRAY,
                         PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_PALETTE,   PNG_COLOR_TYPE_RGB};
    const int channels[] = {3, 4, 1, 2, 1, 3};
    const int kind = static_cast<int>(pixels);
    const int depth = pixels == Pixels::rgb16 ? 16 : 8;
    png_set_IHDR(png, info, image.width, image.height, depth, types[kind], PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const auto level = [](int v) { return static_cast<int>(std::lround(v / 51.0)); };
    if (pixels == Pixels::palette8) {
        std::vector<png_color> palette;
        for (int i = 0; i < 216; ++i) {
            palette.push_back({static_cast<png_byte>(51 * (i / 36)),
                               static_cast<png_byte>(51 * (i / 6 % 6)),
                               static_cast<png_byte>(51 * (i % 6))});
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * channels[kind] * depth / 8);
    for (int y = 0; y < image.height; ++y) {
        std::size_t at = 0;
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.pixel(x, y);
            // The stored channels of each kind, in the order of Pixels.
            const int values[][4] = {{p[0], p[1], p[2]},
                                     {p[0], p[1], p[2], 255},
                                     {p[1]},
                                     {p[1], 255},
                                     {36 * level(p[0]) + 6 * level(p[1]) + level(p[2])},
                                     {p[0], p[1], p[2]}};
            for (int c = 0; c < channels[kind]; ++c) {
                const int v = values[kind][c];
                if (depth == 16) {
                    row[at++] = static_cast<png_byte>(v);  // v * 257: both bytes are v
                }
                row[at++] = static_cast<png_byte>(v);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void run(const std::string& command) {
    ASSERT_EQ(MGlobal::executeCommand(MString(command.c_str())), MStatus::kSuccess) << command;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

Image to_image(const standin::maya::Picture& picture) {
    Image image(picture.width, picture.height);
    image.rgba = picture.rgba;
    return image;
}

// Where the sphere around `centre` lies in the frame both renderers draw (the camera 4 units from
// `target` on +Z looking down -Z, 40 degrees of vertical field of view): for each pixel whose
// centre sees the sphere shrunk by a pixel (each renderer smooths the silhouette's edge its own
// way), how squarely the point seen faces the camera, 1 head-on; -1 elsewhere.
std::vector<double> sphere_facing(int size, const GfVec3d& centre, const GfVec3d& target) {
    constexpr double kPi = 3.14159265358979323846;
    const double tanHalfFov = std::tan(20.0 * kPi / 180.0);
    const double radius = 1.0 - 2.0 / size;  // a pixel inside at the rim
    const GfVec3d eye = target + GfVec3d(0.0, 0.0, 4.0);
    std::vector<double> facing(static_cast<std::size_t>(size) * size, -1.0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const GfVec3d ray = GfVec3d((2.0 * (x + 0.5) / size - 1.0) * tanHalfFov,
                                        (1.0 - 2.0 * (y + 0.5) / size) * tanHalfFov, -1.0)
                                    .GetNormalized();
            const GfVec3d toCentre = centre - eye;
            const double along = GfDot(toCentre, ray);
            const double miss2 = toCentre.GetLengthSq() - along * along;
            if (miss2 >= radius * radius) {
                continue;
            }
            const GfVec3d hit = eye + (along - std::sqrt(radius * radius - miss2)) * ray;
            facing[static_cast<std::size_t>(y) * size + x] =
                GfDot((hit - centre).GetNormalized(), -ray);
        }
    }
    return facing;
}

// The centroid of the dark pupil: pixels darker than `dark` (than any lit iris or sclera), where
// the sphere faces the camera (its unlit rim is dark too, and so is a texture's limbal ring seen
// at a slant). No pixels: (-1, -1).
GfVec2d pupil_centroid(const Image& image, const std::vector<double>& facing, int dark,
                       int* count) {
    GfVec2d sum(0.0);
    *count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.pixel(x, y);
            if (facing[static_cast<std::size_t>(y) * image.width + x] > 0.6 &&
                std::max({p[0], p[1], p[2]}) < dark) {
                sum += GfVec2d(x + 0.5, y + 0.5);
                ++*count;
            }
        }
    }
    return *count > 0 ? sum / *count : GfVec2d(-1.0);
}

// The eye shader's inputs that the preview stage's material connects to a reader of a primvar
// its sphere does not have and that holds no fallback: Storm would give them the reader
// definition's default, not the node's value.
std::vector<std::string> unread_inputs(const UsdStageRefPtr& stage) {
    std::vector<std::string> unread;
    const UsdGeomPrimvarsAPI primvars(stage->GetPrimAtPath(SdfPath("/Preview/Sphere")));
    for (const UsdPrim& prim :
         stage->GetPrimAtPath(SdfPath("/Preview/Material")).GetDescendants()) {
        const UsdShadeShader shader(prim);
        TfToken id;
        if (!shader || !shader.GetShaderId(&id) || id != "DolvexEyeShader") {
            continue;
        }
        for (const UsdShadeInput& input : shader.GetInputs()) {
            for (const UsdShadeConnectionSourceInfo& source : input.GetConnectedSources()) {
                const UsdShadeShader reader(source.source.GetPrim());
                const UsdShadeInput varname = reader.GetInput(TfToken("varname"));
                VtValue name;
                if (!varname || !varname.Get(&name)) {
                    continue;
                }
                const std::string primvar =
                    name.IsHolding<TfToken>()       ? name.UncheckedGet<TfToken>().GetString()
                    : name.IsHolding<std::string>() ? name.UncheckedGet<std::string>()
                                                    : std::string();
                const UsdShadeInput fallback = reader.GetInput(TfToken("fallback"));
                if (!primvars.HasPrimvar(TfToken(primvar)) &&
                    !(fallback && fallback.GetAttr().HasAuthoredValue())) {
                    unread.push_back(input.GetBaseName().GetString());
                }
            }
        }
    }
    return unread;
}

class ViewportStormAgreement : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_EQ(m_storm.failure(), "");
        for (const std::string& plugin :
             {std::string(OCELON_PLUGIN_DIR "/ocelon_node.so"), standin::mayausd::plugin_path(),
              std::string(OCELON_PLUGIN_DIR "/ocelon_usdwriter.so")}) {
            ASSERT_EQ(standin::maya::load_plugin(plugin), MStatus::kSuccess) << plugin;
        }
        m_folder = fs::absolute(fs::path("ViewportStormAgreement") / GetParam().name);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }

    void TearDown() override {
        if (GetParam().raw_rule) {
            MGlobal::executeCommand("colorManagementFileRules -remove \"eyeData\"");
        }
    }

    // The scene of the case, with its eye shader node in a shading group.
    void make_scene(const Case& c) {
        if (c.scene) {
            run("file -open " + quoted(OCELON_SOURCE_DIR "/examples/" + std::string(c.scene)));
            return;
        }
        const std::string texture = (m_folder / "eye_texture.png").string();
        write_texture(texture, oriented_eye_texture(256), c.pixels);
        ASSERT_FALSE(HasFatalFailure());
        run("file -new");
        if (c.raw_rule) {
            run("colorManagementFileRules -add \"eyeData\" -pattern \"*eye_texture*\" "
                "-extension \"png\" -colorSpace \"Raw\"");
        }
        if (!c.color_management) {
            run("colorManagementPrefs -e -cmEnabled 0");
        }
        run("createNode dolvexEyeShader -n eye");
        run("setAttr eye.f -type \"string\" " + quoted(texture));
        for (const std::string& attribute : c.attributes) {
            run("setAttr eye" + attribute);
        }
        run("createNode shadingEngine -n eyeSG");
        run("connectAttr eye.oc eyeSG.ss");
        // mayaUsd makes the material only for a shading group with a mesh: a sphere at the root,
        // its prim /ball holding the material in /ball/Looks.
        run("createNode transform -n ball");
        run("createNode mesh -n ballShape -p ball");
        run("createNode polySphere -n ballSphere");
        run("connectAttr ballSphere.out ballShape.i");
        run("connectAttr ballShape.iog eyeSG.dsm -na");
    }

    Image draw_viewport(const Case& c, std::string& problem) {
        standin::maya::DrawSettings settings;
        settings.width = kSize;
        settings.height = kSize;
        if (c.translate != GfVec3d(0.0)) {
            standin::maya::DrawMesh mesh = standin::maya::preview_sphere_mesh();
            for (int i = 0; i < 3; ++i) {
                mesh.world(3, i) = c.translate[i];
            }
            settings.mesh = mesh;
        }
        const GfVec3d target = camera_target(c);
        if (target != GfVec3d(0.0)) {
            for (int i = 0; i < 3; ++i) {
                settings.view(3, i) = -(target + GfVec3d(0.0, 0.0, 4.0))[i];
            }
        }
        standin::maya::set_draw_settings(settings);
        const standin::maya::DrawResult result =
            standin::maya::draw(standin::maya::find_node(c.node));
        problem = result.drawn ? std::string() : result.problem;
        return to_image(result.picture);
    }

    // Exports the scene into the case's folder; the layer's path.
    std::string export_layer() {
        const std::string layer = (m_folder / "eye.usda").string();
        run("mayaUSDExport -file " + quoted(layer));
        return layer;
    }

    Image draw_storm(const Case& c, const std::string& layer, std::vector<std::string>* unread,
                     bool mesh_gaze = true) {
        ocelon::storm::SphereOptions sphere;
        sphere.translate = c.translate;
        if (c.mesh_gaze && mesh_gaze) {
            sphere.gaze_locator = locator_at(*c.mesh_gaze);
        }
        const UsdStageRefPtr stage =
            ocelon::storm::material_preview_stage(layer, SdfPath(c.material), sphere);
        const GfVec3d target = camera_target(c);
        m_storm.set_camera(target + GfVec3d(0.0, 0.0, 4.0), target, 0.1, 100.0);
        Image image = m_storm.render(
            stage, ocelon::storm::Light::from_camera,
            c.color_management ? ocelon::storm::Display::srgb : ocelon::storm::Display::raw);
        EXPECT_EQ(m_storm.take_diagnostics(), std::vector<std::string>());
        if (unread) {
            *unread = unread_inputs(stage);
        }
        return image;
    }

    // Both pictures and their difference (four times as strong) beside the case; their paths.
    std::string keep(const Image& viewport, const Image& storm) const {
        Image difference(viewport.width, viewport.height);
        for (int y = 0; y < viewport.height; ++y) {
            for (int x = 0; x < viewport.width; ++x) {
                const auto a = viewport.pixel(x, y);
                const auto b = storm.pixel(x, y);
                std::array<std::uint8_t, 4> d{0, 0, 0, 255};
                for (int c = 0; c < 3; ++c) {
                    d[c] = static_cast<std::uint8_t>(std::min(4 * std::abs(a[c] - b[c]), 255));
                }
                difference.set_pixel(x, y, d);
            }
        }
        std::string paths;
        for (const auto& [name, image] :
             {std::pair<const char*, const Image*>{"viewport", &viewport},
              {"storm", &storm},
              {"difference", &difference}}) {
            const std::string path = (m_folder / (std::string(name) + ".png")).string();
            ocelon::offscreen::write_png(path, *image);
            paths += "\n  " + path;
        }
        return paths;
    }

    ocelon::storm::StormRenderer m_storm{kSize};
    fs::path m_folder;
};

TEST_P(ViewportStormAgreement, SameEyeInBothRenderers) {
    const Case& c = GetParam();
    make_scene(c);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(standin::maya::find_node(c.node).isNull()) << c.node;

    const std::string layer = export_layer();
    ASSERT_FALSE(HasFatalFailure());
    if (c.mesh_gaze) {
        // The exported fallback holds the locator where it was; the viewport now sees it where
        // the mesh's primvar says.
        const GfVec3d& at = *c.mesh_gaze;
        run(TfStringPrintf("setAttr gazeTarget.t -type \"double3\" %g %g %g", at[0], at[1], at[2]));
    }
    std::string problem;
    const Image viewport = draw_viewport(c, problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(viewport.width, kSize);
    ASSERT_EQ(viewport.height, kSize);
    std::vector<std::string> unread;
    const Image storm = draw_storm(c, layer, &unread);
    ASSERT_EQ(storm.width, kSize);
    ASSERT_EQ(storm.height, kSize);

    const std::vector<double> facing = sphere_facing(kSize, c.translate, camera_target(c));
    double mean[3] = {0.0, 0.0, 0.0};
    int covered = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (facing[static_cast<std::size_t>(y) * kSize + x] < 0.0) {
                continue;
            }
            ++covered;
            const auto p = viewport.pixel(x, y);
            const auto q = storm.pixel(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                mean[ch] += std::abs(int(p[ch]) - int(q[ch]));
            }
        }
    }
    for (double& m : mean) {
        m /= covered;
    }
    int viewportPupil = 0;
    int stormPupil = 0;
    // Shown through the sRGB transform, the pupil's faint highlight is lifted.
    const int dark = c.color_management ? 48 : 16;
    const GfVec2d a = pupil_centroid(viewport, facing, dark, &viewportPupil);
    const GfVec2d b = pupil_centroid(storm, facing, dark, &stormPupil);
    const double pupilOffset = (a - b).GetLength();
    const std::string measured = TfStringPrintf(
        "mean difference over %d sphere pixels (r, g, b): %.2f, %.2f, %.2f; pupil at (%.2f, "
        "%.2f) in the viewport (%d pixels), at (%.2f, %.2f) in Storm (%d pixels): %.2f apart",
        covered, mean[0], mean[1], mean[2], a[0], a[1], viewportPupil, b[0], b[1], stormPupil,
        pupilOffset);
    RecordProperty("measured", measured);
    const bool agree = std::max({mean[0], mean[1], mean[2]}) <= kMaxMeanDifference &&
                       viewportPupil > 0 && stormPupil > 0 && pupilOffset <= kMaxPupilOffset;
    // Every input reaches Storm: from the material, a mesh primvar or a reader's fallback.
    EXPECT_EQ(unread, std::vector<std::string>());
    EXPECT_TRUE(agree) << measured << "\npictures:" << keep(viewport, storm);

    if (c.mesh_gaze) {
        // Without the mesh's primvar, the reader's fallback puts the pupil elsewhere: the
        // primvar won.
        const Image fallback = draw_storm(c, layer, nullptr, /*mesh_gaze=*/false);
        int fallbackPupil = 0;
        const GfVec2d f = pupil_centroid(fallback, facing, dark, &fallbackPupil);
        EXPECT_GT(fallbackPupil, 0);
        EXPECT_GT((f - b).GetLength(), 4.0 * kMaxPupilOffset)
            << "pupil at (" << f[0] << ", " << f[1] << ") from the fallback, at (" << b[0] << ", "
            << b[1] << ") from the mesh's primvar";
    }
}

// The viewport and Storm draw on contexts of their own: a renderer that goes leaves the other's
// context working.
TEST(OffscreenContexts, ViewportDrawsAfterAStormRendererWent) {
    ASSERT_EQ(standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_node.so"), MStatus::kSuccess);
    run("createNode dolvexEyeShader -n eye");
    const MObject eye = standin::maya::find_node("eye");
    standin::maya::set_draw_settings(standin::maya::DrawSettings());
    ASSERT_EQ(standin::maya::draw(eye).problem, "");
    {
        const ocelon::storm::StormRenderer storm(16);
        ASSERT_EQ(storm.failure(), "");
    }
    const standin::maya::DrawResult again = standin::maya::draw(eye);
    EXPECT_TRUE(again.drawn) << again.problem;
    EXPECT_EQ(again.picture.width, kSize);
}

INSTANTIATE_TEST_SUITE_P(Eyes, ViewportStormAgreement, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
