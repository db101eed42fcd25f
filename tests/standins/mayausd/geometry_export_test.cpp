// The DAG part of mayaUSDExport: transforms as Xform prims with their ops, meshes as Mesh
// prims merged with their transforms, map1 UVs as primvars:st, and material bindings; against
// a baseline layer and through the USD API.

#include "support.h"

#include <standin/maya/session.h>
#include <standin/mayausd/write_job.h>

#include <gtest/gtest.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnTransform.h>
#include <maya/MMatrix.h>
#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/tf/token.h>
#include <pxr/base/vt/array.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/relationship.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdGeom/mesh.h>
#include <pxr/usd/usdGeom/primvar.h>
#include <pxr/usd/usdGeom/primvarsAPI.h>
#include <pxr/usd/usdGeom/tokens.h>
#include <pxr/usd/usdGeom/xformable.h>
#include <pxr/usd/usdShade/materialBindingAPI.h>

#include <fstream>
#include <sstream>
#include <string>

PXR_NAMESPACE_USING_DIRECTIVE
using mayausd_test::run;

namespace {

const std::string kFixtures = OCELON_SOURCE_DIR "/tests/standins/mayausd/fixtures";

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GeometryExport : public mayausd_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_EQ(standin::maya::load_plugin(standin::mayausd::plugin_path()), MStatus::kSuccess);
        run("file -f -o \"" + kFixtures + "/geometry.ma\"");
    }

    UsdStageRefPtr export_scene(const std::string& name, const std::string& flags = "") {
        const std::string file = path(name);
        run("mayaUSDExport -file \"" + file + "\"" + flags);
        return UsdStage::Open(file);
    }

    static std::string path(const std::string& name) {
        return std::string(OCELON_BINARY_DIR "/tests/standins/mayausd/") + name;
    }
};

// The exported layer is the baseline, byte for byte; otherwise it is kept beside it as .new.
TEST_F(GeometryExport, LayerMatchesTheBaseline) {
    ASSERT_TRUE(export_scene("geometry.usda", " -frameRange 1 3"));
    const std::string baseline = kFixtures + "/geometry.usda";
    const std::string actual = read_file(path("geometry.usda"));
    if (actual != read_file(baseline)) {
        std::ofstream(baseline + ".new", std::ios::binary) << actual;
        FAIL() << "the export differs from " << baseline << "; the new layer is " << baseline
               << ".new";
    }
}

// Each transform's ops compose to the matrix Maya gives it: translate, rotate orders, a shared
// pivot, and a shear that takes a matrix op.
TEST_F(GeometryExport, XformOpsComposeToMayasMatrices) {
    const UsdStageRefPtr stage = export_scene("xforms.usda");
    ASSERT_TRUE(stage);
    for (const char* node : {"head", "eyeL", "card", "pivoted", "sheared", "pair"}) {
        SCOPED_TRACE(node);
        const std::string full = MFnDagNode(standin::maya::find_node(node)).fullPathName().asChar();
        std::string primPath = full;
        for (char& c : primPath) {
            c = c == '|' ? '/' : c;
        }
        const UsdGeomXformable xformable(stage->GetPrimAtPath(SdfPath(primPath)));
        ASSERT_TRUE(xformable);
        GfMatrix4d local;
        bool resets = true;
        ASSERT_TRUE(xformable.GetLocalTransformation(&local, &resets));
        EXPECT_FALSE(resets);
        const MMatrix maya = MFnTransform(standin::maya::find_node(node)).transformationMatrix();
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_NEAR(local[r][c], maya(r, c), 1e-6) << r << "," << c;
            }
        }
    }
}

// A shape alone under its transform is merged into the transform's prim; two shapes keep prims
// of their own. Only meshes wholly assigned to a shading group are bound to its material, which
// goes into the materials scope under the root prim holding all its meshes, or onto the root when
// its meshes lie under different root prims.
TEST_F(GeometryExport, MeshesMergeAndBindToTheirMaterials) {
    const UsdStageRefPtr stage = export_scene("bindings.usda");
    ASSERT_TRUE(stage);
    const struct {
        const char* prim;
        const char* material;  // empty for none
    } cases[] = {
        {"/head/eyeL", "/head/Looks/eyeSG"},
        {"/head/card", "/cardSG"},
        {"/pair/pairShapeA", ""},
        {"/pair/pairShapeB", "/cardSG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prim);
        const UsdPrim prim = stage->GetPrimAtPath(SdfPath(c.prim));
        ASSERT_TRUE(prim.IsA<UsdGeomMesh>());
        const bool bound = *c.material != '\0';
        EXPECT_EQ(prim.HasAPI<UsdShadeMaterialBindingAPI>(), bound);
        SdfPathVector targets;
        UsdShadeMaterialBindingAPI(prim).GetDirectBindingRel().GetTargets(&targets);
        EXPECT_EQ(targets, bound ? SdfPathVector{SdfPath(c.material)} : SdfPathVector{});
    }
    EXPECT_TRUE(stage->GetPrimAtPath(SdfPath("/pair")).IsA<UsdGeomXformable>());
    EXPECT_FALSE(stage->GetPrimAtPath(SdfPath("/pair")).IsA<UsdGeomMesh>());
    EXPECT_FALSE(stage->GetPrimAtPath(SdfPath("/head/eyeL/eyeLShape")));
}

// UVs compress as far as their indices allow: the plane's are one per vertex, the sphere's
// seam keeps them per face-vertex.
TEST_F(GeometryExport, UvsKeepTheirIndexingAndInterpolation) {
    const UsdStageRefPtr stage = export_scene("uvs.usda");
    ASSERT_TRUE(stage);
    const struct {
        const char* prim;
        TfToken interpolation;
        size_t values, indices;
    } cases[] = {
        {"/head/card", UsdGeomTokens->vertex, 4, 4},
        {"/head/eyeL", UsdGeomTokens->faceVarying, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prim);
        const UsdGeomMesh mesh(stage->GetPrimAtPath(SdfPath(c.prim)));
        const UsdGeomPrimvar st = UsdGeomPrimvarsAPI(mesh.GetPrim()).GetPrimvar(TfToken("st"));
        ASSERT_TRUE(st);
        EXPECT_EQ(st.GetTypeName(), SdfValueTypeNames->TexCoord2fArray);
        EXPECT_EQ(st.GetInterpolation(), c.interpolation);
        VtVec2fArray values;
        VtIntArray indices, faceVertices;
        ASSERT_TRUE(st.Get(&values));
        ASSERT_TRUE(st.GetIndices(&indices));
        mesh.GetFaceVertexIndicesAttr().Get(&faceVertices);
        if (c.values) {
            EXPECT_EQ(values.size(), c.values);
            EXPECT_EQ(indices.size(), c.indices);
        } else {
            EXPECT_EQ(indices.size(), faceVertices.size());
        }
        for (const int i : indices) {
            EXPECT_GE(i, 0);
            EXPECT_LT(static_cast<size_t>(i), values.size());
        }
    }
}

// -defaultMeshScheme: the scheme is written when it is not the fallback catmullClark, and
// normals only with none.
TEST_F(GeometryExport, DefaultMeshSchemeDecidesSchemeAndNormals) {
    const struct {
        const char* flag;
        bool authored;
        TfToken scheme;
        bool normals;
    } cases[] = {
        {"", false, UsdGeomTokens->catmullClark, false},
        {" -defaultMeshScheme catmullClark", false, UsdGeomTokens->catmullClark, false},
        {" -dms none", true, UsdGeomTokens->none, true},
        {" -defaultMeshScheme loop", true, UsdGeomTokens->loop, false},
        {" -defaultMeshScheme bilinear", true, UsdGeomTokens->bilinear, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        const UsdStageRefPtr stage = export_scene("schemes.usda", c.flag);
        ASSERT_TRUE(stage);
        const UsdGeomMesh mesh(stage->GetPrimAtPath(SdfPath("/head/eyeL")));
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh.GetSubdivisionSchemeAttr().HasAuthoredValue(), c.authored);
        TfToken scheme;
        mesh.GetSubdivisionSchemeAttr().Get(&scheme);
        EXPECT_EQ(scheme, c.scheme);
        EXPECT_EQ(mesh.GetNormalsAttr().HasAuthoredValue(), c.normals);
        if (c.normals) {
            VtVec3fArray normals;
            VtIntArray faceVertices;
            mesh.GetNormalsAttr().Get(&normals);
            mesh.GetFaceVertexIndicesAttr().Get(&faceVertices);
            EXPECT_EQ(normals.size(), faceVertices.size());
            EXPECT_EQ(mesh.GetNormalsInterpolation(), UsdGeomTokens->faceVarying);
        }
    }
}

}  // namespace
