/*
 * Collects functions that libraries file under a type name while loading, and runs them once that
 * type is subscribed to. Tf_RegistryInit::Add gathers functions for one library at a time; when
 * that library is finished they move to pending, and those with subscribed keys run at once. The
 * rest wait for _SubscribeTo. All state sits in one _Registry whose recursive mutex stays held
 * while these functions run, so they can subscribe or register again on the same thread.
 */
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/arch/demangle.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/dl.h"

#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

struct _Function {
    TfRegistryManager::RegistrationFunctionType func;
    std::string library;
};

struct _Registry {
    std::recursive_mutex mutex;
    // The library whose load-time constructors are filing functions now.
    std::string activeLibrary;
    std::vector<std::pair<std::string, _Function>> activeFunctions;
    // Functions of loaded libraries not yet run, by key.
    std::map<std::string, std::list<_Function>> pending;
    std::set<std::string> subscribed;
    std::set<std::type_index> subscribedTypes;  // the same keys, found without demangling
    std::map<std::string, std::vector<TfRegistryManager::UnloadFunctionType>> unloadFunctions;
    // A stack, because one registry function can trigger others; the back is the library whose
    // function is running now.
    std::vector<std::string> runningLibraries;
    bool runUnloadersAtExit = false;

    void RunPending(const std::string& key) {
        auto it = pending.find(key);
        while (it != pending.end() && !it->second.empty()) {
            _Function f = it->second.front();
            // Removed before the call, so a nested run of the same key goes on with the next
            // function and does not repeat this one.
            it->second.pop_front();
            runningLibraries.push_back(f.library);
            f.func(nullptr, nullptr);
            runningLibraries.pop_back();
            it = pending.find(key);
        }
    }

    // Files the active library's functions and runs those whose key is subscribed.
    void FinishActiveLibrary() {
        if (activeLibrary.empty())
            return;
        std::vector<std::pair<std::string, _Function>> functions;
        // The active state is emptied before anything runs, since a function run below may load
        // another library and come back into Add.
        functions.swap(activeFunctions);
        activeLibrary.clear();
        std::set<std::string> keys;
        for (auto& kv : functions) {
            pending[kv.first].push_back(kv.second);
            keys.insert(kv.first);
        }
        // Running starts only after all functions are filed, so one that subscribes to another key
        // also finds this library's functions for it.
        for (const std::string& key : keys)
            if (subscribed.count(key))
                RunPending(key);
    }
};

_Registry& _Get() {
    // Never deleted, so library destructors that run at process exit can still use it.
    static _Registry* registry = new _Registry;
    return *registry;
}

}  // namespace

TfRegistryManager::TfRegistryManager() {}

TfRegistryManager& TfRegistryManager::GetInstance() {
    static TfRegistryManager* instance = new TfRegistryManager;
    return *instance;
}

void TfRegistryManager::_SubscribeTo(const std::type_info& ti) {
    _Registry& r = _Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    if (!r.subscribedTypes.insert(std::type_index(ti)).second)
        return;
    const std::string key = ArchGetDemangled(ti);
    // The key is marked before its functions run, so a nested subscription to the same type
    // returns at once.
    if (!r.subscribed.insert(key).second)
        return;
    r.RunPending(key);
}

// Functions that already ran have left pending, so a later subscription runs only those filed but
// not yet run.
void TfRegistryManager::_UnsubscribeFrom(const std::type_info& ti) {
    _Registry& r = _Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    r.subscribedTypes.erase(std::type_index(ti));
    r.subscribed.erase(ArchGetDemangled(ti));
}

bool TfRegistryManager::AddFunctionForUnload(const UnloadFunctionType& func) {
    _Registry& r = _Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    // An unloader needs a library to belong to, so calls from outside a registry function are
    // refused.
    if (r.runningLibraries.empty())
        return false;
    r.unloadFunctions[r.runningLibraries.back()].push_back(func);
    return true;
}

void TfRegistryManager::RunUnloadersAtExit() {
    _Registry& r = _Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    r.runUnloadersAtExit = true;
}

void Tf_RegistryInit::Add(char const* libName, TfRegistryManager::RegistrationFunctionType func,
                          char const* typeName) {
    if (!TF_VERIFY(libName && *libName, "TfRegistryManager: Ignoring library with no name"))
        return;
    if (!TF_VERIFY(typeName && *typeName,
                   "TfRegistryManager: Ignoring registration with no type in %s", libName))
        return;
    _Registry& r = _Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    // A new library name means the previous library has stopped filing, so its functions are
    // released first.
    if (r.activeLibrary != libName) {
        r.FinishActiveLibrary();
        r.activeLibrary = libName;
    }
    r.activeFunctions.push_back({typeName, _Function{func, libName}});
}

void Tf_RegistryInitCtor(char const* name) {
    _Registry& r = _Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    // If another library became active meanwhile, Add has already finished this one.
    if (name && r.activeLibrary == name)
        r.FinishActiveLibrary();
}

void Tf_RegistryInitDtor(char const* name) {
    if (!name)
        return;
    _Registry& r = _Get();
    std::vector<TfRegistryManager::UnloadFunctionType> unloaders;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        // The library may go away before its functions were filed; they are dropped because their
        // code is about to disappear.
        if (r.activeLibrary == name) {
            r.activeLibrary.clear();
            r.activeFunctions.clear();
        }
        for (auto& kv : r.pending)
            kv.second.remove_if([&](const _Function& f) { return f.library == name; });
        auto it = r.unloadFunctions.find(name);
        if (it != r.unloadFunctions.end()) {
            // At ordinary exit the unloaders are discarded unless RunUnloadersAtExit was called;
            // during a dlclose they run.
            if (Tf_DlCloseIsActive() || r.runUnloadersAtExit)
                unloaders.swap(it->second);
            r.unloadFunctions.erase(it);
        }
    }
    // Runs in reverse order of registration and after the lock is released, so unloaders do not
    // hold up other threads that need the registry.
    for (auto i = unloaders.rbegin(); i != unloaders.rend(); ++i)
        (*i)();
}

PXR_NAMESPACE_CLOSE_SCOPE
