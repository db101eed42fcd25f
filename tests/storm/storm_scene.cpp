/*
 * Builds a USD stage with a sphere bound to a small eye shading network, and measures colours in
 * rendered pictures and textures so the two can be compared. The EyeScene constructor writes the
 * texture image, then authors the mesh, the network and the binding on one stage. Later input
 * changes go through the same shader handle to the same stage, and what has been authored reaches
 * eye.usda only when save() runs. The texture generators supply the constructor's image, and the
 * chroma helpers reduce colours to channel shares, so brightness largely drops out of a
 * comparison.
 */
#include "storm_scene.h"

#include <pxr/base/gf/vec3f.h>
#include <pxr/base/tf/diagnostic.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/materialBindingAPI.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

PXR_NAMESPACE_USING_DIRECTIVE

namespace ocelon::storm_test {
namespace {

std::array<std::uint8_t, 4> to_bytes(const Rgb& c) {
    auto byte = [](float v) {
        // Clamping comes before scaling, so an out-of-range value cannot wrap in the 8-bit cast;
        // 0.5 gives 127.5, which rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
    };
    return {byte(c[0]), byte(c[1]), byte(c[2]), 255};
}

}  // namespace

float Color::max() const {
    return std::max({r, g, b});
}

float Color::min() const {
    return std::min({r, g, b});
}

Color sample(const ocelon::offscreen::Image& image, const GfVec2d& at) {
    Color sum{0, 0, 0};
    const int cx = static_cast<int>(at[0]);
    const int cy = static_cast<int>(at[1]);
    for (int y = cy - 1; y <= cy + 1; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
            // Clamping repeats border pixels, so the weights still sum to one: at (0, 0) the
            // corner pixel counts four times. The image must not be empty.
            const auto p =
                image.pixel(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
            sum.r += p[0] / 9.0f;
            sum.g += p[1] / 9.0f;
            sum.b += p[2] / 9.0f;
        }
    }
    return sum;
}

std::string describe(const Color& c) {
    return "(" + std::to_string(static_cast<int>(c.r)) + ", " +
           std::to_string(static_cast<int>(c.g)) + ", " + std::to_string(static_cast<int>(c.b)) +
           ")";
}

GfVec3f chroma(const Color& c) {
    // The floor of 1 keeps black from dividing by zero and yields (0, 0, 0); (50, 100, 50) yields
    // (0.25, 0.5, 0.25).
    const float sum = std::max(c.r + c.g + c.b, 1.0f);
    return GfVec3f(c.r / sum, c.g / sum, c.b / sum);
}

GfVec3f texture_chroma(const ocelon::offscreen::Image& texture, double x, double y) {
    GfVec3f mean(0.0f);
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            // Disc coordinates run from -1 to 1 with y up, while rows run down, hence the minus:
            // in a 256x256 texture (0.5, 0.5) is column 192, row 64.
            const auto t = texture.pixel(int((0.5 + 0.5 * x) * texture.width) + dx,
                                         int((0.5 - 0.5 * y) * texture.height) + dy);
            mean += chroma(Color{float(t[0]), float(t[1]), float(t[2])}) / 49.0f;
        }
    }
    return mean;
}

// The point must lie within the unit disc, or the root is NaN; (0.6, 0) gives z = 0.8.
GfVec3d front(double x, double y) {
    return GfVec3d(x, y, std::sqrt(1.0 - x * x - y * y));
}

ocelon::offscreen::Image solid_eye_texture(int size, const Rgb& iris, const Rgb& sclera,
                                           float irisRadius) {
    ocelon::offscreen::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size - 0.5f;
            const float v = (y + 0.5f) / size - 0.5f;
            // The distance is 0 at the centre and 1 at the middle of an edge, so irisRadius is a
            // fraction of half the texture's width.
            const float rho = 2.0f * std::sqrt(u * u + v * v);
            image.set_pixel(x, y, to_bytes(rho < irisRadius ? iris : sclera));
        }
    }
    return image;
}

ocelon::offscreen::Image quadrant_texture(int size, const std::array<Rgb, 4>& topLeftClockwise) {
    ocelon::offscreen::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Doubling avoids a rounded half: with an odd size the middle column and row fall to
            // the left and top, as x = 2 does for size 5.
            const bool right = 2 * x >= size;
            const bool bottom = 2 * y >= size;
            const int quadrant = bottom ? (right ? 2 : 3) : (right ? 1 : 0);
            image.set_pixel(x, y, to_bytes(topLeftClockwise[quadrant]));
        }
    }
    return image;
}

EyeScene::EyeScene(const std::string& folder, const SphereOptions& sphere,
                   const ocelon::offscreen::Image& texture, bool enablePref)
    : m_folder(folder) {
    // The folder has to exist before the image and the stage are written into it.
    std::filesystem::create_directories(folder);
    std::string error;
    if (texture.width > 0 &&
        !ocelon::offscreen::write_png(folder + "/eye_texture.png", texture, &error)) {
        TF_CODING_ERROR("%s", error.c_str());
    }
    m_stage = UsdStage::CreateNew(folder + "/eye.usda");
    m_mesh = define_sphere(m_stage, SdfPath("/Eye"), sphere);

    // The network as the writer exports it.
    UsdShadeMaterial material = UsdShadeMaterial::Define(m_stage, SdfPath("/Looks/EyeSG"));
    m_shader = UsdShadeShader::Define(m_stage, SdfPath("/Looks/EyeSG/EyeShader"));
    m_shader.CreateIdAttr(VtValue(TfToken("DolvexEyeShader")));
    UsdShadeInput eyeColor = m_shader.CreateInput(TfToken("EyeColor"), SdfValueTypeNames->Color3f);
    if (texture.width > 0) {
        UsdShadeShader tex = UsdShadeShader::Define(m_stage, SdfPath("/Looks/EyeSG/eye_texture"));
        tex.CreateIdAttr(VtValue(TfToken("UsdUVTexture")));
        // The relative path resolves against the layer that holds it, so the image must stay
        // beside eye.usda.
        tex.CreateInput(TfToken("file"), SdfValueTypeNames->Asset)
            .Set(SdfAssetPath("eye_texture.png"));
        eyeColor.ConnectToSource(tex.CreateOutput(TfToken("rgb"), SdfValueTypeNames->Float3));
    }
    if (enablePref) {
        m_shader.CreateInput(TfToken("EnablePref"), SdfValueTypeNames->Int).Set(1);
        UsdShadeShader reader = UsdShadeShader::Define(m_stage, SdfPath("/Looks/EyeSG/Pref"));
        reader.CreateIdAttr(VtValue(TfToken("UsdPrimvarReader_float4")));
        reader.CreateInput(TfToken("varname"), SdfValueTypeNames->Token).Set(TfToken("Pref"));
        m_shader.CreateInput(TfToken("Pref"), SdfValueTypeNames->Float4)
            .ConnectToSource(reader.CreateOutput(TfToken("result"), SdfValueTypeNames->Float4));
    }
    material.CreateSurfaceOutput().ConnectToSource(
        m_shader.CreateOutput(TfToken("surface"), SdfValueTypeNames->Token));
    UsdShadeMaterialBindingAPI::Apply(m_mesh.GetPrim()).Bind(material);
}

// Only the reader and its connection are authored here; the matrix itself has to come from a
// primvar named GazeLocator. Call it before save() for the connection to be in the file.
void EyeScene::connect_gaze_reader() {
    UsdShadeShader reader = UsdShadeShader::Define(m_stage, SdfPath("/Looks/EyeSG/GazeLocator"));
    reader.CreateIdAttr(VtValue(TfToken("UsdPrimvarReader_matrix")));
    reader.CreateInput(TfToken("varname"), SdfValueTypeNames->Token).Set(TfToken("GazeLocator"));
    m_shader.CreateInput(TfToken("GazeLocator"), SdfValueTypeNames->Matrix4d)
        .ConnectToSource(reader.CreateOutput(TfToken("result"), SdfValueTypeNames->Matrix4d));
}

void EyeScene::save() const {
    m_stage->GetRootLayer()->Save();
}

}  // namespace ocelon::storm_test
