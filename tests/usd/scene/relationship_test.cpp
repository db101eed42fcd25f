// Relationships as a material binding uses them: targets set or added, written to usda and
// read back, and cleared with their spec.
#include <pxr/base/tf/token.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/relationship.h>
#include <pxr/usd/usd/stage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// Shared by both tests, which use the name without a material or a binding schema: to the
// relationship it is an ordinary namespaced name.
const TfToken kBinding("material:binding");

TEST(UsdRelationship, TargetsAreWrittenAndReadBack) {
    const struct {
        const char* name;
        bool set;  // SetTargets, else AddTarget for each
        // SetTargets writes an explicit list, AddTarget a prepended one. The newline and eight
        // spaces anchor the match to the line's start, so the first form cannot match a line that
        // begins with "prepend" or "custom".
        const char* line;
    } cases[] = {
        {"set", true, "\n        rel material:binding = ["},
        {"added", false, "\n        prepend rel material:binding = ["},
    };
    // No prims exist at these paths; a relationship stores paths and does not need its targets to
    // be present.
    const SdfPathVector targets{SdfPath("/Looks/leftEyeSG"), SdfPath("/Looks/rightEyeSG")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UsdStageRefPtr stage = UsdStage::CreateInMemory();
        const UsdPrim prim = stage->DefinePrim(SdfPath("/Head/Eyeball"), TfToken("Mesh"));
        // The second argument makes the relationship non-custom, so the word "custom" is missing
        // from the written line. The other test takes the default, which is custom.
        const UsdRelationship rel = prim.CreateRelationship(kBinding, false);
        ASSERT_TRUE(rel);
        EXPECT_FALSE(rel.HasAuthoredTargets());
        if (c.set) {
            EXPECT_TRUE(rel.SetTargets(targets));
        } else {
            for (const SdfPath& t : targets) {
                // By default a target goes to the back of the prepended list, so adding one by one
                // keeps the order of the array, as the comparison below requires.
                EXPECT_TRUE(rel.AddTarget(t));
            }
        }
        SdfPathVector got;
        EXPECT_TRUE(rel.GetTargets(&got));
        EXPECT_EQ(got, targets);
        EXPECT_FALSE(rel.IsCustom());
        EXPECT_TRUE(prim.HasRelationship(kBinding));
        EXPECT_FALSE(prim.HasAttribute(kBinding));

        std::string text;
        ASSERT_TRUE(stage->GetRootLayer()->ExportToString(&text));
        EXPECT_NE(text.find(std::string(c.line) +
                            "\n            </Looks/leftEyeSG>,\n            </Looks/rightEyeSG>,\n"
                            "        ]\n"),
                  std::string::npos)
            << text;
        const UsdStageRefPtr reread = UsdStage::CreateInMemory();
        // The exported text is imported whole, header included, and replaces what the new root
        // layer had.
        ASSERT_TRUE(reread->GetRootLayer()->ImportFromString(text));
        SdfPathVector read;
        EXPECT_TRUE(reread->GetPrimAtPath(SdfPath("/Head/Eyeball"))
                        .GetRelationship(kBinding)
                        .GetTargets(&read));
        EXPECT_EQ(read, targets);
    }
}

TEST(UsdRelationship, ClearingWithTheSpecRemovesTheRelationship) {
    const UsdStageRefPtr stage = UsdStage::CreateInMemory();
    const UsdPrim prim = stage->DefinePrim(SdfPath("/Eyeball"));
    const UsdRelationship rel = prim.CreateRelationship(kBinding);
    EXPECT_TRUE(rel.IsCustom());
    EXPECT_TRUE(rel.SetTargets({SdfPath("/Looks/eyeSG")}));
    // With false, the targets are cleared but the property's spec stays, so the prim still has the
    // relationship. With true, the spec goes too and the relationship with it.
    EXPECT_TRUE(rel.ClearTargets(false));
    SdfPathVector got;
    rel.GetTargets(&got);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(prim.HasRelationship(kBinding));
    EXPECT_TRUE(rel.ClearTargets(true));
    EXPECT_FALSE(prim.HasRelationship(kBinding));
    EXPECT_FALSE(prim.GetRelationship(TfToken("not a name")));
}

}  // namespace
