// The module's USD plug-in folder tells mayaUsd which Maya plug-in writes eye shaders: an export
// with only the node plug-in loaded loads ocelon_usdwriter itself.

#include "scene_mesh.h"
#include "writer_support.h"

#include <gtest/gtest.h>
#include <pxr/base/tf/token.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/shader.h>

#include <string>

// Builds a small scene by command, exports it, then reopens the written layer to look for the eye
// shader's prim and id.
PXR_NAMESPACE_USING_DIRECTIVE
using ocelon_test::run;

namespace {

TEST(UsdWriterOnDemand, ExportLoadsTheWriterPlugin) {
    ASSERT_EQ(standin::maya::load_plugin("ocelon_node"), MStatus::kSuccess);
    ASSERT_EQ(standin::maya::load_plugin(standin::mayausd::plugin_path()), MStatus::kSuccess);
    // Gives the same check after the export its meaning: with the writer already loaded here, the
    // test would pass without any loading on demand.
    ASSERT_FALSE(standin::maya::is_plugin_loaded("ocelon_usdwriter"));
    run("createNode dolvexEyeShader -n \"eye\"");
    run("createNode shadingEngine -n \"eyeSG\"");
    run("connectAttr eye.oc eyeSG.ss");
    run(mayausd_test::mesh_for("eyeSG", "ball"));

    const std::string path = OCELON_BINARY_DIR "/tests/ocelon_usdwriter/on_demand.usda";
    run("mayaUSDExport -file \"" + path + "\"");

    EXPECT_TRUE(standin::maya::is_plugin_loaded("ocelon_usdwriter"));
    const UsdStageRefPtr stage = UsdStage::Open(path);
    ASSERT_TRUE(stage);
    // The path is made of the names used above: mesh ball, shading group eyeSG, shader node eye.
    const UsdShadeShader shader(stage->GetPrimAtPath(SdfPath("/ball/Looks/eyeSG/eye")));
    TfToken id;
    ASSERT_TRUE(shader && shader.GetShaderId(&id));
    // The id starts with a capital D, unlike the Maya node type dolvexEyeShader.
    EXPECT_EQ(id, TfToken("DolvexEyeShader"));
}

}  // namespace
