/*
 * Implements the test plug-in interface and registers the implementation with TfType, together
 * with a factory, so that a caller knowing only the abstract classes can create one.
 */
#include "test_plugin.h"

#include <pxr/base/tf/registryManager.h>
#include <pxr/base/tf/type.h>

PXR_NAMESPACE_USING_DIRECTIVE

// Named like the type declared in plugInfo.json.
class UsdBaseTestPluginImpl : public UsdBaseTestPluginBase {
public:
    std::string Name() const override { return "implementation"; }
};

namespace {
class Factory : public UsdBaseTestPluginFactoryBase {
public:
    std::unique_ptr<UsdBaseTestPluginBase> New() const override {
        return std::make_unique<UsdBaseTestPluginImpl>();
    }
};
}  // namespace

TF_REGISTRY_FUNCTION(TfType) {
    // Naming the base here is what makes IsA hold between the two types.
    TfType::Define<UsdBaseTestPluginImpl, TfType::Bases<UsdBaseTestPluginBase>>()
        .SetFactory<Factory>();
}
