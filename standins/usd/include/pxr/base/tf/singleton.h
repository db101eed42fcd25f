#ifndef PXR_BASE_TF_SINGLETON_H
#define PXR_BASE_TF_SINGLETON_H

#include "pxr/pxr.h"

#include <atomic>

PXR_NAMESPACE_OPEN_SCOPE

/// A process-wide instance of T, made on first use.  The members are defined by
/// TF_INSTANTIATE_SINGLETON (instantiateSingleton.h) in the library that owns T.
template <class T>
class TfSingleton {
public:
    static T& GetInstance() {
        T* p = _instance.load(std::memory_order_acquire);
        if (!p)
            p = _CreateInstance(_instance);
        return *p;
    }
    static bool CurrentlyExists() { return _instance.load() != nullptr; }
    /// Lets T's constructor publish itself before it finishes, so that code it calls can use
    /// GetInstance().
    static void SetInstanceConstructed(T& instance);
    static void DeleteInstance();

private:
    static T* _CreateInstance(std::atomic<T*>& instance);
    static std::atomic<T*> _instance;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
