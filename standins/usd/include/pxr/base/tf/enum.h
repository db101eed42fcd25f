#ifndef PXR_BASE_TF_ENUM_H
#define PXR_BASE_TF_ENUM_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/preprocessorUtilsLite.h"
#include "pxr/pxr.h"

#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// An enum value of any enum type, with the names registered for it.
class TfEnum {
public:
    TfEnum() : _typeInfo(&typeid(int)), _value(0) {}

    template <class T, class = typename std::enable_if<std::is_enum<T>::value>::type>
    TfEnum(T value) : _typeInfo(&typeid(T)), _value(int(value)) {}

    TfEnum(const std::type_info& ti, int value) : _typeInfo(&ti), _value(value) {}

    bool operator==(const TfEnum& t) const {
        return t._value == _value && *t._typeInfo == *_typeInfo;
    }
    bool operator!=(const TfEnum& t) const { return !(*this == t); }
    bool operator<(const TfEnum& t) const {
        return _typeInfo->before(*t._typeInfo) ||
               (!t._typeInfo->before(*_typeInfo) && _value < t._value);
    }

    template <class T>
    typename std::enable_if<std::is_enum<T>::value, bool>::type operator==(T value) const {
        return int(value) == _value && typeid(T) == *_typeInfo;
    }
    template <class T>
    typename std::enable_if<std::is_enum<T>::value, bool>::type operator!=(T value) const {
        return !(*this == value);
    }
    template <class T>
    friend typename std::enable_if<std::is_enum<T>::value, bool>::type operator==(T value,
                                                                                  const TfEnum& e) {
        return e == value;
    }
    template <class T>
    friend typename std::enable_if<std::is_enum<T>::value, bool>::type operator!=(T value,
                                                                                  const TfEnum& e) {
        return e != value;
    }

    template <class T>
    bool IsA() const {
        return typeid(T) == *_typeInfo;
    }
    const std::type_info& GetType() const { return *_typeInfo; }
    const int& GetValueAsInt() const { return _value; }

    template <typename T>
    T GetValue() const {
        return T(_value);
    }

    template <typename T, class = typename std::enable_if<std::is_enum<T>::value>::type>
    operator T() const {
        return T(_value);
    }

    /// The enumerator's name, e.g. "TF_DIAGNOSTIC_CODING_ERROR_TYPE".
    TF_API static std::string GetName(TfEnum val);
    /// The name with its enum type, e.g. "TfDiagnosticType::TF_DIAGNOSTIC_CODING_ERROR_TYPE".
    TF_API static std::string GetFullName(TfEnum val);
    /// The display name registered for the value, or its name.
    TF_API static std::string GetDisplayName(TfEnum val);
    TF_API static std::vector<std::string> GetAllNames(const std::type_info& ti);
    template <class T>
    static std::vector<std::string> GetAllNames() {
        return GetAllNames(typeid(T));
    }
    TF_API static TfEnum GetValueFromName(const std::type_info& ti, const std::string& name,
                                          bool* foundIt = nullptr);
    template <class T>
    static T GetValueFromName(const std::string& name, bool* foundIt = nullptr) {
        return T(GetValueFromName(typeid(T), name, foundIt).GetValueAsInt());
    }
    TF_API static bool IsKnownEnumType(const std::string& typeName);

    TF_API static void _AddName(TfEnum val, const std::string& valName,
                                const std::string& displayName = "");
    static void AddName(TfEnum val, const std::string& valName,
                        const std::string& displayName = "") {
        _AddName(val, valName, displayName);
    }

private:
    const std::type_info* _typeInfo;
    int _value;
};

/// Registers the name of an enum value; use inside TF_REGISTRY_FUNCTION(TfEnum).
#define TF_ADD_ENUM_NAME(...) \
    TF_PP_CAT(_TF_ADD_ENUM_NAME_, TF_PP_VARIADIC_SIZE(__VA_ARGS__))(__VA_ARGS__)
#define _TF_ADD_ENUM_NAME_1(val) TfEnum::_AddName(val, TF_PP_STRINGIZE(val))
#define _TF_ADD_ENUM_NAME_2(val, display) TfEnum::_AddName(val, TF_PP_STRINGIZE(val), display)

PXR_NAMESPACE_CLOSE_SCOPE

#endif
