// Sampler states: shared per description and counted.

#include <maya/MStateManager.h>
#include <standin/maya/faults.h>
#include <standin/maya/viewport.h>

#include <gtest/gtest.h>

namespace {

using MHWRender::MSamplerState;
using MHWRender::MSamplerStateDesc;
using MHWRender::MStateManager;

// Pins the value of each default, since a caller that sets only a few fields depends on the rest.
TEST(SamplerState, DescriptionDefaults) {
    MSamplerStateDesc d;
    EXPECT_EQ(d.filter, MSamplerState::kMinMagMipPoint);
    EXPECT_EQ(d.comparisonFn, MStateManager::kCompareAlways);
    EXPECT_EQ(d.addressU, MSamplerState::kTexWrap);
    EXPECT_EQ(d.addressV, MSamplerState::kTexWrap);
    EXPECT_EQ(d.addressW, MSamplerState::kTexWrap);
    for (float c : d.borderColor)
        EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(d.mipLODBias, 0.0f);
    EXPECT_EQ(d.minLOD, 0u);
    EXPECT_EQ(d.maxLOD, 16u);
    EXPECT_EQ(d.maxAnisotropy, 1u);
    EXPECT_EQ(d.coordCount, 2u);
    EXPECT_EQ(d.elementIndex, 0u);
    // Fixes the enumerator's number as well as its name, so renumbering the enum breaks this test.
    EXPECT_EQ(static_cast<int>(MSamplerState::kAnisotropic), 0x55);
    // Changes two fields first, so that setDefaults has something to restore.
    d.filter = MSamplerState::kAnisotropic;
    d.maxLOD = 3;
    d.setDefaults();
    EXPECT_EQ(d.filter, MSamplerState::kMinMagMipPoint);
    EXPECT_EQ(d.maxLOD, 16u);
}

// States are shared by value, not by description object: the copy yields the same pointer, while a
// difference in one border colour component yields another state.
TEST(SamplerState, EqualDescriptionsShareOneCountedState) {
    MSamplerStateDesc aniso;
    aniso.filter = MSamplerState::kAnisotropic;
    MSamplerStateDesc same = aniso;
    MSamplerStateDesc bordered = aniso;
    bordered.borderColor[3] = 1.0f;

    // Starts as a failure so that the success below can only come from the call writing to it.
    MStatus status(MStatus::kFailure);
    const MSamplerState* a = MStateManager::acquireSamplerState(aniso, &status);
    EXPECT_EQ(status, MStatus::kSuccess);
    const MSamplerState* b = MStateManager::acquireSamplerState(same);
    const MSamplerState* c = MStateManager::acquireSamplerState(bordered);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a->desc().filter, MSamplerState::kAnisotropic);
    EXPECT_EQ(c->desc().borderColor[3], 1.0f);
    // Three acquires make two states: a and b are one state with two references, c is the other.
    EXPECT_EQ(standin::maya::live_sampler_count(), 2);
    EXPECT_EQ(standin::maya::sampler_reference_count(a), 2);

    MStateManager::releaseSamplerState(a);
    // Still valid after releasing a, because b is the same pointer and holds the second reference.
    EXPECT_EQ(standin::maya::sampler_reference_count(b), 1);
    MStateManager::releaseSamplerState(b);
    EXPECT_EQ(standin::maya::live_sampler_count(), 1);
    MStateManager::releaseSamplerState(b);  // already gone: ignored
    MStateManager::releaseSamplerState(nullptr);
    MStateManager::releaseSamplerState(c);
    EXPECT_EQ(standin::maya::live_sampler_count(), 0);
}

// Covers refusal by content and refusal by injected fault; both return null and report through the
// status.
TEST(SamplerState, RefusesInvalidDescriptionsAndFaults) {
    MSamplerStateDesc bad;
    bad.maxAnisotropy = 17;
    MStatus status;
    EXPECT_EQ(MStateManager::acquireSamplerState(bad, &status), nullptr);
    EXPECT_EQ(status, MStatus::kInvalidParameter);
    // Anisotropy goes down from 17 so that the LOD range is what is tested next: a minimum of 5
    // above a maximum of 4.
    bad.maxAnisotropy = 16;
    bad.minLOD = 5;
    bad.maxLOD = 4;
    EXPECT_EQ(MStateManager::acquireSamplerState(bad, &status), nullptr);

    standin::maya::clear_faults();
    // Of the acquires that follow, the first succeeds and the second fails.
    standin::maya::fail_call("MStateManager::acquireSamplerState", 2);
    MSamplerStateDesc good;
    const MSamplerState* first = MStateManager::acquireSamplerState(good, &status);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(MStateManager::acquireSamplerState(good, &status), nullptr);
    EXPECT_EQ(status, MStatus::kFailure);
    // The failed acquire adds no reference to the shared state, so the single release below is
    // enough to free it.
    EXPECT_EQ(standin::maya::sampler_reference_count(first), 1);
    MStateManager::releaseSamplerState(first);
    EXPECT_EQ(standin::maya::live_sampler_count(), 0);
}

}  // namespace
