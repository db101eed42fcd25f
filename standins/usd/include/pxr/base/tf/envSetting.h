#ifndef PXR_BASE_TF_ENV_SETTING_H
#define PXR_BASE_TF_ENV_SETTING_H

// Settings taken from the environment once per process:
//     TF_DEFINE_ENV_SETTING(MY_SETTING, false, "what it does");
//     if (TfGetEnvSetting(MY_SETTING)) ...
// The first read of any setting reads every setting of the libraries loaded so far; those of a
// library loaded later are read when it loads.  A value that differs from the default is
// announced on stderr unless TF_ENV_SETTING_ALERTS_ENABLED is false.

#include "pxr/base/arch/hints.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/pxr.h"

#include <atomic>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

template <class T>
struct TfEnvSetting {
    std::atomic<T*>* _value;
    T _default;
    char const* _name;
    char const* _description;
};

template <>
struct TfEnvSetting<std::string> {
    std::atomic<std::string*>* _value;
    char const* _default;
    char const* _name;
    char const* _description;
};

template <class T>
void Tf_InitializeEnvSetting(TfEnvSetting<T>*);

/// The setting's value: the environment variable's when it was set and not empty, else the
/// default.
template <class T>
inline T const& TfGetEnvSetting(TfEnvSetting<T>& setting) {
    T* val = setting._value->load();
    if (ARCH_UNLIKELY(!val)) {
        Tf_InitializeEnvSetting(&setting);
        val = setting._value->load();
    }
    return *val;
}

bool Tf_ChooseEnvSettingType(bool);
int Tf_ChooseEnvSettingType(int);
std::string Tf_ChooseEnvSettingType(char const*);

class Tf_EnvSettingRegistry;

#define TF_DEFINE_ENV_SETTING(envVar, defValue, description)                                       \
    std::atomic<decltype(Tf_ChooseEnvSettingType(defValue))*> envVar##_value;                      \
    TfEnvSetting<decltype(Tf_ChooseEnvSettingType(defValue))> envVar = {&envVar##_value, defValue, \
                                                                        #envVar, description};     \
    TF_REGISTRY_FUNCTION_WITH_TAG(Tf_EnvSettingRegistry, envVar) {                                 \
        (void)TfGetEnvSetting(envVar);                                                             \
    }

PXR_NAMESPACE_CLOSE_SCOPE

#endif
