#include "pxr/base/tf/envSetting.h"
#include "pxr/base/arch/attributes.h"
#include "pxr/base/tf/getenv.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <type_traits>

PXR_NAMESPACE_OPEN_SCOPE

// The key of the registry functions that TF_DEFINE_ENV_SETTING files: running them reads
// every setting of a library.
class Tf_EnvSettingRegistry {
public:
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex* mutex = new std::recursive_mutex;
        return *mutex;
    }

    // Reads the settings of the loaded libraries, and from then on those of each library when
    // it loads.  A read made from one of the registry functions returns at once.
    static void Subscribe() {
        static std::atomic<bool> subscribed(false);
        if (subscribed.load())
            return;
        std::lock_guard<std::recursive_mutex> lock(Mutex());
        if (subscribed.exchange(true))
            return;
        TfRegistryManager::GetInstance().SubscribeTo<Tf_EnvSettingRegistry>();
    }
};

namespace {

bool _Read(const char* name, bool defaultValue) {
    return TfGetenvBool(name, defaultValue);
}
int _Read(const char* name, int defaultValue) {
    return TfGetenvInt(name, defaultValue);
}
std::string _Read(const char* name, const char* defaultValue) {
    return TfGetenv(name, defaultValue);
}

std::string _Text(bool value) {
    return value ? "true" : "false";
}
std::string _Text(int value) {
    return std::to_string(value);
}
std::string _Text(const std::string& value) {
    return value;
}

void _Announce(const char* name, const std::string& value, const std::string& defaultValue) {
    if (!TfGetenvBool("TF_ENV_SETTING_ALERTS_ENABLED", true))
        return;
    const std::string line = std::string("#  ") + name + " is overridden to '" + value +
                             "'.  Default is '" + defaultValue + "'.  #";
    const std::string border(line.size(), '#');
    std::fprintf(stderr, "%s\n%s\n%s\n", border.c_str(), line.c_str(), border.c_str());
}

}  // namespace

template <class T>
void Tf_InitializeEnvSetting(TfEnvSetting<T>* setting) {
    Tf_EnvSettingRegistry::Subscribe();
    std::lock_guard<std::recursive_mutex> lock(Tf_EnvSettingRegistry::Mutex());
    if (setting->_value->load())
        return;
    using Value = std::remove_pointer_t<decltype(setting->_value->load())>;
    const Value defaultValue = setting->_default;
    Value* value = new Value(_Read(setting->_name, setting->_default));
    if (*value != defaultValue)
        _Announce(setting->_name, _Text(*value), _Text(defaultValue));
    setting->_value->store(value);
}

template void Tf_InitializeEnvSetting(TfEnvSetting<bool>*);
template void Tf_InitializeEnvSetting(TfEnvSetting<int>*);
template void Tf_InitializeEnvSetting(TfEnvSetting<std::string>*);

// Settings are fixed while the process loads: from here on each library's are read as soon as
// it has loaded.
ARCH_CONSTRUCTOR(Tf_InitEnvSettings, 1, void) {
    Tf_EnvSettingRegistry::Subscribe();
}

PXR_NAMESPACE_CLOSE_SCOPE
