/*
 * Provides a two-component float vector whose scaling runs in double and is rounded back to float
 * on storage. Binary operators work on a copy through the compound assignments, and the dot
 * product feeds length, projection and closeness. Conversions follow precision: double must be
 * narrowed explicitly, while int and half vectors come in implicitly.
 */
#ifndef PXR_BASE_GF_VEC2F_H
#define PXR_BASE_GF_VEC2F_H

#include "pxr/base/gf/api.h"
#include "pxr/base/gf/limits.h"
#include "pxr/base/gf/math.h"
#include "pxr/pxr.h"

#include "pxr/base/tf/hash.h"

#include <cmath>
#include <cstddef>
#include <iosfwd>

PXR_NAMESPACE_OPEN_SCOPE

class GfVec2d;
class GfVec2i;
class GfVec2h;

/// A 2-component vector of float.
class GfVec2f {
public:
    typedef float ScalarType;
    static const size_t dimension = 2;

    // A plain declaration leaves both components indeterminate; set them before reading.
    GfVec2f() = default;
    constexpr explicit GfVec2f(float value) : _data{value, value} {}
    constexpr GfVec2f(float s0, float s1) : _data{s0, s1} {}
    template <class Scl>
    constexpr explicit GfVec2f(Scl const* p) : _data{float(p[0]), float(p[1])} {}
    // Explicit because it loses precision. As a result, GfVec2f + GfVec2d picks the GfVec2d
    // operator, the direction that converts implicitly.
    explicit GfVec2f(class GfVec2d const& other);
    // Implicit although large ints get rounded: 16777217 becomes 16777216, since float holds 24
    // significant bits.
    GfVec2f(class GfVec2i const& other);
    GfVec2f(class GfVec2h const& other);

    static GfVec2f XAxis() {
        GfVec2f r(0);
        r[0] = 1;
        return r;
    }
    static GfVec2f YAxis() {
        GfVec2f r(0);
        r[1] = 1;
        return r;
    }
    // Out-of-range indices give (0, 0), so a caller expecting a unit vector must pass 0 or 1.
    static GfVec2f Axis(size_t i) {
        GfVec2f r(0);
        if (i < 2)
            r[i] = 1;
        return r;
    }

    GfVec2f& Set(float s0, float s1) {
        _data[0] = s0;
        _data[1] = s1;
        return *this;
    }
    GfVec2f& Set(float const* a) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] = a[i];
        return *this;
    }

    // Exposes the two floats in order, x first. The pointer refers to this object and must not
    // outlive it.
    float const* data() const { return _data; }
    float* data() { return _data; }
    float const* GetArray() const { return _data; }
    float const& operator[](size_t i) const { return _data[i]; }
    float& operator[](size_t i) { return _data[i]; }

    friend size_t hash_value(GfVec2f const& v) { return TfHash::Combine(v[0], v[1]); }

    bool operator==(GfVec2f const& other) const {
        return _data[0] == other[0] && _data[1] == other[1];
    }
    bool operator!=(GfVec2f const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec2d const& other) const;
    GF_API bool operator==(class GfVec2i const& other) const;
    GF_API bool operator==(class GfVec2h const& other) const;

    GfVec2f operator-() const { return GfVec2f(-_data[0], -_data[1]); }
    GfVec2f& operator+=(GfVec2f const& o) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec2f operator+(GfVec2f const& a, GfVec2f const& b) { return GfVec2f(a) += b; }
    GfVec2f& operator-=(GfVec2f const& o) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec2f operator-(GfVec2f const& a, GfVec2f const& b) { return GfVec2f(a) -= b; }
    // The product is formed in double and rounded once, when it is stored as float.
    GfVec2f& operator*=(double s) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] = float(_data[i] * s);
        return *this;
    }
    GfVec2f operator*(double s) const { return GfVec2f(*this) *= s; }
    // Lets the scalar stand on the left, which a member operator cannot do.
    friend GfVec2f operator*(double s, GfVec2f const& v) { return v * s; }
    // The reciprocal is taken in double as well. A zero divisor makes it infinite, so nonzero
    // components become infinite and zero components become NaN.
    GfVec2f& operator/=(double s) { return *this *= (1.0 / s); }
    GfVec2f operator/(double s) const { return *this * (1.0 / s); }
    /// Dot product.
    float operator*(GfVec2f const& v) const { return _data[0] * v[0] + _data[1] * v[1]; }

    // The dot product is summed in float before the square root, so components beyond roughly
    // 1.8e19 overflow to infinity even though float can hold them.
    float GetLength() const { return float(std::sqrt(double(*this * *this))); }
    GfVec2f GetNormalized(double eps = GF_MIN_VECTOR_LENGTH) const {
        GfVec2f r(*this);
        r.Normalize(eps);
        return r;
    }
    // Scales in place and hands back the previous length: (0, 2) returns 2 and becomes (0, 1). The
    // eps floor prevents division by zero; with length 0.5 and eps 1 the vector is divided by 1
    // and stays as it was.
    float Normalize(double eps = GF_MIN_VECTOR_LENGTH) {
        float length = GetLength();
        *this /= (double(length) > eps) ? double(length) : eps;
        return length;
    }
    // Expects v to be normalized, because the dot product is used directly as the distance along
    // v.
    GfVec2f GetProjection(GfVec2f const& v) const { return v * double(*this * v); }
    // Removes the part along b, so b must have unit length here too: (3, 4) with b = (1, 0) leaves
    // (0, 4).
    GfVec2f GetComplement(GfVec2f const& b) const { return *this - this->GetProjection(b); }

private:
    float _data[2];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec2f const&);

inline float GfDot(GfVec2f const& a, GfVec2f const& b) {
    return a * b;
}
inline GfVec2f GfCompMult(GfVec2f const& a, GfVec2f const& b) {
    return GfVec2f(a[0] * b[0], a[1] * b[1]);
}
inline GfVec2f GfCompDiv(GfVec2f const& a, GfVec2f const& b) {
    return GfVec2f(a[0] / b[0], a[1] / b[1]);
}
inline float GfGetLength(GfVec2f const& v) {
    return v.GetLength();
}
inline GfVec2f GfGetNormalized(GfVec2f const& v, double eps = GF_MIN_VECTOR_LENGTH) {
    return v.GetNormalized(eps);
}
// Squaring drops the sign of tolerance, so -0.5 behaves like 0.5. A NaN in either vector makes the
// result false.
inline bool GfIsClose(GfVec2f const& v1, GfVec2f const& v2, double tolerance) {
    GfVec2f delta = v1 - v2;
    return double(delta * delta) <= tolerance * tolerance;
}

// These includes must stay below the class. Moved above it, the sibling headers would compile
// their inline conversions while GfVec2f was still incomplete.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec2d.h"
#include "pxr/base/gf/vec2h.h"
#include "pxr/base/gf/vec2i.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec2f::GfVec2f(GfVec2d const& other) : _data{float(other[0]), float(other[1])} {}
// Compares in double rather than narrowing the other side, so a vector narrowed from GfVec2d(0.1,
// 0) does not equal its source.
inline bool GfVec2f::operator==(GfVec2d const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}
inline GfVec2f::GfVec2f(GfVec2i const& other) : _data{float(other[0]), float(other[1])} {}
// Both sides go to double, which holds any 32-bit int exactly. A float vector made from 16777217
// therefore compares unequal to the int vector it came from.
inline bool GfVec2f::operator==(GfVec2i const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}
inline GfVec2f::GfVec2f(GfVec2h const& other) : _data{float(other[0]), float(other[1])} {}
inline bool GfVec2f::operator==(GfVec2h const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
