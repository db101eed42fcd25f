// How the registry finds discovery plug-ins: types declared in plug-in descriptions, minus
// PXR_NDR_DISABLE_PLUGINS, none at all under PXR_NDR_SKIP_DISCOVERY_PLUGIN_DISCOVERY. The two
// declared types come from a library that never defines them, so each one looked at fails
// its factory check. The settings are fixed before main() runs: the cases that change them
// get them from their environment at launch (see CMakeLists.txt).
#include "diagnostics.h"

#include <pxr/base/plug/registry.h>
#include <pxr/base/tf/type.h>
#include <pxr/usd/ndr/discoveryPlugin.h>
#include <pxr/usd/sdr/registry.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

const std::string kNoFactory =
    "TF_DIAGNOSTIC_CODING_ERROR_TYPE Failed verification: ' pluginFactory '";

std::vector<std::string> errors_making_registry() {
    ocelon_test::Diagnostics diagnostics;
    const TfType declared = PlugRegistry::FindTypeByName("OcelonTestUnbuiltDiscovery");
    EXPECT_TRUE(declared.IsA<NdrDiscoveryPlugin>());
    SdrRegistry::GetInstance();
    return diagnostics.TakeErrors();
}

TEST(NdrPluginDiscovery, EveryDeclaredTypeIsLookedAt) {
    EXPECT_THAT(errors_making_registry(), testing::ElementsAre(kNoFactory, kNoFactory));
}

TEST(NdrPluginDiscovery, SettingsChangedAfterLaunchHaveNoEffect) {
    setenv("PXR_NDR_SKIP_DISCOVERY_PLUGIN_DISCOVERY", "1", 1);
    setenv("PXR_NDR_DISABLE_PLUGINS", "OcelonTestDisabledDiscovery", 1);
    EXPECT_THAT(errors_making_registry(), testing::ElementsAre(kNoFactory, kNoFactory));
}

// Run with PXR_NDR_DISABLE_PLUGINS=Other,OcelonTestDisabledDiscovery.
TEST(NdrPluginDiscovery, DisabledTypesAreSkipped) {
    EXPECT_THAT(errors_making_registry(), testing::ElementsAre(kNoFactory));
}

// Run with PXR_NDR_SKIP_DISCOVERY_PLUGIN_DISCOVERY=1.
TEST(NdrPluginDiscovery, SkippingDiscoveryIgnoresDeclaredTypes) {
    EXPECT_THAT(errors_making_registry(), testing::IsEmpty());
}

}  // namespace
