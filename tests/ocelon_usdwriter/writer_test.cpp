// EyeShaderWriter against dolvexEyeShader nodes of the stand-in Maya, on a stage in memory.

#include "diagnostics.h"
#include "eye_shader_writer.h"
#include "writer_support.h"

#include <standin/maya/faults.h>

#include <gtest/gtest.h>
#include <maya/MFnDependencyNode.h>
#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/gf/vec4d.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/sdr/registry.h>
#include <pxr/usd/sdr/shaderNode.h>
#include <pxr/usd/sdr/shaderProperty.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usdShade/input.h>
#include <pxr/usd/usdShade/output.h>
#include <pxr/usd/usdShade/shader.h>
#include <pxr/usdImaging/usdImaging/tokens.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Makes eye nodes with Maya commands, runs EyeShaderWriter on them and checks the prims, values
// and connections it leaves under /Looks/mat. A writer already defines prims when it is
// constructed and fills them in on Write, so a test sets up nodes and connections first, then
// makes the writer, then writes. The fixture's context is built over its stage: a test that wants
// an empty stage replaces both, stage first, before making writers. Errors are seen through a
// TfErrorMark and warnings through Diagnostics, and both have to exist before the calls they
// watch. Injected host faults are cleared again right after the calls they are meant for.
PXR_NAMESPACE_USING_DIRECTIVE
using ocelon_test::create_eye;
using ocelon_test::run;

namespace {

// Prims in a sibling range (real ranges have no size()).
size_t count(const UsdPrimSiblingRange& range) {
    // Walks the whole range to count it. std::distance is signed, so the cast lets the result be
    // compared with unsigned counts such as 2u.
    return static_cast<size_t>(std::distance(range.begin(), range.end()));
}

// Takes in relationships as well as attributes, but leaves out properties that a schema declares
// and nobody wrote. As a set it ignores order, and comparing it whole catches an extra property as
// well as a missing one.
std::set<std::string> authored_names(const UsdPrim& prim) {
    std::set<std::string> names;
    for (const TfToken& name : prim.GetAuthoredPropertyNames()) {
        names.insert(name.GetString());
    }
    return names;
}

// An attribute that does not exist gives the same empty list as one without connections, so an
// expected empty result does not prove that the attribute is there.
SdfPathVector sources_of(const UsdAttribute& attr) {
    SdfPathVector sources;
    if (attr) {
        attr.GetConnections(&sources);
    }
    return sources;
}

// The token stays empty when the id attribute holds no value, and a comparison with a real id then
// fails. The prim has to exist, which several tests assert before they ask for its id.
TfToken shader_id(const UsdPrim& prim) {
    TfToken id;
    UsdShadeShader(prim).GetIdAttr().Get(&id);
    return id;
}

// Lists the errors posted since the mark was made or last cleared and leaves them in the mark. A
// test that checks two phases with one mark has to call Clear between them, or the first phase's
// errors show up again in the second.
std::vector<std::string> error_texts(const TfErrorMark& mark) {
    std::vector<std::string> texts;
    for (const TfError& error : mark) {
        texts.push_back(error.GetCommentary());
    }
    return texts;
}

// The lookups below read the stage member at the time of the call, so after a test has swapped the
// stage they look at the new one without further set-up.
class EyeShaderWriterTest : public ocelon_test::MayaSceneTest {
protected:
    // The prim name is given apart from the node name because the two can differ: rig:eyeB is
    // written to rig_eyeB. The writer receives the current context by reference, so stage and
    // context must be swapped before this call, not after it.
    std::shared_ptr<EyeShaderWriter> writer_for(const std::string& node_name,
                                                const std::string& prim_name) {
        const MFnDependencyNode node(standin::maya::find_node(node_name));
        return std::make_shared<EyeShaderWriter>(node, SdfPath("/Looks/mat/" + prim_name),
                                                 *context);
    }

    // Writes eyeShader1 at the default time after `setup`, expecting no error.
    void export_eye(const std::function<void()>& setup = [] {}) {
        // The node is made before `setup` runs, so that the callback can set and connect plugs of
        // eyeShader1 by name. It may create further nodes too.
        create_eye("eyeShader1");
        setup();
        // Starts after `setup` and before the writer is made, so the expected empty list covers
        // construction as well as Write.
        TfErrorMark mark;
        auto writer = writer_for("eyeShader1", "eyeShader1");
        EXPECT_NO_THROW(writer->Write(UsdTimeCode::Default()));
        EXPECT_EQ(error_texts(mark), std::vector<std::string>{});
    }

    // Gives an invalid prim, which tests as false, when nothing is at the path. Tests use that to
    // check that a reader was not made.
    UsdPrim prim(const std::string& name) const {
        return stage->GetPrimAtPath(SdfPath("/Looks/mat/" + name));
    }

    // Adds the namespace prefix, so input("Pref", "varname") is the attribute inputs:varname of
    // /Looks/mat/Pref. A relationship of that name does not count: the result is then invalid.
    UsdAttribute input(const std::string& prim_name, const std::string& input) const {
        return prim(prim_name).GetAttribute(TfToken("inputs:" + input));
    }

    // T has to be the C++ type the value is stored as: GfVec3f serves Color3f, Vector3f and Float3
    // alike. When there is no such value the failure is recorded with the attribute's path and the
    // test goes on with a zero or empty T. Read at the default time, the result is the default
    // value and not a time sample.
    template <class T>
    T value(const UsdAttribute& attr, UsdTimeCode time = UsdTimeCode::Default()) const {
        T result{};
        EXPECT_TRUE(attr.Get(&result, time)) << attr.GetPath().GetString();
        return result;
    }
};

// Nothing is set on the node, so what remains is what the writer adds by itself: the shader, its
// texture and the connection between them. An input written for a plug that still has its default
// value would break the exact comparison of names.
TEST_F(EyeShaderWriterTest, UnauthoredNodeWritesOnlyTheFixedNetwork) {
    export_eye();

    const UsdPrim main = prim("eyeShader1");
    ASSERT_TRUE(UsdShadeShader(main));
    EXPECT_EQ(shader_id(main), TfToken("DolvexEyeShader"));
    EXPECT_EQ(authored_names(main),
              (std::set<std::string>{"info:id", "inputs:EyeColor", "outputs:surface"}));
    // The two ends of the connection differ in type: the shader takes a Color3f while the
    // texture's rgb output, checked below, is a Float3.
    EXPECT_EQ(input("eyeShader1", "EyeColor").GetTypeName(), SdfValueTypeNames->Color3f);
    EXPECT_EQ(sources_of(input("eyeShader1", "EyeColor")),
              SdfPathVector{SdfPath("/Looks/mat/eye_texture.outputs:rgb")});
    EXPECT_EQ(main.GetAttribute(TfToken("outputs:surface")).GetTypeName(),
              SdfValueTypeNames->Token);

    const UsdPrim texture = prim("eye_texture");
    ASSERT_TRUE(UsdShadeShader(texture));
    EXPECT_EQ(shader_id(texture), UsdImagingTokens->UsdUVTexture);
    EXPECT_EQ(authored_names(texture), (std::set<std::string>{"info:id", "outputs:rgb"}));
    EXPECT_EQ(texture.GetAttribute(TfToken("outputs:rgb")).GetTypeName(),
              SdfValueTypeNames->Float3);

    // The shader and the texture. A reader prim for a plug that is not connected would make it
    // three.
    EXPECT_EQ(count(stage->GetPrimAtPath(SdfPath("/Looks/mat")).GetChildren()), 2u);
}

// Seven plugs are set. Six become inputs of the main shader and the seventh, the file, goes to the
// texture prim, which is why no file input is in the expected names.
TEST_F(EyeShaderWriterTest, AuthoredPlugsBecomeInputsWithTheirValues) {
    export_eye([] {
        run("setAttr eyeShader1.isx 0.45");
        run("setAttr eyeShader1.pc -type \"float3\" 0.2 0.4 0.6");
        // Set as doubles but written as a Vector3f, so the expected value below is given in
        // floats.
        run("setAttr eyeShader1.ep -type \"double3\" 0 1.25 -0.0001");
        run("setAttr eyeShader1.spr 0.015");
        run("setAttr eyeShader1.ird 0.6");
        run("setAttr eyeShader1.f -type \"string\" \"textures/eye_albedo.png\"");
        // The sixteen numbers go row by row, which puts the translation 0.1 2 -3.5 in the last
        // row. The expected matrix is built the same way, as an identity with row 3 replaced.
        run("setAttr eyeShader1.gl -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 0.1 2 -3.5 1");
    });

    EXPECT_EQ(authored_names(prim("eyeShader1")),
              (std::set<std::string>{"info:id", "inputs:EyeColor", "inputs:EyePivot",
                                     "inputs:GazeLocator", "inputs:IrisDepth", "inputs:IrisScaleX",
                                     "inputs:PupilColor", "inputs:SpecularRoughness",
                                     "outputs:surface"}));
    EXPECT_EQ(input("eyeShader1", "IrisScaleX").GetTypeName(), SdfValueTypeNames->Float);
    EXPECT_FLOAT_EQ(value<float>(input("eyeShader1", "IrisScaleX")), 0.45f);
    EXPECT_FLOAT_EQ(value<float>(input("eyeShader1", "SpecularRoughness")), 0.015f);
    EXPECT_FLOAT_EQ(value<float>(input("eyeShader1", "IrisDepth")), 0.6f);
    // Colours are written as Maya holds them, not linearised.
    EXPECT_EQ(input("eyeShader1", "PupilColor").GetTypeName(), SdfValueTypeNames->Color3f);
    EXPECT_EQ(value<GfVec3f>(input("eyeShader1", "PupilColor")), GfVec3f(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(input("eyeShader1", "EyePivot").GetTypeName(), SdfValueTypeNames->Vector3f);
    EXPECT_EQ(value<GfVec3f>(input("eyeShader1", "EyePivot")), GfVec3f(0.f, 1.25f, -0.0001f));
    EXPECT_EQ(input("eyeShader1", "GazeLocator").GetTypeName(), SdfValueTypeNames->Matrix4d);
    GfMatrix4d gaze(1.0);
    gaze.SetRow(3, GfVec4d(0.1, 2, -3.5, 1));
    // Compared with a tolerance, so an element that went through a float on its way still matches:
    // 0.1 is then off by about 1.5e-9, far below 1e-6.
    EXPECT_TRUE(GfIsClose(value<GfMatrix4d>(input("eyeShader1", "GazeLocator")), gaze, 1e-6));

    const UsdAttribute file = input("eye_texture", "file");
    EXPECT_EQ(file.GetTypeName(), SdfValueTypeNames->Asset);
    // The set-up makes no file of this name, and a name without a file is kept as the node holds
    // it.
    EXPECT_EQ(value<SdfAssetPath>(file).GetAssetPath(), "textures/eye_albedo.png");
}

// With the flag on, the shader gets a third prim beside it, Pref, and an input of the same name
// connected to that prim's result. The test follows the chain from both ends: the reader's id,
// output and varname, then the shader's input and its source.
TEST_F(EyeShaderWriterTest, EnablePrefTrueAddsTheReferencePositionReader) {
    export_eye([] { run("setAttr eyeShader1.epr 1"); });

    // The flag is stored as an Int, so it has to be read as int. Asking for a bool would find no
    // value of that type.
    EXPECT_EQ(input("eyeShader1", "EnablePref").GetTypeName(), SdfValueTypeNames->Int);
    EXPECT_EQ(value<int>(input("eyeShader1", "EnablePref")), 1);
    const UsdPrim reader = prim("Pref");
    ASSERT_TRUE(UsdShadeShader(reader));
    EXPECT_EQ(shader_id(reader), UsdImagingTokens->UsdPrimvarReader_float4);
    EXPECT_EQ(reader.GetAttribute(TfToken("outputs:result")).GetTypeName(),
              SdfValueTypeNames->Float4);
    EXPECT_EQ(value<TfToken>(input("Pref", "varname")), TfToken("Pref"));
    EXPECT_EQ(input("eyeShader1", "Pref").GetTypeName(), SdfValueTypeNames->Float4);
    EXPECT_EQ(sources_of(input("eyeShader1", "Pref")),
              SdfPathVector{SdfPath("/Looks/mat/Pref.outputs:result")});
}

// The flag goes to 1 and back to 0, so the plug has been set explicitly and is not merely
// untouched. The value decides about the reader, not the fact that the plug was set.
TEST_F(EyeShaderWriterTest, EnablePrefFalseAddsNoReader) {
    export_eye([] {
        run("setAttr eyeShader1.epr 1");
        run("setAttr eyeShader1.epr 0");
    });

    EXPECT_FALSE(prim("Pref"));
    EXPECT_FALSE(input("eyeShader1", "Pref"));
    // Either result is accepted: no flag at all, or a flag written as 0.
    const UsdAttribute flag = input("eyeShader1", "EnablePref");
    if (flag) {
        EXPECT_EQ(value<int>(flag), 0);
    }
}

// These two plugs are the exception among connected plugs: they get no primvar reader, and the
// value that arrives through the connection is written in its place.
TEST_F(EyeShaderWriterTest, ConnectedFileAndEnablePrefWriteTheirValues) {
    export_eye([] {
        create_eye("source");
        // The values are set on the source node only, so they can reach the export in no other way
        // than through the connections made below.
        run("setAttr source.epr 1");
        run("setAttr source.f -type \"string\" \"textures/other.png\"");
        run("connectAttr source.epr eyeShader1.epr");
        run("connectAttr source.f eyeShader1.f");
    });

    EXPECT_EQ(value<int>(input("eyeShader1", "EnablePref")), 1);
    // Neither a connection nor a reader prim named after the input may appear, here or for the
    // file further down.
    EXPECT_TRUE(sources_of(input("eyeShader1", "EnablePref")).empty());
    EXPECT_FALSE(prim("EnablePref"));
    EXPECT_EQ(value<SdfAssetPath>(input("eye_texture", "file")).GetAssetPath(),
              "textures/other.png");
    EXPECT_FALSE(prim("file"));
    // The connected flag also has its effect: the value 1 read through the connection brings in
    // the reference-position reader.
    EXPECT_TRUE(prim("Pref"));
}

// A name Maya fails to resolve (not one it finds no file for) leaves the file out, as mayaUsd's
// file-texture export does, with a warning; the rest of the network is written.
TEST_F(EyeShaderWriterTest, FailedNameResolutionLeavesTheFileOutAndWarns) {
    // Made before the export so that it is listening when the warning is issued.
    ocelon_test::Diagnostics diagnostics;
    export_eye([] {
        run("setAttr eyeShader1.f -type \"string\" \"textures/eye.png\"");
        run("setAttr eyeShader1.isx 0.45");
        // The fault is set after the setAttr commands, at the very end of the callback, so that
        // the first call to fail is one the writer makes.
        standin::maya::clear_faults();
        standin::maya::fail_call("MRenderUtil::exactFileTextureName", 1, MStatus::kFailure);
    });
    // Removed at once, so that neither the checks below nor a later test runs into a fault left
    // behind.
    standin::maya::clear_faults();

    EXPECT_EQ(diagnostics.TakeWarnings(),
              std::vector<std::string>{"Could not resolve the texture file 'textures/eye.png' of "
                                       "eyeShader1: the eye texture of </Looks/mat/eyeShader1> "
                                       "has no file."});
    // Only the file input is missing. The texture prim stays and EyeColor is still connected to
    // it, so the network keeps its shape.
    EXPECT_FALSE(input("eye_texture", "file"));
    EXPECT_FLOAT_EQ(value<float>(input("eyeShader1", "IrisScaleX")), 0.45f);
    EXPECT_EQ(sources_of(input("eyeShader1", "EyeColor")),
              SdfPathVector{SdfPath("/Looks/mat/eye_texture.outputs:rgb")});
}

// Covers the four kinds of value a reader can deliver here: matrix, vector, float and colour. For
// each one the test checks the reader prim, its varname and the connection back to the shader.
TEST_F(EyeShaderWriterTest, ConnectedPlugsAreReadByPrimvarReaders) {
    export_eye([] {
        create_eye("source");
        // Gives the plug a value of its own before it is connected. If the writer put that value
        // on the shader's input, the check for no authored value below would fail.
        run("setAttr eyeShader1.isx 0.45");
        run("connectAttr source.gl eyeShader1.gl");
        run("connectAttr source.ep eyeShader1.ep");
        run("connectAttr source.isx eyeShader1.isx");
        run("connectAttr source.pc eyeShader1.pc");
    });

    // One name serves three times: as the shader's input, as the reader's prim and as the primvar
    // it looks up. The input type and the result type are kept apart because they can differ:
    // EyePivot is a Vector3f read from a Point3f, PupilColor a Color3f read from a Float3.
    struct Reader {
        const char* input;
        SdfValueTypeName input_type;
        TfToken id;
        SdfValueTypeName result_type;
    };
    for (const Reader& r :
         {Reader{"GazeLocator", SdfValueTypeNames->Matrix4d, TfToken("UsdPrimvarReader_matrix"),
                 SdfValueTypeNames->Matrix4d},
          Reader{"EyePivot", SdfValueTypeNames->Vector3f, UsdImagingTokens->UsdPrimvarReader_float3,
                 SdfValueTypeNames->Point3f},
          Reader{"IrisScaleX", SdfValueTypeNames->Float, UsdImagingTokens->UsdPrimvarReader_float,
                 SdfValueTypeNames->Float},
          Reader{"PupilColor", SdfValueTypeNames->Color3f,
                 UsdImagingTokens->UsdPrimvarReader_float3, SdfValueTypeNames->Float3}}) {
        SCOPED_TRACE(r.input);
        const UsdPrim reader = prim(r.input);
        ASSERT_TRUE(UsdShadeShader(reader));
        EXPECT_EQ(shader_id(reader), r.id);
        EXPECT_EQ(reader.GetAttribute(TfToken("outputs:result")).GetTypeName(), r.result_type);
        EXPECT_EQ(value<TfToken>(input(r.input, "varname")), TfToken(r.input));

        const UsdAttribute shader_input = input("eyeShader1", r.input);
        EXPECT_EQ(shader_input.GetTypeName(), r.input_type);
        // The connection has to stand alone, without a value beside it on the input.
        EXPECT_FALSE(shader_input.HasAuthoredValue());
        EXPECT_EQ(sources_of(shader_input),
                  SdfPathVector{SdfPath("/Looks/mat/" + std::string(r.input) + ".outputs:result")});
    }
}

// Every reader of a connected plug holds the plug's value, read through Maya as an unconnected
// plug's, as its fallback, typed as usdShaders declares the reader's fallback: a renderer uses the
// mesh's primvar where there is one and otherwise what the artist saw. The main shader's input
// still carries no value of its own.
TEST_F(EyeShaderWriterTest, ReadersOfConnectedPlugsHoldThePlugsValuesAsFallbacks) {
    // What target.m holds once target is moved to 0.5 1.25 20: an identity with that translation
    // in its last row.
    GfMatrix4d locator(1.0);
    locator.SetRow(3, GfVec4d(0.5, 1.25, 20.0, 1.0));
    // `connection` is split at its blank when the plugs are connected: "target.m gl" becomes
    // connectAttr target.m eyeShader1.gl. `fallback` must hold the C++ type that `fallback_type`
    // stores, because the comparison below reads it without checking.
    struct Row {
        const char* input;
        const char* connection;  // the source plug, connected into eyeShader1's plug
        SdfValueTypeName input_type;
        TfToken id;
        SdfValueTypeName fallback_type;
        VtValue fallback;
    };
    const Row rows[] = {
        {"GazeLocator", "target.m gl", SdfValueTypeNames->Matrix4d,
         TfToken("UsdPrimvarReader_matrix"), SdfValueTypeNames->Matrix4d, VtValue(locator)},
        {"EyePivot", "source.ep ep", SdfValueTypeNames->Vector3f,
         UsdImagingTokens->UsdPrimvarReader_float3, SdfValueTypeNames->Float3,
         VtValue(GfVec3f(0.1f, -0.25f, 0.5f))},
        {"IrisScaleX", "source.isx isx", SdfValueTypeNames->Float,
         UsdImagingTokens->UsdPrimvarReader_float, SdfValueTypeNames->Float, VtValue(0.41f)},
        // Another eye's outColor, which follows its pupil colour.
        {"PupilColor", "source.oc pc", SdfValueTypeNames->Color3f,
         UsdImagingTokens->UsdPrimvarReader_float3, SdfValueTypeNames->Float3,
         VtValue(GfVec3f(0.8f, 0.1f, 0.05f))},
        {"IrisDepth", "source.ird ird", SdfValueTypeNames->Float,
         UsdImagingTokens->UsdPrimvarReader_float, SdfValueTypeNames->Float, VtValue(0.7f)},
    };
    // Every source is set to a value the test can tell apart, so a fallback taken from the wrong
    // plug shows up.
    export_eye([&] {
        run("createNode transform -n target");
        run("setAttr target.t -type \"double3\" 0.5 1.25 20");
        create_eye("source");
        run("setAttr source.ep -type \"double3\" 0.1 -0.25 0.5");
        run("setAttr source.isx 0.41");
        run("setAttr source.pc -type \"float3\" 0.8 0.1 0.05");
        run("setAttr source.ird 0.7");
        // The plug's own value, hidden by the connection, is not what is exported.
        run("setAttr eyeShader1.isx 0.45");
        for (const Row& row : rows) {
            const std::string connection = row.connection;
            // For "source.isx isx" the blank is at 10: the part before it is the source plug, the
            // part after it the plug's short name on eyeShader1.
            const std::size_t blank = connection.find(' ');
            run("connectAttr " + connection.substr(0, blank) + " eyeShader1." +
                connection.substr(blank + 1));
        }
    });

    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        const UsdPrim reader = prim(row.input);
        ASSERT_TRUE(UsdShadeShader(reader));
        EXPECT_EQ(shader_id(reader), row.id);
        EXPECT_EQ(value<TfToken>(input(row.input, "varname")), TfToken(row.input));
        const UsdAttribute fallback = input(row.input, "fallback");
        ASSERT_TRUE(fallback);
        // The fallback's type is not always the result's type: the reader of EyePivot delivers a
        // Point3f but declares its fallback as a Float3.
        EXPECT_EQ(fallback.GetTypeName(), row.fallback_type);
        VtValue held;
        ASSERT_TRUE(fallback.Get(&held));
        // The type found in the value picks the comparison. Matrices and vectors are compared
        // within 1e-6. A float goes through VtValue's own equality, which also fails when the two
        // sides hold different types.
        if (held.IsHolding<GfMatrix4d>()) {
            EXPECT_TRUE(GfIsClose(held.UncheckedGet<GfMatrix4d>(),
                                  row.fallback.UncheckedGet<GfMatrix4d>(), 1e-6));
        } else if (held.IsHolding<GfVec3f>()) {
            EXPECT_TRUE(GfIsClose(held.UncheckedGet<GfVec3f>(),
                                  row.fallback.UncheckedGet<GfVec3f>(), 1e-6));
        } else {
            EXPECT_EQ(held, row.fallback);
        }
        // Only the default time was written, so a time sample here would mean that the writer had
        // used some other time code.
        EXPECT_EQ(fallback.GetNumTimeSamples(), 0u);

        // The reader's fallback is the one its definition declares, in both builds.
        const SdrShaderNodeConstPtr definition =
            SdrRegistry::GetInstance().GetShaderNodeByIdentifierAndType(row.id, TfToken("glslfx"));
        // The definition and its property are asserted in turn because each is a pointer that the
        // next line follows.
        ASSERT_TRUE(definition);
        const SdrShaderPropertyConstPtr declared = definition->GetShaderInput(TfToken("fallback"));
        ASSERT_TRUE(declared);
        EXPECT_EQ(declared->GetTypeAsSdfType().GetSdfType(), row.fallback_type);

        const UsdAttribute shader_input = input("eyeShader1", row.input);
        EXPECT_EQ(shader_input.GetTypeName(), row.input_type);
        EXPECT_FALSE(shader_input.HasAuthoredValue());
        EXPECT_EQ(
            sources_of(shader_input),
            SdfPathVector{SdfPath("/Looks/mat/" + std::string(row.input) + ".outputs:result")});
    }
    // The reference-position reader stays without a value.
    EXPECT_FALSE(prim("Pref"));
}

// A plug driven by another node (as a keyed plug is driven by its animation curve) is written per
// time code: the reader's fallback gets a time sample at every frame, with the frame's value.
TEST_F(EyeShaderWriterTest, ADrivenPlugGivesTimeSamplesOnItsReadersFallback) {
    // The nodes and their connections have to exist before the writer is made. One writer then
    // serves all four writes, as it does for an export over several frames.
    create_eye("eyeShader1");
    create_eye("source");
    run("createNode transform -n target");
    run("connectAttr source.psx eyeShader1.psx");
    run("connectAttr target.m eyeShader1.gl");
    auto writer = writer_for("eyeShader1", "eyeShader1");
    const std::vector<std::pair<double, float>> frames{{1.0, 0.1f}, {2.0, 0.15f}, {3.0, 0.3f}};
    // The default value 0.2 is none of the frame values, so the check further down would notice if
    // a frame were written over the default.
    run("setAttr source.psx 0.2");
    writer->Write(UsdTimeCode::Default());
    for (const auto& [frame, pupil] : frames) {
        // The test changes the plug itself and then writes. The time code only says where the
        // value goes on the stage, so each value must be set before its Write.
        run("setAttr source.psx " + std::to_string(pupil));
        // The frame number doubles as the X translation, so the matrix of frame 2 must have 2 in
        // its last row, first column. A sample stored under the wrong frame is found by that
        // alone.
        run("setAttr target.tx " + std::to_string(frame));
        writer->Write(UsdTimeCode(frame));
    }

    const UsdAttribute pupil = input("PupilScaleX", "fallback");
    const UsdAttribute gaze = input("GazeLocator", "fallback");
    std::vector<double> times;
    ASSERT_TRUE(pupil.GetTimeSamples(&times));
    EXPECT_EQ(times, (std::vector<double>{1.0, 2.0, 3.0}));
    ASSERT_TRUE(gaze.GetTimeSamples(&times));
    EXPECT_EQ(times, (std::vector<double>{1.0, 2.0, 3.0}));
    // The default value stays beside the samples: writing the frames adds to it and does not
    // replace it.
    EXPECT_FLOAT_EQ(value<float>(pupil), 0.2f);
    for (const auto& [frame, expected] : frames) {
        SCOPED_TRACE(frame);
        EXPECT_FLOAT_EQ(value<float>(pupil, UsdTimeCode(frame)), expected);
        EXPECT_DOUBLE_EQ(value<GfMatrix4d>(gaze, UsdTimeCode(frame))[3][0], frame);
    }
    // Time samples count as an authored value too, so this covers the three frames as well as the
    // default.
    EXPECT_FALSE(input("eyeShader1", "PupilScaleX").HasAuthoredValue());
}

// Two eyes written into one material: the first keeps "eye_texture" and the fixed reader names,
// the other gets prims of its own named after its shader, and each shader reads its own texture
// and readers. The names depend only on the order the eyes are written in, not on the run or the
// time code.
TEST_F(EyeShaderWriterTest, TwoEyesInOneMaterialKeepTheirOwnTexturesAndReaders) {
    // Both eyes take the same input, isx, from the same node, but through different plugs: 0.3 for
    // eyeA and 0.35 for rig:eyeB. Readers that were shared or swapped would show the wrong
    // fallback.
    create_eye("source");
    create_eye("eyeA");
    create_eye("rig:eyeB");
    run("setAttr eyeA.f -type \"string\" \"textures/a.png\"");
    run("setAttr rig:eyeB.f -type \"string\" \"textures/b.png\"");
    run("setAttr source.isx 0.3");
    run("setAttr source.isy 0.35");
    run("connectAttr source.isx eyeA.isx");
    run("connectAttr source.isy rig:eyeB.isx");
    // The second pass starts again with an empty stage and a new context. A name that depended on
    // anything kept from the first pass would differ and fail the comparison of children.
    for (int run_number = 0; run_number < 2; ++run_number) {
        SCOPED_TRACE(run_number);
        // The new context is built over the new stage, so the stage has to be replaced first.
        // Otherwise the writers would go on writing to the old one.
        stage = UsdStage::CreateInMemory();
        context =
            std::make_unique<standin::mayausd::WriteJobContext>(UsdMayaJobExportArgs(), stage);
        TfErrorMark mark;
        ocelon_test::Diagnostics diagnostics;
        // eyeA comes first both in construction and in writing, so the test does not tell which of
        // the two settles who gets the fixed names. The reversed case at the end turns both round.
        auto a = writer_for("eyeA", "eyeA");
        auto b = writer_for("rig:eyeB", "rig_eyeB");
        // At the second time code each writer has to find its own prims again. If it chose names
        // anew, more than six children would be left.
        for (const UsdTimeCode time : {UsdTimeCode::Default(), UsdTimeCode(1.0)}) {
            a->Write(time);
            b->Write(time);
        }
        EXPECT_EQ(error_texts(mark), std::vector<std::string>{});
        EXPECT_EQ(diagnostics.TakeWarnings(), std::vector<std::string>{});

        std::set<std::string> children;
        for (const UsdPrim& child : stage->GetPrimAtPath(SdfPath("/Looks/mat")).GetChildren()) {
            children.insert(child.GetName().GetString());
        }
        // Three prims for each eye: shader, texture and reader. The set is compared whole, so a
        // shared prim or a spare one fails.
        EXPECT_EQ(children, (std::set<std::string>{"eyeA", "eye_texture", "IrisScaleX", "rig_eyeB",
                                                   "rig_eyeB_texture", "rig_eyeB_IrisScaleX"}));
        struct Eye {
            const char* shader;
            const char* texture;
            const char* file;
            const char* reader;
            float fallback;
        };
        for (const Eye& eye : {Eye{"eyeA", "eye_texture", "textures/a.png", "IrisScaleX", 0.3f},
                               Eye{"rig_eyeB", "rig_eyeB_texture", "textures/b.png",
                                   "rig_eyeB_IrisScaleX", 0.35f}}) {
            SCOPED_TRACE(eye.shader);
            EXPECT_EQ(shader_id(prim(eye.texture)), UsdImagingTokens->UsdUVTexture);
            EXPECT_EQ(value<SdfAssetPath>(input(eye.texture, "file")).GetAssetPath(), eye.file);
            EXPECT_EQ(
                sources_of(input(eye.shader, "EyeColor")),
                SdfPathVector{SdfPath("/Looks/mat/" + std::string(eye.texture) + ".outputs:rgb")});
            // Only the prim's name carries the shader's name in front. The primvar looked up is
            // still IrisScaleX for both eyes, because the mesh knows nothing of the renaming.
            EXPECT_EQ(value<TfToken>(input(eye.reader, "varname")), TfToken("IrisScaleX"));
            EXPECT_FLOAT_EQ(value<float>(input(eye.reader, "fallback")), eye.fallback);
            EXPECT_EQ(sources_of(input(eye.shader, "IrisScaleX")),
                      SdfPathVector{
                          SdfPath("/Looks/mat/" + std::string(eye.reader) + ".outputs:result")});
        }
    }

    // Written the other way round, the other eye is the first.
    stage = UsdStage::CreateInMemory();
    // The writers of the last pass are gone by now, since they belonged to the loop's body, so the
    // old context can be replaced.
    context = std::make_unique<standin::mayausd::WriteJobContext>(UsdMayaJobExportArgs(), stage);
    auto b = writer_for("rig:eyeB", "rig_eyeB");
    auto a = writer_for("eyeA", "eyeA");
    b->Write(UsdTimeCode::Default());
    a->Write(UsdTimeCode::Default());
    // eye_texture now holds b.png, so the fixed name follows the order and not the names of the
    // nodes.
    EXPECT_EQ(value<SdfAssetPath>(input("eye_texture", "file")).GetAssetPath(), "textures/b.png");
    EXPECT_EQ(value<SdfAssetPath>(input("eyeA_texture", "file")).GetAssetPath(), "textures/a.png");
}

// Two nodes whose names become one prim name: the second is not written over the first (which
// would lose the first eye, or leave a mix of both), and the writer says so, naming both nodes
// and the path.
TEST_F(EyeShaderWriterTest, TwoNodesOnOnePrimPathWarnAndTheSecondIsLeftOut) {
    // With ':' turned into '_' the first name becomes rig_eye, which is exactly the second node's
    // name.
    create_eye("rig:eye");
    create_eye("rig_eye");
    run("setAttr rig:eye.isx 0.3");
    run("setAttr rig_eye.isx 0.5");
    // Set on the second node only. A CatEye input at the shared path would therefore show that the
    // second eye had been mixed into the first.
    run("setAttr rig_eye.ce 0.7");
    ocelon_test::Diagnostics diagnostics;
    TfErrorMark mark;
    auto first = writer_for("rig:eye", "rig_eye");
    auto second = writer_for("rig_eye", "rig_eye");
    first->Write(UsdTimeCode::Default());
    second->Write(UsdTimeCode::Default());
    EXPECT_EQ(diagnostics.TakeWarnings(),
              std::vector<std::string>{"The eye shaders rig:eye and rig_eye are both exported to "
                                       "</Looks/mat/rig_eye>: rig_eye is left out of the export."});
    EXPECT_EQ(error_texts(mark), std::vector<std::string>{});
    // The writer that lost the path holds no prim and maps no attribute name, not even outColor,
    // so a caller gets nothing from it to connect to.
    EXPECT_FALSE(second->GetUsdPrim());
    EXPECT_EQ(second->GetShadingAttributeNameForMayaAttrName(TfToken("outColor")), TfToken());
    EXPECT_EQ(first->GetUsdPrim().GetPath(), SdfPath("/Looks/mat/rig_eye"));
    // 0.3 is the first node's value. The second one's 0.5 must not have replaced it.
    EXPECT_FLOAT_EQ(value<float>(input("rig_eye", "IrisScaleX")), 0.3f);
    EXPECT_FALSE(input("rig_eye", "CatEye"));
    // The first eye's shader and its texture. The writer that was left out must not leave a
    // texture of its own behind.
    EXPECT_EQ(count(stage->GetPrimAtPath(SdfPath("/Looks/mat")).GetChildren()), 2u);

    // A writer for the same node again (mayaUsd's two registries, or an export appended to the
    // same stage) is no collision.
    auto again = writer_for("rig:eye", "rig_eye");
    again->Write(UsdTimeCode::Default());
    // The collision's warning was taken by the earlier call, so an empty list means that the third
    // writer added none.
    EXPECT_EQ(diagnostics.TakeWarnings(), std::vector<std::string>{});
    EXPECT_TRUE(again->GetUsdPrim());
    EXPECT_EQ(count(stage->GetPrimAtPath(SdfPath("/Looks/mat")).GetChildren()), 2u);
}

// Takes in each way a value is written: an unconnected plug, the flag, and the varname of both
// kinds of reader. All of them have to follow the same pattern over time.
TEST_F(EyeShaderWriterTest, DefaultTimeThenFrameOneAddsTimeSamples) {
    create_eye("eyeShader1");
    create_eye("source");
    run("setAttr eyeShader1.isx 0.45");
    run("setAttr eyeShader1.epr 1");
    run("connectAttr source.gl eyeShader1.gl");
    auto writer = writer_for("eyeShader1", "eyeShader1");
    writer->Write(UsdTimeCode::Default());
    // Changed between the two writes, so that default and sample can be told apart: 0.45 from the
    // first, 0.5 from the second.
    run("setAttr eyeShader1.isx 0.5");
    writer->Write(UsdTimeCode(1.0));

    for (const auto& [prim_name, input_name] :
         std::vector<std::pair<std::string, std::string>>{{"eyeShader1", "IrisScaleX"},
                                                          {"eyeShader1", "EnablePref"},
                                                          {"Pref", "varname"},
                                                          {"GazeLocator", "varname"}}) {
        SCOPED_TRACE(prim_name + "." + input_name);
        const UsdAttribute attr = input(prim_name, input_name);
        VtValue fallback;
        EXPECT_TRUE(attr.Get(&fallback, UsdTimeCode::Default()));
        std::vector<double> times;
        attr.GetTimeSamples(&times);
        // Exactly one sample, at frame 1, beside the default value. That holds even for the flag
        // and the varnames, whose values did not change between the writes.
        EXPECT_EQ(times, std::vector<double>{1.0});
    }
    EXPECT_FLOAT_EQ(value<float>(input("eyeShader1", "IrisScaleX")), 0.45f);
    EXPECT_FLOAT_EQ(value<float>(input("eyeShader1", "IrisScaleX"), UsdTimeCode(1.0)), 0.5f);
}

// No Write is called here: the mapping works as soon as the writer is constructed.
TEST_F(EyeShaderWriterTest, MapsMayaAttributeNamesToShaderAttributes) {
    create_eye("eyeShader1");
    auto writer = writer_for("eyeShader1", "eyeShader1");
    struct Row {
        const char* maya;
        const char* usd;
    };
    // Names have to match exactly, case included: GazeLocator maps to an input while gazeLocator
    // does not, and outcolor is not outColor. IrisDepth, file and EnablePref map to nothing
    // although the writer does export those plugs, and an empty name also gives an empty token.
    for (const Row& row :
         {Row{"outColor", "outputs:surface"}, Row{"ior", "inputs:ior"},
          Row{"GazeLocator", "inputs:GazeLocator"}, Row{"EyePivot", "inputs:EyePivot"},
          Row{"IrisScaleX", "inputs:IrisScaleX"}, Row{"IrisScaleY", "inputs:IrisScaleY"},
          Row{"PupilScaleX", "inputs:PupilScaleX"}, Row{"PupilScaleY", "inputs:PupilScaleY"},
          Row{"CatEye", "inputs:CatEye"}, Row{"PupilColor", "inputs:PupilColor"},
          Row{"SpecularRoughness", "inputs:SpecularRoughness"}, Row{"gazeLocator", ""},
          Row{"IrisDepth", ""}, Row{"file", ""}, Row{"EnablePref", ""}, Row{"outcolor", ""},
          Row{"", ""}}) {
        SCOPED_TRACE(row.maya);
        EXPECT_EQ(writer->GetShadingAttributeNameForMayaAttrName(TfToken(row.maya)),
                  TfToken(row.usd));
    }
    // Asking for the attribute itself follows the same mapping and gives a property on the
    // writer's own prim.
    const UsdAttribute surface =
        writer->GetShadingAttributeForMayaAttrName(TfToken("outColor"), SdfValueTypeNames->Token);
    EXPECT_EQ(surface.GetPath(), SdfPath("/Looks/mat/eyeShader1.outputs:surface"));
}

TEST_F(EyeShaderWriterTest, FailedMainPrimIsReportedAndMapsNothing) {
    create_eye("eyeShader1");
    run("setAttr eyeShader1.f -type \"string\" \"textures/eye.png\"");
    run("setAttr eyeShader1.isx 0.45");

    // Started before construction, because this failure already happens while the writer is being
    // made.
    TfErrorMark mark;
    standin::maya::clear_faults();
    // The first request for the node's name fails. The writer then has no path for its main prim,
    // which is why the messages below quote an empty one.
    standin::maya::fail_call("MFnDependencyNode::name", 1);
    auto writer = writer_for("eyeShader1", "eyeShader1");
    standin::maya::clear_faults();
    EXPECT_FALSE(writer->GetUsdPrim());
    const std::vector<std::string> construction = error_texts(mark);
    // Looks for the one message among whatever else was posted, since construction may report more
    // than this.
    EXPECT_NE(std::find(construction.begin(), construction.end(),
                        "Failed verification: ' schema ' -- Could not define UsdShadeShader at "
                        "path ''\n"),
              construction.end())
        << ::testing::PrintToString(construction);
    // Drops the construction errors, so that the next comparison sees only what Write reports.
    mark.Clear();

    writer->Write(UsdTimeCode::Default());
    EXPECT_EQ(error_texts(mark),
              std::vector<std::string>{"Failed verification: ' shader_schema ' -- Could not get "
                                       "UsdShadeShader schema for UsdPrim at path''\n"});
    mark.Clear();
    // The texture's file was written before the main prim was looked at.
    EXPECT_EQ(value<SdfAssetPath>(input("eye_texture", "file")).GetAssetPath(), "textures/eye.png");
    // Only the texture is there: the main shader was not created under another name.
    EXPECT_EQ(count(stage->GetPrimAtPath(SdfPath("/Looks/mat")).GetChildren()), 1u);

    // Without a main prim even names that otherwise map come back empty.
    for (const char* name : {"outColor", "ior", "GazeLocator"}) {
        EXPECT_EQ(writer->GetShadingAttributeNameForMayaAttrName(TfToken(name)), TfToken());
    }
}

// Each row makes one particular Maya call fail during Write. Exactly one error has to come out,
// and the authored inputs show how far the damage goes.
TEST_F(EyeShaderWriterTest, HostFailuresInWriteSkipWhatTheyHitAndSaySo) {
    // `occurrence` counts calls to `function` from the moment the fault is set, which is after the
    // writer is made, so calls made by its constructor are not included.
    struct Row {
        const char* function;
        int occurrence;
        std::set<std::string> main_inputs;  // authored inputs of the main shader afterwards
        const char* error;                  // "%s" stands for the node name
    };
    const Row rows[] = {
        // No function set on the node: nothing is written.
        {"MFnDependencyNode::MFnDependencyNode",
         1,
         {},
         "Could not read the Maya node of </Looks/mat/%s>: none of its inputs are exported."},
        // The first plug looked up is the texture's file: the main shader is written.
        {"MFnDependencyNode::findPlug",
         1,
         {"inputs:EyeColor", "inputs:IrisScaleX", "inputs:IrisScaleY"},
         "Could not read the plug of %s for the input 'file': it is not exported to "
         "</Looks/mat/%s>."},
        // The fourth plug looked up, and the third one asked about its connections, is
        // irisScaleX: only that input is skipped.
        {"MFnDependencyNode::findPlug",
         4,
         {"inputs:EyeColor", "inputs:IrisScaleY"},
         "Could not read the plug of %s for the input 'IrisScaleX': it is not exported to "
         "</Looks/mat/%s>."},
        {"MPlug::isConnected",
         3,
         {"inputs:EyeColor", "inputs:IrisScaleY"},
         "Could not read the plug of %s for the input 'IrisScaleX': it is not exported to "
         "</Looks/mat/%s>."},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.function) + " #" + std::to_string(row.occurrence));
        // Every row gets a node of its own, eye0 to eye3, because all rows write to the same stage
        // and must not find each other's inputs.
        const std::string name = "eye" + std::to_string(index);
        create_eye(name);
        run("setAttr " + name + ".isx 0.45");
        run("setAttr " + name + ".isy 0.5");
        // Made before the fault is set. Otherwise construction could use up the failing call and
        // Write would run undisturbed.
        auto writer = writer_for(name, name);
        TfErrorMark mark;
        standin::maya::clear_faults();
        standin::maya::fail_call(row.function, row.occurrence);
        writer->Write(UsdTimeCode::Default());
        standin::maya::clear_faults();
        // The node's name is put in at each "%s": for eye1 the message names eye1 and then the
        // path </Looks/mat/eye1>.
        EXPECT_EQ(error_texts(mark),
                  std::vector<std::string>{TfStringReplace(row.error, "%s", name)});

        std::set<std::string> inputs;
        for (const std::string& property : authored_names(prim(name))) {
            // A match at position 0 means the name starts with "inputs:". This drops info:id and
            // outputs:surface, which the rows do not list.
            if (property.rfind("inputs:", 0) == 0) {
                inputs.insert(property);
            }
        }
        EXPECT_EQ(inputs, row.main_inputs);
        ++index;
    }
}

// Names as Maya gives them: letters, digits and '_', not starting with a digit, with namespaces.
TEST_F(EyeShaderWriterTest, NodeNamesBecomeValidPrimNames) {
    // Each ':' becomes '_', so rig:sub:eye turns into rig_sub_eye. A digit after a namespace needs
    // nothing more, as in rig_1eye, because the prim name then starts with a letter.
    struct Row {
        const char* node;
        const char* prim;
    };
    for (const Row& row :
         {Row{"rig:eyeShader1", "rig_eyeShader1"}, Row{"rig:sub:eye", "rig_sub_eye"},
          Row{"rig:1eye", "rig_1eye"}, Row{"eyeShader2", "eyeShader2"}, Row{"_eye", "_eye"},
          Row{"Eye_01", "Eye_01"}, Row{"_1eye", "_1eye"}}) {
        SCOPED_TRACE(row.node);
        create_eye(row.node);
        TfErrorMark mark;
        auto writer = writer_for(row.node, row.prim);
        writer->Write(UsdTimeCode::Default());
        EXPECT_EQ(error_texts(mark), std::vector<std::string>{});
        // The writer must end up at the very path it was given. One that moved elsewhere would
        // leave the material looking for its shader in the wrong place.
        EXPECT_EQ(writer->GetUsdPrim().GetPath(), SdfPath(std::string("/Looks/mat/") + row.prim));
        EXPECT_EQ(shader_id(writer->GetUsdPrim()), TfToken("DolvexEyeShader"));
    }
}

// A node named like one of the prims beside its shader keeps that prim intact: the shader moves
// to "<name>_shader".
TEST_F(EyeShaderWriterTest, NodeNamedLikeASiblingPrimLeavesThatPrimIntact) {
    // The three names tried are the texture's, the reference-position reader's and that of a
    // connected plug's reader.
    create_eye("source");
    for (const char* name : {"eye_texture", "Pref", "GazeLocator"}) {
        SCOPED_TRACE(name);
        // An empty stage for each name, so that an eye from the pass before does not already hold
        // the fixed names.
        stage = UsdStage::CreateInMemory();
        context =
            std::make_unique<standin::mayausd::WriteJobContext>(UsdMayaJobExportArgs(), stage);
        create_eye(name);
        // File, flag and connection are set in every pass, so all three sibling prims are needed
        // each time, whichever of them the node is named after.
        run(std::string("setAttr ") + name + ".f -type \"string\" \"textures/eye.png\"");
        run(std::string("setAttr ") + name + ".epr 1");
        run(std::string("connectAttr source.gl ") + name + ".gl");
        TfErrorMark mark;
        // The path handed over is the one that clashes. The writer has to move its shader away by
        // itself, before the sibling prims are needed.
        auto writer = writer_for(name, name);
        writer->Write(UsdTimeCode::Default());
        EXPECT_EQ(error_texts(mark), std::vector<std::string>{});

        const std::string shader = std::string(name) + "_shader";
        EXPECT_EQ(writer->GetUsdPrim().GetPath(), SdfPath("/Looks/mat/" + shader));
        EXPECT_EQ(shader_id(prim(shader)), TfToken("DolvexEyeShader"));
        // Each sibling keeps its own id. Had the shader been defined over one of them, that prim
        // would carry DolvexEyeShader in its place.
        EXPECT_EQ(shader_id(prim("eye_texture")), UsdImagingTokens->UsdUVTexture);
        EXPECT_EQ(value<SdfAssetPath>(input("eye_texture", "file")).GetAssetPath(),
                  "textures/eye.png");
        EXPECT_EQ(sources_of(input(shader, "EyeColor")),
                  SdfPathVector{SdfPath("/Looks/mat/eye_texture.outputs:rgb")});
        EXPECT_EQ(shader_id(prim("Pref")), UsdImagingTokens->UsdPrimvarReader_float4);
        EXPECT_EQ(shader_id(prim("GazeLocator")), TfToken("UsdPrimvarReader_matrix"));
        EXPECT_EQ(sources_of(input(shader, "Pref")),
                  SdfPathVector{SdfPath("/Looks/mat/Pref.outputs:result")});
        EXPECT_EQ(sources_of(input(shader, "GazeLocator")),
                  SdfPathVector{SdfPath("/Looks/mat/GazeLocator.outputs:result")});
    }
}

// Names on the stage that the network needs, already taken by relationships: what cannot be
// created is left out, the rest is written, and nothing throws (USD throws when an attribute that
// does not exist is set or connected).
TEST_F(EyeShaderWriterTest, PropertiesThatCannotBeCreatedAreLeftOut) {
    // The nodes are set up once for all rows, since the rows differ only in what the stage holds
    // beforehand.
    create_eye("eyeShader1");
    create_eye("source");
    run("setAttr eyeShader1.isx 0.45");
    run("setAttr eyeShader1.isy 0.5");
    run("setAttr eyeShader1.epr 1");
    run("connectAttr source.gl eyeShader1.gl");
    // `missing` names the shader inputs whose connection, or value in the case of IrisScaleX,
    // cannot be made because `relationship` already has the needed name on `prim`.
    struct Row {
        const char* prim;
        const char* relationship;
        std::set<std::string> missing;  // of EyeColor, IrisScaleX, GazeLocator
    };
    // A connection is lost when either end is blocked: EyeColor fails both through the texture's
    // output and through the shader's own input, and GazeLocator likewise. Blocking only the
    // varname of Pref leaves every connection in place, so its set is empty.
    const Row rows[] = {
        {"eye_texture", "outputs:rgb", {"EyeColor"}},
        {"eyeShader1", "inputs:EyeColor", {"EyeColor"}},
        {"eyeShader1", "inputs:IrisScaleX", {"IrisScaleX"}},
        {"eyeShader1", "inputs:GazeLocator", {"GazeLocator"}},
        {"GazeLocator", "outputs:result", {"GazeLocator"}},
        {"Pref", "inputs:varname", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.prim) + "." + row.relationship);
        stage = UsdStage::CreateInMemory();
        context =
            std::make_unique<standin::mayausd::WriteJobContext>(UsdMayaJobExportArgs(), stage);
        // Puts the blocking prim on the stage before the writer is made, for instance a Shader
        // "eye_texture" with a relationship outputs:rgb. A property is either a relationship or an
        // attribute, so no attribute of that name can be created there.
        ASSERT_TRUE(stage->GetRootLayer()->ImportFromString(
            std::string("#usda 1.0\n\ndef Scope \"Looks\"\n{\n    def Scope \"mat\"\n    {\n") +
            "        def Shader \"" + row.prim + "\"\n        {\n            rel " +
            row.relationship + "\n        }\n    }\n}\n"));

        TfErrorMark mark;
        auto writer = writer_for("eyeShader1", "eyeShader1");
        EXPECT_NO_THROW(writer->Write(UsdTimeCode::Default()));
        mark.Clear();  // USD's own reports of what it could not create

        // True when the row does not list the name, that is, when the input should have been
        // written as usual.
        const auto expect = [&](const std::string& name) { return row.missing.count(name) == 0; };
        // Writing went on after what was left out.
        EXPECT_FLOAT_EQ(value<float>(input("eyeShader1", "IrisScaleY")), 0.5f);
        EXPECT_EQ(sources_of(input("eyeShader1", "Pref")),
                  SdfPathVector{SdfPath("/Looks/mat/Pref.outputs:result")});
        EXPECT_EQ(sources_of(input("eyeShader1", "EyeColor")),
                  expect("EyeColor") ? SdfPathVector{SdfPath("/Looks/mat/eye_texture.outputs:rgb")}
                                     : SdfPathVector{});
        // IrisScaleX is not connected, so its presence is checked and not its source. In its own
        // row the relationship still has the name, but looking it up as an attribute gives an
        // invalid one.
        EXPECT_EQ(static_cast<bool>(input("eyeShader1", "IrisScaleX")), expect("IrisScaleX"));
        EXPECT_EQ(sources_of(input("eyeShader1", "GazeLocator")),
                  expect("GazeLocator")
                      ? SdfPathVector{SdfPath("/Looks/mat/GazeLocator.outputs:result")}
                      : SdfPathVector{});
        // The reader is filled in even in the row where its result output is blocked, so only the
        // connection is lost.
        EXPECT_EQ(value<TfToken>(input("GazeLocator", "varname")), TfToken("GazeLocator"));
    }
}

// A prim of the network removed from the stage between construction and Write is reported like
// one that failed to be defined; without its main prim the writer maps no names.
TEST_F(EyeShaderWriterTest, PrimsRemovedBeforeWriteAreReported) {
    // Unlike the test of a failed main prim, construction succeeds here and a prim is lost
    // afterwards.
    create_eye("eyeShader1");
    run("setAttr eyeShader1.isx 0.45");
    struct Row {
        const char* removed;
        std::string error;
        const char* ior;  // what "ior" maps to afterwards
    };
    const Row rows[] = {
        {"eye_texture",
         "Failed verification: ' texture_schema ' -- Could not get UsdShadeShader schema for "
         "UsdPrim at path '/Looks/mat/eye_texture'\n",
         "inputs:ior"},
        {"eyeShader1",
         "Failed verification: ' shader_schema ' -- Could not get UsdShadeShader schema for "
         "UsdPrim at path'/Looks/mat/eyeShader1'\n",
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.removed);
        stage = UsdStage::CreateInMemory();
        context =
            std::make_unique<standin::mayausd::WriteJobContext>(UsdMayaJobExportArgs(), stage);
        auto writer = writer_for("eyeShader1", "eyeShader1");
        // Works because both prims are defined during construction. Write has to look its prims up
        // again and notice that one is gone.
        ASSERT_TRUE(stage->RemovePrim(SdfPath(std::string("/Looks/mat/") + row.removed)));

        TfErrorMark mark;
        EXPECT_NO_THROW(writer->Write(UsdTimeCode::Default()));
        // One error and no more: the loss of one prim is reported once, and the rest of the
        // network raises no errors of its own.
        EXPECT_EQ(error_texts(mark), std::vector<std::string>{row.error});
        mark.Clear();
        // Losing the texture leaves the mapping alone, so ior still gives inputs:ior. Losing the
        // main prim empties it.
        EXPECT_EQ(writer->GetShadingAttributeNameForMayaAttrName(TfToken("ior")), TfToken(row.ior));
    }
}

}  // namespace
