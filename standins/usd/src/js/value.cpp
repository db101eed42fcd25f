/*
 * Holds a JSON value as a shared block with a variant and an unsigned flag, and gives typed access
 * to it. The constructors choose the variant's alternative, and its index doubles as the
 * JsValue::Type value, so the type tests, the getters and the type-name table all depend on one
 * common order. A getter called on the wrong type posts a coding error and returns an empty or
 * zero value instead of throwing.
 */
#include "pxr/base/js/value.h"
#include "pxr/base/tf/diagnostic.h"

#include <variant>

PXR_NAMESPACE_OPEN_SCOPE

struct JsValue::_Holder {
    // In the order of JsValue::Type, null last.
    using Value =
        std::variant<JsObject, JsArray, std::string, bool, int64_t, double, std::monostate>;

    template <class T>
    explicit _Holder(T&& v, bool isUInt64 = false)
        : value(std::forward<T>(v)), isUInt64(isUInt64) {}

    Value value;
    // Set for values built from uint64_t. Their bits are stored as int64_t, so
    // 18446744073709551615 is held as -1, and this flag is what tells it from a real -1.
    bool isUInt64;
};

namespace {

// Indexed by JsValue::Type, so the entries must stay in the same order as the variant's
// alternatives.
const char* const _typeNames[] = {"object", "array", "string", "bool", "int", "real", "null"};

}  // namespace

JsValue::JsValue() : _holder(std::make_shared<_Holder>(std::monostate())) {}
JsValue::JsValue(const JsObject& value) : _holder(std::make_shared<_Holder>(value)) {}
JsValue::JsValue(JsObject&& value) : _holder(std::make_shared<_Holder>(std::move(value))) {}
JsValue::JsValue(const JsArray& value) : _holder(std::make_shared<_Holder>(value)) {}
JsValue::JsValue(JsArray&& value) : _holder(std::make_shared<_Holder>(std::move(value))) {}
// The explicit std::string keeps a raw pointer from being taken for the variant's bool
// alternative.
JsValue::JsValue(const char* value) : _holder(std::make_shared<_Holder>(std::string(value))) {}
JsValue::JsValue(const std::string& value) : _holder(std::make_shared<_Holder>(value)) {}
JsValue::JsValue(std::string&& value) : _holder(std::make_shared<_Holder>(std::move(value))) {}
JsValue::JsValue(bool value) : _holder(std::make_shared<_Holder>(value)) {}
JsValue::JsValue(int value) : _holder(std::make_shared<_Holder>(int64_t(value))) {}
JsValue::JsValue(int64_t value) : _holder(std::make_shared<_Holder>(value)) {}
JsValue::JsValue(uint64_t value) : _holder(std::make_shared<_Holder>(int64_t(value), true)) {}
JsValue::JsValue(double value) : _holder(std::make_shared<_Holder>(value)) {}

namespace {

// False, with a coding error, when the value is not of the wanted type.
bool _Check(JsValue::Type held, JsValue::Type wanted) {
    if (held == wanted)
        return true;
    TF_CODING_ERROR("Attempt to get %s from value holding %s", _typeNames[wanted],
                    _typeNames[held]);
    return false;
}

}  // namespace

const JsObject& JsValue::GetJsObject() const {
    // Allocated once and not freed, so the returned reference stays valid even while static
    // objects are being destroyed.
    static const JsObject* empty = new JsObject;
    return _Check(GetType(), ObjectType) ? std::get<JsObject>(_holder->value) : *empty;
}

const JsArray& JsValue::GetJsArray() const {
    static const JsArray* empty = new JsArray;
    return _Check(GetType(), ArrayType) ? std::get<JsArray>(_holder->value) : *empty;
}

const std::string& JsValue::GetString() const {
    static const std::string* empty = new std::string;
    return _Check(GetType(), StringType) ? std::get<std::string>(_holder->value) : *empty;
}

bool JsValue::GetBool() const {
    return _Check(GetType(), BoolType) && std::get<bool>(_holder->value);
}

int JsValue::GetInt() const {
    // Narrows without a range check: 4294967296 comes back as 0 where int has 32 bits.
    return int(GetInt64());
}

int64_t JsValue::GetInt64() const {
    return _Check(GetType(), IntType) ? std::get<int64_t>(_holder->value) : 0;
}

uint64_t JsValue::GetUInt64() const {
    return uint64_t(GetInt64());
}

double JsValue::GetReal() const {
    // Integers are accepted as reals without an error. The flag picks the conversion, so a stored
    // 2^63 gives about 9.22e18 and not its negative.
    if (IsInt())
        return IsUInt64() ? double(GetUInt64()) : double(GetInt64());
    return _Check(GetType(), RealType) ? std::get<double>(_holder->value) : 0.0;
}

JsValue::Type JsValue::GetType() const {
    return Type(_holder->value.index());
}

std::string JsValue::GetTypeName() const {
    return _typeNames[GetType()];
}

bool JsValue::IsObject() const {
    return GetType() == ObjectType;
}
bool JsValue::IsArray() const {
    return GetType() == ArrayType;
}
bool JsValue::IsString() const {
    return GetType() == StringType;
}
bool JsValue::IsBool() const {
    return GetType() == BoolType;
}
bool JsValue::IsInt() const {
    return GetType() == IntType;
}
bool JsValue::IsReal() const {
    return GetType() == RealType;
}
bool JsValue::IsUInt64() const {
    return IsInt() && _holder->isUInt64;
}
bool JsValue::IsNull() const {
    return GetType() == NullType;
}

JsValue::operator bool() const {
    // Tests for null, not for truth: a value holding false, 0 or an empty string still converts to
    // true.
    return !IsNull();
}

bool JsValue::operator==(const JsValue& other) const {
    // Values of different alternatives differ, so int 1 is not equal to real 1.0. The flag counts
    // too, so int64_t 1 and uint64_t 1 also differ.
    return _holder->value == other._holder->value && _holder->isUInt64 == other._holder->isUInt64;
}

bool JsValue::operator!=(const JsValue& other) const {
    return !(*this == other);
}

PXR_NAMESPACE_CLOSE_SCOPE
