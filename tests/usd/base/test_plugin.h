#ifndef OCELON_TESTS_USD_BASE_TEST_PLUGIN_H
#define OCELON_TESTS_USD_BASE_TEST_PLUGIN_H

// The interface the test plug-in implements, and the factory it registers.

#include <pxr/base/tf/type.h>
#include <pxr/pxr.h>

#include <memory>
#include <string>

class UsdBaseTestPluginBase {
public:
    virtual ~UsdBaseTestPluginBase() = default;
    virtual std::string Name() const = 0;
};

class UsdBaseTestPluginFactoryBase : public PXR_NS::TfType::FactoryBase {
public:
    virtual std::unique_ptr<UsdBaseTestPluginBase> New() const = 0;
};

#endif
