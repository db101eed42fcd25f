// The draw registry: creators by draw classification, with refusals.

#include <maya/MDrawRegistry.h>
#include <maya/MPxSurfaceShadingNodeOverride.h>
#include <standin/maya/faults.h>
#include <standin/maya/viewport.h>

#include <gtest/gtest.h>

namespace {

using MHWRender::MDrawRegistry;

// Checks the table that links a draw classification to an override creator, including what it
// refuses and how it behaves when a call is made to fail. Nothing is drawn, so the creators are
// never run and can return null; they only supply valid function pointers of the two kinds. Each
// test expects to start with an empty table and reads it back through draw_registrations.
MHWRender::MPxSurfaceShadingNodeOverride* no_surface(const MObject&) {
    return nullptr;
}
MHWRender::MPxShadingNodeOverride* no_shading(const MObject&) {
    return nullptr;
}

// The "drawdb/shader/" start matters: a classification without it, such as "shader/surface/x", is
// refused as an invalid parameter.
const char* kClass = "drawdb/shader/surface/testShader";

TEST(DrawRegistry, RegistersAndDeregistersByClassificationAndRegistrant) {
    EXPECT_EQ(
        MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(kClass, "testPlugin", no_surface),
        MStatus::kSuccess);
    EXPECT_EQ(MDrawRegistry::registerShadingNodeOverrideCreator("drawdb/shader/texture/2d/tex",
                                                                "testPlugin", no_shading),
              MStatus::kSuccess);
    // This is a copy in order of registration, so the later deregistration does not change it and
    // the table has to be read again.
    const auto regs = standin::maya::draw_registrations();
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].classification, kClass);
    EXPECT_EQ(regs[0].registrant, "testPlugin");
    EXPECT_TRUE(regs[0].surface);
    EXPECT_FALSE(regs[1].surface);

    // Removal needs the same classification, registrant and kind as the registration. The texture
    // entry is untouched, which leaves one of two.
    EXPECT_EQ(MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator(kClass, "testPlugin"),
              MStatus::kSuccess);
    EXPECT_EQ(standin::maya::draw_registrations().size(), 1u);
    // The classification is free again.
    EXPECT_EQ(MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(kClass, "other", no_surface),
              MStatus::kSuccess);
}

TEST(DrawRegistry, RefusesDuplicatesUnknownsAndBadArguments) {
    ASSERT_EQ(
        MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(kClass, "testPlugin", no_surface),
        MStatus::kSuccess);
    // The calls run while the array is being filled, from the first row to the last, and the loop
    // below only compares the stored results. Each row therefore meets the table as the rows
    // before it left it, which works because every one of them is refused.
    const struct {
        const char* what;
        MStatus status;
        MStatus::MStatusCode expected;
    } cases[] = {
        {"same registration twice",
         MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(kClass, "testPlugin", no_surface),
         MStatus::kFailure},
        {"same classification, other registrant",
         MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(kClass, "other", no_surface),
         MStatus::kFailure},
        {"same classification, other kind",
         MDrawRegistry::registerShadingNodeOverrideCreator(kClass, "testPlugin", no_shading),
         MStatus::kFailure},
        {"not a shader draw classification",
         MDrawRegistry::registerSurfaceShadingNodeOverrideCreator("shader/surface/x", "p",
                                                                  no_surface),
         MStatus::kInvalidParameter},
        {"no creator",
         MDrawRegistry::registerSurfaceShadingNodeOverrideCreator("drawdb/shader/surface/y", "p",
                                                                  nullptr),
         MStatus::kInvalidParameter},
        {"deregister unknown classification",
         MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator("drawdb/shader/surface/z",
                                                                    "testPlugin"),
         MStatus::kFailure},
        {"deregister with another registrant",
         MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator(kClass, "other"),
         MStatus::kFailure},
        {"deregister as the other kind",
         MDrawRegistry::deregisterShadingNodeOverrideCreator(kClass, "testPlugin"),
         MStatus::kFailure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.status, c.expected);
    }
    // None of the eight refused calls may add or remove anything, so the one entry made at the
    // start is still there.
    EXPECT_EQ(standin::maya::draw_registrations().size(), 1u);
}

TEST(DrawRegistry, FaultsLeaveTheRegistryUnchanged) {
    // The fault covers one call only. The same registration with the same arguments succeeds right
    // after it, which shows that the failed one left no partial entry.
    standin::maya::fail_call("MDrawRegistry::registerSurfaceShadingNodeOverrideCreator", 1);
    EXPECT_EQ(MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(kClass, "p", no_surface),
              MStatus::kFailure);
    EXPECT_TRUE(standin::maya::draw_registrations().empty());
    ASSERT_EQ(MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(kClass, "p", no_surface),
              MStatus::kSuccess);
    // With a third argument the failing call returns that code in place of kFailure.
    standin::maya::fail_call("MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator", 1,
                             MStatus::kNotImplemented);
    EXPECT_EQ(MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator(kClass, "p"),
              MStatus::kNotImplemented);
    // The entry outlives the failed removal, so the repeated call below still finds it.
    EXPECT_EQ(standin::maya::draw_registrations().size(), 1u);
    EXPECT_EQ(MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator(kClass, "p"),
              MStatus::kSuccess);
}

}  // namespace
