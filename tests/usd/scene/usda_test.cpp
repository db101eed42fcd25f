/*
 * Checks how usda and sdf text is written, read, flattened and exported through the USD API,
 * against fixture files or strings held in the tests. One stage built in memory feeds the write
 * tests, and its baseline network.usda is also the input of the read-back test, so a change to
 * that stage must be matched in both. Where diagnostics matter, a DiagnosticLog is created ahead
 * of the call under test and its lines are read afterwards. Malformed input is checked in two
 * ways: whole reports against malformed.txt, and short texts against expected messages.
 */
#include "diagnostic_log.h"

#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/gf/vec4f.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/inherits.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/shader.h>
#include <pxr/usdImaging/usdImaging/tokens.h>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// Paths are built by appending "/" to this. ShaderDefinitionFileReads also compares it with a
// resolved path, so it has to be absolute and have the form the resolver returns.
const std::string kFixtures = SCENE_FIXTURE_DIR;

// Binary mode keeps line endings as stored, which the exact comparisons rely on. A file that
// cannot be opened yields an empty string, so a missing baseline shows up as a text mismatch.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Compares with a baseline; a mismatch leaves the new text beside it.
void ExpectMatchesBaseline(const std::string& text, const std::string& baseline) {
    const std::string expected = ReadFile(kFixtures + "/" + baseline);
    // EXPECT rather than ASSERT lets the function go on and write the new text after a mismatch.
    EXPECT_EQ(text, expected) << "new text written to " << baseline << ".new";
    if (text != expected) {
        // The temporary stream closes at the end of the statement, so the file is complete at
        // once. An earlier .new file is overwritten.
        std::ofstream(kFixtures + "/" + baseline + ".new", std::ios::binary) << text;
    }
}

// The eye network of network.usda, authored through the shading API.
UsdStageRefPtr MakeNetworkStage() {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    // Defined without a type name, so this parent is a plain def in the text.
    stage->DefinePrim(SdfPath("/Looks"));
    UsdShadeMaterial material = UsdShadeMaterial::Define(stage, SdfPath("/Looks/eyeSG"));

    UsdShadeShader texture = UsdShadeShader::Define(stage, SdfPath("/Looks/eyeSG/eye_texture"));
    texture.CreateIdAttr(VtValue(UsdImagingTokens->UsdUVTexture));
    texture.CreateInput(TfToken("file"), SdfValueTypeNames->Asset)
        .Set(SdfAssetPath("textures/eye_albedo.png"));
    // The output has to be created before the eye shader looks it up with GetOutput to connect
    // EyeColor.
    texture.CreateOutput(TfToken("rgb"), SdfValueTypeNames->Float3);

    UsdShadeShader eye = UsdShadeShader::Define(stage, SdfPath("/Looks/eyeSG/eyeShader1"));
    eye.CreateIdAttr(VtValue(TfToken("DolvexEyeShader")));
    eye.CreateOutput(TfToken("surface"), SdfValueTypeNames->Token);
    eye.CreateInput(TfToken("EnablePref"), SdfValueTypeNames->Int).Set(1);
    // Only a connection is authored here, with no value of its own; the read-back test expects
    // exactly one source path on this input.
    eye.CreateInput(TfToken("EyeColor"), SdfValueTypeNames->Color3f)
        .ConnectToSource(texture.GetOutput(TfToken("rgb")));
    eye.CreateInput(TfToken("EyePivot"), SdfValueTypeNames->Vector3f)
        .Set(GfVec3f(0.0f, 1.25f, -0.0001f));
    // The last row holds the translation (0.1, 2, -3.5), so element [3][2] reads back as -3.5.
    eye.CreateInput(TfToken("GazeLocator"), SdfValueTypeNames->Matrix4d)
        .Set(GfMatrix4d(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1, 2, -3.5, 1));
    eye.CreateInput(TfToken("ior"), SdfValueTypeNames->Float).Set(1.5f);
    UsdShadeInput iris = eye.CreateInput(TfToken("IrisScaleX"), SdfValueTypeNames->Float);
    // The default value and the time samples live side by side on one attribute. A read at time 2
    // gives 0.5, while a read without a time gives the default 0.45.
    iris.Set(0.45f);
    iris.Set(0.45f, UsdTimeCode(1.0));
    iris.Set(0.5f, UsdTimeCode(2.0));
    eye.CreateInput(TfToken("PupilColor"), SdfValueTypeNames->Color3f)
        .Set(GfVec3f(0.2f, 0.4f, 0.6f));
    eye.CreateInput(TfToken("SomeBool"), SdfValueTypeNames->Bool).Set(true);
    // A tiny, a huge and a digit-hungry number test float formatting. Near 123456 neighbouring
    // floats are 1/128 apart, so writing 123456.8 in place of 123456.79 would read back as a
    // different float.
    eye.CreateInput(TfToken("SomePoint"), SdfValueTypeNames->Point3f)
        .Set(GfVec3f(1e-7f, 1e15f, 123456.79f));
    // Inner double quotes and a tab force the writer to pick its quoting and to escape, and the
    // reader to undo both.
    eye.CreateInput(TfToken("SomeString"), SdfValueTypeNames->String)
        .Set(std::string("a \"quoted\"\tstring"));
    eye.CreateInput(TfToken("SpecularRoughness"), SdfValueTypeNames->Float).Set(0.015f);

    UsdShadeShader pref = UsdShadeShader::Define(stage, SdfPath("/Looks/eyeSG/Pref"));
    pref.CreateIdAttr(VtValue(UsdImagingTokens->UsdPrimvarReader_float4));
    UsdShadeInput varname = pref.CreateInput(TfToken("varname"), SdfValueTypeNames->Token);
    varname.Set(TfToken("Pref"));
    // Repeats the default as a sample, so a token attribute is also written with both kinds of
    // value.
    varname.Set(TfToken("Pref"), UsdTimeCode(1.0));
    pref.CreateOutput(TfToken("result"), SdfValueTypeNames->Float4);
    eye.CreateInput(TfToken("Pref"), SdfValueTypeNames->Float4)
        .ConnectToSource(pref.GetOutput(TfToken("result")));

    // Comes last because the eye shader's surface output must exist before the material can
    // connect to it.
    material.CreateSurfaceOutput().ConnectToSource(eye.GetOutput(TfToken("surface")));
    return stage;
}

TEST(UsdaWriteTest, LayerMatchesWhatOpenUsdWrites) {
    // Created before the stage, so diagnostics posted while authoring count as well as those from
    // the export.
    DiagnosticLog log;
    UsdStageRefPtr stage = MakeNetworkStage();
    std::string text;
    ASSERT_TRUE(stage->GetRootLayer()->ExportToString(&text));
    ExpectMatchesBaseline(text, "network.usda");
    EXPECT_THAT(log.lines, testing::IsEmpty());
}

// Exporting a stage flattens its composition and by default adds generated documentation, whereas
// exporting the root layer writes only that layer's own content. The same stage therefore needs a
// second baseline.
TEST(UsdaWriteTest, StageExportAddsGeneratedDoc) {
    UsdStageRefPtr stage = MakeNetworkStage();
    // TempDir already ends in a path separator, so the file name follows directly.
    const std::string path = testing::TempDir() + "stage_export.usda";
    ASSERT_TRUE(stage->Export(path));
    ExpectMatchesBaseline(ReadFile(path), "network_stage_export.usda");
    std::remove(path.c_str());
}

// Dictionary metadata combines key by key across an inherit instead of the stronger opinion
// replacing the whole dictionary. P's x holds fromPrim = 2 and Base's x holds fromClass = 1, and
// the flattened P has to show both.
TEST(UsdaWriteTest, FlattenMergesDictionariesAcrossInheritedSpecs) {
    const SdfLayerRefPtr layer = SdfLayer::CreateAnonymous(".usda");
    ASSERT_TRUE(
        layer->ImportFromString("#usda 1.0\n"
                                "class \"Base\"\n{\n"
                                "    float x (\n        customData = {\n"
                                "            int fromClass = 1\n        }\n    )\n}\n"
                                "def \"P\" (\n    inherits = </Base>\n)\n{\n"
                                "    float x (\n        customData = {\n"
                                "            int fromPrim = 2\n        }\n    )\n}\n"));
    const UsdStageRefPtr stage = UsdStage::Open(layer);
    std::string text;
    // False leaves out the generated source comment, which plays no part in this check.
    ASSERT_TRUE(stage->ExportToString(&text, false));
    // The search starts at P because finding fromClass in the text of Base would prove nothing
    // about the merge. If P is absent, find returns npos and substr throws, which fails the test.
    const std::string prim = text.substr(text.find("def \"P\""));
    EXPECT_NE(prim.find("int fromClass = 1"), std::string::npos) << text;
    EXPECT_NE(prim.find("int fromPrim = 2"), std::string::npos) << text;
}

TEST(UsdaRoundTripTest, ReadBackGivesTheSameStage) {
    DiagnosticLog log;
    UsdStageRefPtr stage = UsdStage::Open(kFixtures + "/network.usda");
    // Must be an ASSERT: the lines below dereference the stage.
    ASSERT_TRUE(stage);
    EXPECT_THAT(log.lines, testing::IsEmpty());

    std::string text;
    ASSERT_TRUE(stage->GetRootLayer()->ExportToString(&text));
    // The fixture is already in the writer's own form, so reading and writing it must reproduce it
    // byte for byte.
    EXPECT_EQ(text, ReadFile(kFixtures + "/network.usda"));

    const UsdPrim eye = stage->GetPrimAtPath(SdfPath("/Looks/eyeSG/eyeShader1"));
    ASSERT_TRUE(eye);
    EXPECT_EQ(eye.GetTypeName(), TfToken("Shader"));
    // The starting value differs from the expected one, so a Get that wrote nothing could not pass
    // the comparison.
    float iris = 0;
    // Shader inputs are stored as attributes under the "inputs:" namespace, hence the prefix. Time
    // 2 selects the second sample, which differs from the default.
    EXPECT_TRUE(eye.GetAttribute(TfToken("inputs:IrisScaleX")).Get(&iris, UsdTimeCode(2.0)));
    EXPECT_EQ(iris, 0.5f);
    GfVec3f point;
    EXPECT_TRUE(eye.GetAttribute(TfToken("inputs:SomePoint")).Get(&point));
    // Exact equality is intended: the text must carry enough digits to restore the same floats.
    EXPECT_EQ(point, GfVec3f(1e-7f, 1e15f, 123456.79f));
    bool someBool = false;
    EXPECT_TRUE(eye.GetAttribute(TfToken("inputs:SomeBool")).Get(&someBool));
    EXPECT_TRUE(someBool);
    std::string someString;
    EXPECT_TRUE(eye.GetAttribute(TfToken("inputs:SomeString")).Get(&someString));
    EXPECT_EQ(someString, "a \"quoted\"\tstring");
    GfMatrix4d gaze;
    EXPECT_TRUE(eye.GetAttribute(TfToken("inputs:GazeLocator")).Get(&gaze));
    EXPECT_EQ(gaze[3][2], -3.5);
    SdfPathVector sources;
    EXPECT_TRUE(eye.GetAttribute(TfToken("inputs:EyeColor")).GetConnections(&sources));
    EXPECT_THAT(sources, testing::ElementsAre(SdfPath("/Looks/eyeSG/eye_texture.outputs:rgb")));
    // The shader id is uniform, meaning it cannot vary over time, and that qualifier has to
    // survive the text form.
    EXPECT_EQ(eye.GetAttribute(TfToken("info:id")).GetVariability(), SdfVariabilityUniform);
}

TEST(UsdaRoundTripTest, MetadataStringsAndNumbers) {
    // This text is already canonical in spacing, order, quoting and number form, because the
    // export must return it unchanged. Doubles switch notation at the edges: 0.000001 and
    // 100000000000000 stay plain, while 1e-7 and 1e15 use exponents, and -0 keeps its sign. The
    // asset path contains @ and so needs the @@@ delimiters; the string with double quotes inside
    // is wrapped in single quotes. None in the samples marks a blocked value, and k is declared
    // without any value.
    const std::string text =
        "#usda 1.0\n"
        "(\n"
        "    \"layer comment\"\n"
        "    defaultPrim = \"Defs\"\n"
        "    doc = \"\"\"two\n"
        "lines\"\"\"\n"
        "    metersPerUnit = 0.01\n"
        ")\n"
        "\n"
        "class \"Base\" (\n"
        "    sdrMetadata = {\n"
        "        token role = \"primvar\"\n"
        "    }\n"
        ")\n"
        "{\n"
        "    uniform asset info:glslfx:sourceAsset = @./reader.glslfx@\n"
        "    string inputs:varname = \"\" (\n"
        "        connectability = \"interfaceOnly\"\n"
        "        doc = \"Name of the primvar.\"\n"
        "        sdrMetadata = {\n"
        "            token primvarProperty = \"1\"\n"
        "        }\n"
        "    )\n"
        "}\n"
        "\n"
        "def Shader \"Defs\" (\n"
        "    active = false\n"
        "    inherits = </Base>\n"
        "    kind = \"component\"\n"
        ")\n"
        "{\n"
        "    double a = 1e-7\n"
        "    double b = 0.000001\n"
        "    double c = 100000000000000\n"
        "    double d = 1e15\n"
        "    double e = -0\n"
        "    double[] f = [1, 2.5, -inf]\n"
        "    asset g = @@@odd@name@@@\n"
        "    token h = \"black\" (\n"
        "        allowedTokens = [\"black\", \"clamp\"]\n"
        "    )\n"
        "    string i = 'say \"hi\" \\\\ now'\n"
        "    float j.timeSamples = {\n"
        "        0: None,\n"
        "        1.5: 2,\n"
        "    }\n"
        "    custom int k\n"
        "}\n"
        "\n";
    SdfLayerRefPtr layer = SdfLayer::CreateAnonymous(".usda");
    DiagnosticLog log;
    ASSERT_TRUE(layer->ImportFromString(text));
    // Checked before the export, so this covers the import alone.
    EXPECT_THAT(log.lines, testing::IsEmpty());
    std::string written;
    ASSERT_TRUE(layer->ExportToString(&written));
    EXPECT_EQ(written, text);
    EXPECT_EQ(layer->GetDefaultPrim(), TfToken("Defs"));
    // The triple-quoted form may span lines, and the line break becomes part of the value.
    EXPECT_EQ(layer->GetDocumentation(), "two\nlines");
}

TEST(UsdaRoundTripTest, ListOpsAndRelationships) {
    // Covers both forms of list: a plain assignment that sets the whole list, and a prepend that
    // edits it. Two connections are written one per line in brackets, a single one without
    // brackets, and the export has to keep these forms apart.
    const std::string text =
        "#usda 1.0\n"
        "\n"
        "class \"C\"\n"
        "{\n"
        "}\n"
        "\n"
        "def Mesh \"M\" (\n"
        "    prepend inherits = </C>\n"
        ")\n"
        "{\n"
        "    float inputs:a.connect = [\n"
        "        </S.outputs:x>,\n"
        "        </S.outputs:y>,\n"
        "    ]\n"
        "    prepend float inputs:b.connect = </S.outputs:x>\n"
        "    rel material:binding = </Looks/eyeSG>\n"
        "    prepend rel proxy = </P>\n"
        "}\n"
        "\n";
    SdfLayerRefPtr layer = SdfLayer::CreateAnonymous(".usda");
    ASSERT_TRUE(layer->ImportFromString(text));
    std::string written;
    ASSERT_TRUE(layer->ExportToString(&written));
    EXPECT_EQ(written, text);

    UsdStageRefPtr stage = UsdStage::Open(layer);
    const UsdPrim mesh = stage->GetPrimAtPath(SdfPath("/M"));
    EXPECT_THAT(mesh.GetInherits().GetAllDirectInherits(), testing::ElementsAre(SdfPath("/C")));
    SdfPathVector targets;
    // The layer has no prim /S; the connection is still returned as the path that was authored.
    EXPECT_TRUE(mesh.GetAttribute(TfToken("inputs:b")).GetConnections(&targets));
    EXPECT_THAT(targets, testing::ElementsAre(SdfPath("/S.outputs:x")));
    // material:binding is a relationship, so asking for an attribute of that name gives an invalid
    // object.
    EXPECT_FALSE(mesh.GetAttribute(TfToken("material:binding")));

    // Deletes apply before the additions of the same opinion.
    SdfLayerRefPtr edits = SdfLayer::CreateAnonymous(".usda");
    ASSERT_TRUE(
        edits->ImportFromString("#usda 1.0\n"
                                "class \"C\"\n{\n}\n"
                                "def \"P\" (\n"
                                "    delete inherits = </C>\n"
                                "    prepend inherits = </C>\n"
                                ")\n{\n}\n"));
    const UsdStageRefPtr edited = UsdStage::Open(edits);
    const UsdPrim p = edited->GetPrimAtPath(SdfPath("/P"));
    // Had the delete been applied last, it would have removed the prepended /C and left the list
    // empty.
    EXPECT_THAT(p.GetInherits().GetAllDirectInherits(), testing::ElementsAre(SdfPath("/C")));
}

TEST(UsdaRoundTripTest, ShaderDefinitionFileReads) {
    DiagnosticLog log;
    const std::string path = kFixtures + "/shader_def/shader_def.usda";
    UsdStageRefPtr stage = UsdStage::Open(path);
    ASSERT_TRUE(stage);
    EXPECT_THAT(log.lines, testing::IsEmpty());
    // A hand-written file comes back in canonical order; writing that again changes
    // nothing.
    std::string text, again;
    ASSERT_TRUE(stage->GetRootLayer()->ExportToString(&text));
    // A second, separate layer makes the rewritten text depend only on the first export, not on
    // the file that was opened.
    SdfLayerRefPtr copy = SdfLayer::CreateAnonymous(".usda");
    ASSERT_TRUE(copy->ImportFromString(text));
    ASSERT_TRUE(copy->ExportToString(&again));
    EXPECT_EQ(again, text);

    const UsdShadeShader eye(stage->GetPrimAtPath(SdfPath("/DemoEye")));
    ASSERT_TRUE(eye);
    SdfAssetPath source;
    // The source type selects which asset is read, so "glslfx" must match the type under which the
    // file declares it.
    ASSERT_TRUE(eye.GetSourceAsset(&source, TfToken("glslfx")));
    // The path authored in the file is resolved against the folder of the layer that holds it,
    // giving a full path inside shader_def.
    EXPECT_EQ(source.GetResolvedPath(), kFixtures + "/shader_def/eye.glslfx");
    EXPECT_EQ(eye.GetOutput(TfToken("surface")).GetSdrMetadataByKey(TfToken("renderType")),
              "terminal surface");
    EXPECT_EQ(eye.GetPrim().GetDocumentation(), "A demo eye.");
}

TEST(UsdaRoundTripTest, SaveAndReopen) {
    // Folders that do not exist yet are made.
    const std::string folder = testing::TempDir() + "saved/" + std::to_string(::getpid());
    const std::string path = folder + "/network.usda";
    {
        // The inner scope releases the stage, and with it the layer, before the file is opened
        // again. While the layer was still alive, Open could return it from the registry and
        // nothing would be read from disk.
        UsdStageRefPtr stage = UsdStage::CreateNew(path);
        ASSERT_TRUE(stage);
        UsdShadeShader shader = UsdShadeShader::Define(stage, SdfPath("/S"));
        // Only a sample at time 3 is authored, with no default, so the value has to be read back
        // at that time.
        shader.CreateInput(TfToken("x"), SdfValueTypeNames->Float).Set(0.25f, UsdTimeCode(3.0));
        stage->Save();
    }
    UsdStageRefPtr reopened = UsdStage::Open(path);
    ASSERT_TRUE(reopened);
    float x = 0;
    EXPECT_TRUE(reopened->GetPrimAtPath(SdfPath("/S"))
                    .GetAttribute(TfToken("inputs:x"))
                    .Get(&x, UsdTimeCode(3.0)));
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(reopened->GetRootLayer()->GetRealPath(), path);
    // The file goes first because a directory can only be removed when it is empty.
    std::remove(path.c_str());
    std::remove(folder.c_str());
}

// What UsdStage::Open posts and returns for malformed layers, as malformed.txt records
// it: one block per file, paths shortened to file names.
class UsdaMalformedTest : public testing::TestWithParam<std::string> {};

// Returns the block from its "== name:" header up to the next header, or to the end of the text
// for the last block. An unknown name gives an empty string, which can never equal the actual
// report because that begins with its own header.
std::string ExpectedBlock(const std::string& file) {
    const std::string all = ReadFile(kFixtures + "/malformed.txt");
    // The colon ends the name, so a file name that is merely the start of another does not match.
    const size_t start = all.find("== " + file + ":");
    if (start == std::string::npos) {
        return std::string();
    }
    const size_t end = all.find("\n== ", start);
    // end points at the newline before the next header; adding one keeps that newline in the
    // block, as the actual report also ends in one.
    return all.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

// Removes every occurrence of dir. It must not be empty: an empty search matches at position 0
// each time, nothing is erased and the loop would not end.
std::string Shorten(std::string text, const std::string& dir) {
    for (size_t pos; (pos = text.find(dir)) != std::string::npos;) {
        text.erase(pos, dir.size());
    }
    return text;
}

TEST_P(UsdaMalformedTest, OpenReportsAsOpenUsdDoes) {
    const std::string dir = kFixtures + "/malformed/";
    std::string actual;
    {
        DiagnosticLog log;
        UsdStageRefPtr stage = UsdStage::Open(dir + GetParam());
        // The first line records whether a stage came back, in the layout of the stored headers,
        // such as "== empty.usda: stage null" for a null result.
        actual = "== " + GetParam() + ": stage " + (stage ? "opened" : "null") + "\n";
        for (const std::string& line : log.lines) {
            // A newline is added even when a message already ends in one, so the stored block must
            // then contain the blank line too.
            actual += Shorten(line, dir) + "\n";
        }
    }
    EXPECT_EQ(actual, ExpectedBlock(GetParam()));
}

// Each name needs both a file in malformed/ and a block in malformed.txt.
INSTANTIATE_TEST_SUITE_P(Files, UsdaMalformedTest,
                         testing::Values("empty.usda", "header_only.usda", "no_header.usda",
                                         "bad_syntax.usda", "unclosed.usda", "bad_type.usda",
                                         "doc_not_a_string.usda"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names may not contain a dot, so the extension is cut:
                             // "bad_type.usda" becomes "bad_type".
                             return info.param.substr(0, info.param.find('.'));
                         });

// The parameterised tests above run under the prefix "Files/", so these plain tests form a suite
// of their own although the name is shared.
TEST(UsdaMalformedTest, BrokenInputNeverCrashes) {
    // Each text must be refused with an error, whether its fault is in syntax, as with a missing
    // comma between samples, or in meaning, as with a number beyond the 32-bit limit of
    // 2147483647.
    const char* cases[] = {
        "#usda 1.0\ndef \"A\" {",
        "#usda 1.0\ndef \"1bad\" {\n}\n",
        "#usda 1.0\ndef \"A\"\n{\n}\ndef \"A\"\n{\n}\n",
        "#usda 1.0\ndef \"A\"\n{\n    float x = (1, 2\n}\n",
        "#usda 1.0\ndef \"A\"\n{\n    float x.timeSamples = {\n        1: 2\n        3: 4\n    "
        "}\n}\n",
        "#usda 1.0\ndef \"A\" (\n    doc = \"unterminated\n)\n{\n}\n",
        "#usda 1.0\ndef \"A\"\n{\n    color3f c = (1, 2)\n}\n",
        "#usda 1.0\ndef \"A\"\n{\n    float x = 1\n    int x = 2\n}\n",
        "#usda 1.0\n/* open comment",
        "#usda 1.0\ndef \"A\"\n{\n    asset a = @x\n}\n",
        "#usdaX\n",
        "#usda 1.0\ndef \"A\"\n{\n    int i = 99999999999\n}\n",
    };
    std::vector<std::string> texts(std::begin(cases), std::end(cases));
    // Very deep nesting of values, and below of 2000 prims left unclosed, would exhaust the stack
    // of a parser that recursed without a limit.
    texts.push_back("#usda 1.0\ndef \"A\"\n{\n    float x = " + std::string(100000, '(') + "\n}\n");
    std::string deep = "#usda 1.0\n";
    for (int i = 0; i < 2000; ++i) {
        deep += "def \"P" + std::to_string(i) + "\" {\n";
    }
    texts.push_back(deep);
    for (const std::string& text : texts) {
        // Cut to 80 characters because one of the texts is over 100000 long.
        SCOPED_TRACE(text.substr(0, 80));
        SdfLayerRefPtr layer = SdfLayer::CreateAnonymous(".usda");
        DiagnosticLog log;
        EXPECT_FALSE(layer->ImportFromString(text));
        // An ASSERT, since the next line indexes the first entry.
        ASSERT_FALSE(log.lines.empty());
        EXPECT_THAT(log.lines[0], testing::StartsWith("error TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE: "));
    }
}

// Each fault is reported by the action that met it, then by the parse that failed
// there with its position (no file name for text), naming the spec being defined.
TEST(UsdaMalformedTest, SemanticErrorsNameTheProblem) {
    const struct {
        const char* text;
        const char* position;
        const char* message;
    } cases[] = {
        {"#usda 1.0\ndef \"1bad\"\n{\n}\n",
         ":2:5: ", "'1bad' is not a valid prim name at '\"1bad\"' in </>\n"},
        {"#usda 1.0\ndef \"A\"\n{\n}\n\ndef \"A\"\n{\n}\n",
         ":6:5: ", "Duplicate prim 'A' at '\"A\"' in </A>\n"},
        {"#usda 1.0\ndef \"A\"\n{\n    float x = 1\n    int x.timeSamples = {\n    }\n}\n",
         ":5:9: ",
         "attribute 'x' already has type 'float', cannot change to 'int' at 'x.timeSamples = {' "
         "in </A.x>\n"},
    };
    const std::string error = "error TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE: ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SdfLayerRefPtr layer = SdfLayer::CreateAnonymous(".usda");
        DiagnosticLog log;
        EXPECT_FALSE(layer->ImportFromString(c.text));
        // ElementsAre also fixes the count and order, so a third diagnostic or a swapped pair
        // fails.
        EXPECT_THAT(log.lines,
                    testing::ElementsAre(error + c.message, error + c.position + c.message));
    }
}

// The tag's extension picks the text format: usda for ".usda", the sdf format when
// there is no known extension. Text with the other cookie is refused whole.
TEST(SdfLayerTest, AnonymousLayerFormatFollowsTheTag) {
    // The two texts differ only in their first line, so a refusal can be due to the cookie alone.
    const std::string usda = "#usda 1.0\ndef \"A\"\n{\n}\n";
    const std::string sdf = "#sdf 1.4.32\ndef \"A\"\n{\n}\n";
    // Covers an empty tag, a tag without an extension, an unknown one, a bare extension and upper
    // case, which is treated like lower case.
    const struct {
        const char* tag;
        const char* extension;
        bool isUsda;
    } rows[] = {
        {"", "sdf", false},       {"x", "sdf", false},     {"x.sdf", "sdf", false},
        {"x.foo", "sdf", false},  {".usda", "usda", true}, {"eye.usda", "usda", true},
        {"x.USDA", "usda", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        const SdfLayerRefPtr layer = SdfLayer::CreateAnonymous(row.tag);
        EXPECT_TRUE(layer->IsAnonymous());
        // The identifier ends in ":" and the tag, but has no trailing colon when the tag is empty.
        // In the regular expression a dot in the tag matches any character; the display name check
        // below is exact.
        const std::string suffix = *row.tag ? std::string(":") + row.tag : std::string();
        EXPECT_THAT(layer->GetIdentifier(), testing::MatchesRegex("anon:0x[0-9a-f]+" + suffix));
        EXPECT_EQ(layer->GetDisplayName(), row.tag);
        EXPECT_EQ(layer->GetFileExtension(), row.extension);

        const std::string& own = row.isUsda ? usda : sdf;
        const std::string& other = row.isUsda ? sdf : usda;
        DiagnosticLog log;
        EXPECT_FALSE(layer->ImportFromString(other));
        const std::string otherLine = other.substr(0, other.find('\n'));
        EXPECT_THAT(log.lines,
                    testing::ElementsAre(
                        "error TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE: :1:1: Magic Cookie '" + otherLine +
                        "'.  Expected prefix of '" + (row.isUsda ? "#usda " : "#sdf ") + "' at '" +
                        otherLine + "' in </>\n"));
        // The refused text must leave nothing behind, and the same layer must still accept its own
        // format afterwards.
        EXPECT_FALSE(layer->HasSpec(SdfPath("/A")));
        ASSERT_TRUE(layer->ImportFromString(own));
        std::string text;
        ASSERT_TRUE(layer->ExportToString(&text));
        // The writer puts a blank line after the header and after the prim, so the output is not
        // identical to the input.
        EXPECT_EQ(text, own.substr(0, own.find('\n')) + "\n\ndef \"A\"\n{\n}\n\n");
    }
}

// A file name with a known extension picks the format; any other keeps the layer's.
TEST(SdfLayerTest, ExportWritesTheFormatOfTheFileName) {
    // With no tag the layer has the sdf format, which is what export.txt must fall back to.
    const SdfLayerRefPtr layer = SdfLayer::CreateAnonymous();
    ASSERT_TRUE(layer->ImportFromString("#sdf 1.4.32\ndef \"A\"\n{\n}\n"));
    const std::pair<const char*, const char*> rows[] = {
        {"export.usda", "#usda 1.0"},
        {"export.sdf", "#sdf 1.4.32"},
        {"export.txt", "#sdf 1.4.32"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        const std::string path = testing::TempDir() + row.first;
        // Clears a leftover from an earlier run, so the text read below can only come from this
        // export.
        std::remove(path.c_str());
        ASSERT_TRUE(layer->Export(path));
        EXPECT_EQ(ReadFile(path), std::string(row.second) + "\n\ndef \"A\"\n{\n}\n\n");
        std::remove(path.c_str());
    }
}

}  // namespace
