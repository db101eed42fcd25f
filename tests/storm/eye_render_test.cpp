// The eye material drawn by a real Storm: a UV sphere facing the camera, bound to the network
// the writer exports, with probes on the picture. Every frame must come without a diagnostic:
// a shader that does not compile only warns, and the prim is then drawn in flat grey.
#include "storm_scene.h"

#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/rotation.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/materialBindingAPI.h>
#include <pxr/usd/usdShade/shader.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

PXR_NAMESPACE_USING_DIRECTIVE
using ocelon::offscreen::Image;
using namespace ocelon::storm_test;

namespace {

constexpr double kPi = 3.14159265358979323846;
const GfVec3f kPupilColor(0.8f, 0.1f, 0.8f);  // magenta: nothing else in the pictures is
const Rgb kIrisColor = {0.1f, 0.7f, 0.2f};
const Rgb kScleraColor = {0.9f, 0.9f, 0.85f};

// The test texture: the iris disc as large as the eye's default iris (0.4 of the radius).
Image eye_texture() {
    return solid_eye_texture(256, kIrisColor, kScleraColor, 0.4f);
}

// Hues, with the white of a highlight taken away.
bool is_pupil(const Color& c) {
    const float r = c.r - c.min(), g = c.g - c.min(), b = c.b - c.min();
    return r > 40 && b > 40 && g < 0.3f * std::min(r, b);
}
bool is_iris(const Color& c) {
    const float r = c.r - c.min(), g = c.g - c.min(), b = c.b - c.min();
    return g > 40 && r < 0.4f * g && b < 0.4f * g;
}

// The point of the unit sphere around `centre` in direction `dir`.
GfVec3d on_sphere(const GfVec3d& dir, const GfVec3d& centre = GfVec3d(0.0)) {
    return centre + dir.GetNormalized();
}

GfMatrix4d locator_at(const GfVec3d& position) {
    return GfMatrix4d(1.0).SetTranslate(position);
}

class StormEye : public testing::Test {
protected:
    static constexpr int kSize = 160;

    void SetUp() override { ASSERT_EQ(m_renderer.failure(), ""); }

    // Draws the scene as usdview shows it, keeps the picture beside it, and requires a clean
    // frame.
    Image render(const EyeScene& scene, const std::string& name) {
        scene.save();
        Image image = m_renderer.render(scene.stage(), ocelon::storm::Light::upper_left,
                                        ocelon::storm::Display::srgb);
        ocelon::offscreen::write_png(scene.folder() + "/" + name + ".png", image);
        EXPECT_THAT(m_renderer.take_diagnostics(), testing::IsEmpty()) << name;
        return image;
    }

    Color at(const Image& image, const GfVec3d& world) const {
        return sample(image, m_renderer.project(world));
    }

    // Pixels passing `test` in the rectangle of columns [x0, x1) and rows [y0, y1).
    static int count_if(const Image& image, bool (*test)(const Color&), int x0 = 0, int x1 = kSize,
                        int y0 = 0, int y1 = kSize) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto p = image.pixel(x, y);
                n += test(Color{float(p[0]), float(p[1]), float(p[2])});
            }
        }
        return n;
    }

    EyeScene scene(const std::string& name, const SphereOptions& sphere = SphereOptions(),
                   const Image& texture = eye_texture(), bool enablePref = false) {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        EyeScene s(std::string(info->name()) + "/" + name, sphere, texture, enablePref);
        s.set("PupilColor", SdfValueTypeNames->Color3f, kPupilColor);
        return s;
    }

    StormRenderer m_renderer{kSize};
};

// The left eye of the example scene as the writer exports it: its texture on the iris, its
// pupil colour at the centre.
TEST_F(StormEye, DrawsTheExportedEye) {
    Image hazel;
    std::string error;
    ASSERT_TRUE(ocelon::offscreen::read_png(OCELON_SOURCE_DIR "/examples/textures/hazel_iris.png",
                                            &hazel, &error))
        << error;
    EyeScene eye = scene("left", SphereOptions(), hazel, /*enablePref=*/true);
    eye.set("ior", SdfValueTypeNames->Float, 1.376f);
    eye.set("IrisDepth", SdfValueTypeNames->Float, 0.6f);
    eye.set("IrisScaleX", SdfValueTypeNames->Float, 0.45f);
    eye.set("IrisScaleY", SdfValueTypeNames->Float, 0.45f);
    eye.set("PupilColor", SdfValueTypeNames->Color3f, GfVec3f(0.02f, 0.015f, 0.01f));
    eye.set("PupilScaleX", SdfValueTypeNames->Float, 0.18f);
    eye.set("PupilScaleY", SdfValueTypeNames->Float, 0.22f);
    eye.set("SpecularRoughness", SdfValueTypeNames->Float, 0.12f);
    const Image image = render(eye, "left_eye");

    const Color pupil = at(image, front(0.0, 0.0));

    // Between pupil and limbus, the hue of the texture's iris there (the eye's disc maps onto
    // the texture's unit square).
    for (double angle : {0.0, 90.0, 180.0, 270.0}) {
        const double a = angle * kPi / 180.0;
        const double x = 0.3 * std::cos(a);
        const double y = 0.3 * std::sin(a);
        const Color iris = at(image, front(x, y));
        EXPECT_LT((chroma(iris) - texture_chroma(hazel, x, y)).GetLength(), 0.06)
            << "iris at " << angle << " degrees: " << describe(iris);
        EXPECT_GT(iris.max(), 2.0f * pupil.max()) << describe(iris) << " " << describe(pupil);
    }
}

struct GazeCase {
    const char* name;
    GfVec3d pivot;
    GfMatrix4d gaze;
    GfVec3d pupil;      // where the pupil is drawn
    GfVec3d elsewhere;  // a point of the front that it leaves
};

// The pupil sits where the gaze from the pivot meets the eye: towards the locator's position,
// or along its Z axis when the locator sits on the pivot.
TEST_F(StormEye, PupilFollowsTheGazeLocator) {
    const GfVec3d ahead(0.0, 0.0, 1.0);
    const GazeCase cases[] = {
        {"ahead", GfVec3d(0.0), locator_at(GfVec3d(0, 0, 10)), front(0, 0), front(0.4, 0)},
        {"right", GfVec3d(0.0), locator_at(GfVec3d(4, 0, 10)), on_sphere(GfVec3d(4, 0, 10)),
         front(-0.2, 0)},
        {"up_left", GfVec3d(0.0), locator_at(GfVec3d(-3, 3, 10)), on_sphere(GfVec3d(-3, 3, 10)),
         front(0.2, -0.2)},
        {"down", GfVec3d(0.0), locator_at(GfVec3d(0, -4, 10)), on_sphere(GfVec3d(0, -4, 10)),
         front(0, 0.2)},
        {"z_axis_left", GfVec3d(0.0),
         GfMatrix4d(1.0).SetRotate(GfRotation(ahead, GfVec3d(-0.4, 0, 1))),
         on_sphere(GfVec3d(-0.4, 0, 1)), front(0.2, 0)},
        {"pivot_right", GfVec3d(0.3, 0, 0), locator_at(GfVec3d(0.3, 0, 10)), front(0.3, 0),
         front(-0.1, 0)},
    };
    EyeScene eye = scene("eye");
    for (const GazeCase& c : cases) {
        SCOPED_TRACE(c.name);
        eye.set("EyePivot", SdfValueTypeNames->Vector3f, GfVec3f(c.pivot));
        eye.set("GazeLocator", SdfValueTypeNames->Matrix4d, c.gaze);
        const Image image = render(eye, c.name);
        const Color pupil = at(image, c.pupil);
        EXPECT_TRUE(is_pupil(pupil)) << describe(pupil);
        const Color elsewhere = at(image, c.elsewhere);
        EXPECT_FALSE(is_pupil(elsewhere)) << describe(elsewhere);
    }
}

// CatEye narrows the pupil's width into a slit and keeps its height.
TEST_F(StormEye, CatEyeNarrowsThePupilIntoASlit) {
    EyeScene eye = scene("eye");
    eye.set("PupilScaleX", SdfValueTypeNames->Float, 0.25f);
    eye.set("PupilScaleY", SdfValueTypeNames->Float, 0.25f);
    const GfVec2d centre = m_renderer.project(front(0, 0));
    const int cx = static_cast<int>(centre[0]);
    const int cy = static_cast<int>(centre[1]);

    int previousWidth = kSize;
    int firstHeight = 0;
    for (float catEye : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE("CatEye " + std::to_string(catEye));
        eye.set("CatEye", SdfValueTypeNames->Float, catEye);
        const Image image = render(eye, "cat_eye_" + std::to_string(int(catEye * 10)));
        const int width = count_if(image, is_pupil, 0, kSize, cy, cy + 1);
        const int height = count_if(image, is_pupil, cx, cx + 1, 0, kSize);
        EXPECT_LT(width, previousWidth);
        if (catEye == 0.0f) {
            firstHeight = height;
            EXPECT_NEAR(width, height, 0.15 * height);  // a circle
        } else {
            EXPECT_GT(height, 0.75 * firstHeight);  // less the slit's points
        }
        if (catEye == 1.0f) {
            EXPECT_LT(width, 0.3 * height);  // a slit
            EXPECT_GT(width, 0);
        }
        previousWidth = width;
    }
}

struct BackCase {
    const char* name;
    GfVec3d locator;
    bool pupilAhead;  // the pupil and the limbus in the middle of the picture
};

// Away from the gaze the eye has no pupil and no limbus (the texture follows the mesh's st, so
// here the eye colour is a plain value).
TEST_F(StormEye, NoIrisOnTheBackOfTheEye) {
    const BackCase cases[] = {
        {"ahead", GfVec3d(0, 0, 10), true},
        {"away", GfVec3d(0, 0, -10), false},
        {"right", GfVec3d(10, 0, 0), false},
    };
    EyeScene eye = scene("eye", SphereOptions(), Image());
    eye.set("EyeColor", SdfValueTypeNames->Color3f, GfVec3f(kScleraColor.data()));
    const int middle = static_cast<int>(m_renderer.project(front(0, 0))[0]);
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        eye.set("GazeLocator", SdfValueTypeNames->Matrix4d, locator_at(c.locator));
        const Image image = render(eye, c.name);
        EXPECT_EQ(is_pupil(at(image, front(0, 0))), c.pupilAhead);
        // The limbus halves the colour at the iris's rim (0.4), against the iris inside it.
        const Color inside = at(image, front(0.21, 0.21));
        const Color rim = at(image, front(0.28, 0.28));
        EXPECT_EQ(rim.max() < 0.85f * inside.max(), c.pupilAhead)
            << describe(inside) << " " << describe(rim);
        if (!c.pupilAhead) {
            EXPECT_EQ(count_if(image, is_pupil, 0, middle), 0);
        }
    }
}

struct UvCase {
    const char* name;
    Uvs uvs;
    int upperLeft;  // index into the quadrant colours (top left, top right, bottom right,
                    // bottom left of the texture) expected up and left on the sphere
};

// The texture follows the mesh's st, v up; without st it lies across the eye disc.
TEST_F(StormEye, TextureFollowsTheMeshUvs) {
    const std::array<Rgb, 4> quadrants = {Rgb{0.85f, 0.15f, 0.15f}, Rgb{0.15f, 0.15f, 0.85f},
                                          Rgb{0.85f, 0.85f, 0.15f}, Rgb{0.15f, 0.85f, 0.85f}};
    const UvCase cases[] = {
        {"planar", Uvs::planar, 0},
        {"mirrored", Uvs::mirrored, 1},
        {"none", Uvs::none, 0},
    };
    for (const UvCase& c : cases) {
        SCOPED_TRACE(c.name);
        SphereOptions sphere;
        sphere.uvs = c.uvs;
        EyeScene eye = scene(c.name, sphere, quadrant_texture(64, quadrants));
        const Image image = render(eye, "eye");
        // Counter-clockwise from up-left on the picture; u mirrored swaps left and right.
        const GfVec3d probes[] = {front(-0.42, 0.42), front(0.42, 0.42), front(0.42, -0.42),
                                  front(-0.42, -0.42)};
        const int mirrored[] = {1, 0, 3, 2};
        for (int i = 0; i < 4; ++i) {
            const int expected = c.upperLeft == 0 ? i : mirrored[i];
            const Color got = at(image, probes[i]);
            int nearest = 0;
            float best = 1e9f;
            for (int q = 0; q < 4; ++q) {
                const float sum = std::max(got.r + got.g + got.b, 1.0f);
                const float qs = quadrants[q][0] + quadrants[q][1] + quadrants[q][2];
                const float d = std::abs(got.r / sum - quadrants[q][0] / qs) +
                                std::abs(got.g / sum - quadrants[q][1] / qs) +
                                std::abs(got.b / sum - quadrants[q][2] / qs);
                if (d < best) {
                    best = d;
                    nearest = q;
                }
            }
            EXPECT_EQ(nearest, expected) << "probe " << i << ": " << describe(got);
        }
    }
}

// Without st the eye model lays the texture across the disc as planar st would: the same
// picture, here on a moved sphere placed from Pref.
TEST_F(StormEye, MeshWithoutUvsDrawsTheSameEye) {
    Image pictures[2];
    for (int i = 0; i < 2; ++i) {
        SphereOptions sphere;
        sphere.uvs = i == 0 ? Uvs::planar : Uvs::none;
        sphere.translate = GfVec3d(0.4, 0.2, 0.0);
        EyeScene eye = scene(i == 0 ? "with_st" : "without_st", sphere, eye_texture(), true);
        pictures[i] = render(eye, "eye");
    }
    const GfVec3d centre(0.4, 0.2, 1.0);
    EXPECT_TRUE(is_pupil(at(pictures[1], centre)));
    EXPECT_TRUE(is_iris(at(pictures[1], centre + GfVec3d(0.3, 0, 0))));

    int different = 0;
    for (std::size_t i = 0; i < pictures[0].rgba.size(); ++i) {
        different += std::abs(int(pictures[0].rgba[i]) - int(pictures[1].rgba[i])) > 24;
    }
    EXPECT_LT(different, 0.005 * pictures[0].rgba.size());
}

// With EnablePref the eye is placed from the reference positions, so it stays on a moved mesh;
// without, from the shaded positions around the pivot.
TEST_F(StormEye, PrefPlacesTheEyeOnTheMesh) {
    const GfVec3d offset(0.6, 0.0, 0.0);
    for (bool enablePref : {true, false}) {
        SCOPED_TRACE(enablePref ? "EnablePref" : "no Pref");
        SphereOptions sphere;
        sphere.translate = offset;
        EyeScene eye = scene(enablePref ? "pref" : "no_pref", sphere, eye_texture(), enablePref);
        const Image image = render(eye, "eye");
        const Color meshFront = at(image, offset + front(0, 0));
        // The moved sphere's point straight ahead of the pivot (the origin).
        const Color pivotAhead = at(image, GfVec3d(0.0, 0.0, 0.8));
        EXPECT_EQ(is_pupil(meshFront), enablePref) << describe(meshFront);
        EXPECT_EQ(is_pupil(pivotAhead), !enablePref) << describe(pivotAhead);
    }
}

// The writer connects a connected GazeLocator plug to a matrix primvar reader, which Storm
// drops: the eye then looks along the definition's default, without a diagnostic.
TEST_F(StormEye, DroppedGazeReaderFallsBackToTheDefault) {
    EyeScene eye = scene("eye");
    eye.connect_gaze_reader();
    const Image image = render(eye, "eye");
    EXPECT_TRUE(is_pupil(at(image, front(0, 0))));
    EXPECT_TRUE(is_iris(at(image, front(0.3, 0))));
}

// A UsdPreviewSurface of the same texture as diffuse colour, rough and without specular, on the
// eye's sphere.
UsdStageRefPtr preview_surface_stage(const std::string& folder, const Image& texture) {
    std::filesystem::create_directories(folder);
    ocelon::offscreen::write_png(folder + "/texture.png", texture);
    UsdStageRefPtr stage = UsdStage::CreateNew(folder + "/preview.usda");
    const UsdGeomMesh mesh = define_sphere(stage, SdfPath("/Sphere"), SphereOptions());
    const UsdShadeMaterial material = UsdShadeMaterial::Define(stage, SdfPath("/Looks/Preview"));
    UsdShadeShader surface = UsdShadeShader::Define(stage, SdfPath("/Looks/Preview/Surface"));
    surface.CreateIdAttr(VtValue(TfToken("UsdPreviewSurface")));
    surface.CreateInput(TfToken("roughness"), SdfValueTypeNames->Float).Set(1.0f);
    surface.CreateInput(TfToken("useSpecularWorkflow"), SdfValueTypeNames->Int).Set(1);
    surface.CreateInput(TfToken("specularColor"), SdfValueTypeNames->Color3f).Set(GfVec3f(0.0f));
    UsdShadeShader map = UsdShadeShader::Define(stage, SdfPath("/Looks/Preview/Texture"));
    map.CreateIdAttr(VtValue(TfToken("UsdUVTexture")));
    map.CreateInput(TfToken("file"), SdfValueTypeNames->Asset).Set(SdfAssetPath("texture.png"));
    UsdShadeShader st = UsdShadeShader::Define(stage, SdfPath("/Looks/Preview/st"));
    st.CreateIdAttr(VtValue(TfToken("UsdPrimvarReader_float2")));
    st.CreateInput(TfToken("varname"), SdfValueTypeNames->Token).Set(TfToken("st"));
    map.CreateInput(TfToken("st"), SdfValueTypeNames->Float2)
        .ConnectToSource(st.CreateOutput(TfToken("result"), SdfValueTypeNames->Float2));
    surface.CreateInput(TfToken("diffuseColor"), SdfValueTypeNames->Color3f)
        .ConnectToSource(map.CreateOutput(TfToken("rgb"), SdfValueTypeNames->Float3));
    material.CreateSurfaceOutput().ConnectToSource(
        surface.CreateOutput(TfToken("surface"), SdfValueTypeNames->Token));
    UsdShadeMaterialBindingAPI::Apply(mesh.GetPrim()).Bind(material);
    stage->GetRootLayer()->Save();
    return stage;
}

// Under the same light, a flat iris is as bright as a UsdPreviewSurface whose diffuse colour is
// the same texture: the texel is shaded as Storm decodes it, with Storm's lighting.
TEST_F(StormEye, TheIrisIsAsBrightAsAPreviewSurfaceOfItsTexture) {
    const Rgb colours[] = {{0.5f, 0.5f, 0.5f}, {0.8f, 0.55f, 0.3f}, {0.25f, 0.6f, 0.9f}};
    for (const Rgb& colour : colours) {
        const std::string name = describe(Color{colour[0], colour[1], colour[2]});
        SCOPED_TRACE(name);
        const Image texture = solid_eye_texture(64, colour, colour, 0.4f);
        EyeScene eye = scene("eye", SphereOptions(), texture);
        eye.set("SpecularRoughness", SdfValueTypeNames->Float, 1.0f);
        const Image drawn = render(eye, "eye");
        const UsdStageRefPtr preview = preview_surface_stage(eye.folder() + "/preview", texture);
        const Image reference = m_renderer.render(preview, ocelon::storm::Light::upper_left,
                                                  ocelon::storm::Display::srgb);
        ocelon::offscreen::write_png(eye.folder() + "/preview.png", reference);
        EXPECT_THAT(m_renderer.take_diagnostics(), testing::IsEmpty());
        // Linear brightness summed over points of the iris, between pupil and limbus.
        const auto linear = [](float c) {
            const double v = c / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        double iris = 0.0;
        double surface = 0.0;
        for (const auto& [x, y] : {std::pair{0.3, 0.0}, {-0.3, 0.0}, {0.0, 0.3}, {0.0, -0.3}}) {
            const Color a = at(drawn, front(x, y));
            const Color b = at(reference, front(x, y));
            iris += linear(a.r) + linear(a.g) + linear(a.b);
            surface += linear(b.r) + linear(b.g) + linear(b.b);
        }
        ASSERT_GT(surface, 0.0);
        EXPECT_NEAR(iris / surface, 1.0, 0.1);
    }
}

}  // namespace
