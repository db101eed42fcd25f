// Registry functions of a library loaded after TfType is in use, and subscriptions to a key.

#include "late_registry.h"

#include <pxr/base/tf/registryManager.h>
#include <pxr/base/tf/type.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

using RunsFn = int (*)();

struct LateLibrary {
    LateLibrary() : handle(dlopen(USD_BASE_LATE_REGISTRY_LIB, RTLD_NOW | RTLD_LOCAL)) {}
    ~LateLibrary() {
        if (handle)
            dlclose(handle);
    }
    int Runs() const {
        auto fn = reinterpret_cast<RunsFn>(dlsym(handle, "UsdBaseLateRegistryRuns"));
        return fn ? fn() : -1;
    }
    void* handle;
};

TEST(TfRegistry, TypesOfALibraryLoadedLaterAreDefinedAtLoad) {
    // TfType is in use (and so subscribed) before the library is loaded.
    ASSERT_TRUE(TfType::FindByName("UsdBaseLateType").IsUnknown());
    LateLibrary lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    TfType late = TfType::FindByName("UsdBaseLateType");
    ASSERT_FALSE(late.IsUnknown());
    TfType derived = TfType::FindByName("UsdBaseLateDerived");
    EXPECT_TRUE(derived.IsA(late));
}

TEST(TfRegistry, SubscribingRunsPendingFunctionsOnce) {
    LateLibrary lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    EXPECT_EQ(lib.Runs(), 0);  // nobody subscribed to the key yet
    TfRegistryManager::GetInstance().SubscribeTo<UsdBaseTestKey>();
    EXPECT_EQ(lib.Runs(), 1);
    TfRegistryManager::GetInstance().SubscribeTo<UsdBaseTestKey>();
    EXPECT_EQ(lib.Runs(), 1);
}

TEST(TfRegistry, SubscribedKeysRunWhenALibraryFinishesLoading) {
    TfRegistryManager::GetInstance().SubscribeTo<UsdBaseTestKey>();
    LateLibrary lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    EXPECT_EQ(lib.Runs(), 1);
}

}  // namespace
