#ifndef OCELON_STANDIN_SDF_VALUE_TYPES_H
#define OCELON_STANDIN_SDF_VALUE_TYPES_H

#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/sdf/valueTypeName.h"

#include <atomic>
#include <deque>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// The C++ value category of a value type; arrays share their element's kind.
enum class Sdf_ValueKind {
    Invalid,
    Bool,
    UChar,
    Int,
    UInt,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Token,
    Asset,
    Vec2i,
    Vec3i,
    Vec4i,
    Vec2f,
    Vec3f,
    Vec4f,
    Vec2d,
    Vec3d,
    Vec4d,
    Matrix4d,
};

class Sdf_ValueTypeImpl {
public:
    TfToken name;  // "color3f" or "color3f[]"
    TfToken role;
    std::string cppTypeName;
    const std::type_info* type = nullptr;
    mutable std::atomic<const TfType*> tfType{nullptr};  // found on first use
    VtValue defaultValue;
    SdfTupleDimensions dims;
    Sdf_ValueKind kind = Sdf_ValueKind::Invalid;
    bool isArray = false;
    const Sdf_ValueTypeImpl* scalar = nullptr;
    const Sdf_ValueTypeImpl* array = nullptr;
};

class Sdf_ValueTypeRegistry {
public:
    static const Sdf_ValueTypeRegistry& Get();

    /// By .usda name ("float", "float[]"); invalid if unknown.
    SdfValueTypeName Find(const std::string& name) const;
    /// The role-less type of a C++ type; invalid if unknown.
    SdfValueTypeName FindByCppType(const std::type_info& type, bool array) const;

    static const Sdf_ValueTypeImpl* GetImpl(const SdfValueTypeName& t) { return t._impl; }
    static SdfValueTypeName Make(const Sdf_ValueTypeImpl* impl) { return SdfValueTypeName(impl); }
    static const Sdf_ValueTypeImpl* Empty();

    /// The public table's members and the names they hold.
    std::vector<std::pair<SdfValueTypeName Sdf_ValueTypeNamesType::*, SdfValueTypeName>> members;

private:
    Sdf_ValueTypeRegistry();
    template <class T>
    SdfValueTypeName _Add(const char* name, const char* cppName, Sdf_ValueKind kind,
                          const TfToken& role, SdfTupleDimensions dims,
                          SdfValueTypeName Sdf_ValueTypeNamesType::*scalar,
                          SdfValueTypeName Sdf_ValueTypeNamesType::*array,
                          const char* arrayCppName);

    std::deque<Sdf_ValueTypeImpl> _impls;
    std::map<std::string, const Sdf_ValueTypeImpl*> _byName;
    std::vector<std::pair<const std::type_info*, const Sdf_ValueTypeImpl*>> _byType;
};

/// True when the value holds exactly the type's C++ type.
bool Sdf_ValueHoldsType(const VtValue& value, const SdfValueTypeName& type);

/// Converts between numeric scalar types, and between float and double
/// vectors; false when the value cannot take the type.
bool Sdf_CastToType(const VtValue& value, const SdfValueTypeName& type, VtValue* result);

/// Linear interpolation between two values of a floating-point type; false
/// for types that are held instead.
bool Sdf_Lerp(const VtValue& a, const VtValue& b, double alpha, VtValue* result);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
