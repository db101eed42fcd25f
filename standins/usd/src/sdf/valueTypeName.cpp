/*
 * Builds the process-wide table of value types and implements SdfValueTypeName as a light handle
 * to one entry in it. The first call to Get runs the constructor, which adds a linked scalar and
 * array entry for each type and indexes both by name and by C++ type. After that the table is
 * constant except for the TfType cached in each entry. Handles compare, hash and answer queries
 * through their entry pointer. An invalid handle points to one shared empty entry instead of null,
 * so accessors need no null check, and a null type inside the entry marks it as invalid.
 */
#include "pxr/usd/sdf/valueTypeName.h"

#include "pxr/base/gf/matrix4d.h"
#include "pxr/base/gf/vec2d.h"
#include "pxr/base/gf/vec2f.h"
#include "pxr/base/gf/vec2i.h"
#include "pxr/base/gf/vec3d.h"
#include "pxr/base/gf/vec3f.h"
#include "pxr/base/gf/vec3i.h"
#include "pxr/base/gf/vec4d.h"
#include "pxr/base/gf/vec4f.h"
#include "pxr/base/gf/vec4i.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/array.h"
#include "pxr/base/vt/value.h"
#include "pxr/usd/sdf/assetPath.h"
#include "sdf/valueTypes.h"

#include <cstdint>
#include <ostream>

PXR_NAMESPACE_OPEN_SCOPE

const Sdf_ValueTypeImpl* Sdf_ValueTypeRegistry::Empty() {
    static const Sdf_ValueTypeImpl empty;
    return &empty;
}

// Adds the scalar entry for T and its array entry, links them to each other and records both in
// every index. Returns the scalar's name. The two member pointers say which fields of the public
// table will receive the names.
template <class T>
SdfValueTypeName Sdf_ValueTypeRegistry::_Add(const char* name, const char* cppName,
                                             Sdf_ValueKind kind, const TfToken& role,
                                             SdfTupleDimensions dims,
                                             SdfValueTypeName Sdf_ValueTypeNamesType::*scalar,
                                             SdfValueTypeName Sdf_ValueTypeNamesType::*array,
                                             const char* arrayCppName) {
    // Entries are referred to by address from the indexes, from each other and from every handle,
    // so they must not move. A deque keeps references to existing elements valid when it grows at
    // the end, so s survives the next call; a vector would not allow this.
    Sdf_ValueTypeImpl& s = _impls.emplace_back();
    Sdf_ValueTypeImpl& a = _impls.emplace_back();
    s.name = TfToken(name);
    s.role = role;
    s.cppTypeName = cppName;
    s.type = &typeid(T);
    s.defaultValue = VtValue(T());
    s.dims = dims;
    s.kind = kind;
    // A scalar is its own scalar and an array its own array, so GetScalarType and GetArrayType can
    // be called on either form without a test.
    s.scalar = &s;
    s.array = &a;
    a.name = TfToken(std::string(name) + "[]");
    a.role = role;
    a.cppTypeName = arrayCppName;
    a.type = &typeid(VtArray<T>);
    // An array type defaults to an empty array, while dims, kind and role describe its element.
    a.defaultValue = VtValue(VtArray<T>());
    a.dims = dims;
    a.kind = kind;
    a.isArray = true;
    a.scalar = &s;
    a.array = &a;
    _byName[s.name.GetString()] = &s;
    _byName[a.name.GetString()] = &a;
    // Append order matters here: FindByCppType returns the first match.
    _byType.emplace_back(s.type, &s);
    _byType.emplace_back(a.type, &a);
    members.emplace_back(scalar, SdfValueTypeName(&s));
    members.emplace_back(array, SdfValueTypeName(&a));
    return SdfValueTypeName(&s);
}

Sdf_ValueTypeRegistry::Sdf_ValueTypeRegistry() {
    // The role tokens come from their own static table. Reading SdfValueTypeNames here instead
    // would recurse, since that table is filled from this registry.
    const auto& roles = *SdfValueRoleNames;
    using K = Sdf_ValueKind;
    const TfToken none;
    const SdfTupleDimensions s;
    using N = Sdf_ValueTypeNamesType;
// Derives the array form from the scalar's arguments: Float with "float" also fills FloatArray and
// gives the C++ name "VtArray<float>". The cpp argument must be a string literal, because the name
// is joined from adjacent literals.
#define SDF_ADD(T, member, name, cpp, kind, role, dims) \
    _Add<T>(name, cpp, kind, role, dims, &N::member, &N::member##Array, "VtArray<" cpp ">")
    SDF_ADD(bool, Bool, "bool", "bool", K::Bool, none, s);
    SDF_ADD(unsigned char, UChar, "uchar", "unsigned char", K::UChar, none, s);
    SDF_ADD(int, Int, "int", "int", K::Int, none, s);
    SDF_ADD(unsigned int, UInt, "uint", "unsigned int", K::UInt, none, s);
    SDF_ADD(int64_t, Int64, "int64", "long", K::Int64, none, s);
    SDF_ADD(uint64_t, UInt64, "uint64", "unsigned long", K::UInt64, none, s);
    SDF_ADD(float, Float, "float", "float", K::Float, none, s);
    SDF_ADD(double, Double, "double", "double", K::Double, none, s);
    SDF_ADD(std::string, String, "string", "string", K::String, none, s);
    SDF_ADD(TfToken, Token, "token", "TfToken", K::Token, none, s);
    SDF_ADD(SdfAssetPath, Asset, "asset", "SdfAssetPath", K::Asset, none, s);
    SDF_ADD(GfVec2i, Int2, "int2", "GfVec2i", K::Vec2i, none, SdfTupleDimensions(2));
    SDF_ADD(GfVec3i, Int3, "int3", "GfVec3i", K::Vec3i, none, SdfTupleDimensions(3));
    SDF_ADD(GfVec4i, Int4, "int4", "GfVec4i", K::Vec4i, none, SdfTupleDimensions(4));
    SDF_ADD(GfVec2f, Float2, "float2", "GfVec2f", K::Vec2f, none, SdfTupleDimensions(2));
    SDF_ADD(GfVec3f, Float3, "float3", "GfVec3f", K::Vec3f, none, SdfTupleDimensions(3));
    SDF_ADD(GfVec4f, Float4, "float4", "GfVec4f", K::Vec4f, none, SdfTupleDimensions(4));
    SDF_ADD(GfVec2d, Double2, "double2", "GfVec2d", K::Vec2d, none, SdfTupleDimensions(2));
    SDF_ADD(GfVec3d, Double3, "double3", "GfVec3d", K::Vec3d, none, SdfTupleDimensions(3));
    SDF_ADD(GfVec4d, Double4, "double4", "GfVec4d", K::Vec4d, none, SdfTupleDimensions(4));
    // Types with roles reuse C++ types already added above. They must stay after the plain ones,
    // or a lookup by C++ type would start returning a type with a role.
    SDF_ADD(GfVec3f, Point3f, "point3f", "GfVec3f", K::Vec3f, roles.Point, SdfTupleDimensions(3));
    SDF_ADD(GfVec3d, Point3d, "point3d", "GfVec3d", K::Vec3d, roles.Point, SdfTupleDimensions(3));
    SDF_ADD(GfVec3f, Vector3f, "vector3f", "GfVec3f", K::Vec3f, roles.Vector,
            SdfTupleDimensions(3));
    SDF_ADD(GfVec3d, Vector3d, "vector3d", "GfVec3d", K::Vec3d, roles.Vector,
            SdfTupleDimensions(3));
    SDF_ADD(GfVec3f, Normal3f, "normal3f", "GfVec3f", K::Vec3f, roles.Normal,
            SdfTupleDimensions(3));
    SDF_ADD(GfVec3d, Normal3d, "normal3d", "GfVec3d", K::Vec3d, roles.Normal,
            SdfTupleDimensions(3));
    SDF_ADD(GfVec3f, Color3f, "color3f", "GfVec3f", K::Vec3f, roles.Color, SdfTupleDimensions(3));
    SDF_ADD(GfVec3d, Color3d, "color3d", "GfVec3d", K::Vec3d, roles.Color, SdfTupleDimensions(3));
    SDF_ADD(GfVec4f, Color4f, "color4f", "GfVec4f", K::Vec4f, roles.Color, SdfTupleDimensions(4));
    SDF_ADD(GfVec4d, Color4d, "color4d", "GfVec4d", K::Vec4d, roles.Color, SdfTupleDimensions(4));
    SDF_ADD(GfVec2f, TexCoord2f, "texCoord2f", "GfVec2f", K::Vec2f, roles.TextureCoordinate,
            SdfTupleDimensions(2));
    SDF_ADD(GfVec2d, TexCoord2d, "texCoord2d", "GfVec2d", K::Vec2d, roles.TextureCoordinate,
            SdfTupleDimensions(2));
    SDF_ADD(GfVec3f, TexCoord3f, "texCoord3f", "GfVec3f", K::Vec3f, roles.TextureCoordinate,
            SdfTupleDimensions(3));
    SDF_ADD(GfVec3d, TexCoord3d, "texCoord3d", "GfVec3d", K::Vec3d, roles.TextureCoordinate,
            SdfTupleDimensions(3));
    SDF_ADD(GfMatrix4d, Matrix4d, "matrix4d", "GfMatrix4d", K::Matrix4d, none,
            SdfTupleDimensions(4, 4));
    SDF_ADD(GfMatrix4d, Frame4d, "frame4d", "GfMatrix4d", K::Matrix4d, roles.Frame,
            SdfTupleDimensions(4, 4));
#undef SDF_ADD
    // Matrices default to the identity.
    for (Sdf_ValueTypeImpl& impl : _impls) {
        // Testing the kind covers both matrix4d and frame4d. Array entries share that kind and are
        // skipped so that they keep their empty array.
        if (impl.kind == K::Matrix4d && !impl.isArray) {
            impl.defaultValue = VtValue(GfMatrix4d(1.0));
        }
    }
}

// The local static is constructed once, even when several threads make the first call together.
const Sdf_ValueTypeRegistry& Sdf_ValueTypeRegistry::Get() {
    static const Sdf_ValueTypeRegistry registry;
    return registry;
}

SdfValueTypeName Sdf_ValueTypeRegistry::Find(const std::string& name) const {
    const auto it = _byName.find(name);
    return it == _byName.end() ? SdfValueTypeName() : SdfValueTypeName(it->second);
}

// Scans in the order of registration, so GfVec3f gives float3 rather than point3f or color3f, and
// GfMatrix4d gives matrix4d rather than frame4d. The type_info objects are compared by value,
// since one type may have several such objects across shared libraries.
SdfValueTypeName Sdf_ValueTypeRegistry::FindByCppType(const std::type_info& type, bool) const {
    for (const auto& entry : _byType) {
        if (*entry.first == type) {
            return SdfValueTypeName(entry.second);
        }
    }
    return SdfValueTypeName();
}

const Sdf_ValueTypeImpl* SdfValueTypeName::_EmptyImpl() {
    return Sdf_ValueTypeRegistry::Empty();
}

SdfValueTypeName::SdfValueTypeName() : _impl(_EmptyImpl()) {}

TfToken SdfValueTypeName::GetAsToken() const {
    return _impl->name;
}

const TfType& SdfValueTypeName::GetType() const {
    if (!_impl->type) {
        return TfType::GetUnknownType();
    }
    // The acquire load pairs with the release store below, so a thread that sees the cached
    // pointer also sees the TfType behind it. Threads that race on the first lookup merely repeat
    // it.
    if (const TfType* known = _impl->tfType.load(std::memory_order_acquire)) {
        return *known;
    }
    const TfType& found = TfType::Find(*_impl->type);
    // An unknown result is not cached, so a type registered later is still found by the next call.
    if (!found.IsUnknown()) {
        _impl->tfType.store(&found, std::memory_order_release);  // registered types stay
    }
    return found;
}

const std::string& SdfValueTypeName::GetCPPTypeName() const {
    return _impl->cppTypeName;
}

const TfToken& SdfValueTypeName::GetRole() const {
    return _impl->role;
}

const VtValue& SdfValueTypeName::GetDefaultValue() const {
    return _impl->defaultValue;
}

SdfTupleDimensions SdfValueTypeName::GetDimensions() const {
    return _impl->dims;
}

SdfValueTypeName SdfValueTypeName::GetScalarType() const {
    // The empty entry has no links, so an invalid name yields an invalid name again.
    return _impl->scalar ? SdfValueTypeName(_impl->scalar) : SdfValueTypeName();
}

SdfValueTypeName SdfValueTypeName::GetArrayType() const {
    return _impl->array ? SdfValueTypeName(_impl->array) : SdfValueTypeName();
}

bool SdfValueTypeName::IsScalar() const {
    // The empty entry also has isArray false, so the type must be tested to keep an invalid name
    // from passing as a scalar.
    return _impl->type && !_impl->isArray;
}

bool SdfValueTypeName::IsArray() const {
    return _impl->isArray;
}

std::vector<TfToken> SdfValueTypeName::GetAliasesAsTokens() const {
    if (!_impl->type) {
        return {};
    }
    return {_impl->name};
}

bool SdfValueTypeName::operator==(const std::string& rhs) const {
    // The type test makes an invalid name unequal to every string.
    return _impl->type && _impl->name == rhs;
}

bool SdfValueTypeName::operator==(const TfToken& rhs) const {
    return _impl->type && _impl->name == rhs;
}

size_t SdfValueTypeName::GetHash() const {
    // Hashes the entry's address, so handles to one entry hash alike, but the number may differ
    // between runs and must not be stored.
    return std::hash<const void*>()(_impl);
}

std::ostream& operator<<(std::ostream& out, const SdfValueTypeName& typeName) {
    return out << typeName.GetAsToken();
}

PXR_NAMESPACE_CLOSE_SCOPE
