#include <mayaUsd/fileio/shaderWriterRegistry.h>

#include "mayaUsd/fileio/registryHelper.h"
#include "mayaUsd/fileio/registryUnloader.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

struct Entry {
    std::uint64_t id;
    UsdMayaShaderWriterRegistry::ContextPredicateFn pred;
    UsdMayaShaderWriterRegistry::WriterFactoryFn fn;
};

struct Registry {
    std::mutex mutex;
    std::uint64_t next_id = 0;
    std::map<TfToken, std::vector<Entry>> entries;  // in registration order per type
};

// Never destroyed: entries may point into plug-in libraries that unload before exit.
Registry& registry() {
    static Registry* const instance = new Registry();
    return *instance;
}

// Runs the registry functions of every library loaded so far; once subscribed, those of
// libraries loaded later run as they load, so one subscription serves every lookup.
void subscribe() {
    static const bool subscribed =
        (TfRegistryManager::GetInstance().SubscribeTo<UsdMayaShaderWriterRegistry>(), true);
    (void)subscribed;
}

}  // namespace

void UsdMayaShaderWriterRegistry::Register(const TfToken& mayaType, ContextPredicateFn pred,
                                           WriterFactoryFn fn, bool fromPython) {
    Registry& reg = registry();
    std::uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(reg.mutex);
        id = reg.next_id++;
        reg.entries[mayaType].push_back(Entry{id, std::move(pred), std::move(fn)});
    }
    UsdMaya_AddUnloader(
        [mayaType, id]() {
            Registry& r = registry();
            std::lock_guard<std::mutex> lock(r.mutex);
            auto it = r.entries.find(mayaType);
            if (it == r.entries.end()) {
                return;
            }
            auto& list = it->second;
            for (auto e = list.begin(); e != list.end(); ++e) {
                if (e->id == id) {
                    list.erase(e);
                    break;
                }
            }
            if (list.empty()) {
                r.entries.erase(it);
            }
        },
        fromPython);
}

namespace {

std::vector<Entry> entries_for(const TfToken& mayaTypeName) {
    Registry& reg = registry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    const auto it = reg.entries.find(mayaTypeName);
    return it == reg.entries.end() ? std::vector<Entry>() : it->second;
}

}  // namespace

UsdMayaShaderWriterRegistry::WriterFactoryFn UsdMayaShaderWriterRegistry::Find(
    const TfToken& mayaTypeName, const UsdMayaJobExportArgs& exportArgs) {
    subscribe();
    std::vector<Entry> candidates = entries_for(mayaTypeName);
    // Registry functions of libraries loaded now run as they load.
    if (candidates.empty() &&
        UsdMaya_FindAndLoadMayaPlug("ShaderWriter", mayaTypeName.GetString())) {
        candidates = entries_for(mayaTypeName);
    }
    // Predicates run unlocked: they may consult anything, registries included.
    const WriterFactoryFn* fallback = nullptr;
    for (const Entry& entry : candidates) {
        const auto support =
            entry.pred ? entry.pred(exportArgs) : UsdMayaShaderWriter::ContextSupport::Unsupported;
        if (support == UsdMayaShaderWriter::ContextSupport::Supported) {
            return entry.fn;
        }
        if (support == UsdMayaShaderWriter::ContextSupport::Fallback && !fallback) {
            fallback = &entry.fn;
        }
    }
    return fallback ? *fallback : WriterFactoryFn();
}

PXR_NAMESPACE_CLOSE_SCOPE
