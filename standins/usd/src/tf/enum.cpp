/*
 * Maps enum values to names and back at run time. Registry functions for TfEnum fill the tables
 * through _AddName, and the lookups first make sure that those functions have run, then read under
 * the tables' mutex. Unknown values yield their number as text, while unknown names yield a TfEnum
 * holding -1.
 */
#include "pxr/base/tf/enum.h"
#include "pxr/base/arch/demangle.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/registryManager.h"
#include "tf/subscribeOnce.h"

#include <map>
#include <mutex>
#include <typeindex>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

struct _EnumNames {
    std::mutex mutex;
    // Keyed by enum type and value; holds the unqualified name first, then the display name.
    std::map<std::pair<std::type_index, int>, std::pair<std::string, std::string>> names;
    std::map<std::type_index, std::vector<std::string>> allNames;
    std::map<std::string, std::type_index> typeNames;
};

_EnumNames& _Names() {
    static _EnumNames* names = new _EnumNames;
    return *names;
}

// The names, after running the TfEnum registry functions (once; re-entry skips).
_EnumNames& _Registry() {
    Tf_SubscribeOnce<TfEnum>();
    return _Names();
}

// The last component of a qualified name ("Foo::Bar" gives "Bar").
std::string _Unqualified(const std::string& name) {
    size_t pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

}  // namespace

void TfEnum::_AddName(TfEnum val, char const* valName, char const* displayNameOrNull) {
    const std::string displayName = displayNameOrNull ? displayNameOrNull : "";
    // Uses _Names rather than _Registry, since this runs from within the registry functions that
    // _Registry starts.
    _EnumNames& r = _Names();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::string name = _Unqualified(valName);
    auto key = std::make_pair(std::type_index(val.GetType()), val.GetValueAsInt());
    // The first registration of a value wins, so an alias with the same number adds no second
    // name.
    if (r.names.count(key))
        return;
    r.names[key] = {name, displayName.empty() ? name : displayName};
    r.allNames[std::type_index(val.GetType())].push_back(name);
    r.typeNames.emplace(ArchGetDemangled(val.GetType()), std::type_index(val.GetType()));
}

void TfEnum::_FatalGetValueError(std::type_info const& typeInfo) const {
    TF_FATAL_ERROR("Attempted to get a '%s' from a TfEnum holding a '%s'.",
                   ArchGetDemangled(typeInfo).c_str(), ArchGetDemangled(*_typeInfo).c_str());
}

std::string TfEnum::GetName(TfEnum val) {
    // Must come before the lock: registry functions call _AddName, which takes the same
    // non-recursive mutex.
    _EnumNames& r = _Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto i = r.names.find({std::type_index(val.GetType()), val.GetValueAsInt()});
    return i == r.names.end() ? std::to_string(val.GetValueAsInt()) : i->second.first;
}

std::string TfEnum::GetFullName(TfEnum val) {
    // Takes no lock itself, because GetName does and the mutex cannot be locked twice.
    return ArchGetDemangled(val.GetType()) + "::" + GetName(val);
}

std::string TfEnum::GetDisplayName(TfEnum val) {
    _EnumNames& r = _Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto i = r.names.find({std::type_index(val.GetType()), val.GetValueAsInt()});
    return i == r.names.end() ? std::to_string(val.GetValueAsInt()) : i->second.second;
}

std::vector<std::string> TfEnum::GetAllNames(const std::type_info& ti) {
    _EnumNames& r = _Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto i = r.allNames.find(std::type_index(ti));
    return i == r.allNames.end() ? std::vector<std::string>() : i->second;
}

// name is the unqualified form, Bar and not Foo::Bar. Since -1 can also be a real value, foundIt
// is what tells a hit from a miss.
TfEnum TfEnum::GetValueFromName(const std::type_info& ti, const std::string& name, bool* foundIt) {
    _EnumNames& r = _Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Scans in map order; if two values of a type share a name, the lower one is returned.
    for (const auto& entry : r.names) {
        if (entry.first.first == std::type_index(ti) && entry.second.first == name) {
            if (foundIt)
                *foundIt = true;
            return TfEnum(ti, entry.first.second);
        }
    }
    if (foundIt)
        *foundIt = false;
    return TfEnum(ti, -1);
}

bool TfEnum::IsKnownEnumType(const std::string& typeName) {
    _EnumNames& r = _Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.typeNames.count(typeName) != 0;
}

PXR_NAMESPACE_CLOSE_SCOPE
