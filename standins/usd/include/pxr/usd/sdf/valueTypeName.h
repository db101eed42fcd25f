/*
 * Names value types through a light handle: SdfValueTypeName holds one pointer to a
 * Sdf_ValueTypeImpl, and copies share it. Equality between names compares that pointer, while
 * comparison with strings and tokens goes through separate overloads. Only Sdf_ValueTypeRegistry,
 * as a friend, can wrap an implementation from outside the class. SdfTupleDimensions describes the
 * shape that GetDimensions returns.
 */
#ifndef PXR_USD_SDF_VALUE_TYPE_NAME_H
#define PXR_USD_SDF_VALUE_TYPE_NAME_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/api.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class TfType;
class VtValue;
class Sdf_ValueTypeImpl;

/// Shape of a value type: 0 dimensions for scalars, 1 for vectors, 2 for matrices.
struct SdfTupleDimensions {
    SdfTupleDimensions() = default;
    // Not explicit, so a plain number converts to a vector shape: 3 gives size 1 and d = {3, 0}.
    SdfTupleDimensions(size_t m) : size(1) { d[0] = m; }
    // Matrix shape: (4, 4) gives size 2 and d = {4, 4}.
    SdfTupleDimensions(size_t m, size_t n) : size(2) {
        d[0] = m;
        d[1] = n;
    }
    bool operator==(const SdfTupleDimensions& rhs) const {
        // Looks only at the entries that size makes meaningful. A 3-vector and a 3x3 matrix differ
        // at once, as size is 1 against 2, even though d[0] is 3 in both.
        return size == rhs.size && (size < 1 || d[0] == rhs.d[0]) && (size < 2 || d[1] == rhs.d[1]);
    }
    bool operator!=(const SdfTupleDimensions& rhs) const { return !(*this == rhs); }

    // Entries at or beyond size carry no meaning and keep their zero unless set directly.
    size_t d[2] = {0, 0};
    size_t size = 0;
};

/// A value type of the scene description: a C++ type together with a role
/// ("Color", "Point", ...), named as in .usda text ("color3f", "float[]").
/// The default-constructed name is invalid.
class SdfValueTypeName {
public:
    SDF_API SdfValueTypeName();

    SDF_API TfToken GetAsToken() const;
    SDF_API const TfType& GetType() const;
    SDF_API const std::string& GetCPPTypeName() const;
    SDF_API const TfToken& GetRole() const;
    SDF_API const VtValue& GetDefaultValue() const;
    SDF_API SdfTupleDimensions GetDimensions() const;
    SDF_API SdfValueTypeName GetScalarType() const;
    SDF_API SdfValueTypeName GetArrayType() const;
    SDF_API bool IsScalar() const;
    SDF_API bool IsArray() const;
    SDF_API std::vector<TfToken> GetAliasesAsTokens() const;

    // Identity of the implementation, not of the text, so each type must have just one
    // implementation object.
    bool operator==(const SdfValueTypeName& rhs) const { return _impl == rhs._impl; }
    bool operator!=(const SdfValueTypeName& rhs) const { return _impl != rhs._impl; }
    SDF_API bool operator==(const std::string& rhs) const;
    SDF_API bool operator==(const TfToken& rhs) const;
    bool operator!=(const std::string& rhs) const { return !(*this == rhs); }
    bool operator!=(const TfToken& rhs) const { return !(*this == rhs); }
    // The mirrored friends allow the string or token to stand on the left; they forward to the
    // members so that both orders agree.
    friend inline bool operator==(const std::string& lhs, const SdfValueTypeName& rhs) {
        return rhs == lhs;
    }
    friend inline bool operator!=(const std::string& lhs, const SdfValueTypeName& rhs) {
        return !(rhs == lhs);
    }
    friend inline bool operator==(const TfToken& lhs, const SdfValueTypeName& rhs) {
        return rhs == lhs;
    }
    friend inline bool operator!=(const TfToken& lhs, const SdfValueTypeName& rhs) {
        return !(rhs == lhs);
    }

    SDF_API size_t GetHash() const;
    // An invalid name points at the shared empty implementation and not at null, so testing _impl
    // for null would not detect it. Being explicit, the conversion cannot slip into integer
    // arithmetic or comparisons.
    explicit operator bool() const { return _impl != _EmptyImpl(); }

private:
    friend class Sdf_ValueTypeRegistry;
    explicit SdfValueTypeName(const Sdf_ValueTypeImpl* impl) : _impl(impl) {}
    SDF_API static const Sdf_ValueTypeImpl* _EmptyImpl();

    // Not owned: the class never frees it, so the implementation must outlive every name that
    // points to it.
    const Sdf_ValueTypeImpl* _impl;
};

struct SdfValueTypeNameHash {
    size_t operator()(const SdfValueTypeName& x) const { return x.GetHash(); }
};

inline size_t hash_value(const SdfValueTypeName& typeName) {
    return typeName.GetHash();
}

SDF_API std::ostream& operator<<(std::ostream& out, const SdfValueTypeName& typeName);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
