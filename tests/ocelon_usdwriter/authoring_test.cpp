// The shading-network authoring functions, on a stage in memory.

#include "eye_shader_writer.h"

#include <gtest/gtest.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/input.h>
#include <pxr/usd/usdShade/output.h>
#include <pxr/usd/usdShade/shader.h>
#include <pxr/usdImaging/usdImaging/tokens.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// Prims in a sibling range (real ranges have no size()).
size_t count(const UsdPrimSiblingRange& range) {
    return static_cast<size_t>(std::distance(range.begin(), range.end()));
}

std::vector<std::string> error_texts(const TfErrorMark& mark) {
    std::vector<std::string> texts;
    for (const TfError& error : mark) {
        texts.push_back(error.GetCommentary());
    }
    return texts;
}

class UsdWriterAuthoring : public ::testing::Test {
protected:
    UsdPrim make_reader(const SdfPath& path) {
        return create_prim(path, stage, TfToken("Pref"),
                           primvar_reader_id(SdfValueTypeNames->Float4), TfToken("result"),
                           primvar_reader_output_type(SdfValueTypeNames->Float4));
    }

    UsdStageRefPtr stage = UsdStage::CreateInMemory();
};

TEST_F(UsdWriterAuthoring, CreatePrimDefinesASiblingOfThePath) {
    struct Case {
        const char* path;
        const char* expected;
    };
    for (const Case& c : {Case{"/root/mat/eyeShader", "/root/mat/eye_texture"},
                          Case{"/eyeShader", "/eye_texture"}}) {
        SCOPED_TRACE(c.path);
        const UsdPrim prim =
            create_prim(SdfPath(c.path), stage, TfToken("eye_texture"), TfToken("UsdUVTexture"),
                        TfToken("rgb"), SdfValueTypeNames->Float3);
        ASSERT_TRUE(prim);
        EXPECT_EQ(prim.GetPath(), SdfPath(c.expected));
        EXPECT_FALSE(stage->GetPrimAtPath(SdfPath(c.path)));
        EXPECT_TRUE(UsdShadeShader(prim));
    }
}

TEST_F(UsdWriterAuthoring, CreatePrimAuthorsTheIdentifierAsATokenDefaultAndOneOutput) {
    for (int round = 0; round < 2; ++round) {
        create_prim(SdfPath("/mat/eyeShader"), stage, TfToken("eye_texture"),
                    TfToken("UsdUVTexture"), TfToken("rgb"), SdfValueTypeNames->Float3);
    }
    const UsdShadeShader shader(stage->GetPrimAtPath(SdfPath("/mat/eye_texture")));
    ASSERT_TRUE(shader);
    const UsdAttribute id = shader.GetIdAttr();
    EXPECT_EQ(id.GetTypeName(), SdfValueTypeNames->Token);
    TfToken value;
    ASSERT_TRUE(id.Get(&value));
    EXPECT_EQ(value, TfToken("UsdUVTexture"));
    EXPECT_EQ(id.GetNumTimeSamples(), 0u);

    const std::vector<UsdShadeOutput> outputs = shader.GetOutputs();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].GetBaseName(), TfToken("rgb"));
    EXPECT_EQ(outputs[0].GetTypeName(), SdfValueTypeNames->Float3);
    EXPECT_EQ(count(stage->GetPrimAtPath(SdfPath("/mat")).GetChildren()), 1u);
}

TEST_F(UsdWriterAuthoring, CreatePrimReportsAFailedDefinition) {
    TfErrorMark mark;
    // A namespaced name is not a prim name: the sibling path is empty.
    const UsdPrim prim =
        create_prim(SdfPath("/mat/eyeShader"), stage, TfToken("rig:eye"),
                    TfToken("DolvexEyeShader"), TfToken("surface"), SdfValueTypeNames->Token);
    EXPECT_FALSE(prim);
    const std::vector<std::string> errors = error_texts(mark);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "Failed verification: ' schema ' -- Could not define UsdShadeShader at "
                        "path ''\n"),
              errors.end())
        << ::testing::PrintToString(errors);
    mark.Clear();
    EXPECT_TRUE(stage->GetPrimAtPath(SdfPath("/mat")).GetChildren().empty());
}

TEST_F(UsdWriterAuthoring, CreatePrimvarInputWritesVarnameAtTheTimeCode) {
    UsdShadeShader target = UsdShadeShader::Define(stage, SdfPath("/mat/eyeShader"));
    const UsdPrim reader = make_reader(SdfPath("/mat/eyeShader"));

    ASSERT_TRUE(create_primvar_input(reader, TfToken("Pref"), SdfValueTypeNames->Float4, target,
                                     UsdTimeCode::Default()));
    const UsdAttribute varname = reader.GetAttribute(TfToken("inputs:varname"));
    ASSERT_TRUE(varname);
    EXPECT_EQ(varname.GetTypeName(), SdfValueTypeNames->Token);
    TfToken value;
    ASSERT_TRUE(varname.Get(&value));
    EXPECT_EQ(value, TfToken("Pref"));
    EXPECT_EQ(varname.GetNumTimeSamples(), 0u);

    ASSERT_TRUE(create_primvar_input(reader, TfToken("Pref"), SdfValueTypeNames->Float4, target,
                                     UsdTimeCode(1.0)));
    std::vector<double> times;
    ASSERT_TRUE(varname.GetTimeSamples(&times));
    EXPECT_EQ(times, std::vector<double>{1.0});
    ASSERT_TRUE(varname.Get(&value, UsdTimeCode(1.0)));
    EXPECT_EQ(value, TfToken("Pref"));

    const UsdShadeInput input = target.GetInput(TfToken("Pref"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input.GetTypeName(), SdfValueTypeNames->Float4);
    SdfPathVector sources;
    input.GetAttr().GetConnections(&sources);
    EXPECT_EQ(sources, SdfPathVector{SdfPath("/mat/Pref.outputs:result")});
}

TEST_F(UsdWriterAuthoring, CreatePrimvarInputRefusesAReaderThatIsNoShader) {
    UsdShadeShader target = UsdShadeShader::Define(stage, SdfPath("/mat/eyeShader"));
    const UsdPrim typeless = stage->DefinePrim(SdfPath("/mat/plain"));
    for (const UsdPrim& reader : {UsdPrim(), typeless}) {
        TfErrorMark mark;
        EXPECT_FALSE(create_primvar_input(reader, TfToken("Pref"), SdfValueTypeNames->Float4,
                                          target, UsdTimeCode::Default()));
        const std::string expected =
            "Failed verification: ' schema ' -- Could not get UsdShadeShader schema for UsdPrim "
            "at path '" +
            reader.GetPath().GetString() + "'\n";
        EXPECT_EQ(error_texts(mark), std::vector<std::string>{expected});
        mark.Clear();
    }
    EXPECT_TRUE(target.GetInputs(false).empty());
    EXPECT_FALSE(typeless.GetAttribute(TfToken("inputs:varname")));
}

TEST_F(UsdWriterAuthoring, CreatePrimvarInputSucceedsForAReaderWithoutResult) {
    UsdShadeShader target = UsdShadeShader::Define(stage, SdfPath("/mat/eyeShader"));
    const UsdPrim reader = UsdShadeShader::Define(stage, SdfPath("/mat/Pref")).GetPrim();
    TfErrorMark mark;
    EXPECT_TRUE(create_primvar_input(reader, TfToken("Pref"), SdfValueTypeNames->Float4, target,
                                     UsdTimeCode::Default()));
    mark.Clear();
    EXPECT_TRUE(target.GetInput(TfToken("Pref")));
}

TEST(UsdWriterPrimvarReaderTables, GiveIdentifierAndOutputTypeByInputType) {
    struct Row {
        SdfValueTypeName input;
        TfToken id;
        SdfValueTypeName output;
    };
    const Row rows[] = {
        {SdfValueTypeNames->Float, UsdImagingTokens->UsdPrimvarReader_float,
         SdfValueTypeNames->Float},
        {SdfValueTypeNames->Matrix4d, TfToken("UsdPrimvarReader_matrix"),
         SdfValueTypeNames->Matrix4d},
        {SdfValueTypeNames->Vector3f, UsdImagingTokens->UsdPrimvarReader_float3,
         SdfValueTypeNames->Point3f},
        {SdfValueTypeNames->Color3f, UsdImagingTokens->UsdPrimvarReader_float3,
         SdfValueTypeNames->Float3},
        {SdfValueTypeNames->Float4, UsdImagingTokens->UsdPrimvarReader_float4,
         SdfValueTypeNames->Float4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input.GetAsToken().GetString());
        EXPECT_EQ(primvar_reader_id(row.input), row.id);
        EXPECT_EQ(primvar_reader_output_type(row.input), row.output);
    }
}

TEST(UsdWriterPrimvarReaderTables, ThrowOutsideTheirTypes) {
    for (const SdfValueTypeName& type :
         {SdfValueTypeNames->Float3, SdfValueTypeNames->Int, SdfValueTypeNames->Asset,
          SdfValueTypeNames->Bool, SdfValueTypeNames->Token, SdfValueTypeName()}) {
        SCOPED_TRACE(type.GetAsToken().GetString());
        EXPECT_THROW(primvar_reader_id(type), std::out_of_range);
        EXPECT_THROW(primvar_reader_output_type(type), std::out_of_range);
    }
}

}  // namespace
