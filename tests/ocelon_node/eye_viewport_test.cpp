// The eye shader node drawn by the viewport through the plug-in's fragment graph: probes on the
// picture of the preview sphere facing the camera.
#include "node_plugin.h"

#include <maya/MFnMatrixData.h>
#include <maya/MMatrix.h>
#include <maya/MPlug.h>

#include "ocelon/offscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

using namespace ocelon_test;
using standin::maya::DrawResult;
using Vec3 = std::array<double, 3>;

constexpr double kPi = 3.14159265358979323846;
constexpr int kSize = 160;

struct Color {
    float r, g, b;
    float min() const { return std::min({r, g, b}); }
    float max() const { return std::max({r, g, b}); }
};

std::string describe(const Color& c) {
    return "(" + std::to_string(int(c.r)) + ", " + std::to_string(int(c.g)) + ", " +
           std::to_string(int(c.b)) + ")";
}

// Hues, with the white of a highlight taken away: the pupil is magenta, the iris green.
bool is_pupil(const Color& c) {
    const float r = c.r - c.min(), g = c.g - c.min(), b = c.b - c.min();
    return r > 40 && b > 40 && g < 0.3f * std::min(r, b);
}
bool is_iris(const Color& c) {
    const float r = c.r - c.min(), g = c.g - c.min(), b = c.b - c.min();
    return g > 40 && r < 0.4f * g && b < 0.4f * g;
}

Vec3 normalized(const Vec3& v) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / n, v[1] / n, v[2] / n};
}

// The front of the unit sphere at (x, y).
Vec3 front(double x, double y) {
    return {x, y, std::sqrt(1.0 - x * x - y * y)};
}

MMatrix locator_at(const Vec3& p) {
    MMatrix m;
    for (int i = 0; i < 3; ++i)
        m[3][i] = p[i];
    return m;
}

// A locator on the origin whose Z axis points along `z`.
MMatrix locator_facing(const Vec3& direction) {
    const Vec3 z = normalized(direction);
    const Vec3 x = normalized({z[2], 0.0, -z[0]});  // (0, 1, 0) x z
    const Vec3 y = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2],
                    z[0] * x[1] - z[1] * x[0]};
    MMatrix m;
    for (int i = 0; i < 3; ++i) {
        m[0][i] = x[i];
        m[1][i] = y[i];
        m[2][i] = z[i];
    }
    return m;
}

// The test texture: a green iris disc as large as the eye's default iris (0.4 of the radius) on
// a pale sclera. Each test writes its own file, as the tests run in parallel processes.
std::string eye_texture() {
    const std::filesystem::path dir =
        std::filesystem::path(OCELON_BINARY_DIR) / "tests" / "ocelon_node" / "images";
    std::filesystem::create_directories(dir);
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string path = (dir / ("green_iris_" + name + ".png")).string();
    ocelon::offscreen::Image image(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float u = (x + 0.5f) / 256 - 0.5f;
            const float v = (y + 0.5f) / 256 - 0.5f;
            const bool iris = 2.0f * std::sqrt(u * u + v * v) < 0.4f;
            image.set_pixel(x, y,
                            iris ? std::array<std::uint8_t, 4>{25, 180, 50, 255}
                                 : std::array<std::uint8_t, 4>{230, 230, 215, 255});
        }
    }
    std::string error;
    EXPECT_TRUE(ocelon::offscreen::write_png(path, image, &error)) << error;
    return path;
}

class EyeViewport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(load_node_plugin());
        m_node = create_eye_shader();
        ASSERT_FALSE(m_node.isNull());
        ASSERT_TRUE(run("setAttr eye1.file -type \"string\" \"" + eye_texture() + "\""));
        ASSERT_TRUE(run("setAttr eye1.pupilColor 0.8 0.1 0.8"));
        standin::maya::DrawSettings settings;
        settings.width = settings.height = kSize;
        standin::maya::set_draw_settings(settings);
    }
    void TearDown() override { standin::maya::reset_session(); }

    DrawResult draw() {
        DrawResult r = standin::maya::draw(m_node);
        EXPECT_TRUE(r.drawn) << r.problem;
        EXPECT_EQ(r.picture.width, kSize);
        return r;
    }

    static Color at(const DrawResult& r, const Vec3& world) {
        double p[2];
        r.project(world.data(), p);
        return pixel(r, static_cast<int>(p[0]), static_cast<int>(p[1]));
    }

    static Color pixel(const DrawResult& r, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * r.picture.width + x) * 4;
        return {float(r.picture.rgba[i]), float(r.picture.rgba[i + 1]),
                float(r.picture.rgba[i + 2])};
    }

    // Pixels passing `test` along the row or column through `centre`.
    static int count_along(const DrawResult& r, bool (*test)(const Color&), const Vec3& centre,
                           bool row) {
        double p[2];
        r.project(centre.data(), p);
        int n = 0;
        for (int i = 0; i < kSize; ++i) {
            n += row ? test(pixel(r, i, static_cast<int>(p[1])))
                     : test(pixel(r, static_cast<int>(p[0]), i));
        }
        return n;
    }

    void set_gaze(const MMatrix& m) {
        MPlug plug = MFnDependencyNode(m_node).findPlug("gazeLocator", true);
        MObject data = MFnMatrixData().create(m);
        ASSERT_TRUE(plug.setValue(data));
    }

    MObject m_node;
};

// Between pupil and limbus, the texture's iris colour; outside the iris, the sclera.
TEST_F(EyeViewport, TheTexturesIrisIsOnTheIris) {
    const DrawResult r = draw();
    for (const double angle : {0.0, 90.0, 180.0, 270.0}) {
        const double a = angle * kPi / 180.0;
        const Color iris = at(r, front(0.3 * std::cos(a), 0.3 * std::sin(a)));
        EXPECT_TRUE(is_iris(iris)) << angle << " degrees: " << describe(iris);
        const Color sclera = at(r, front(0.6 * std::cos(a), 0.6 * std::sin(a)));
        EXPECT_FALSE(is_iris(sclera)) << angle << " degrees: " << describe(sclera);
        EXPECT_GT(sclera.min(), 100.0f) << angle << " degrees: " << describe(sclera);
    }
    EXPECT_TRUE(is_pupil(at(r, front(0.0, 0.0))));
}

struct GazeCase {
    const char* name;
    Vec3 pivot;
    MMatrix gaze;
    Vec3 pupil;      // where the pupil is drawn
    Vec3 elsewhere;  // a point of the front that it leaves
};

// The pupil sits where the gaze from the pivot meets the eye: towards the locator's position,
// or along its Z axis when the locator sits on the pivot.
TEST_F(EyeViewport, ThePupilIsWhereTheGazePoints) {
    const GazeCase cases[] = {
        {"ahead", {0, 0, 0}, locator_at({0, 0, 10}), front(0, 0), front(0.4, 0)},
        {"right", {0, 0, 0}, locator_at({4, 0, 10}), normalized({4, 0, 10}), front(-0.2, 0)},
        {"up_left", {0, 0, 0}, locator_at({-3, 3, 10}), normalized({-3, 3, 10}), front(0.2, -0.2)},
        {"down", {0, 0, 0}, locator_at({0, -4, 10}), normalized({0, -4, 10}), front(0, 0.2)},
        {"z_axis_left",
         {0, 0, 0},
         locator_facing({-0.4, 0, 1}),
         normalized({-0.4, 0, 1}),
         front(0.2, 0)},
        {"pivot_right", {0.3, 0, 0}, locator_at({0.3, 0, 10}), front(0.3, 0), front(-0.1, 0)},
    };
    for (const GazeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(run("setAttr eye1.eyePivot " + std::to_string(c.pivot[0]) + " " +
                        std::to_string(c.pivot[1]) + " " + std::to_string(c.pivot[2])));
        set_gaze(c.gaze);
        const DrawResult r = draw();
        const Color pupil = at(r, c.pupil);
        EXPECT_TRUE(is_pupil(pupil)) << describe(pupil);
        const Color elsewhere = at(r, c.elsewhere);
        EXPECT_FALSE(is_pupil(elsewhere)) << describe(elsewhere);
    }
}

// catEye narrows the pupil's width into a slit and keeps its height.
TEST_F(EyeViewport, CatEyeNarrowsThePupilHorizontally) {
    ASSERT_TRUE(run("setAttr eye1.pupilScaleX 0.25"));
    ASSERT_TRUE(run("setAttr eye1.pupilScaleY 0.25"));
    int previous_width = kSize;
    int first_height = 0;
    for (const float cat_eye : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE("catEye " + std::to_string(cat_eye));
        ASSERT_TRUE(run("setAttr eye1.catEye " + std::to_string(cat_eye)));
        const DrawResult r = draw();
        const int width = count_along(r, is_pupil, front(0, 0), true);
        const int height = count_along(r, is_pupil, front(0, 0), false);
        EXPECT_LT(width, previous_width);
        if (cat_eye == 0.0f) {
            first_height = height;
            EXPECT_NEAR(width, height, 0.15 * height);  // a circle
        } else {
            EXPECT_GT(height, 0.75 * first_height);  // less the slit's points
        }
        if (cat_eye == 1.0f) {
            EXPECT_LT(width, 0.3 * height);  // a slit
            EXPECT_GT(width, 0);
        }
        previous_width = width;
    }
}

// With no scene light the default light shines along the view and lights the eye; lights
// reach it only through the graph's light loop.
TEST_F(EyeViewport, TheEyeIsLitByTheSceneLightsOrTheDefaultLight) {
    auto light = [](const Vec3& direction, float intensity) {
        standin::maya::DrawLight l;
        for (int i = 0; i < 3; ++i)
            l.direction[i] = static_cast<float>(direction[i]);
        l.intensity = intensity;
        return l;
    };
    // The sclera's darkest channel (215 / 255 in the sRGB texture, which colour management
    // decodes before shading and encodes again for display), at a point whose normal makes
    // cos = z with the view.
    const Vec3 probe = front(0.55, 0.2);
    const auto decode = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto shown = [](double c) {
        return 255.0 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
    };
    const double albedo = decode(215.0 / 255.0);
    const struct {
        const char* name;
        std::vector<standin::maya::DrawLight> lights;
        float ambient;
        double expected;
    } cases[] = {
        {"default light", {}, 0.0f, shown(albedo * probe[2])},
        {"from behind", {light({0, 0, 1}, 1.0f)}, 0.0f, 0.0},
        {"from behind with ambient", {light({0, 0, 1}, 1.0f)}, 0.5f, shown(0.5 * albedo)},
        {"two dim lights",
         {light({0, 0, -1}, 0.25f), light({0, 0, -1}, 0.25f)},
         0.0f,
         shown(0.5 * albedo * probe[2])},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standin::maya::DrawSettings settings = standin::maya::draw_settings();
        settings.lights = c.lights;
        settings.ambient[0] = settings.ambient[1] = settings.ambient[2] = c.ambient;
        standin::maya::set_draw_settings(settings);
        const DrawResult r = draw();
        const Color sclera = at(r, probe);
        // Less than a little specular on top.
        EXPECT_NEAR(sclera.min(), c.expected, 4.0) << describe(sclera);
    }
}

// The default light sits at the viewer, where V.H reaches one and the specular's Fresnel term
// sees 1 - V.H at zero (a NaN below it): no dark specks inside the lit eye (its pupil is
// magenta, its iris and sclera bright).
TEST_F(EyeViewport, ALightAtTheViewerLeavesNoDarkSpecks) {
    const DrawResult r = draw();
    double centre[2], edge[2];
    const Vec3 middle = front(0, 0);
    const Vec3 side = {1, 0, 0};
    r.project(middle.data(), centre);
    r.project(side.data(), edge);
    const double radius = 0.8 * (edge[0] - centre[0]);
    int dark = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (std::hypot(x + 0.5 - centre[0], y + 0.5 - centre[1]) < radius)
                dark += pixel(r, x, y).max() < 40.0f;
        }
    }
    EXPECT_EQ(dark, 0);
}

}  // namespace
