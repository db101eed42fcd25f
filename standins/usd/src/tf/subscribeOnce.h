#ifndef OCELON_STANDIN_TF_SUBSCRIBE_ONCE_H
#define OCELON_STANDIN_TF_SUBSCRIBE_ONCE_H

#include "pxr/base/tf/registryManager.h"
#include "pxr/pxr.h"

#include <atomic>
#include <mutex>

PXR_NAMESPACE_OPEN_SCOPE

/// Runs the registry functions filed under T once. A call made from one of them, while they
/// run, returns at once.
template <class T>
void Tf_SubscribeOnce() {
    static std::atomic<bool> done(false);
    if (done.load(std::memory_order_acquire)) {
        return;
    }
    static std::recursive_mutex mutex;
    static bool inProgress = false;
    std::lock_guard<std::recursive_mutex> lock(mutex);
    if (!done && !inProgress) {
        inProgress = true;
        TfRegistryManager::GetInstance().SubscribeTo<T>();
        done = true;
    }
}

PXR_NAMESPACE_CLOSE_SCOPE
#endif
