#include <mayaUsd/fileio/primWriterRegistry.h>

#include "mayaUsd/fileio/registryHelper.h"
#include "mayaUsd/fileio/registryUnloader.h"

#include <pxr/base/tf/diagnostic.h>

#include <map>
#include <mutex>
#include <set>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, UsdMayaPrimWriterRegistry::WriterFactoryFn> factories;
    std::set<std::string> primless;
};

// Never destroyed: factories may point into plug-in libraries that unload before exit.
Registry& registry() {
    static Registry* const instance = new Registry();
    return *instance;
}

// Runs the registry functions of every library loaded so far; once subscribed, those of
// libraries loaded later run as they load, so one subscription serves every lookup.
void subscribe() {
    static const bool subscribed =
        (TfRegistryManager::GetInstance().SubscribeTo<UsdMayaPrimWriterRegistry>(), true);
    (void)subscribed;
}

}  // namespace

void UsdMayaPrimWriterRegistry::Register(const std::string& mayaType, WriterFactoryFn fn,
                                         bool fromPython) {
    Registry& reg = registry();
    {
        std::lock_guard<std::mutex> lock(reg.mutex);
        if (!reg.factories.emplace(mayaType, std::move(fn)).second) {
            TF_CODING_ERROR("Multiple writers for type %s", mayaType.c_str());
            return;
        }
    }
    UsdMaya_AddUnloader(
        [mayaType]() {
            Registry& r = registry();
            std::lock_guard<std::mutex> lock(r.mutex);
            r.factories.erase(mayaType);
        },
        fromPython);
}

void UsdMayaPrimWriterRegistry::RegisterPrimless(const std::string& mayaType) {
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.primless.insert(mayaType);
}

bool UsdMayaPrimWriterRegistry::IsPrimless(const std::string& mayaType) {
    subscribe();
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return reg.primless.count(mayaType) != 0;
}

namespace {

UsdMayaPrimWriterRegistry::WriterFactoryFn lookup(const std::string& mayaTypeName) {
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    const auto it = reg.factories.find(mayaTypeName);
    return it == reg.factories.end() ? UsdMayaPrimWriterRegistry::WriterFactoryFn() : it->second;
}

}  // namespace

UsdMayaPrimWriterRegistry::WriterFactoryFn UsdMayaPrimWriterRegistry::Find(
    const std::string& mayaTypeName) {
    subscribe();
    WriterFactoryFn fn = lookup(mayaTypeName);
    // Registry functions of libraries loaded now run as they load.
    if (!fn && UsdMaya_FindAndLoadMayaPlug("PrimWriter", mayaTypeName)) {
        fn = lookup(mayaTypeName);
    }
    return fn;
}

PXR_NAMESPACE_CLOSE_SCOPE
