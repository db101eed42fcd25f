// UsdGeom as a mesh export uses it: the fallbacks of what it leaves unauthored, transform ops,
// an indexed face-varying primvar and a mesh's extent.
#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec2f.h>
#include <pxr/base/gf/vec3d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/tf/token.h>
#include <pxr/base/vt/types.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdGeom/mesh.h>
#include <pxr/usd/usdGeom/primvar.h>
#include <pxr/usd/usdGeom/primvarsAPI.h>
#include <pxr/usd/usdGeom/tokens.h>
#include <pxr/usd/usdGeom/xform.h>
#include <pxr/usd/usdGeom/xformOp.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// Get() succeeds on each attribute although nothing was written, because the schema supplies a
// fallback. HasAuthoredValue() is what tells a fallback from a written value.
TEST(UsdGeomMesh, UnauthoredAttributesHaveTheSchemaFallbacks) {
    const UsdStageRefPtr stage = UsdStage::CreateInMemory();
    const UsdGeomMesh mesh = UsdGeomMesh::Define(stage, SdfPath("/Head/Eyeball"));
    ASSERT_TRUE(mesh);
    const struct {
        UsdAttribute attr;
        VtValue fallback;
    } cases[] = {
        {mesh.GetSubdivisionSchemeAttr(), VtValue(UsdGeomTokens->catmullClark)},
        {mesh.GetInterpolateBoundaryAttr(), VtValue(UsdGeomTokens->edgeAndCorner)},
        {mesh.GetFaceVaryingLinearInterpolationAttr(), VtValue(UsdGeomTokens->cornersPlus1)},
        {mesh.GetOrientationAttr(), VtValue(UsdGeomTokens->rightHanded)},
        {mesh.GetDoubleSidedAttr(), VtValue(false)},
        {mesh.GetVisibilityAttr(), VtValue(UsdGeomTokens->inherited)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attr.GetName().GetString());
        VtValue value;
        EXPECT_TRUE(c.attr.Get(&value));
        EXPECT_EQ(value, c.fallback);
        EXPECT_FALSE(c.attr.HasAuthoredValue());
    }
    EXPECT_EQ(mesh.GetPrim().GetTypeName(), TfToken("Mesh"));
    // Defining /Head/Eyeball also defines its missing ancestor, but without a type.
    EXPECT_EQ(stage->GetPrimAtPath(SdfPath("/Head")).GetTypeName(), TfToken());
}

TEST(UsdGeomXformable, OpsApplyScaleThenRotateThenTranslate) {
    const UsdStageRefPtr stage = UsdStage::CreateInMemory();
    const UsdGeomXform xform = UsdGeomXform::Define(stage, SdfPath("/Head"));
    // Each Add call appends its op to xformOpOrder, so the order of the calls matters; elements of
    // a braced list are evaluated from left to right, which fixes it.
    const UsdGeomXformOp ops[] = {xform.AddTranslateOp(), xform.AddRotateXYZOp(),
                                  xform.AddScaleOp()};
    // Translation is double precision by default, the other two float. The Set calls below use
    // GfVec3d and GfVec3f to match.
    const struct {
        const char* name;
        SdfValueTypeName type;
    } expected[] = {
        {"xformOp:translate", SdfValueTypeNames->Double3},
        {"xformOp:rotateXYZ", SdfValueTypeNames->Float3},
        {"xformOp:scale", SdfValueTypeNames->Float3},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ops[i].GetOpName(), TfToken(expected[i].name));
        EXPECT_EQ(ops[i].GetAttr().GetTypeName(), expected[i].type);
    }
    EXPECT_TRUE(ops[0].Set(GfVec3d(1, 2, 3)));
    EXPECT_TRUE(ops[1].Set(GfVec3f(90, 0, 0)));
    EXPECT_TRUE(ops[2].Set(GfVec3f(2, 2, 2)));
    VtTokenArray order;
    EXPECT_TRUE(xform.GetXformOpOrderAttr().Get(&order));
    EXPECT_EQ(order, VtTokenArray({TfToken("xformOp:translate"), TfToken("xformOp:rotateXYZ"),
                                   TfToken("xformOp:scale")}));
    // The first op in the list is the outermost, so a point meets the ops in reverse. (0, 1, 0) is
    // scaled by 2 to (0, 2, 0), turned 90 degrees about x to (0, 0, 2), then moved by (1, 2, 3) to
    // (1, 2, 5).
    GfMatrix4d local;
    // Starts as true so that the check below proves the call wrote false.
    bool resets = true;
    ASSERT_TRUE(xform.GetLocalTransformation(&local, &resets, UsdTimeCode::Default()));
    EXPECT_FALSE(resets);
    const GfVec3d moved = local.Transform(GfVec3d(0, 1, 0));
    // A tolerance is needed because the cosine of 90 degrees does not come out as exactly zero in
    // floating point.
    EXPECT_NEAR(moved[0], 1.0, 1e-9);
    EXPECT_NEAR(moved[1], 2.0, 1e-9);
    EXPECT_NEAR(moved[2], 5.0, 1e-9);
}

TEST(UsdGeomPrimvar, IndexedFaceVaryingTextureCoordinates) {
    const UsdStageRefPtr stage = UsdStage::CreateInMemory();
    const UsdGeomMesh mesh = UsdGeomMesh::Define(stage, SdfPath("/Quad"));
    const UsdGeomPrimvar st = UsdGeomPrimvarsAPI(mesh).CreatePrimvar(
        TfToken("st"), SdfValueTypeNames->TexCoord2fArray, UsdGeomTokens->faceVarying);
    ASSERT_TRUE(st);
    // Three values serve four face corners: the indices 0, 1, 2, 2 expand to (0, 0), (1, 0), (1,
    // 1), (1, 1), so the last two corners share a value. The mesh has no topology here; the
    // primvar calls do not need it.
    EXPECT_TRUE(st.Set(VtVec2fArray({GfVec2f(0, 0), GfVec2f(1, 0), GfVec2f(1, 1)})));
    EXPECT_TRUE(st.SetIndices(VtIntArray({0, 1, 2, 2})));
    // The attribute carries the "primvars:" prefix, which the primvar's own name leaves out. The
    // indices live in a sibling attribute, primvars:st:indices, as the exported text shows.
    EXPECT_EQ(st.GetAttr().GetName(), TfToken("primvars:st"));
    EXPECT_EQ(st.GetPrimvarName(), TfToken("st"));
    EXPECT_EQ(st.GetInterpolation(), UsdGeomTokens->faceVarying);
    EXPECT_TRUE(st.IsIndexed());
    VtIntArray indices;
    EXPECT_TRUE(st.GetIndices(&indices));
    EXPECT_EQ(indices, VtIntArray({0, 1, 2, 2}));
    EXPECT_TRUE(UsdGeomPrimvarsAPI(mesh).HasPrimvar(TfToken("st")));
    EXPECT_FALSE(UsdGeomPrimvarsAPI(mesh).HasPrimvar(TfToken("Pref")));
    std::string text;
    ASSERT_TRUE(stage->GetRootLayer()->ExportToString(&text));
    for (const char* line :
         {"texCoord2f[] primvars:st = [(0, 0), (1, 0), (1, 1)] (",
          "interpolation = \"faceVarying\"", "int[] primvars:st:indices = [0, 1, 2, 2]"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

// The extent has two entries, the smallest and the largest value on each axis. On z the points
// have 0.5, 0 and -4, which gives -4 and 0.5; neither corner has to be one of the points.
TEST(UsdGeomPointBased, ExtentBoundsThePoints) {
    VtVec3fArray extent;
    ASSERT_TRUE(UsdGeomPointBased::ComputeExtent(
        VtVec3fArray({GfVec3f(1, -2, 0.5f), GfVec3f(-1, 3, 0), GfVec3f(0, 0, -4)}), &extent));
    EXPECT_EQ(extent, VtVec3fArray({GfVec3f(-1, -2, -4), GfVec3f(1, 3, 0.5f)}));
}

}  // namespace
