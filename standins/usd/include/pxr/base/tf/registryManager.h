#ifndef PXR_BASE_TF_REGISTRY_MANAGER_H
#define PXR_BASE_TF_REGISTRY_MANAGER_H

#include "pxr/base/arch/attributes.h"
#include "pxr/base/tf/api.h"
#include "pxr/base/tf/preprocessorUtilsLite.h"
#include "pxr/pxr.h"

#include <functional>
#include <string>
#include <typeinfo>

PXR_NAMESPACE_OPEN_SCOPE

/// Runs registration functions filed under a key type once code subscribes to that key: the
/// pending ones at subscription, those of libraries loaded later when they finish loading.
class TfRegistryManager {
public:
    typedef void (*RegistrationFunctionType)(void*, void*);
    typedef std::function<void()> UnloadFunctionType;

    TF_API static TfRegistryManager& GetInstance();

    template <class T>
    void SubscribeTo() {
        _SubscribeTo(typeid(T));
    }
    template <class T>
    void UnsubscribeFrom() {
        _UnsubscribeFrom(typeid(T));
    }

    /// Adds a function to run when the library whose registration function is running now is
    /// unloaded; false when no registration function is running.
    TF_API bool AddFunctionForUnload(const UnloadFunctionType& func);

    /// Runs unload functions at process exit too.
    TF_API static void RunUnloadersAtExit();

private:
    TfRegistryManager();
    TF_API void _SubscribeTo(const std::type_info& ti);
    TF_API void _UnsubscribeFrom(const std::type_info& ti);
};

TF_API void Tf_RegistryInitCtor(char const* name);
TF_API void Tf_RegistryInitDtor(char const* name);

// One per library (hidden, see _ARCH_ENSURE_PER_LIB_INIT): announces the library once its
// load-time constructors have filed its registration functions.
struct ARCH_HIDDEN Tf_RegistryStaticInit {
    Tf_RegistryStaticInit() { Tf_RegistryInitCtor(TF_PP_STRINGIZE(MFB_ALT_PACKAGE_NAME)); }
    ~Tf_RegistryStaticInit() { Tf_RegistryInitDtor(TF_PP_STRINGIZE(MFB_ALT_PACKAGE_NAME)); }
};

_ARCH_ENSURE_PER_LIB_INIT(Tf_RegistryStaticInit, _tfRegistryInit);

class Tf_RegistryInit {
public:
    TF_API static void Add(char const* libName, TfRegistryManager::RegistrationFunctionType func,
                           char const* typeName);
    template <class T, class U>
    static void Add(char const* libName, void (*func)(T*, U*), char const* typeName) {
        Add(libName, (TfRegistryManager::RegistrationFunctionType)func, typeName);
    }
};

#define TF_REGISTRY_PRIORITY 100

#define TF_REGISTRY_DEFINE_WITH_TYPE(KEY_TYPE, TAG)                                         \
    static void _Tf_RegistryFunction(KEY_TYPE*, TAG*);                                      \
    static void TF_PP_CAT(_Tf_RegistryThunk, TAG)(void* k, void* t) {                       \
        _Tf_RegistryFunction(static_cast<KEY_TYPE*>(k), static_cast<TAG*>(t));              \
    }                                                                                       \
    ARCH_CONSTRUCTOR(TF_PP_CAT(_Tf_RegistryAdd, TAG), TF_REGISTRY_PRIORITY, KEY_TYPE*) {    \
        Tf_RegistryInit::Add(TF_PP_STRINGIZE(MFB_ALT_PACKAGE_NAME),                         \
                             TF_PP_CAT(_Tf_RegistryThunk, TAG), TF_PP_STRINGIZE(KEY_TYPE)); \
    }                                                                                       \
    static void _Tf_RegistryFunction(KEY_TYPE*, TAG*)

#define TF_REGISTRY_DEFINE(KEY_TYPE, NAME)                                                   \
    static void TF_PP_CAT(_Tf_RegistryFunction, NAME)(KEY_TYPE*, void*);                     \
    static void TF_PP_CAT(_Tf_RegistryThunk, NAME)(void* k, void* t) {                       \
        TF_PP_CAT(_Tf_RegistryFunction, NAME)(static_cast<KEY_TYPE*>(k), t);                 \
    }                                                                                        \
    ARCH_CONSTRUCTOR(TF_PP_CAT(_Tf_RegistryAdd, NAME), TF_REGISTRY_PRIORITY, KEY_TYPE*) {    \
        Tf_RegistryInit::Add(TF_PP_STRINGIZE(MFB_ALT_PACKAGE_NAME),                          \
                             TF_PP_CAT(_Tf_RegistryThunk, NAME), TF_PP_STRINGIZE(KEY_TYPE)); \
    }                                                                                        \
    static void TF_PP_CAT(_Tf_RegistryFunction, NAME)(KEY_TYPE*, void*)

/// A function run when code subscribes to KEY_TYPE (TfType, TfEnum, ...); KEY_TYPE is the
/// plain, unqualified type name.
#define TF_REGISTRY_FUNCTION(KEY_TYPE) TF_REGISTRY_DEFINE(KEY_TYPE, __LINE__)
#define TF_REGISTRY_FUNCTION_WITH_TAG(KEY_TYPE, TAG) \
    TF_REGISTRY_DEFINE(KEY_TYPE, TF_PP_CAT(TAG, __LINE__))

PXR_NAMESPACE_CLOSE_SCOPE

#endif
