/*
 * Delays the making of a static object until it is first used. Get() loads an atomic pointer and,
 * while that is null, builds an object with the factory and tries to install it, without a lock.
 * TF_MAKE_STATIC_DATA declares such an object together with a factory whose filling code is the
 * block written after the macro.
 */
#ifndef PXR_BASE_TF_STATIC_DATA_H
#define PXR_BASE_TF_STATIC_DATA_H

#include "pxr/base/arch/hints.h"
#include "pxr/base/tf/preprocessorUtilsLite.h"
#include "pxr/pxr.h"

#include <atomic>
#include <type_traits>

PXR_NAMESPACE_OPEN_SCOPE

template <class T>
struct Tf_StaticDataDefaultFactory {
    static T* New() { return new T; }
};

/// A process-wide object created on first access and never destroyed.
template <class T, class Factory = Tf_StaticDataDefaultFactory<T>>
class TfStaticData {
public:
    // Being constexpr, this lets a static TfStaticData be initialized before any dynamic
    // initializer runs, so constructors of other globals can use it.
    constexpr TfStaticData() : _data(nullptr) {}

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    T* Get() const {
        T* p = _data.load(std::memory_order_acquire);
        return p ? p : _TryToCreateData();
    }
    bool IsInitialized() const { return _data.load() != nullptr; }

private:
    // Threads that race to make the data each make one; all but the first are deleted.
    T* _TryToCreateData() const {
        T* made = Factory::New();
        T* expected = nullptr;
        // Installs the object only if the pointer is still null. On failure, expected receives the
        // pointer that another thread installed, which is returned once the spare is deleted.
        if (_data.compare_exchange_strong(expected, made))
            return made;
        delete made;
        return expected;
    }

    mutable std::atomic<T*> _data;
};

// A Type with commas goes in parentheses, as in (std::map<int, int>). In the block that follows,
// Name is a plain pointer to the new object, non-const even for a const Type. Racing threads may
// each run the block, so it should only fill that object.
#define TF_MAKE_STATIC_DATA(Type, Name)                                                       \
    static void TF_PP_CAT(                                                                    \
        Name, _Tf_StaticDataFactoryImpl)(std::remove_const_t<TF_PP_EAT_PARENS(Type)>*);       \
    namespace {                                                                               \
    struct TF_PP_CAT(Name, _Tf_StaticDataFactory) {                                           \
        static TF_PP_EAT_PARENS(Type) * New() {                                               \
            auto* p = new std::remove_const_t<TF_PP_EAT_PARENS(Type)>;                        \
            TF_PP_CAT(Name, _Tf_StaticDataFactoryImpl)(p);                                    \
            return p;                                                                         \
        }                                                                                     \
    };                                                                                        \
    }                                                                                         \
    static TfStaticData<TF_PP_EAT_PARENS(Type), TF_PP_CAT(Name, _Tf_StaticDataFactory)> Name; \
    static void TF_PP_CAT(                                                                    \
        Name, _Tf_StaticDataFactoryImpl)(std::remove_const_t<TF_PP_EAT_PARENS(Type)> * Name)

PXR_NAMESPACE_CLOSE_SCOPE

#endif
