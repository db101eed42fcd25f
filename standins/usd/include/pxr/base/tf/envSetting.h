#ifndef PXR_BASE_TF_ENV_SETTING_H
#define PXR_BASE_TF_ENV_SETTING_H

// Settings read once from the environment:
//     TF_DEFINE_ENV_SETTING(MY_SETTING, false, "what it does");
//     if (TfGetEnvSetting(MY_SETTING)) ...

#include "pxr/base/tf/getenv.h"
#include "pxr/pxr.h"

#include <atomic>
#include <mutex>
#include <string>
#include <type_traits>

PXR_NAMESPACE_OPEN_SCOPE

template <class T>
struct TfEnvSetting {
    const char* name;
    T defaultValue;
    const char* description;
    mutable std::once_flag once;
    mutable T value;
};

inline bool Tf_ReadEnvSetting(const char* name, bool defaultValue) {
    return TfGetenvBool(name, defaultValue);
}
inline int Tf_ReadEnvSetting(const char* name, int defaultValue) {
    return TfGetenvInt(name, defaultValue);
}
inline std::string Tf_ReadEnvSetting(const char* name, const std::string& defaultValue) {
    return TfGetenv(name, defaultValue);
}

/// The setting's value: the environment variable's when set, else the default.
template <class T>
const T& TfGetEnvSetting(const TfEnvSetting<T>& setting) {
    std::call_once(setting.once,
                   [&] { setting.value = Tf_ReadEnvSetting(setting.name, setting.defaultValue); });
    return setting.value;
}

template <class T>
struct Tf_EnvSettingType {
    typedef T Type;
};
template <>
struct Tf_EnvSettingType<const char*> {
    typedef std::string Type;
};
template <size_t N>
struct Tf_EnvSettingType<char[N]> {
    typedef std::string Type;
};

#define TF_DEFINE_ENV_SETTING(envVar, defValue, description)                                  \
    static TfEnvSetting<Tf_EnvSettingType<std::decay_t<decltype(defValue)>>::Type> envVar = { \
        #envVar, defValue, description, {}, {}}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
