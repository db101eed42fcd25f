// How the registry finds discovery plug-ins: types declared in plug-in descriptions, minus
// PXR_NDR_DISABLE_PLUGINS, none at all under PXR_NDR_SKIP_DISCOVERY_PLUGIN_DISCOVERY. The
// declared types here come from a library that never defines them, so each one looked at
// fails its factory check.
#include "diagnostics.h"

#include <pxr/base/plug/registry.h>
#include <pxr/base/tf/type.h>
#include <pxr/usd/ndr/discoveryPlugin.h>
#include <pxr/usd/sdr/registry.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

TEST(NdrPluginDiscovery, DeclaredTypesWithoutFactoryFailVerification) {
    ocelon_test::Diagnostics diagnostics;
    const TfType declared = PlugRegistry::FindTypeByName("OcelonTestUnbuiltDiscovery");
    ASSERT_FALSE(declared.IsUnknown());
    EXPECT_TRUE(declared.IsA<NdrDiscoveryPlugin>());

    SdrRegistry::GetInstance();
#if OCELON_SKIP_DISCOVERY
    EXPECT_THAT(diagnostics.TakeErrors(), testing::IsEmpty());
#else
    // OcelonTestDisabledDiscovery is disabled, so only the unbuilt one is looked at.
    EXPECT_THAT(diagnostics.TakeErrors(),
                testing::ElementsAre(
                    "TF_DIAGNOSTIC_CODING_ERROR_TYPE Failed verification: ' pluginFactory '"));
#endif
}

}  // namespace
