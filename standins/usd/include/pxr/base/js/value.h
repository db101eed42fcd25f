#ifndef PXR_BASE_JS_VALUE_H
#define PXR_BASE_JS_VALUE_H

#include "pxr/base/js/api.h"
#include "pxr/base/js/types.h"
#include "pxr/pxr.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

#define JS_VALUE_API_VERSION 2

/// A JSON value: object, array, string, bool, integer, real or null.  Asking for a type the
/// value does not hold is a coding error and gives that type's empty value; integers read as
/// reals.
class JsValue {
public:
    enum Type { ObjectType, ArrayType, StringType, BoolType, IntType, RealType, NullType };

    /// A null value.
    JS_API JsValue();
    JS_API JsValue(const JsObject& value);
    JS_API JsValue(JsObject&& value);
    JS_API JsValue(const JsArray& value);
    JS_API JsValue(JsArray&& value);
    JS_API explicit JsValue(const char* value);
    JS_API explicit JsValue(const std::string& value);
    JS_API explicit JsValue(std::string&& value);
    JS_API explicit JsValue(bool value);
    JS_API explicit JsValue(int value);
    JS_API explicit JsValue(int64_t value);
    JS_API explicit JsValue(uint64_t value);
    JS_API explicit JsValue(double value);

    JS_API const JsObject& GetJsObject() const;
    JS_API const JsArray& GetJsArray() const;
    JS_API const std::string& GetString() const;
    JS_API bool GetBool() const;
    JS_API int GetInt() const;
    JS_API int64_t GetInt64() const;
    JS_API uint64_t GetUInt64() const;
    JS_API double GetReal() const;

    /// The value as T: one of JsObject, JsArray, std::string (by reference), bool, int,
    /// int64_t, uint64_t or double.
    template <typename T, typename ReturnType = typename std::conditional<
                              std::is_same<T, JsObject>::value || std::is_same<T, JsArray>::value ||
                                  std::is_same<T, std::string>::value,
                              const T&, T>::type>
    ReturnType Get() const {
        return _Get(static_cast<T*>(nullptr));
    }

    /// The elements of an array, each as T.
    template <typename T>
    std::vector<T> GetArrayOf() const;

    JS_API Type GetType() const;
    /// "object", "array", "string", "bool", "int", "real" or "null".
    JS_API std::string GetTypeName() const;

    JS_API bool IsObject() const;
    JS_API bool IsArray() const;
    JS_API bool IsString() const;
    JS_API bool IsBool() const;
    JS_API bool IsInt() const;
    JS_API bool IsReal() const;
    /// An integer held as unsigned (as the parser reads every non-negative integer).
    JS_API bool IsUInt64() const;

    template <typename T>
    bool Is() const {
        return _Is(static_cast<T*>(nullptr));
    }

    /// An array whose elements are all T.
    template <typename T>
    bool IsArrayOf() const;

    JS_API bool IsNull() const;

    /// False for null only.
    JS_API explicit operator bool() const;

    JS_API bool operator==(const JsValue& other) const;
    JS_API bool operator!=(const JsValue& other) const;

private:
    template <typename T>
    struct _InvalidTypeHelper : public std::false_type {};

    template <class T>
    T _Get(T*) const {
        static_assert(_InvalidTypeHelper<T>::value, "Invalid type for JsValue");
        return T();
    }
    const JsObject& _Get(JsObject*) const { return GetJsObject(); }
    const JsArray& _Get(JsArray*) const { return GetJsArray(); }
    const std::string& _Get(std::string*) const { return GetString(); }
    bool _Get(bool*) const { return GetBool(); }
    int _Get(int*) const { return GetInt(); }
    int64_t _Get(int64_t*) const { return GetInt64(); }
    uint64_t _Get(uint64_t*) const { return GetUInt64(); }
    double _Get(double*) const { return GetReal(); }

    template <class T>
    bool _Is(T*) const {
        static_assert(_InvalidTypeHelper<T>::value, "Invalid type for JsValue");
        return false;
    }
    bool _Is(JsObject*) const { return IsObject(); }
    bool _Is(JsArray*) const { return IsArray(); }
    bool _Is(std::string*) const { return IsString(); }
    bool _Is(bool*) const { return IsBool(); }
    bool _Is(int*) const { return IsInt(); }
    bool _Is(int64_t*) const { return IsInt(); }
    bool _Is(uint64_t*) const { return IsUInt64(); }
    bool _Is(double*) const { return IsReal(); }

    struct _Holder;
    std::shared_ptr<_Holder> _holder;
};

template <typename T>
inline std::vector<T> JsValue::GetArrayOf() const {
    std::vector<T> result;
    for (const JsValue& element : GetJsArray())
        result.push_back(element.Get<T>());
    return result;
}

template <typename T>
inline bool JsValue::IsArrayOf() const {
    if (!IsArray())
        return false;
    const JsArray& array = GetJsArray();
    return std::all_of(array.begin(), array.end(),
                       [](const JsValue& element) { return element.Is<T>(); });
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
