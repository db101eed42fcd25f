// UsdShadeShaderDefUtils::GetNodeDiscoveryResults on definition files with classes,
// inherits, several root shaders and unresolvable assets.
#include "diagnostics.h"

#include <pxr/base/tf/stringUtils.h>
#include <pxr/usd/ndr/declare.h>
#include <pxr/usd/ndr/nodeDiscoveryResult.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/shader.h>
#include <pxr/usd/usdShade/shaderDefUtils.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Compares node discovery on definition files with recorded expectations. A helper opens a file,
// walks its root prims and turns each prim and each discovery result into one line of text, so a
// test can state the outcome for a whole file as a list. A Diagnostics object alongside collects
// the warnings and errors posted on the way. The version tests at the end need no files and check
// NdrVersion by itself.
PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// The macro must expand to a string literal, because it is joined to the rest of the path by
// literal concatenation.
const std::string kFixtures = OCELON_SOURCE_DIR "/tests/usd/ndr/fixtures";

// One line per root prim and per result, as the reference lists them.
std::vector<std::string> describe_root_prims(const std::string& path) {
    std::vector<std::string> lines;
    const UsdStageRefPtr stage = UsdStage::Open(path);
    // The failure is returned as a line, so the caller's list comparison fails and shows the path.
    if (!stage) {
        return {"could not open " + path};
    }
    // GetChildren applies the default predicate, which passes over abstract prims, so a class at
    // the root gets no line.
    for (const UsdPrim& prim : stage->GetPseudoRoot().GetChildren()) {
        // The schema object can be made for any prim; its bool conversion tells whether the prim
        // really is a shader.
        const UsdShadeShader shader(prim);
        lines.push_back(TfStringPrintf("root prim %s is shader: %d", prim.GetPath().GetText(),
                                       static_cast<bool>(shader)));
        if (!shader) {
            continue;
        }
        for (const NdrNodeDiscoveryResult& r :
             UsdShadeShaderDefUtils::GetNodeDiscoveryResults(shader, path)) {
            lines.push_back(
                TfStringPrintf("  result identifier=%s version=%s default=%d name=%s family=%s "
                               "discoveryType=%s sourceType=%s uri=%s resolvedUri=%s",
                               r.identifier.GetText(), r.version.GetString().c_str(),
                               r.version.IsDefault(), r.name.c_str(), r.family.GetText(),
                               r.discoveryType.GetText(), r.sourceType.GetText(),
                               TfGetBaseName(r.uri).c_str(), TfGetBaseName(r.resolvedUri).c_str()));
            // Only base names go into the text, to keep it independent of the source directory, so
            // the full paths are checked here. These are EXPECT checks because ASSERT needs a
            // function returning void.
            EXPECT_EQ(r.uri, path);
            EXPECT_EQ(r.resolvedUri, path);
            EXPECT_TRUE(r.sourceCode.empty());
            EXPECT_TRUE(r.metadata.empty());
            EXPECT_TRUE(r.blindData.empty());
            EXPECT_TRUE(r.subIdentifier.IsEmpty());
        }
    }
    return lines;
}

TEST(DiscoveryResults, ReferenceDefinitionMatchesRealUsd) {
    // Created before the stage is opened, since a warning posted earlier would reach no delegate.
    ocelon_test::Diagnostics diagnostics;
    // NoSource_1 is a shader but has no result line: its source asset cannot be resolved, which
    // costs it the result and posts the one warning below.
    EXPECT_THAT(describe_root_prims(kFixtures + "/reference/shader_def.usda"),
                testing::ElementsAre(
                    "root prim /DemoEye is shader: 1",
                    "  result identifier=DemoEye version=<invalid version> default=1 name=DemoEye "
                    "family=DemoEye discoveryType=usda sourceType=glslfx uri=shader_def.usda "
                    "resolvedUri=shader_def.usda",
                    "root prim /NoSource_1 is shader: 1", "root prim /NotAShader is shader: 0"));
    EXPECT_THAT(diagnostics.TakeWarnings(),
                testing::ElementsAre("Unable to resolve info:sourceAsset "
                                     "</NoSource_1.info:glslfx:sourceAsset> with value "
                                     "@./missing.glslfx@."));
    EXPECT_THAT(diagnostics.TakeErrors(), testing::IsEmpty());
}

TEST(DiscoveryResults, IdentifiersSourceTypesAndImplementationSources) {
    ocelon_test::Diagnostics diagnostics;
    // The names show how an identifier is taken apart. The family is the text before the first
    // underscore, and trailing numbers are the version: "Primvar_float_2" has name "Primvar_float"
    // and version 2, "Foo_1_2" has name "Foo" and version 1.2. In "Tex_float2" the last part is
    // not a number, so it stays in the name. "Bad_1_x" has a number followed by something else and
    // is rejected.
    EXPECT_THAT(
        describe_root_prims(kFixtures + "/identifiers/defs.usda"),
        testing::ElementsAre(
            "root prim /Plain is shader: 1",
            "  result identifier=Plain version=<invalid version> default=1 name=Plain "
            "family=Plain discoveryType=usda sourceType=glslfx uri=defs.usda "
            "resolvedUri=defs.usda",
            "root prim /Tex_float2 is shader: 1",
            "  result identifier=Tex_float2 version=<invalid version> default=1 name=Tex_float2 "
            "family=Tex discoveryType=usda sourceType=glslfx uri=defs.usda resolvedUri=defs.usda",
            "root prim /Primvar_float_2 is shader: 1",
            "  result identifier=Primvar_float_2 version=2 default=1 name=Primvar_float "
            "family=Primvar discoveryType=usda sourceType=glslfx uri=defs.usda "
            "resolvedUri=defs.usda",
            "root prim /Foo_1_2 is shader: 1",
            "  result identifier=Foo_1_2 version=1.2 default=1 name=Foo family=Foo "
            "discoveryType=usda sourceType=glslfx uri=defs.usda resolvedUri=defs.usda",
            "root prim /Bad_1_x is shader: 1",
            // Source types in property order: glslfx before osl.
            "root prim /TwoSources is shader: 1",
            "  result identifier=TwoSources version=<invalid version> default=1 name=TwoSources "
            "family=TwoSources discoveryType=usda sourceType=glslfx uri=defs.usda "
            "resolvedUri=defs.usda",
            "  result identifier=TwoSources version=<invalid version> default=1 name=TwoSources "
            "family=TwoSources discoveryType=usda sourceType=osl uri=defs.usda "
            "resolvedUri=defs.usda",
            "root prim /UniversalOnly is shader: 1", "root prim /ById is shader: 1",
            "root prim /EmptyAsset is shader: 1"));
    // UniversalOnly, ById and EmptyAsset also give no results, but without a warning; only the
    // malformed identifier is reported.
    EXPECT_THAT(diagnostics.TakeWarnings(),
                testing::ElementsAre("Invalid shader identifier 'Bad_1_x'."));
    EXPECT_THAT(diagnostics.TakeErrors(), testing::IsEmpty());
}

TEST(NdrVersion, StringsAndValidity) {
    struct Case {
        NdrVersion version;
        bool valid;
        std::string text;
        std::string suffix;
    };
    // Marking a version as default keeps its text but empties its suffix: 1.2 goes from "_1.2" to
    // "".
    const Case cases[] = {
        {NdrVersion(), false, "<invalid version>", ""},
        {NdrVersion(2), true, "2", "_2"},
        {NdrVersion(1, 2), true, "1.2", "_1.2"},
        {NdrVersion(1, 2).GetAsDefault(), true, "1.2", ""},
        {NdrVersion("3.4"), true, "3.4", "_3.4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<bool>(c.version), c.valid) << c.text;
        EXPECT_EQ(c.version.GetString(), c.text);
        EXPECT_EQ(c.version.GetStringSuffix(), c.suffix) << c.text;
    }
    // Equality ignores the default mark. In the ordering the major number decides first, so 1.2 is
    // below 2.
    EXPECT_EQ(NdrVersion(1, 2), NdrVersion(1, 2).GetAsDefault());
    EXPECT_LT(NdrVersion(1, 2), NdrVersion(2));
}

TEST(NdrVersion, ZeroIsACodingError) {
    ocelon_test::Diagnostics diagnostics;
    // Building version 0.0 posts the error and leaves an invalid version. In the text below, the
    // code name is put in front by TakeErrors and the rest is the commentary.
    EXPECT_FALSE(NdrVersion(0, 0));
    EXPECT_THAT(diagnostics.TakeErrors(),
                testing::ElementsAre("TF_DIAGNOSTIC_CODING_ERROR_TYPE Invalid version 0.0: both "
                                     "components must be non-negative and at least one "
                                     "non-zero"));
}

}  // namespace
