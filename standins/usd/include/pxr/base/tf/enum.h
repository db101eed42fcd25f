/*
 * Carries a value of any enum type as a type_info pointer plus an int, so that code can store,
 * compare and hash enum values without knowing their type. Names are registered per value, usually
 * through TF_ADD_ENUM_NAME, and then looked up in either direction by the static functions.
 * Equality, ordering and hashing all use both the type and the number.
 */
#ifndef PXR_BASE_TF_ENUM_H
#define PXR_BASE_TF_ENUM_H

#include "pxr/base/arch/defines.h"
#include "pxr/base/arch/demangle.h"
#include "pxr/base/tf/api.h"
#include "pxr/base/tf/hash.h"
#include "pxr/base/tf/preprocessorUtilsLite.h"
#include "pxr/pxr.h"

#include <iosfwd>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// An enum value of any enum type, with the names registered for it.
class TfEnum {
public:
    // The default is an int zero, which is not equal to the zero value of any enum type.
    TfEnum() : _typeInfo(&typeid(int)), _value(0) {}

    // The defaulted pointer parameter removes this constructor for non-enum types. It is implicit,
    // so an enum value can be passed where a TfEnum is expected. The value is stored as int, so
    // enumerators must fit in one.
    template <class T>
    TfEnum(T value, std::enable_if_t<std::is_enum<T>::value>* = 0)
        : _typeInfo(&typeid(T)), _value(int(value)) {}

    // Nothing checks that the type is an enum or that the value is one of its enumerators.
    TfEnum(const std::type_info& ti, int value) : _typeInfo(&ti), _value(value) {}

    bool operator==(const TfEnum& t) const {
        // Compares the type_info objects, not their addresses, since one type may have several
        // type_info objects across shared libraries.
        return t._value == _value && *t._typeInfo == *_typeInfo;
    }
    bool operator!=(const TfEnum& t) const { return !(*this == t); }
    /// By type, then by value.
    bool operator<(const TfEnum& t) const {
        // Values count only when neither type comes before the other, which keeps this a strict
        // weak ordering that sorted containers can use.
        return _typeInfo->before(*t._typeInfo) ||
               (!t._typeInfo->before(*_typeInfo) && _value < t._value);
    }
    bool operator<=(const TfEnum& t) const { return !(t < *this); }
    bool operator>(const TfEnum& t) const { return t < *this; }
    bool operator>=(const TfEnum& t) const { return !(*this < t); }

    template <class T>
    std::enable_if_t<std::is_enum<T>::value, bool> operator==(T value) const {
        return int(value) == _value && IsA<T>();
    }
    template <class T>
    std::enable_if_t<std::is_enum<T>::value, bool> operator!=(T value) const {
        return int(value) != _value || !IsA<T>();
    }
    template <class T>
    friend std::enable_if_t<std::is_enum<T>::value, bool> operator==(T val, TfEnum const& e) {
        return e == val;
    }
    template <class T>
    friend std::enable_if_t<std::is_enum<T>::value, bool> operator!=(T val, TfEnum const& e) {
        return e != val;
    }

    template <class T>
    bool IsA() const {
        return *_typeInfo == typeid(T);
    }
    bool IsA(const std::type_info& t) const { return *_typeInfo == t; }

    const std::type_info& GetType() const { return *_typeInfo; }
    const int& GetValueAsInt() const { return _value; }

    /// The value as T; a fatal error when it is of another type.
    template <typename T>
    T GetValue() const {
        if (!IsA<T>())
            _FatalGetValueError(typeid(T));
        return T(_value);
    }

    // Unlike GetValue, this conversion does not check the stored type: a TfEnum holding value 2 of
    // one enum converts to value 2 of another without an error.
    template <typename T, typename = typename std::enable_if<std::is_integral<T>::value ||
                                                             std::is_enum<T>::value>::type>
    operator T() const {
        return T(_value);
    }

    /// The registered name of the value, or its number.
    TF_API static std::string GetName(TfEnum val);
    /// "<type>::<name>".
    TF_API static std::string GetFullName(TfEnum val);
    /// The display name given at registration, or the name.
    TF_API static std::string GetDisplayName(TfEnum val);
    // Only the type of the argument matters; its value is ignored.
    static std::vector<std::string> GetAllNames(TfEnum val) { return GetAllNames(val.GetType()); }
    TF_API static std::vector<std::string> GetAllNames(const std::type_info& ti);
    template <class T>
    static std::vector<std::string> GetAllNames() {
        return GetAllNames(typeid(T));
    }

    template <class T>
    static T GetValueFromName(const std::string& name, bool* foundIt = NULL) {
        TfEnum e = GetValueFromName(typeid(T), name, foundIt);
        // Goes through the int because T is already the type that was looked up.
        return T(e.GetValueAsInt());
    }
    TF_API static TfEnum GetValueFromName(const std::type_info& ti, const std::string& name,
                                          bool* foundIt = NULL);

    /// True if some value of the enum type with this (demangled) name has been registered.
    TF_API static bool IsKnownEnumType(const std::string& typeName);

    TF_API static void _AddName(TfEnum val, char const* valName, char const* displayName);
    // Lets TF_ADD_ENUM_NAME leave out the display name: with no argument the call still compiles
    // and yields null.
    static char const* _NameIdent(char const* str = nullptr) { return str; }

    // An omitted display name is passed on as an empty string, not as the null that
    // TF_ADD_ENUM_NAME passes.
    static void AddName(TfEnum val, const std::string& valName,
                        const std::string& displayName = "") {
        _AddName(val, valName.c_str(), displayName.c_str());
    }

private:
    TF_API void _FatalGetValueError(std::type_info const& typeInfo) const;

    // Not owned; type_info objects live until the program ends. A pointer rather than a reference
    // keeps TfEnum assignable.
    const std::type_info* _typeInfo;
    int _value;
};

// Restricted to exactly TfEnum, so that a plain enum does not convert implicitly and get hashed
// here.
template <class HashState, class Enum>
std::enable_if_t<std::is_same<Enum, TfEnum>::value> TfHashAppend(HashState& h, Enum const& e) {
    // Hashes the characters of the type name rather than an address, so equal types held through
    // different type_info objects hash alike.
    h.Append(TfHashAsCStr(e.GetType().name()));
    h.Append(e.GetValueAsInt());
}

/// Registers the name of an enum value (and optionally a display name); used in
/// TF_REGISTRY_FUNCTION(TfEnum).
#define TF_ADD_ENUM_NAME(VAL, ...) \
    TfEnum::_AddName(VAL, TF_PP_STRINGIZE(VAL), TfEnum::_NameIdent(__VA_ARGS__));

PXR_NAMESPACE_CLOSE_SCOPE

#endif
