#ifndef PXR_BASE_JS_VALUE_H
#define PXR_BASE_JS_VALUE_H

#include "pxr/base/js/types.h"
#include "pxr/pxr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

PXR_NAMESPACE_OPEN_SCOPE

/// A JSON value: object, array, string, bool, integer, real or null.
class JsValue {
public:
    enum Type { ObjectType, ArrayType, StringType, BoolType, IntType, RealType, NullType };

    JsValue() : _value(std::monostate()) {}
    JsValue(const JsObject& value) : _value(std::make_shared<JsObject>(value)) {}
    JsValue(const JsArray& value) : _value(std::make_shared<JsArray>(value)) {}
    JsValue(const char* value) : _value(std::string(value)) {}
    JsValue(const std::string& value) : _value(value) {}
    explicit JsValue(bool value) : _value(value) {}
    JsValue(int value) : _value(int64_t(value)) {}
    JsValue(int64_t value) : _value(value) {}
    JsValue(uint64_t value) : _value(int64_t(value)), _isUInt64(true) {}
    JsValue(double value) : _value(value) {}

    Type GetType() const {
        switch (_value.index()) {
            case 0:
                return NullType;
            case 1:
                return ObjectType;
            case 2:
                return ArrayType;
            case 3:
                return StringType;
            case 4:
                return BoolType;
            case 5:
                return IntType;
            default:
                return RealType;
        }
    }
    std::string GetTypeName() const {
        static const char* const names[] = {"object", "array", "string", "bool",
                                            "int",    "real",  "null"};
        return names[GetType()];
    }

    bool IsObject() const { return GetType() == ObjectType; }
    bool IsArray() const { return GetType() == ArrayType; }
    bool IsString() const { return GetType() == StringType; }
    bool IsBool() const { return GetType() == BoolType; }
    bool IsInt() const { return GetType() == IntType; }
    bool IsReal() const { return GetType() == RealType; }
    bool IsNull() const { return GetType() == NullType; }
    bool IsUInt64() const { return IsInt() && _isUInt64; }

    /// The held object; an empty one for other types.
    const JsObject& GetJsObject() const {
        static const JsObject empty;
        return IsObject() ? *std::get<1>(_value) : empty;
    }
    const JsArray& GetJsArray() const {
        static const JsArray empty;
        return IsArray() ? *std::get<2>(_value) : empty;
    }
    const std::string& GetString() const {
        static const std::string empty;
        return IsString() ? std::get<3>(_value) : empty;
    }
    bool GetBool() const { return IsBool() && std::get<4>(_value); }
    int GetInt() const { return int(GetInt64()); }
    int64_t GetInt64() const {
        return IsInt() ? std::get<5>(_value) : (IsReal() ? int64_t(std::get<6>(_value)) : 0);
    }
    uint64_t GetUInt64() const { return uint64_t(GetInt64()); }
    double GetReal() const {
        return IsReal() ? std::get<6>(_value) : (IsInt() ? double(std::get<5>(_value)) : 0.0);
    }

    explicit operator bool() const { return !IsNull(); }

    bool operator==(const JsValue& other) const {
        if (GetType() != other.GetType())
            return false;
        switch (GetType()) {
            case ObjectType:
                return GetJsObject() == other.GetJsObject();
            case ArrayType:
                return GetJsArray() == other.GetJsArray();
            default:
                return _value == other._value;
        }
    }
    bool operator!=(const JsValue& other) const { return !(*this == other); }

private:
    std::variant<std::monostate, std::shared_ptr<JsObject>, std::shared_ptr<JsArray>, std::string,
                 bool, int64_t, double>
        _value;
    bool _isUInt64 = false;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
