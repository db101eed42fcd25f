/*
 * Checks the UsdShade schema classes on small stages: defining shaders and materials, creating and
 * connecting inputs and outputs, schema fallbacks, source assets, and the text a layer exports.
 * The tests build their own stage, mostly in memory, and share no state. Failures are observed in
 * two ways: a DiagnosticLog records errors and warnings as posted lines, while a TfErrorMark holds
 * errors back so that they can be counted and cleared. Because an active mark keeps errors from
 * the log, a test that expects logged errors must not hold one.
 */
#include "diagnostic_log.h"

#include <pxr/base/tf/errorMark.h>
#include <pxr/base/vt/types.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/errors.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/connectableAPI.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/nodeGraph.h>
#include <pxr/usd/usdShade/shader.h>
#include <pxr/usd/usdShade/tokens.h>
#include <pxr/usdImaging/usdImaging/tokens.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

TEST(UsdShadeShaderTest, DefineAtInvalidNameReportsAsOpenUsd) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    DiagnosticLog log;
    // A colon is not allowed in a prim name, so AppendChild warns and returns the empty path.
    // Define then fails on that path with an error of its own, which prints it as "<>". The log
    // has to exist before this line to catch both in order.
    const SdfPath path = SdfPath("/Looks").AppendChild(TfToken("rig:eyeShader1"));
    const UsdShadeShader shader = UsdShadeShader::Define(stage, path);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_FALSE(shader);
    EXPECT_THAT(log.lines,
                testing::ElementsAre(
                    "warning TF_DIAGNOSTIC_WARNING_TYPE: Invalid prim name 'rig:eyeShader1'",
                    "error TF_DIAGNOSTIC_CODING_ERROR_TYPE: Path must be an absolute path: <>"));
}

TEST(UsdShadeShaderTest, DefineOnNullStage) {
    DiagnosticLog log;
    // The path is a valid one, so the single error can only be about the stage.
    EXPECT_FALSE(UsdShadeShader::Define(UsdStagePtr(), SdfPath("/S")));
    EXPECT_THAT(log.lines,
                testing::ElementsAre("error TF_DIAGNOSTIC_CODING_ERROR_TYPE: Invalid stage"));
}

TEST(UsdShadeShaderTest, SchemaValidityFollowsPrimType) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    const UsdShadeMaterial material = UsdShadeMaterial::Define(stage, SdfPath("/M"));
    const UsdShadeShader shader = UsdShadeShader::Define(stage, SdfPath("/M/S"));
    // No type name is given, so the prim exists but matches no schema; wrapping it in a shader
    // below gives an invalid object.
    const UsdPrim untyped = stage->DefinePrim(SdfPath("/U"));
    EXPECT_TRUE(material);
    EXPECT_TRUE(shader);
    // A material is also a node graph, so its prim can be wrapped as either, while a shader's prim
    // cannot be wrapped as a material. Wrapping never converts a prim; it only yields an object
    // that tests false.
    EXPECT_TRUE(UsdShadeNodeGraph(material.GetPrim()));
    EXPECT_FALSE(UsdShadeShader(material.GetPrim()));
    EXPECT_FALSE(UsdShadeShader(untyped));
    EXPECT_FALSE(UsdShadeShader(UsdPrim()));
    EXPECT_FALSE(UsdShadeMaterial(shader.GetPrim()));
    EXPECT_TRUE(UsdShadeShader::Get(stage, SdfPath("/M/S")));
    EXPECT_TRUE(shader.GetPrim().IsA<UsdShadeShader>());
    EXPECT_TRUE(material.GetPrim().IsA<UsdShadeNodeGraph>());
}

TEST(UsdShadeShaderTest, IdentifierInputsAndOutputs) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdShadeShader shader = UsdShadeShader::Define(stage, SdfPath("/S"));
    UsdAttribute id = shader.CreateIdAttr(VtValue(TfToken("DolvexEyeShader")));
    ASSERT_TRUE(id);
    EXPECT_EQ(id.GetVariability(), SdfVariabilityUniform);
    // The identifier is stored as the default value, so there are no time samples.
    EXPECT_EQ(id.GetNumTimeSamples(), 0u);
    TfToken value;
    EXPECT_TRUE(shader.GetShaderId(&value));
    EXPECT_EQ(value, TfToken("DolvexEyeShader"));
    // Nothing has authored the implementation source; this is the schema's fallback.
    EXPECT_EQ(shader.GetImplementationSource(), UsdShadeTokens->id);
    UsdShadeShader other = UsdShadeShader::Define(stage, SdfPath("/T"));
    EXPECT_TRUE(other.SetShaderId(TfToken("UsdUVTexture")));
    EXPECT_TRUE(other.GetShaderId(&value));
    EXPECT_EQ(value, TfToken("UsdUVTexture"));

    UsdShadeInput a = shader.CreateInput(TfToken("IrisScaleX"), SdfValueTypeNames->Float);
    // Asking for an existing input with another type returns the existing one and leaves its type
    // alone: it stays Float. Callers who need a certain type have to check it.
    UsdShadeInput again = shader.CreateInput(TfToken("IrisScaleX"), SdfValueTypeNames->Double);
    EXPECT_EQ(a, again);
    EXPECT_EQ(again.GetTypeName(), SdfValueTypeNames->Float);
    EXPECT_EQ(a.GetFullName(), TfToken("inputs:IrisScaleX"));
    EXPECT_EQ(a.GetBaseName(), TfToken("IrisScaleX"));
    EXPECT_FALSE(a.GetAttr().IsCustom());
    // The answer when no connectability has been authored.
    EXPECT_EQ(a.GetConnectability(), UsdShadeTokens->full);
    // Written and read at the same time code, so no interpolation is involved, and 0.5 is exact as
    // a float, which allows the plain comparison below.
    EXPECT_TRUE(a.Set(0.5f, UsdTimeCode(1.0)));
    float x = 0;
    EXPECT_TRUE(a.Get(&x, UsdTimeCode(1.0)));
    EXPECT_EQ(x, 0.5f);

    UsdShadeOutput out = shader.CreateOutput(UsdShadeTokens->surface, SdfValueTypeNames->Token);
    EXPECT_EQ(out.GetFullName(), UsdShadeTokens->outputsSurface);
    // Looked up by base name; the "outputs:" prefix is added by the call.
    EXPECT_EQ(shader.GetOutput(UsdShadeTokens->surface), out);
    EXPECT_FALSE(shader.GetInput(TfToken("missing")));
    // The two CreateInput calls made one input, and info:id does not count because it lies outside
    // the "inputs:" namespace.
    EXPECT_EQ(shader.GetInputs().size(), 1u);
    EXPECT_EQ(shader.GetOutputs().size(), 1u);
}

TEST(UsdShadeConnectTest, InputToOutputCreatesMissingSource) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdShadeShader reader = UsdShadeShader::Define(stage, SdfPath("/M/Reader"));
    UsdShadeShader main = UsdShadeShader::Define(stage, SdfPath("/M/Main"));
    UsdShadeInput pivot = main.CreateInput(TfToken("EyePivot"), SdfValueTypeNames->Vector3f);

    // The connection names the source attribute; ConnectToSource makes it with the
    // input's type when the source prim lacks it.
    UsdShadeConnectableAPI source(reader.GetPrim());
    // The reader has no output called result at this point. The name alone is enough because a
    // source name counts as an output unless the caller says otherwise.
    ASSERT_TRUE(pivot.ConnectToSource(source, TfToken("result")));
    const UsdShadeOutput result = reader.GetOutput(TfToken("result"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result.GetTypeName(), SdfValueTypeNames->Vector3f);

    // Connecting again replaces the list of connections, so the raw paths below hold one entry and
    // not two.
    ASSERT_TRUE(pivot.ConnectToSource(result));
    SdfPathVector paths;
    EXPECT_TRUE(pivot.GetRawConnectedSourcePaths(&paths));
    EXPECT_THAT(paths, testing::ElementsAre(SdfPath("/M/Reader.outputs:result")));
    EXPECT_TRUE(pivot.HasConnectedSource());
    // The same connection taken apart: the prim, the base name without "outputs:", and the kind of
    // attribute that the prefix stood for.
    const UsdShadeSourceInfoVector sources = pivot.GetConnectedSources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].source.GetPath(), SdfPath("/M/Reader"));
    EXPECT_EQ(sources[0].sourceName, TfToken("result"));
    EXPECT_EQ(sources[0].sourceType, UsdShadeAttributeType::Output);

    // A connection to a missing attribute is not a valid source.
    ASSERT_TRUE(pivot.GetAttr().SetConnections({SdfPath("/M/Nowhere.outputs:x")}));
    // Paths that lead to no attribute are handed back here and left out of the returned sources,
    // so a caller can tell a broken connection from none.
    SdfPathVector invalid;
    EXPECT_TRUE(pivot.GetConnectedSources(&invalid).empty());
    EXPECT_THAT(invalid, testing::ElementsAre(SdfPath("/M/Nowhere.outputs:x")));

    ASSERT_TRUE(pivot.DisconnectSource());
    EXPECT_FALSE(pivot.HasConnectedSource());
}

TEST(UsdShadeConnectTest, InvalidSourceIsACodingError) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdShadeShader main = UsdShadeShader::Define(stage, SdfPath("/Main"));
    UsdShadeInput input = main.CreateInput(TfToken("EyeColor"), SdfValueTypeNames->Color3f);
    // The start shared by the three messages; each row adds how its source is printed.
    const std::string invalid =
        "Failed connecting shading attribute </Main.inputs:EyeColor> to attribute ";
    // The first source has a name but no prim, so it prints as "outputs:x on prim ." with the
    // prim's path blank. The other two have neither, which leaves both places blank. The lambdas
    // hold input by reference and run only in the loop below, while it is still in scope.
    const std::pair<std::function<bool()>, std::string> rows[] = {
        {[&] { return input.ConnectToSource(UsdShadeConnectableAPI(), TfToken("x")); },
         invalid + "outputs:x on prim . The given source information is not valid"},
        {[&] { return input.ConnectToSource(UsdShadeConnectionSourceInfo()); },
         invalid + " on prim . The given source information is not valid"},
        {[&] { return input.ConnectToSource(SdfPath()); },
         invalid + " on prim . The given source information is not valid"},
    };
    for (const auto& row : rows) {
        // Sees only errors posted after it was made, so each row is counted on its own.
        TfErrorMark mark;
        EXPECT_FALSE(row.first());
        // Must stop the test when the count is wrong, because the next lines dereference begin().
        ASSERT_EQ(std::distance(mark.begin(), mark.end()), 1) << row.second;
        EXPECT_EQ(mark.begin()->GetCommentary(), row.second);
        EXPECT_EQ(mark.begin()->GetErrorCodeAsString(), "TF_DIAGNOSTIC_CODING_ERROR_TYPE");
        // Errors still pending when the last mark goes away would be reported as real ones.
        mark.Clear();
    }
    // An invalid input or output as the source throws instead, posting nothing.
    TfErrorMark mark;
    EXPECT_THROW(input.ConnectToSource(UsdShadeOutput()), UsdExpiredPrimAccessError);
    EXPECT_THROW(input.ConnectToSource(UsdShadeInput()), UsdExpiredPrimAccessError);
    EXPECT_TRUE(mark.IsClean());
    // None of the five failed attempts has left a connection behind.
    EXPECT_FALSE(input.HasConnectedSource());
}

// Shading objects of a null prim throw where they read the prim, and answer where they do not.
TEST(UsdShadeConnectTest, ShadingObjectsOfANullPrim) {
    // Each call makes its own null object, so the entries do not depend on one another and one
    // that fails to throw does not disturb the rest. The label is there for the trace of a failing
    // entry.
    const std::pair<const char*, std::function<void()>> throwing[] = {
        {"Input GetConnectability", [] { UsdShadeInput().GetConnectability(); }},
        {"Input HasConnectedSource", [] { UsdShadeInput().HasConnectedSource(); }},
        {"Input GetConnectedSources", [] { UsdShadeInput().GetConnectedSources(); }},
        {"Input GetTypeName", [] { UsdShadeInput().GetTypeName(); }},
        {"Input DisconnectSource", [] { UsdShadeInput().DisconnectSource(); }},
        {"Output SetRenderType", [] { UsdShadeOutput().SetRenderType(TfToken("r")); }},
        {"Output CanConnect", [] { UsdShadeOutput().CanConnect(UsdAttribute()); }},
        {"Shader GetImplementationSource", [] { UsdShadeShader().GetImplementationSource(); }},
        {"Shader CreateInput",
         [] { UsdShadeShader().CreateInput(TfToken("x"), SdfValueTypeNames->Float); }},
        {"ConnectableAPI GetInputs", [] { UsdShadeConnectableAPI().GetInputs(); }},
        {"ConnectableAPI IsContainer", [] { UsdShadeConnectableAPI().IsContainer(); }},
    };
    for (const auto& call : throwing) {
        SCOPED_TRACE(call.first);
        TfErrorMark mark;
        EXPECT_THROW(call.second(), UsdExpiredPrimAccessError);
        // The exception is the only report; no error is posted beside it.
        EXPECT_TRUE(mark.IsClean());
    }
    // Covers the whole group below. These calls return an invalid object, an empty token or an
    // empty list, so callers may make them on a null object and test the result.
    TfErrorMark mark;
    EXPECT_FALSE(UsdShadeInput());
    EXPECT_TRUE(UsdShadeInput().GetBaseName().IsEmpty());
    EXPECT_TRUE(UsdShadeInput().GetValueProducingAttributes().empty());
    EXPECT_FALSE(UsdShadeShader().GetInput(TfToken("x")));
    EXPECT_FALSE(UsdShadeNodeGraph().GetOutput(TfToken("x")));
    EXPECT_FALSE(UsdShadeMaterial().ComputeSurfaceSource());
    EXPECT_TRUE(mark.IsClean());
}

// What a schema defines is on every prim of its type before any layer has an opinion about it,
// with the schema's type, variability and fallback; only opinions are written out.
TEST(UsdShadeSchemaTest, SchemaPropertiesExistUnauthored) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    const UsdShadeShader shader = UsdShadeShader::Define(stage, SdfPath("/S"));
    const UsdShadeMaterial material = UsdShadeMaterial::Define(stage, SdfPath("/M"));
    const UsdPrim s = shader.GetPrim();
    // Checks the order as well as the names: properties are listed sorted, not in the order in
    // which they were authored.
    EXPECT_THAT(
        s.GetPropertyNames(),
        testing::ElementsAre(UsdShadeTokens->infoId, UsdShadeTokens->infoImplementationSource));
    EXPECT_THAT(
        material.GetPrim().GetPropertyNames(),
        testing::ElementsAre(UsdShadeTokens->outputsDisplacement, UsdShadeTokens->outputsSurface,
                             UsdShadeTokens->outputsVolume));
    EXPECT_THAT(s.GetAttributes(), testing::SizeIs(2));
    EXPECT_THAT(s.GetAuthoredPropertyNames(), testing::IsEmpty());
    EXPECT_THAT(s.GetAuthoredAttributes(), testing::IsEmpty());
    // Outputs are listed only if authored unless the caller asks otherwise, so the three that the
    // schema gives a material appear only with onlyAuthored set to false.
    EXPECT_THAT(material.GetOutputs(), testing::IsEmpty());
    EXPECT_THAT(material.GetOutputs(/*onlyAuthored=*/false), testing::SizeIs(3));
    EXPECT_THAT(shader.GetInputs(/*onlyAuthored=*/false), testing::IsEmpty());

    struct Row {
        UsdAttribute attr;
        SdfVariability variability;
        // With nothing authored, a value can come only from the fallback. This one flag therefore
        // gives the expected result of HasFallbackValue, HasValue and Get alike.
        bool hasFallback;
    };
    // One attribute of each kind: uniform without a fallback, uniform with one, and a varying
    // output, which has none.
    const Row rows[] = {
        {shader.GetIdAttr(), SdfVariabilityUniform, false},
        {shader.GetImplementationSourceAttr(), SdfVariabilityUniform, true},
        {material.GetSurfaceOutput().GetAttr(), SdfVariabilityVarying, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attr.GetPath().GetString());
        EXPECT_TRUE(row.attr);
        EXPECT_TRUE(row.attr.IsDefined());
        EXPECT_FALSE(row.attr.IsAuthored());
        EXPECT_FALSE(row.attr.IsCustom());
        EXPECT_EQ(row.attr.GetTypeName(), SdfValueTypeNames->Token);
        EXPECT_EQ(row.attr.GetVariability(), row.variability);
        EXPECT_FALSE(row.attr.HasAuthoredValue());
        EXPECT_EQ(row.attr.HasFallbackValue(), row.hasFallback);
        EXPECT_EQ(row.attr.HasValue(), row.hasFallback);
        TfToken value;
        EXPECT_EQ(row.attr.Get(&value), row.hasFallback);
    }
    TfToken fallback;
    EXPECT_TRUE(shader.GetImplementationSourceAttr().Get(&fallback));
    EXPECT_EQ(fallback, UsdShadeTokens->id);
    const UsdAttribute source = shader.GetImplementationSourceAttr();
    VtTokenArray allowed;
    EXPECT_TRUE(source.GetMetadata(TfToken("allowedTokens"), &allowed));
    EXPECT_THAT(allowed, testing::ElementsAre(UsdShadeTokens->id, UsdShadeTokens->sourceAsset,
                                              UsdShadeTokens->sourceCode));
    // Metadata follows the same rule as values: what the schema supplies counts as present but not
    // as authored.
    EXPECT_TRUE(source.HasMetadata(TfToken("allowedTokens")));
    EXPECT_FALSE(source.HasAuthoredMetadata(TfToken("allowedTokens")));
    std::string group;
    EXPECT_TRUE(material.GetSurfaceOutput().GetAttr().GetMetadata(TfToken("displayGroup"), &group));
    EXPECT_EQ(group, "Outputs");

    // Authoring keeps the schema's type, whatever is asked for; an existing output is reused.
    const UsdAttribute id = s.CreateAttribute(UsdShadeTokens->infoId, SdfValueTypeNames->Float);
    EXPECT_EQ(id.GetTypeName(), SdfValueTypeNames->Token);
    EXPECT_FALSE(id.IsCustom());
    // Takes the error that the mismatched Set posts, so that the expected failure is not reported.
    TfErrorMark mark;
    // The attribute is still a token although Float was asked for above, so a float value is
    // refused.
    EXPECT_FALSE(id.Set(1.0f));
    mark.Clear();
    ASSERT_TRUE(id.Set(TfToken("Eye")));
    // The schema already defines this output, so creating it returns the same one and writes
    // nothing, as the exported text shows.
    EXPECT_EQ(material.CreateSurfaceOutput(), material.GetSurfaceOutput());
    std::string text;
    // Only the identifier set above may appear. The fallback of info:implementationSource, the
    // failed float and the material's outputs must leave no trace in the layer.
    stage->GetRootLayer()->ExportToString(&text);
    EXPECT_EQ(text,
              "#usda 1.0\n\ndef Shader \"S\"\n{\n    uniform token info:id = \"Eye\"\n}\n\n"
              "def Material \"M\"\n{\n}\n\n");
}

TEST(UsdShadeMaterialTest, SurfaceOutputConnectsToShader) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdShadeMaterial material = UsdShadeMaterial::Define(stage, SdfPath("/Looks/eyeSG"));
    UsdShadeShader shader = UsdShadeShader::Define(stage, SdfPath("/Looks/eyeSG/eye"));
    UsdShadeOutput surface = material.CreateSurfaceOutput();
    EXPECT_EQ(surface.GetFullName(), UsdShadeTokens->outputsSurface);
    EXPECT_EQ(surface.GetTypeName(), SdfValueTypeNames->Token);
    EXPECT_FALSE(surface.GetAttr().IsAuthored());  // the schema defines it
    // The schema's output becomes authored only through this connection.
    ASSERT_TRUE(surface.ConnectToSource(
        shader.CreateOutput(UsdShadeTokens->surface, SdfValueTypeNames->Token)));
    // Follows the connection from the material's surface output to the prim that produces it.
    EXPECT_EQ(material.ComputeSurfaceSource().GetPath(), shader.GetPath());
    // A render context becomes a namespace between "outputs:" and the name, so it is a separate
    // output from the one connected above.
    EXPECT_EQ(material.CreateSurfaceOutput(TfToken("glslfx")).GetFullName(),
              TfToken("outputs:glslfx:surface"));
}

TEST(UsdShadeShaderTest, ImplementationSourceFallbackAndWarning) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdShadeShader shader = UsdShadeShader::Define(stage, SdfPath("/S"));
    {
        // The block ends this log before the invalid value is written, so the silent fallback and
        // the warned one are checked apart.
        DiagnosticLog log;
        EXPECT_EQ(shader.GetImplementationSource(), UsdShadeTokens->id);
        EXPECT_THAT(log.lines, testing::IsEmpty());
    }
    // Not one of the schema's allowed tokens. The value is judged when it is read, so
    // GetImplementationSource is the call that warns and then answers as if nothing had been
    // authored.
    shader.CreateImplementationSourceAttr(VtValue(TfToken("bogus")));
    DiagnosticLog log;
    EXPECT_EQ(shader.GetImplementationSource(), UsdShadeTokens->id);
    EXPECT_THAT(log.lines, testing::ElementsAre("warning TF_DIAGNOSTIC_WARNING_TYPE: Found invalid "
                                                "info:implementationSource value 'bogus' on "
                                                "shader at path </S>. Falling back to 'id'."));
}

TEST(UsdShadeShaderTest, SourceAssetResolvesBesideTheLayer) {
    const std::string dir = testing::TempDir();  // ends with a separator
    const std::string layerPath = dir + "shade_source_asset.usda";
    const std::string glslfx = dir + "shade_source_asset.glslfx";
    // The stream is a temporary, so it is flushed and closed at the end of the statement. Both
    // files must be complete on disk before the stage is opened.
    std::ofstream(glslfx) << "-- glslfx version 0.1\n";
    // The shader gets its implementation source and its glslfx asset from the class it inherits,
    // and only the osl asset and the role are its own. The checks below therefore see composed
    // values as well as local ones.
    std::ofstream(layerPath) << "#usda 1.0\n"
                                "class \"Base\"\n"
                                "{\n"
                                "    uniform token info:implementationSource = \"sourceAsset\"\n"
                                "    uniform asset info:glslfx:sourceAsset = "
                                "@./shade_source_asset.glslfx@\n"
                                "}\n"
                                "def Shader \"Eye\" (\n"
                                "    inherits = </Base>\n"
                                "    sdrMetadata = {\n"
                                "        token role = \"math\"\n"
                                "    }\n"
                                ")\n"
                                "{\n"
                                "    uniform asset info:osl:sourceAsset = @./missing.osl@\n"
                                "}\n";
    UsdStageRefPtr stage = UsdStage::Open(layerPath);
    ASSERT_TRUE(stage);
    const UsdShadeShader shader(stage->GetPrimAtPath(SdfPath("/Eye")));
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader.GetImplementationSource(), UsdShadeTokens->sourceAsset);
    SdfAssetPath asset;
    ASSERT_TRUE(shader.GetSourceAsset(&asset, TfToken("glslfx")));
    EXPECT_EQ(asset.GetAssetPath(), "./shade_source_asset.glslfx");
    // "./" is taken from the directory of the layer that holds the path, not from the working
    // directory, which is why both files are written to the same place.
    EXPECT_EQ(asset.GetResolvedPath(), glslfx);
    // A source asset that does not exist still counts as found: the call succeeds with the
    // authored path, and only the empty resolved path shows that the file is missing.
    ASSERT_TRUE(shader.GetSourceAsset(&asset, TfToken("osl")));
    EXPECT_EQ(asset.GetAssetPath(), "./missing.osl");
    EXPECT_EQ(asset.GetResolvedPath(), "");
    // Source types are read from the names of the sourceAsset attributes, inherited ones included,
    // so osl is listed although its file is missing.
    EXPECT_THAT(shader.GetSourceTypes(), testing::ElementsAre("glslfx", "osl"));
    EXPECT_EQ(shader.GetSdrMetadataByKey(TfToken("role")), "math");
    EXPECT_EQ(shader.GetSdrMetadata().at(TfToken("role")), "math");
    std::remove(layerPath.c_str());
    std::remove(glslfx.c_str());
}

TEST(UsdShadeShaderTest, SdrMetadataAndDocumentationOnInputs) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdShadeShader shader = UsdShadeShader::Define(stage, SdfPath("/S"));
    UsdShadeInput file = shader.CreateInput(TfToken("file"), SdfValueTypeNames->Asset);
    // The value goes into the sdrMetadata dictionary under this key, and is written out as a
    // string entry there.
    file.SetSdrMetadataByKey(TfToken("colorSpace"), "sRGB");
    file.SetConnectability(UsdShadeTokens->interfaceOnly);
    file.SetDocumentation("The texture.");
    UsdShadeOutput out = shader.CreateOutput(TfToken("rgb"), SdfValueTypeNames->Float3);
    out.SetRenderType(TfToken("terminal surface"));
    EXPECT_EQ(file.GetSdrMetadataByKey(TfToken("colorSpace")), "sRGB");
    EXPECT_TRUE(file.HasSdrMetadataByKey(TfToken("colorSpace")));
    EXPECT_EQ(file.GetConnectability(), UsdShadeTokens->interfaceOnly);
    EXPECT_EQ(file.GetDocumentation(), "The texture.");
    EXPECT_EQ(out.GetRenderType(), TfToken("terminal surface"));
    std::string text;
    stage->GetRootLayer()->ExportToString(&text);
    // Comparing the whole text pins down how each setter is stored: the documentation as doc, the
    // connectability and render type as metadata of their own, and colorSpace nested in
    // sdrMetadata. It also shows that nothing else was authored.
    EXPECT_EQ(text,
              "#usda 1.0\n\ndef Shader \"S\"\n{\n"
              "    asset inputs:file (\n"
              "        connectability = \"interfaceOnly\"\n"
              "        doc = \"The texture.\"\n"
              "        sdrMetadata = {\n"
              "            string colorSpace = \"sRGB\"\n"
              "        }\n"
              "    )\n"
              "    float3 outputs:rgb (\n"
              "        renderType = \"terminal surface\"\n"
              "    )\n"
              "}\n\n");
}

TEST(UsdShadeTokensTest, PublicTokenValues) {
    // The namespace tokens include their colon, so a full name is the token followed by the base
    // name: "inputs:" and "file" give "inputs:file".
    EXPECT_EQ(UsdShadeTokens->inputs.GetString(), "inputs:");
    EXPECT_EQ(UsdShadeTokens->outputs.GetString(), "outputs:");
    EXPECT_EQ(UsdShadeTokens->surface.GetString(), "surface");
    EXPECT_EQ(UsdShadeTokens->infoId.GetString(), "info:id");
    EXPECT_EQ(UsdShadeTokens->infoImplementationSource.GetString(), "info:implementationSource");
    EXPECT_EQ(UsdShadeTokens->sourceAsset.GetString(), "sourceAsset");
    EXPECT_TRUE(UsdShadeTokens->universalRenderContext.IsEmpty());
    EXPECT_TRUE(UsdShadeTokens->universalSourceType.IsEmpty());
    // These strings are stored in scenes as shader identifiers, so the spelling matters and not
    // just the C++ name of the token.
    EXPECT_EQ(UsdImagingTokens->UsdUVTexture.GetString(), "UsdUVTexture");
    EXPECT_EQ(UsdImagingTokens->UsdPrimvarReader_float.GetString(), "UsdPrimvarReader_float");
    EXPECT_EQ(UsdImagingTokens->UsdPrimvarReader_float3.GetString(), "UsdPrimvarReader_float3");
    EXPECT_EQ(UsdImagingTokens->UsdPrimvarReader_float4.GetString(), "UsdPrimvarReader_float4");
    EXPECT_EQ(UsdImagingTokens->UsdPrimvarReader_int.GetString(), "UsdPrimvarReader_int");
}

}  // namespace
