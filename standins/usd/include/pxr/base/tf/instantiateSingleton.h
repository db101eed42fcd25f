/*
 * Defines the TfSingleton members and a macro that instantiates them for one type.
 */
#ifndef PXR_BASE_TF_INSTANTIATE_SINGLETON_H
#define PXR_BASE_TF_INSTANTIATE_SINGLETON_H

#include "pxr/base/tf/singleton.h"
#include "pxr/pxr.h"

#include <mutex>

PXR_NAMESPACE_OPEN_SCOPE

template <class T>
std::atomic<T*> TfSingleton<T>::_instance;

template <class T>
void TfSingleton<T>::SetInstanceConstructed(T& instance) {
    _instance.store(&instance, std::memory_order_release);
}

template <class T>
T* TfSingleton<T>::_CreateInstance(std::atomic<T*>& instance) {
    static std::recursive_mutex mutex;
    std::lock_guard<std::recursive_mutex> lock(mutex);
    /* Looks again under the lock, since another thread may have created the instance meanwhile. */
    if (T* p = instance.load(std::memory_order_acquire))
        return p;
    T* p = new T;
    instance.store(p, std::memory_order_release);
    return p;
}

template <class T>
void TfSingleton<T>::DeleteInstance() {
    /* Clears the pointer before deleting, so CurrentlyExists() is already false while T's
       destructor runs. */
    T* p = _instance.exchange(nullptr);
    delete p;
}

#define TF_INSTANTIATE_SINGLETON(T) template class TfSingleton<T>

PXR_NAMESPACE_CLOSE_SCOPE

#endif
