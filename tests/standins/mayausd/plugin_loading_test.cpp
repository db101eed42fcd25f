// Shader writers found through plugInfo: a library that declares a translator for a type is
// loaded when the registry has no writer for it.

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/shaderWriterRegistry.h>

#include <gtest/gtest.h>
#include <pxr/base/plug/plugin.h>
#include <pxr/base/plug/registry.h>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

PlugPluginPtr test_translators() {
    return PlugRegistry::GetInstance().GetPluginWithName("mayausd_test_translators");
}

TEST(MayaUsdPluginLoading, LoadsTheLibraryThatProvidesAType) {
    ASSERT_TRUE(test_translators());
    EXPECT_FALSE(test_translators()->IsLoaded());
    const UsdMayaJobExportArgs args;
    EXPECT_FALSE(UsdMayaShaderWriterRegistry::Find(TfToken("undeclaredType"), args));
    EXPECT_FALSE(test_translators()->IsLoaded());

    EXPECT_TRUE(UsdMayaShaderWriterRegistry::Find(TfToken("onDemandType"), args));
    EXPECT_TRUE(test_translators()->IsLoaded());
}

}  // namespace
