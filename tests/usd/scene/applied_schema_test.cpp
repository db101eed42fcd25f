// Applied API schemas as a material binding uses them: the apiSchemas list ops of a prim's specs
// composed, applying written as a prepend, and the binding relationship MaterialBindingAPI
// authors.
#include <pxr/base/tf/token.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/relationship.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/materialBindingAPI.h>
#include <pxr/usd/usdShade/tokens.h>

#include <gtest/gtest.h>

#include <string>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// Opens a stage on an anonymous layer made from the text. The "#usda 1.0" header is added here, so
// the body must come without one. A text that does not parse is recorded as a failure, but the
// helper still returns a stage.
UsdStageRefPtr open_text(const std::string& body) {
    const SdfLayerRefPtr layer = SdfLayer::CreateAnonymous(".usda");
    EXPECT_TRUE(layer->ImportFromString("#usda 1.0\n" + body));
    return UsdStage::Open(layer);
}

// Exports the root layer alone, so the text shows what was authored there and not the composed
// result.
std::string text_of(const UsdStageRefPtr& stage) {
    std::string text;
    stage->GetRootLayer()->ExportToString(&text);
    return text;
}

// The list ops of a spec over those of the class it inherits, and AddAppliedSchema on top; names
// of no known API schema stay in the layer but are not applied.
TEST(UsdAppliedSchemas, ListOpsComposeOverWeakerSpecs) {
    const TfTokenVector bound{TfToken("MaterialBindingAPI")};
    // The inherited prepend is the weaker opinion. A local delete removes it, giving no schema;
    // applying the schema again turns that delete into a prepend. A local explicit list replaces
    // the inherited one, so ["NoSuchAPI"] alone gives nothing, and applying then appends to the
    // explicit list instead of writing a prepend.
    const struct {
        const char* name;
        const char* metadata;  // of /Eye, which inherits /_Base (prepend MaterialBindingAPI)
        bool add;              // MaterialBindingAPI applied to /Eye afterwards
        TfTokenVector expected;
        const char* written;  // a line of the written layer
    } cases[] = {
        {"inherited", "", false, bound, "inherits = </_Base>"},
        {"unknown", "prepend apiSchemas = [\"NoSuchAPI\"]", false, bound,
         "prepend apiSchemas = [\"NoSuchAPI\"]"},
        {"deleted",
         "delete apiSchemas = [\"MaterialBindingAPI\"]",
         false,
         {},
         "delete apiSchemas = [\"MaterialBindingAPI\"]"},
        {"re-added", "delete apiSchemas = [\"MaterialBindingAPI\"]", true, bound,
         "prepend apiSchemas = [\"MaterialBindingAPI\"]"},
        {"explicit", "apiSchemas = [\"NoSuchAPI\"]", false, {}, "apiSchemas = [\"NoSuchAPI\"]"},
        {"explicit, added", "apiSchemas = [\"NoSuchAPI\"]", true, bound,
         "apiSchemas = [\"NoSuchAPI\", \"MaterialBindingAPI\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both prims are written out for each case. An empty metadata string only leaves a blank
        // line between the parentheses, which the format allows.
        const UsdStageRefPtr stage = open_text(
            "class \"_Base\" (\n    prepend apiSchemas = [\"MaterialBindingAPI\"]\n)\n{\n}\n"
            "def \"Eye\" (\n    inherits = </_Base>\n    " +
            std::string(c.metadata) + "\n)\n{\n}\n");
        ASSERT_TRUE(stage);
        const UsdPrim eye = stage->GetPrimAtPath(SdfPath("/Eye"));
        if (c.add) {
            EXPECT_TRUE(eye.AddAppliedSchema(TfToken("MaterialBindingAPI")));
        }
        EXPECT_EQ(eye.GetAppliedSchemas(), c.expected);
        // MaterialBindingAPI is the only schema expected in the table, so a non-empty list and
        // HasAPI() must agree.
        EXPECT_EQ(eye.HasAPI<UsdShadeMaterialBindingAPI>(), !c.expected.empty());
        const std::string text = text_of(stage);
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        // Drops the header line, because open_text() adds its own: in "#usda 1.0\n" the newline is
        // at index 9, so the body starts at 10. Reading the text again shows that the written list
        // ops compose to the same schemas.
        const UsdStageRefPtr reread = open_text(text.substr(text.find('\n') + 1));
        EXPECT_EQ(reread->GetPrimAtPath(SdfPath("/Eye")).GetAppliedSchemas(), c.expected);
    }
}

TEST(UsdShadeMaterialBindingAPI, ApplyAndBindAuthorTheSchemaAndTheRelationship) {
    const UsdStageRefPtr stage = UsdStage::CreateInMemory();
    const UsdPrim eye = stage->DefinePrim(SdfPath("/Head/Eye"), TfToken("Mesh"));
    const UsdShadeMaterial material = UsdShadeMaterial::Define(stage, SdfPath("/Looks/eyeSG"));
    // A Mesh does not have the API from its type; it must be applied first. Until something is
    // bound, the binding relationship is an invalid object that tests false.
    EXPECT_FALSE(eye.HasAPI<UsdShadeMaterialBindingAPI>());
    EXPECT_FALSE(UsdShadeMaterialBindingAPI(eye).GetDirectBindingRel());

    const UsdShadeMaterialBindingAPI binding = UsdShadeMaterialBindingAPI::Apply(eye);
    ASSERT_TRUE(binding);
    UsdShadeMaterialBindingAPI::Apply(eye);  // once only
    EXPECT_EQ(eye.GetAppliedSchemas(), TfTokenVector{TfToken("MaterialBindingAPI")});
    EXPECT_TRUE(eye.HasAPI<UsdShadeMaterialBindingAPI>());
    // No purpose and no strength are given, so this writes plain material:binding without
    // metadata; the expected line below ends right after the path.
    EXPECT_TRUE(binding.Bind(material));
    // A purpose adds a suffix to the relationship's name, giving material:binding:preview, so this
    // binding stands beside the first instead of replacing it. A schema object is only a view of
    // the prim, so a new one works as well as the first.
    EXPECT_TRUE(UsdShadeMaterialBindingAPI(eye).Bind(
        material, UsdShadeTokens->strongerThanDescendants, TfToken("preview")));

    const std::string text = text_of(stage);
    // The indentation is part of the match: Eye sits one level below Head, which puts its metadata
    // at eight spaces and its properties' metadata at twelve.
    for (const char* line : {"def Mesh \"Eye\" (\n        prepend apiSchemas = "
                             "[\"MaterialBindingAPI\"]\n    )",
                             "rel material:binding = </Looks/eyeSG>\n",
                             "rel material:binding:preview = </Looks/eyeSG> (\n            "
                             "bindMaterialAs = \"strongerThanDescendants\"\n        )"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    const UsdStageRefPtr reread = open_text(text.substr(text.find('\n') + 1));
    const UsdPrim read = reread->GetPrimAtPath(SdfPath("/Head/Eye"));
    EXPECT_TRUE(read.HasAPI<UsdShadeMaterialBindingAPI>());
    SdfPathVector targets;
    UsdShadeMaterialBindingAPI(read).GetDirectBindingRel().GetTargets(&targets);
    EXPECT_EQ(targets, SdfPathVector{SdfPath("/Looks/eyeSG")});
    VtValue strength;
    // Read as a VtValue, so the comparison below also checks that the strength is held as a token
    // and not as a string.
    UsdShadeMaterialBindingAPI(read)
        .GetDirectBindingRel(TfToken("preview"))
        .GetMetadata(UsdShadeTokens->bindMaterialAs, &strength);
    EXPECT_EQ(strength, VtValue(UsdShadeTokens->strongerThanDescendants));
}

}  // namespace
