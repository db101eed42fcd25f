// What the shader registry makes of a usda shader definition, through a discovery plug-in
// handed to it as USD's own tests do.
#include "diagnostics.h"

#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/gf/vec4f.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/ndr/discoveryPlugin.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdr/registry.h>
#include <pxr/usd/sdr/shaderNode.h>
#include <pxr/usd/sdr/shaderProperty.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/shader.h>
#include <pxr/usd/usdShade/shaderDefUtils.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// Built from the OCELON_SOURCE_DIR build macro. The tests compare this string verbatim with the
// node's definition URI and with the text of a parse error, so its spelling has to match what the
// registry reports.
const std::string kDefinition =
    OCELON_SOURCE_DIR "/tests/usd/ndr/fixtures/reference/shader_def.usda";
// The directory that holds shader_def.usda. It serves twice: as the search URI that FileDiscovery
// reports, and as the prefix of the implementation path expected for DemoEye.
const std::string kSearchUri = OCELON_SOURCE_DIR "/tests/usd/ndr/fixtures/reference";

const std::string kPrimvarDefinition =
    OCELON_SOURCE_DIR "/tests/usd/ndr/fixtures/primvar/defs.usda";

// Discovers the root shaders of one definition file.
class FileDiscovery : public NdrDiscoveryPlugin {
public:
    explicit FileDiscovery(const std::string& path) : m_path(path) {}

    // Opens the file as a stage, walks the direct children of the pseudo-root and gathers the
    // results of those that are shaders. GetChildren() applies USD's default predicate, so
    // classes, overs and inactive prims are passed over, and a shader nested below another prim is
    // not reached. The results are plain values, so they outlive the stage, which is local to the
    // call.
    NdrNodeDiscoveryResultVec DiscoverNodes(const Context&) override {
        NdrNodeDiscoveryResultVec results;
        const UsdStageRefPtr stage = UsdStage::Open(m_path);
        for (const UsdPrim& prim : stage->GetPseudoRoot().GetChildren()) {
            if (const UsdShadeShader shader{prim}) {
                // One shader prim can yield several results, one for each source type it has an
                // implementation for, hence the inner loop. m_path travels along as the URI of the
                // definition, which the tests read back through GetResolvedDefinitionURI().
                for (const NdrNodeDiscoveryResult& r :
                     UsdShadeShaderDefUtils::GetNodeDiscoveryResults(shader, m_path)) {
                    results.push_back(r);
                }
            }
        }
        return results;
    }
    const NdrStringVec& GetSearchURIs() const override { return m_uris; }

private:
    std::string m_path;
    // The same directory for each instance, whatever m_path is. It is a member because
    // GetSearchURIs() returns a reference to it.
    NdrStringVec m_uris{kSearchUri};
};

// Hands two FileDiscovery plug-ins to the process-wide registry before each test and collects the
// diagnostics posted meanwhile. A registry that has already parsed a node refuses the plug-ins
// with a coding error, as NoMoreDiscoveryPluginsAfterParsing shows, so tests that expect no errors
// have to start with nothing parsed.
class SdrRegistryTest : public testing::Test {
protected:
    void SetUp() override {
        SdrRegistry::GetInstance().SetExtraDiscoveryPlugins(NdrRegistry::DiscoveryPluginRefPtrVec{
            TfCreateRefPtr(new FileDiscovery(kDefinition)),
            TfCreateRefPtr(new FileDiscovery(kPrimvarDefinition))});
        // The result is dropped on purpose: it empties the list, so that a later TakeWarnings()
        // returns only what the test body caused. Errors from the set-up are kept and would show
        // up in the test's own check.
        diagnostics.TakeWarnings();
    }

    // A reference to the singleton, not a registry per test: what one test parses or adds is still
    // there for the next one in the same process.
    SdrRegistry& registry = SdrRegistry::GetInstance();
    ocelon_test::Diagnostics diagnostics;
};

std::string meta(const SdrShaderProperty& p, const TfToken& key) {
    const NdrTokenMap& m = p.GetMetadata();
    const auto it = m.find(key);
    return it == m.end() ? "<none>" : it->second;
}

TEST_F(SdrRegistryTest, NodeOfTheReferenceDefinition) {
    SdrShaderNodeConstPtr node =
        registry.GetShaderNodeByIdentifierAndType(TfToken("DemoEye"), TfToken("glslfx"));
    ASSERT_TRUE(node);
    // Compares pointers: looking up by identifier alone must give the very node object that the
    // lookup with a source type gave, not an equal copy.
    EXPECT_EQ(node, registry.GetShaderNodeByIdentifier(TfToken("DemoEye")));
    EXPECT_TRUE(node->IsValid());
    EXPECT_EQ(node->GetName(), "DemoEye");
    EXPECT_EQ(node->GetFamily(), TfToken("DemoEye"));
    EXPECT_EQ(node->GetContext(), TfToken("usda"));
    EXPECT_EQ(node->GetSourceType(), TfToken("glslfx"));
    EXPECT_EQ(node->GetRole(), "surface");
    EXPECT_EQ(node->GetResolvedDefinitionURI(), kDefinition);
    // The implementation is resolved next to the definition file: kDefinition lies directly in
    // kSearchUri, so the expected path is that directory plus the file name.
    EXPECT_EQ(node->GetResolvedImplementationURI(), kSearchUri + "/eye.glslfx");
    EXPECT_THAT(node->GetAssetIdentifierInputNames(), testing::ElementsAre(TfToken("file")));
    EXPECT_THAT(diagnostics.TakeErrors(), testing::IsEmpty());
}

// Checks each input of DemoEye against a table, then checks that the node has no input beyond the
// table.
TEST_F(SdrRegistryTest, InputsCarrySdrTypesAndMetadata) {
    SdrShaderNodeConstPtr node = registry.GetShaderNodeByIdentifier(TfToken("DemoEye"));
    ASSERT_TRUE(node);
    struct Row {
        const char* name;
        TfToken sdrType;
        // 0 means a single value. A float4 has no Sdr type of its own here: Pref is reported as
        // Float with array size 4.
        int arraySize;
        // The USD type name, which the registry keeps as metadata because the Sdr type loses it:
        // int and bool both become Int, asset and token both become String.
        const char* sdfType;
        bool connectable;
        bool assetIdentifier;
        // The default in its converted form. VtValue equality also compares the held type, so the
        // bool input Flag needs an int 0 and the token input Mode a std::string, not a bool or a
        // TfToken.
        VtValue defaultValue;
        size_t options;
    };
    const Row rows[] = {
        {"EnablePref", SdrPropertyTypes->Int, 0, "int", true, false, VtValue(0), 0},
        {"EyeColor", SdrPropertyTypes->Color, 0, "color3f", true, false, VtValue(GfVec3f(1, 1, 1)),
         0},
        {"EyePivot", SdrPropertyTypes->Vector, 0, "vector3f", true, false,
         VtValue(GfVec3f(0, 0, 0)), 0},
        {"file", SdrPropertyTypes->String, 0, "asset", true, true, VtValue(SdfAssetPath()), 0},
        {"Flag", SdrPropertyTypes->Int, 0, "bool", true, false, VtValue(0), 0},
        {"GazeLocator", SdrPropertyTypes->Matrix, 0, "matrix4d", true, false,
         VtValue(GfMatrix4d(1)), 0},
        {"IrisScaleX", SdrPropertyTypes->Float, 0, "float", false, false, VtValue(0.4f), 0},
        {"Mode", SdrPropertyTypes->String, 0, "token", true, false, VtValue(std::string("a")), 2},
        {"Pref", SdrPropertyTypes->Float, 4, "float4", true, false, VtValue(GfVec4f(0.0f)), 0},
    };
    // Filled from the same rows that are checked below, so a new row is enough to keep the final
    // comparison of names in step.
    std::vector<TfToken> expectedNames;
    for (const Row& row : rows) {
        expectedNames.emplace_back(row.name);
        SCOPED_TRACE(row.name);
        SdrShaderPropertyConstPtr input = node->GetShaderInput(TfToken(row.name));
        // Ends the whole test at the first input that is missing, since the checks after it
        // dereference the pointer; the trace above tells which row it was.
        ASSERT_TRUE(input);
        EXPECT_FALSE(input->IsOutput());
        EXPECT_EQ(input->GetType(), row.sdrType);
        EXPECT_EQ(input->GetArraySize(), row.arraySize);
        EXPECT_EQ(meta(*input, SdrPropertyMetadata->SdrUsdDefinitionType), row.sdfType);
        EXPECT_EQ(input->IsConnectable(), row.connectable);
        EXPECT_EQ(input->IsAssetIdentifier(), row.assetIdentifier);
        EXPECT_EQ(input->GetDefaultValue(), row.defaultValue);
        EXPECT_EQ(input->GetOptions().size(), row.options);
    }
    // Catches an input that the definition has but the table lacks. The order is left open, so
    // only the set of names counts.
    EXPECT_THAT(node->GetInputNames(), testing::UnorderedElementsAreArray(expectedNames));
    // The row for Mode only counts two options; this pins their order and content. Each allowed
    // token becomes an option's name, with an empty token as its value.
    EXPECT_THAT(node->GetShaderInput(TfToken("Mode"))->GetOptions(),
                testing::ElementsAre(NdrOption(TfToken("a"), TfToken()),
                                     NdrOption(TfToken("b"), TfToken())));
}

TEST_F(SdrRegistryTest, TerminalSurfaceOutput) {
    SdrShaderNodeConstPtr node = registry.GetShaderNodeByIdentifier(TfToken("DemoEye"));
    ASSERT_TRUE(node);
    EXPECT_THAT(node->GetOutputNames(), testing::ElementsAre(TfToken("surface")));
    SdrShaderPropertyConstPtr surface = node->GetShaderOutput(TfToken("surface"));
    ASSERT_TRUE(surface);
    EXPECT_TRUE(surface->IsOutput());
    // Mode is a token as well, yet it is reported as String. This output also carries the render
    // type "terminal surface", and its Sdr type is Terminal.
    EXPECT_EQ(surface->GetType(), SdrPropertyTypes->Terminal);
    EXPECT_EQ(meta(*surface, SdrPropertyMetadata->SdrUsdDefinitionType), "token");
    EXPECT_EQ(meta(*surface, SdrPropertyMetadata->RenderType), "terminal surface");
    EXPECT_TRUE(surface->GetDefaultValue().IsEmpty());
}

TEST_F(SdrRegistryTest, RegistryListsWhatWasDiscovered) {
    // Contains, not an exact list, because the registry also holds nodes from USD's own plug-ins.
    EXPECT_THAT(registry.GetNodeIdentifiers(), testing::Contains(TfToken("DemoEye")));
    EXPECT_THAT(registry.GetNodeIdentifiers(),
                testing::Not(testing::Contains(TfToken("NoSource_1"))));
    EXPECT_THAT(registry.GetSearchURIs(), testing::Contains(kSearchUri));
    // The definition of NoSource is in the same file, as UnresolvableSourceAtParseTime shows, but
    // its source asset does not resolve, so discovery reports no node for it.
    EXPECT_EQ(registry.GetShaderNodeByIdentifier(TfToken("NoSource_1")), nullptr);
    // A known identifier is not enough: the source type has to match too, and DemoEye is there for
    // glslfx.
    EXPECT_EQ(registry.GetShaderNodeByIdentifierAndType(TfToken("DemoEye"), TfToken("osl")),
              nullptr);
}

TEST_F(SdrRegistryTest, NoMoreDiscoveryPluginsAfterParsing) {
    // This lookup parses the node, which is what closes the registry to further plug-ins; without
    // it the next call would be accepted.
    ASSERT_TRUE(registry.GetShaderNodeByIdentifier(TfToken("DemoEye")));
    registry.SetExtraDiscoveryPlugins(
        NdrRegistry::DiscoveryPluginRefPtrVec{TfCreateRefPtr(new FileDiscovery(kDefinition))});
    EXPECT_THAT(diagnostics.TakeErrors(),
                testing::ElementsAre("TF_DIAGNOSTIC_CODING_ERROR_TYPE SetExtraDiscoveryPlugins() "
                                     "cannot be called after nodes have been parsed; ignoring."));
}

// sdrMetadata composed through inherits, renamed keys, and inputs naming primvars.
TEST_F(SdrRegistryTest, PrimvarReaderMetadata) {
    SdrShaderNodeConstPtr node = registry.GetShaderNodeByIdentifier(TfToken("Reader_float"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetFamily(), TfToken("Reader"));
    EXPECT_EQ(node->GetRole(), "primvar");
    // The leading "$" says that the primvar's name is the value of the input varname. That is why
    // varname is listed as an additional primvar property while the list of fixed primvar names
    // stays empty.
    EXPECT_EQ(node->GetMetadata().at(SdrNodeMetadata->Primvars), "$varname");
    EXPECT_THAT(node->GetAdditionalPrimvarProperties(), testing::ElementsAre(TfToken("varname")));
    EXPECT_THAT(node->GetPrimvars(), testing::IsEmpty());

    SdrShaderPropertyConstPtr fallback = node->GetShaderInput(TfToken("fallback"));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(node->GetDefaultInput(), fallback);
    EXPECT_EQ(meta(*fallback, SdrPropertyMetadata->DefaultInput), "1");
    // The authored key is replaced by the Sdr one, not kept beside it. Compare primvarProperty
    // below, which stays under its authored name.
    EXPECT_EQ(meta(*fallback, TfToken("defaultInput")), "<none>");
    EXPECT_EQ(fallback->GetImplementationName(), "fallbackValue");

    SdrShaderPropertyConstPtr varname = node->GetShaderInput(TfToken("varname"));
    ASSERT_TRUE(varname);
    EXPECT_FALSE(varname->IsConnectable());
    EXPECT_EQ(varname->GetType(), SdrPropertyTypes->String);
    EXPECT_EQ(varname->GetDefaultValue(), VtValue(std::string()));
    EXPECT_EQ(meta(*varname, TfToken("primvarProperty")), "1");
    // Without an implementation name of its own, an input answers with its property name; fallback
    // above has one, "fallbackValue".
    EXPECT_EQ(varname->GetImplementationName(), "varname");

    SdrShaderPropertyConstPtr result = node->GetShaderOutput(TfToken("result"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetType(), SdrPropertyTypes->Float);
    EXPECT_THAT(diagnostics.TakeErrors(), testing::IsEmpty());
    EXPECT_THAT(diagnostics.TakeWarnings(), testing::IsEmpty());
}

// A result whose source asset does not resolve when parsed gives no shader node.
TEST_F(SdrRegistryTest, UnresolvableSourceAtParseTime) {
    // Puts the result into the registry by hand, bypassing discovery, which would have skipped it,
    // so that the parser is the one to meet the missing source. The registry is shared, and
    // RegistryListsWhatWasDiscovered expects this identifier to be absent from it.
    registry.AddDiscoveryResult(NdrNodeDiscoveryResult(
        TfToken("NoSource_1"), NdrVersion(1).GetAsDefault(), "NoSource", TfToken("NoSource"),
        TfToken("usda"), TfToken("glslfx"), kDefinition, kDefinition));
    EXPECT_EQ(registry.GetShaderNodeByIdentifierAndType(TfToken("NoSource_1"), TfToken("glslfx")),
              nullptr);
    EXPECT_THAT(diagnostics.TakeErrors(),
                testing::ElementsAre("TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE Unable to resolve path "
                                     "@./missing.glslfx@ in shader definition file '" +
                                     kDefinition + "'"));
}

}  // namespace

// The primvar readers that OpenUSD's usdShaders plug-in defines, found as USD finds them (its
// plugInfo.json among USD's own): each reads a primvar named by "varname" and gives "fallback"
// where the geometry has none; the matrix reader too, with the identity as its default.
TEST_F(SdrRegistryTest, UsdShadersDefinesThePrimvarReadersWithTheirFallbacks) {
    struct Row {
        const char* id;
        SdfValueTypeName type;  // of the fallback and the result
        VtValue default_value;
    };
    const Row rows[] = {
        {"UsdPrimvarReader_float", SdfValueTypeNames->Float, VtValue(0.0f)},
        {"UsdPrimvarReader_float3", SdfValueTypeNames->Float3, VtValue(GfVec3f(0.0f))},
        {"UsdPrimvarReader_float4", SdfValueTypeNames->Float4, VtValue(GfVec4f(0.0f))},
        {"UsdPrimvarReader_matrix", SdfValueTypeNames->Matrix4d, VtValue(GfMatrix4d(1.0))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // These nodes come from USD's own plug-in, not from the two files handed over in SetUp().
        SdrShaderNodeConstPtr node =
            registry.GetShaderNodeByIdentifierAndType(TfToken(row.id), TfToken("glslfx"));
        ASSERT_TRUE(node);
        EXPECT_EQ(node->GetRole(), "primvar");
        SdrShaderPropertyConstPtr fallback = node->GetShaderInput(TfToken("fallback"));
        ASSERT_TRUE(fallback);
        // Compared as an Sdf type because the Sdr type alone is too coarse: a float4, for example,
        // is Float with array size 4.
        EXPECT_EQ(fallback->GetTypeAsSdfType().GetSdfType(), row.type);
        EXPECT_EQ(fallback->GetDefaultValue(), row.default_value);
        EXPECT_EQ(node->GetDefaultInput(), fallback);
        SdrShaderPropertyConstPtr varname = node->GetShaderInput(TfToken("varname"));
        ASSERT_TRUE(varname);
        EXPECT_EQ(varname->GetType(), SdrPropertyTypes->String);
        SdrShaderPropertyConstPtr result = node->GetShaderOutput(TfToken("result"));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->GetTypeAsSdfType().GetSdfType(), row.type);
    }
    EXPECT_THAT(diagnostics.TakeErrors(), testing::IsEmpty());
}
