// The shading-network authoring functions, on a stage in memory.

#include "eye_shader_writer.h"

#include <gtest/gtest.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/path.h>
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

// Checks how shading prims are authored by calling the writer's functions directly, with no Maya
// scene or export job. The fixture tests first make prims with create_prim, then join a reader to
// a target shader with create_primvar_input, and read the result back through the USD API. Tests
// that expect failures hold a TfErrorMark around the call and clear it afterwards, so that
// expected errors are not reported when the mark goes out of scope. The plain tests at the end
// need no stage: they check the naming rule and the two lookup tables that make_reader also relies
// on.
PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// Prims in a sibling range (real ranges have no size()).
size_t count(const UsdPrimSiblingRange& range) {
    // Sibling iterators only step forward, so this walks the range and its cost grows with the
    // number of children.
    return static_cast<size_t>(std::distance(range.begin(), range.end()));
}

// Copies the texts of the errors raised since the mark was set, in order. The mark is left as it
// is, so callers still have to clear it.
std::vector<std::string> error_texts(const TfErrorMark& mark) {
    std::vector<std::string> texts;
    for (const TfError& error : mark) {
        texts.push_back(error.GetCommentary());
    }
    return texts;
}

// GoogleTest builds a new fixture object for each test, so the stage starts empty and prims left
// by one test cannot satisfy the checks of another.
class UsdWriterAuthoring : public ::testing::Test {
protected:
    // The path is that of the shader that will consume the primvar, not of the reader. Given
    // /mat/eyeShader, the reader is made beside it as /mat/Pref, with the identifier
    // UsdPrimvarReader_float4 and a float4 output named result.
    UsdPrim make_reader(const SdfPath& path) {
        return create_prim(path, stage, TfToken("Pref"),
                           primvar_reader_id(SdfValueTypeNames->Float4), TfToken("result"),
                           primvar_reader_output_type(SdfValueTypeNames->Float4));
    }

    // Not const, because one test replaces it with a new stage for each of its cases.
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
};

// Only the parent of the given path matters: its last element is replaced by the prim name, so
// /root/mat/eyeShader with eye_texture gives /root/mat/eye_texture.
TEST_F(UsdWriterAuthoring, CreatePrimDefinesASiblingOfThePath) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // The second case has the pseudo-root as its parent, where joining strings by hand could
    // easily give a doubled slash.
    for (const Case& c : {Case{"/root/mat/eyeShader", "/root/mat/eye_texture"},
                          Case{"/eyeShader", "/eye_texture"}}) {
        SCOPED_TRACE(c.path);
        const UsdPrim prim =
            create_prim(SdfPath(c.path), stage, TfToken("eye_texture"), TfToken("UsdUVTexture"),
                        TfToken("rgb"), SdfValueTypeNames->Float3);
        ASSERT_TRUE(prim);
        EXPECT_EQ(prim.GetPath(), SdfPath(c.expected));
        // The path passed in is only a reference point, and no prim may appear there as a side
        // effect.
        EXPECT_FALSE(stage->GetPrimAtPath(SdfPath(c.path)));
        EXPECT_TRUE(UsdShadeShader(prim));
    }
}

TEST_F(UsdWriterAuthoring, CreatePrimAuthorsTheIdentifierAsATokenDefaultAndOneOutput) {
    // Creates the same prim twice. The second call has to find the first prim and leave it with
    // one output and no renamed duplicate, which the counts below confirm.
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
    // Without time samples the identifier is a plain default, so it reads the same at whatever
    // time code a consumer asks for.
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
    // Searches the list instead of comparing it whole, because USD may post errors of its own next
    // to this one. The path in the text is empty since no sibling path could be formed from
    // rig:eye.
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "Failed verification: ' schema ' -- Could not define UsdShadeShader at "
                        "path ''\n"),
              errors.end())
        << ::testing::PrintToString(errors);
    mark.Clear();
    // A failed call must not leave a half-made hierarchy: even the parent that a successful
    // definition would have created is absent.
    EXPECT_FALSE(stage->GetPrimAtPath(SdfPath("/mat")));
}

TEST_F(UsdWriterAuthoring, CreatePrimvarInputWritesVarnameAtTheTimeCode) {
    // The target must already be a shader before the call, which adds an input to it but does not
    // define it.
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

    // Runs again on the same reader and target, now at a numeric time. The attribute handle taken
    // above stays valid and shows the new value as a sample.
    ASSERT_TRUE(create_primvar_input(reader, TfToken("Pref"), SdfValueTypeNames->Float4, target,
                                     UsdTimeCode(1.0)));
    std::vector<double> times;
    ASSERT_TRUE(varname.GetTimeSamples(&times));
    // Exactly one sample, at 1.0: the earlier call at the default time added none.
    EXPECT_EQ(times, std::vector<double>{1.0});
    ASSERT_TRUE(varname.Get(&value, UsdTimeCode(1.0)));
    EXPECT_EQ(value, TfToken("Pref"));

    const UsdShadeInput input = target.GetInput(TfToken("Pref"));
    ASSERT_TRUE(input);
    EXPECT_EQ(input.GetTypeName(), SdfValueTypeNames->Float4);
    SdfPathVector sources;
    input.GetAttr().GetConnections(&sources);
    // Two calls still leave a single connection, so repeating the call for further time codes does
    // not pile up sources.
    EXPECT_EQ(sources, SdfPathVector{SdfPath("/mat/Pref.outputs:result")});
}

TEST_F(UsdWriterAuthoring, CreatePrimvarInputRefusesAReaderOrTargetThatIsNoShader) {
    UsdShadeShader target = UsdShadeShader::Define(stage, SdfPath("/mat/eyeShader"));
    const UsdPrim reader = make_reader(SdfPath("/mat/eyeShader"));
    // Defined without a type name, this prim is valid but is no shader, so a UsdShadeShader built
    // on it tests false. It covers the gap between a missing prim and a usable one.
    const UsdPrim typeless = stage->DefinePrim(SdfPath("/mat/plain"));
    struct Case {
        const char* what;
        UsdPrim reader;
        UsdShadeShader target;
        std::string condition;
        SdfPath refused;
    };
    // The condition names the check that refused the call: schema for the reader, target for the
    // shader receiving the input. An invalid prim has no path, so its message ends in path '',
    // while the typeless one gives /mat/plain.
    const Case cases[] = {
        {"invalid reader", UsdPrim(), target, "schema", SdfPath()},
        {"typeless reader", typeless, target, "schema", typeless.GetPath()},
        {"invalid target", reader, UsdShadeShader(), "target", SdfPath()},
        {"typeless target", reader, UsdShadeShader(typeless), "target", typeless.GetPath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfErrorMark mark;
        // The rows are const, so the call gets a modifiable copy of the schema object. The copy
        // still refers to the same prim.
        UsdShadeShader case_target = c.target;
        // Starts as true so that the check for false can pass only if the call really returned
        // false.
        bool made = true;
        EXPECT_NO_THROW(made = create_primvar_input(c.reader, TfToken("Pref"),
                                                    SdfValueTypeNames->Float4, case_target,
                                                    UsdTimeCode::Default()));
        EXPECT_FALSE(made);
        const std::string expected = "Failed verification: ' " + c.condition +
                                     " ' -- Could not get UsdShadeShader schema for UsdPrim at "
                                     "path '" +
                                     c.refused.GetString() + "'\n";
        // Compares the whole list, so one refusal has to raise exactly one error.
        EXPECT_EQ(error_texts(mark), std::vector<std::string>{expected});
        mark.Clear();
    }
    // Nothing is authored on either side.
    EXPECT_TRUE(target.GetInputs(false).empty());
    EXPECT_FALSE(typeless.GetAttribute(TfToken("inputs:varname")));
    EXPECT_FALSE(typeless.GetAttribute(TfToken("inputs:Pref")));
    EXPECT_FALSE(reader.GetAttribute(TfToken("inputs:varname")));
}

// This reader has neither an identifier nor a result output. The return value tells that both
// sides were shaders, not that a connection was made, and the input on the target is still
// created.
TEST_F(UsdWriterAuthoring, CreatePrimvarInputSucceedsForAReaderWithoutResult) {
    UsdShadeShader target = UsdShadeShader::Define(stage, SdfPath("/mat/eyeShader"));
    const UsdPrim reader = UsdShadeShader::Define(stage, SdfPath("/mat/Pref")).GetPrim();
    TfErrorMark mark;
    EXPECT_TRUE(create_primvar_input(reader, TfToken("Pref"), SdfValueTypeNames->Float4, target,
                                     UsdTimeCode::Default()));
    mark.Clear();
    EXPECT_TRUE(target.GetInput(TfToken("Pref")));
}

// Properties that cannot be created (their names taken by relationships, or no property names at
// all) are left out, and nothing throws: USD throws when an attribute that does not exist is set
// or connected.
TEST_F(UsdWriterAuthoring, CreatePrimvarInputLeavesOutWhatCannotBeAuthored) {
    struct Case {
        const char* what;
        const char* reader_body;  // properties of /mat/Pref besides its identifier
        const char* target_body;  // properties of /mat/eyeShader
        const char* primvar;
        const char* varname;  // the reader's varname afterwards, empty for none
        bool connected;       // the target's input connected to the reader's result
    };
    // A prim holds one property of a given name, so a relationship already called inputs:varname
    // blocks the attribute of that name. Each row blocks one step and shows that the others still
    // happen: with varname taken the connection is made, and with the result taken varname is
    // still written.
    const Case cases[] = {
        {"varname taken", "rel inputs:varname\n    float4 outputs:result\n", "", "Pref", "", true},
        {"target input taken", "float4 outputs:result\n", "rel inputs:Pref\n", "Pref", "Pref",
         false},
        {"result taken", "rel outputs:result\n", "", "Pref", "Pref", false},
        {"primvar name no property name", "float4 outputs:result\n", "", "bad name", "bad name",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The layer text differs by row, so a new stage keeps the properties of one row out of the
        // next.
        stage = UsdStage::CreateInMemory();
        ASSERT_TRUE(stage->GetRootLayer()->ImportFromString(
            std::string("#usda 1.0\n\ndef Scope \"mat\"\n{\n") +
            "    def Shader \"Pref\"\n    {\n    uniform token info:id = "
            "\"UsdPrimvarReader_float4\"\n    " +
            c.reader_body + "    }\n\n    def Shader \"eyeShader\"\n    {\n    " + c.target_body +
            "    }\n}\n"));
        const UsdPrim reader = stage->GetPrimAtPath(SdfPath("/mat/Pref"));
        UsdShadeShader target(stage->GetPrimAtPath(SdfPath("/mat/eyeShader")));
        // Both prims must pass as shaders, or the call would be refused early and the blocked
        // properties would never be reached.
        ASSERT_TRUE(UsdShadeShader(reader));
        ASSERT_TRUE(target);

        TfErrorMark mark;
        bool made = false;
        EXPECT_NO_THROW(made = create_primvar_input(reader, TfToken(c.primvar),
                                                    SdfValueTypeNames->Float4, target,
                                                    UsdTimeCode::Default()));
        mark.Clear();  // USD's own reports of what it could not create
        EXPECT_TRUE(made);

        const UsdAttribute varname = reader.GetAttribute(TfToken("inputs:varname"));
        TfToken value;
        // When the name belongs to a relationship the attribute is invalid and Get is not called,
        // which gives the empty text that the first row expects.
        EXPECT_EQ(varname && varname.Get(&value) ? value.GetString() : std::string(), c.varname);
        SdfPathVector sources;
        // Gathers connections over the target's inputs instead of asking for one by name, since a
        // name like "bad name" has no input to look up.
        for (const UsdShadeInput& input : target.GetInputs(false)) {
            SdfPathVector connections;
            input.GetAttr().GetConnections(&connections);
            sources.insert(sources.end(), connections.begin(), connections.end());
        }
        EXPECT_EQ(sources, c.connected ? SdfPathVector{SdfPath("/mat/Pref.outputs:result")}
                                       : SdfPathVector{});
    }
}

// The writer makes prim names of node names with USD's own rule, as mayaUsd does.
TEST(UsdWriterPrimNames, HostMakesIdentifiersByReplacingWhatCannotBeInOne) {
    struct Row {
        const char* name;
        const char* identifier;
    };
    // Each unfit byte becomes one underscore, and a leading digit is replaced, not prefixed: 1eye
    // gives _eye and 12 gives _2. The three bytes of the euro sign give three underscores.
    // Different names can meet in one identifier, as the empty name and ":" both do in "_".
    for (const Row& row : {
             Row{"eyeShader1", "eyeShader1"}, Row{"rig:eyeShader1", "rig_eyeShader1"},
             Row{"rig:sub:eye", "rig_sub_eye"}, Row{"_eye", "_eye"}, Row{"1eye", "_eye"},
             Row{"12", "_2"}, Row{"", "_"}, Row{":", "_"}, Row{"eye shader", "eye_shader"},
             Row{"eye-shader.1|x", "eye_shader_1_x"},
             Row{"\xc3\xa9il", "__il"},         // UTF-8, byte by byte
             Row{"eye\xe2\x82\xac", "eye___"},  // likewise
             Row{"a\xff", "a_"},                // not UTF-8 at all
         }) {
        SCOPED_TRACE(row.name);
        const std::string identifier = TfMakeValidIdentifier(row.name);
        EXPECT_EQ(identifier, row.identifier);
        EXPECT_TRUE(TfIsValidIdentifier(identifier));
        EXPECT_TRUE(SdfPath::IsValidIdentifier(identifier));
    }
}

TEST(UsdWriterPrimvarReaderTables, GiveIdentifierAndOutputTypeByInputType) {
    struct Row {
        SdfValueTypeName input;
        TfToken id;
        SdfValueTypeName output;
    };
    // The output type is not always the input type. Vector3f and Color3f share the float3 reader,
    // yet their outputs are Point3f and Float3, so the two tables have to be checked separately.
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

// Lookups go by input type. Float3 is refused although it is the output type for Color3f, and a
// default-constructed type name is refused too. Callers have to expect an exception, not an empty
// token.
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
