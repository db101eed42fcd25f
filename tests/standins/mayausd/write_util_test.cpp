// UsdMayaWriteUtil::GetVtValue and the UsdMayaUtil helpers.

#include "support.h"

#include <mayaUsd/fileio/utils/writeUtil.h>
#include <mayaUsd/utils/util.h>

#include <gtest/gtest.h>
#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec3d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/gf/vec4d.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/types.h>

#include <cmath>
#include <cstdlib>
#include <string>

// Checks the conversion of Maya plug values to USD values, the test for whether a plug is
// authored, and the cleaning of node names. The fixture builds one node, n, with known values in
// its inputs, and tables pair each case with its expected result. A conversion depends on the
// attribute's kind and the requested USD type; for colours it also depends on the linearise
// argument and an environment variable, which is shared by the whole process.
PXR_NAMESPACE_USING_DIRECTIVE
using mayausd_test::plug;
using mayausd_test::run;

namespace {

class MayaUsdWriteUtil : public mayausd_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A value inherited from the shell would switch linearisation off and break the expected
        // colours.
        unsetenv("PIXMAYA_LINEAR_COLORS");
        run("createNode usdTestNode -n \"n\"");
        run("setAttr n.fl 1");
        run("setAttr n.cn 7");
        run("setAttr n.am 0.25");
        run("setAttr n.pr 0.125");
        // Of these channels 0.5 and 0.25 change under linearisation while 1 stays 1, so a
        // conversion that is skipped or wrongly applied shows.
        run("setAttr n.c -type \"float3\" 0.5 0.25 1");
        run("setAttr n.pos -type \"float3\" 1 2 3");
        run("setAttr n.of -type \"double3\" 0.5 1.5 2.5");
        run("setAttr n.xf -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1");
        run("setAttr n.fxf -type \"matrix\" 2 0 0 0 0 2 0 0 0 0 2 0 1 2 3 1");
        run("setAttr n.pa -type \"string\" \"textures/$TEX/eye.png\"");
        run("setAttr n.lb -type \"string\" \"left eye\"");
    }
};

// Puts the scale on the diagonal and the translation in the last row, the order in which setAttr
// takes its sixteen numbers: translation(2, 1, 2, 3) equals the matrix set on n.fxf.
GfMatrix4d translation(double scale, double x, double y, double z) {
    GfMatrix4d m(scale);
    m[3][3] = 1;
    m.SetRow(3, GfVec4d(x, y, z, 1));
    return m;
}

TEST_F(MayaUsdWriteUtil, ConvertsByAttributeKindAndRequestedType) {
    // Linearising here means raising to the power 2.2: 0.5 becomes about 0.218 and 0.25 about
    // 0.047.
    const float lin = static_cast<float>(std::pow(0.5, 2.2));
    const float lin2 = static_cast<float>(std::pow(0.25, 2.2));
    struct Row {
        const char* attribute;
        SdfValueTypeName type;
        bool linearize;
        VtValue expected;  // empty: no conversion
    };
    // An empty expected value marks a pair that is refused. The rules are not symmetric: the
    // double "precise" can be read as Float, but the float "amount" cannot be read as Double. Only
    // Color3f linearises; the same colour asked for as Float3 or Vector3f keeps its stored
    // numbers.
    const Row rows[] = {
        {"flag", SdfValueTypeNames->Bool, true, VtValue(true)},
        {"flag", SdfValueTypeNames->Int, true, VtValue()},
        {"count", SdfValueTypeNames->Int, true, VtValue(7)},
        {"count", SdfValueTypeNames->Float, true, VtValue()},
        {"amount", SdfValueTypeNames->Float, true, VtValue(0.25f)},
        {"amount", SdfValueTypeNames->Double, true, VtValue()},
        {"precise", SdfValueTypeNames->Double, true, VtValue(0.125)},
        {"precise", SdfValueTypeNames->Float, true, VtValue(0.125f)},
        {"color", SdfValueTypeNames->Color3f, true, VtValue(GfVec3f(lin, lin2, 1.f))},
        {"color", SdfValueTypeNames->Color3f, false, VtValue(GfVec3f(0.5f, 0.25f, 1.f))},
        {"color", SdfValueTypeNames->Float3, true, VtValue(GfVec3f(0.5f, 0.25f, 1.f))},
        {"color", SdfValueTypeNames->Vector3f, true, VtValue(GfVec3f(0.5f, 0.25f, 1.f))},
        {"color", SdfValueTypeNames->Float, true, VtValue()},
        {"position", SdfValueTypeNames->Point3f, true, VtValue(GfVec3f(1.f, 2.f, 3.f))},
        {"position", SdfValueTypeNames->Vector3f, true, VtValue(GfVec3f(1.f, 2.f, 3.f))},
        {"offset", SdfValueTypeNames->Double3, true, VtValue(GfVec3d(0.5, 1.5, 2.5))},
        {"offset", SdfValueTypeNames->Vector3f, true, VtValue(GfVec3f(0.5f, 1.5f, 2.5f))},
        {"xform", SdfValueTypeNames->Matrix4d, true, VtValue(translation(1, 4, 5, 6))},
        {"floatXform", SdfValueTypeNames->Matrix4d, true, VtValue(translation(2, 1, 2, 3))},
        {"xform", SdfValueTypeNames->Float, true, VtValue()},
        // Asset paths are the authored text, unresolved.
        {"path", SdfValueTypeNames->Asset, true, VtValue(SdfAssetPath("textures/$TEX/eye.png"))},
        {"label", SdfValueTypeNames->String, true, VtValue(std::string("left eye"))},
        {"label", SdfValueTypeNames->Token, true, VtValue(TfToken("left eye"))},
        {"label", SdfValueTypeNames->Float, true, VtValue()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.attribute) + " as " + row.type.GetAsToken().GetString() +
                     (row.linearize ? " linearised" : ""));
        const VtValue value =
            UsdMayaWriteUtil::GetVtValue(plug("n", row.attribute), row.type, row.linearize);
        // Refused pairs are checked first. Float vectors are then compared with a tolerance, since
        // the power function may round differently; everything else must match exactly, including
        // the type held, so a result of the wrong type fails too.
        if (row.expected.IsEmpty()) {
            EXPECT_TRUE(value.IsEmpty()) << value.GetTypeName();
        } else if (row.expected.IsHolding<GfVec3f>() && value.IsHolding<GfVec3f>()) {
            const GfVec3f a = value.UncheckedGet<GfVec3f>();
            const GfVec3f b = row.expected.UncheckedGet<GfVec3f>();
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(a[i], b[i], 1e-6);
            }
        } else {
            EXPECT_EQ(value, row.expected);
        }
    }
}

TEST_F(MayaUsdWriteUtil, LinearColorsFlagTurnsLinearisationOff) {
    setenv("PIXMAYA_LINEAR_COLORS", "1", 1);
    const VtValue value =
        UsdMayaWriteUtil::GetVtValue(plug("n", "color"), SdfValueTypeNames->Color3f);
    // Removed straight after the call, so that the setting does not reach later tests.
    unsetenv("PIXMAYA_LINEAR_COLORS");
    EXPECT_EQ(value, VtValue(GfVec3f(0.5f, 0.25f, 1.f)));
}

TEST_F(MayaUsdWriteUtil, NullPlugGivesAnEmptyValue) {
    // A default-constructed plug refers to no attribute; the helpers answer with an empty value
    // and false.
    EXPECT_TRUE(UsdMayaWriteUtil::GetVtValue(MPlug(), SdfValueTypeNames->Float).IsEmpty());
    EXPECT_FALSE(UsdMayaUtil::IsAuthored(MPlug()));
}

TEST_F(MayaUsdWriteUtil, IsAuthoredForSetValuesAndConnectionDestinations) {
    // This node gets no setAttr, so its plugs hold only defaults, which do not count as authored.
    run("createNode usdTestNode -n \"fresh\"");
    EXPECT_FALSE(UsdMayaUtil::IsAuthored(plug("fresh", "amount")));
    EXPECT_FALSE(UsdMayaUtil::IsAuthored(plug("fresh", "color")));
    EXPECT_TRUE(UsdMayaUtil::IsAuthored(plug("n", "amount")));
    EXPECT_TRUE(UsdMayaUtil::IsAuthored(plug("n", "color")));

    // The short names link n.amount to fresh.precise. Being the destination is enough to count as
    // authored without a value being set, and only for that plug: count on the same node stays
    // unauthored.
    run("connectAttr n.am fresh.pr");
    EXPECT_TRUE(UsdMayaUtil::IsAuthored(plug("fresh", "precise")));
    EXPECT_FALSE(UsdMayaUtil::IsAuthored(plug("fresh", "count")));
}

TEST(MayaUsdUtilNames, SanitizeAndStrip) {
    struct Row {
        const char* name;
        const char* sanitized;
        const char* stripped;
    };
    // In a path with bars each part is handled on its own and the bars are kept:
    // "|rig:grp|rig:eye" loses "rig:" in both places when stripped, and gets an underscore in both
    // when sanitised.
    for (const Row& row :
         {Row{"eyeShader1", "eyeShader1", "eyeShader1"},
          Row{"rig:eyeShader1", "rig_eyeShader1", "eyeShader1"}, Row{"a:b:c", "a_b_c", "c"},
          Row{"|rig:grp|rig:eye", "|rig_grp|rig_eye", "|grp|eye"}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UsdMayaUtil::SanitizeName(row.name), row.sanitized);
        EXPECT_EQ(UsdMayaUtil::stripNamespaces(row.name), row.stripped);
    }
    // The second argument limits how many namespace levels are removed, so 1 takes away "a:" and
    // leaves "b:c".
    EXPECT_EQ(UsdMayaUtil::stripNamespaces("a:b:c", 1), "b:c");
    // The flag chooses between the two treatments of namespaces: false keeps them with
    // underscores, true strips them. Bars become the slashes of the prim path.
    EXPECT_EQ(UsdMayaUtil::MayaNodeNameToSdfPath("|rig:grp|rig:eye", false),
              SdfPath("/rig_grp/rig_eye"));
    EXPECT_EQ(UsdMayaUtil::MayaNodeNameToSdfPath("|rig:grp|rig:eye", true), SdfPath("/grp/eye"));
}

}  // namespace
