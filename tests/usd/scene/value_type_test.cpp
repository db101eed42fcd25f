/*
 * Checks the value type names of Sdf: their text, role, C++ type, array and scalar forms, default
 * values and hashing. A table drives the checks that hold for every listed type, and separate
 * tests cover how types that share one C++ type stay distinct. The tests read the shared
 * SdfValueTypeNames table and do not depend on one another.
 */
#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/vt/array.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/sdf/valueTypeName.h>

#include <gtest/gtest.h>

#include <unordered_map>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// One expected result: the type with the text and role it must report. An empty role marks a type
// without one.
struct TypeRow {
    SdfValueTypeName type;
    const char* name;
    const char* role;
};

TEST(SdfValueTypeNameTest, NamesAndRoles) {
    // Array rows carry the role of their element, so color3f[] is still "Color", while float[] has
    // none.
    const TypeRow rows[] = {
        {SdfValueTypeNames->Bool, "bool", ""},
        {SdfValueTypeNames->Int, "int", ""},
        {SdfValueTypeNames->Float, "float", ""},
        {SdfValueTypeNames->Double, "double", ""},
        {SdfValueTypeNames->String, "string", ""},
        {SdfValueTypeNames->Token, "token", ""},
        {SdfValueTypeNames->Asset, "asset", ""},
        {SdfValueTypeNames->Float2, "float2", ""},
        {SdfValueTypeNames->Float3, "float3", ""},
        {SdfValueTypeNames->Float4, "float4", ""},
        {SdfValueTypeNames->Double3, "double3", ""},
        {SdfValueTypeNames->Point3f, "point3f", "Point"},
        {SdfValueTypeNames->Vector3f, "vector3f", "Vector"},
        {SdfValueTypeNames->Normal3f, "normal3f", "Normal"},
        {SdfValueTypeNames->Color3f, "color3f", "Color"},
        {SdfValueTypeNames->Color4f, "color4f", "Color"},
        {SdfValueTypeNames->TexCoord2f, "texCoord2f", "TextureCoordinate"},
        {SdfValueTypeNames->Matrix4d, "matrix4d", ""},
        {SdfValueTypeNames->FloatArray, "float[]", ""},
        {SdfValueTypeNames->Color3fArray, "color3f[]", "Color"},
        {SdfValueTypeNames->Int3, "int3", ""},
        {SdfValueTypeNames->AssetArray, "asset[]", ""},
        {SdfValueTypeNames->Double3Array, "double3[]", ""},
    };
    for (const TypeRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(static_cast<bool>(row.type));
        EXPECT_EQ(row.type.GetAsToken(), TfToken(row.name));
        EXPECT_EQ(row.type.GetRole(), TfToken(row.role));
        EXPECT_TRUE(row.type == std::string(row.name));
        // Holds for both kinds of row: float goes to float[] and back to float, and float[] also
        // ends at float.
        EXPECT_EQ(row.type.GetArrayType().GetScalarType(), row.type.GetScalarType());
        // Comparing the two flags for inequality demands that exactly one of them is true.
        EXPECT_NE(row.type.IsArray(), row.type.IsScalar());
        EXPECT_FALSE(row.type.GetType().IsUnknown());
    }
    // A default-constructed name is the invalid one: it converts to false and its token is empty.
    EXPECT_FALSE(static_cast<bool>(SdfValueTypeName()));
    EXPECT_TRUE(SdfValueTypeName().GetAsToken().IsEmpty());
}

// Color3f, Vector3f and Point3f all hold a GfVec3f, so the C++ type cannot tell them apart; only
// the type name and its role can.
TEST(SdfValueTypeNameTest, RolesMakeDistinctTypesOfOneCppType) {
    EXPECT_NE(SdfValueTypeNames->Color3f, SdfValueTypeNames->Vector3f);
    EXPECT_NE(SdfValueTypeNames->Point3f, SdfValueTypeNames->Float3);
    EXPECT_EQ(SdfValueTypeNames->Color3f.GetCPPTypeName(),
              SdfValueTypeNames->Float3.GetCPPTypeName());
    EXPECT_EQ(SdfValueTypeNames->Color3f.GetType(), SdfValueTypeNames->Float3.GetType());
    EXPECT_EQ(SdfValueTypeNames->Color3f.GetRole(), SdfValueRoleNames->Color);
    EXPECT_EQ(SdfValueTypeNames->TexCoord2f.GetRole(), SdfValueRoleNames->TextureCoordinate);
    // The held type of the default value shows which C++ type an attribute of that type stores.
    EXPECT_TRUE(SdfValueTypeNames->Color3f.GetDefaultValue().IsHolding<GfVec3f>());
    EXPECT_TRUE(SdfValueTypeNames->Matrix4d.GetDefaultValue().IsHolding<GfMatrix4d>());
    EXPECT_TRUE(SdfValueTypeNames->FloatArray.GetDefaultValue().IsHolding<VtArray<float>>());
    EXPECT_EQ(SdfValueTypeNames->Float3Array.GetScalarType(), SdfValueTypeNames->Float3);
}

TEST(SdfValueTypeNameTest, UsableAsHashKey) {
    std::unordered_map<SdfValueTypeName, int, SdfValueTypeNameHash> map;
    map[SdfValueTypeNames->Float] = 1;
    map[SdfValueTypeNames->Vector3f] = 2;
    // Vector3f and Color3f share a C++ type but must stay separate keys. If equality went by the
    // C++ type, this would overwrite the value 2 and leave two entries.
    map[SdfValueTypeNames->Color3f] = 3;
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(SdfValueTypeNames->Vector3f), 2);
    EXPECT_EQ(SdfValueTypeNames->Float.GetHash(), SdfValueTypeNames->Float.GetHash());
    // A bare value carries no role, so a GfVec3f maps to the plain Float3 and not to a colour,
    // point or vector.
    EXPECT_EQ(SdfGetValueTypeNameForValue(VtValue(GfVec3f(1, 2, 3))), SdfValueTypeNames->Float3);
}

}  // namespace
