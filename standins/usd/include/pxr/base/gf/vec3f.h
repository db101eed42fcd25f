/*
 * Provides single-precision 3D vector arithmetic: component-wise operations, dot and cross
 * products, length, normalization, and conversion to and from the sibling vector types. The
 * compound operators change the object in place and return it, while the binary ones copy an
 * operand and apply the compound form, so the arithmetic lives in one place. Length,
 * normalization, projection and closeness tests build on the dot product. The free functions work
 * on the same public operators and accessors. Conversions and comparisons with sibling types are
 * declared in the class but defined after it, once those types are complete.
 */
#ifndef PXR_BASE_GF_VEC3F_H
#define PXR_BASE_GF_VEC3F_H

#include "pxr/base/gf/api.h"
#include "pxr/base/gf/limits.h"
#include "pxr/base/gf/math.h"
#include "pxr/pxr.h"

#include "pxr/base/tf/hash.h"

#include <cmath>
#include <cstddef>
#include <iosfwd>

PXR_NAMESPACE_OPEN_SCOPE

class GfVec3d;
class GfVec3i;
class GfVec3h;

/// A 3-component vector of float.
class GfVec3f {
public:
    typedef float ScalarType;
    static const size_t dimension = 3;

    // A plain `GfVec3f v;` leaves the components indeterminate, so write them before reading;
    // `GfVec3f()` with parentheses zeroes them.
    GfVec3f() = default;
    constexpr explicit GfVec3f(float value) : _data{value, value, value} {}
    constexpr GfVec3f(float s0, float s1, float s2) : _data{s0, s1, s2} {}
    // Reads exactly three consecutive elements, so p must point to at least that many; each is
    // converted to float.
    template <class Scl>
    constexpr explicit GfVec3f(Scl const* p) : _data{float(p[0]), float(p[1]), float(p[2])} {}
    explicit GfVec3f(class GfVec3d const& other);
    // Implicit, unlike the double conversion, yet large ints can still round: 16777217 becomes
    // 16777216 in float.
    GfVec3f(class GfVec3i const& other);
    GfVec3f(class GfVec3h const& other);

    static GfVec3f XAxis() {
        GfVec3f r(0);
        r[0] = 1;
        return r;
    }
    static GfVec3f YAxis() {
        GfVec3f r(0);
        r[1] = 1;
        return r;
    }
    static GfVec3f ZAxis() {
        GfVec3f r(0);
        r[2] = 1;
        return r;
    }
    // An index of 3 or more yields the zero vector rather than an error.
    static GfVec3f Axis(size_t i) {
        GfVec3f r(0);
        if (i < 3)
            r[i] = 1;
        return r;
    }

    GfVec3f& Set(float s0, float s1, float s2) {
        _data[0] = s0;
        _data[1] = s1;
        _data[2] = s2;
        return *this;
    }
    GfVec3f& Set(float const* a) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] = a[i];
        return *this;
    }

    // The pointer refers to the vector's own storage: three contiguous floats, valid only as long
    // as the object lives.
    float const* data() const { return _data; }
    float* data() { return _data; }
    float const* GetArray() const { return _data; }
    // No range check is made; i must be 0, 1 or 2.
    float const& operator[](size_t i) const { return _data[i]; }
    float& operator[](size_t i) { return _data[i]; }

    friend size_t hash_value(GfVec3f const& v) { return TfHash::Combine(v[0], v[1], v[2]); }

    // Exact comparison with no tolerance. A NaN component makes a vector unequal even to itself;
    // use GfIsClose for computed values.
    bool operator==(GfVec3f const& other) const {
        return _data[0] == other[0] && _data[1] == other[1] && _data[2] == other[2];
    }
    bool operator!=(GfVec3f const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec3d const& other) const;
    GF_API bool operator==(class GfVec3i const& other) const;
    GF_API bool operator==(class GfVec3h const& other) const;

    GfVec3f operator-() const { return GfVec3f(-_data[0], -_data[1], -_data[2]); }
    GfVec3f& operator+=(GfVec3f const& o) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec3f operator+(GfVec3f const& a, GfVec3f const& b) { return GfVec3f(a) += b; }
    GfVec3f& operator-=(GfVec3f const& o) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec3f operator-(GfVec3f const& a, GfVec3f const& b) { return GfVec3f(a) -= b; }
    // Each product is formed in double and then rounded to float, so s keeps its full precision
    // until the end.
    GfVec3f& operator*=(double s) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] = float(_data[i] * s);
        return *this;
    }
    GfVec3f operator*(double s) const { return GfVec3f(*this) *= s; }
    friend GfVec3f operator*(double s, GfVec3f const& v) { return v * s; }
    // Multiplies by the reciprocal, so dividing by 4 scales by 0.25. A zero s makes the factor
    // infinite, turning zero components into NaN.
    GfVec3f& operator/=(double s) { return *this *= (1.0 / s); }
    GfVec3f operator/(double s) const { return *this * (1.0 / s); }
    /// Dot product.
    float operator*(GfVec3f const& v) const {
        // The result is a float, so components around 1e20 overflow it to infinity, since their
        // squares reach 1e40.
        return _data[0] * v[0] + _data[1] * v[1] + _data[2] * v[2];
    }

    // The dot product is already a float when it is widened for the square root, so its overflow
    // limit applies here too. For (3, 4, 0) it is 25, giving 5.
    float GetLength() const { return float(std::sqrt(double(*this * *this))); }
    GfVec3f GetNormalized(double eps = GF_MIN_VECTOR_LENGTH) const {
        GfVec3f r(*this);
        r.Normalize(eps);
        return r;
    }
    // Returns the length measured before scaling: (3, 0, 4) returns 5 and becomes about (0.6, 0,
    // 0.8). At or below eps the divisor is eps itself, so with a positive eps a zero vector stays
    // zero, and a very short one is scaled but does not reach unit length.
    float Normalize(double eps = GF_MIN_VECTOR_LENGTH) {
        float length = GetLength();
        *this /= (double(length) > eps) ? double(length) : eps;
        return length;
    }
    // Gives the true projection only when v has unit length, as nothing divides by v's squared
    // length. Projecting (2, 3, 0) on (1, 0, 0) gives (2, 0, 0).
    GfVec3f GetProjection(GfVec3f const& v) const { return v * double(*this * v); }
    // What remains after removing the part along b, which must also be unit length: (2, 3, 0)
    // against (1, 0, 0) leaves (0, 3, 0).
    GfVec3f GetComplement(GfVec3f const& b) const { return *this - this->GetProjection(b); }

private:
    float _data[3];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec3f const&);

inline float GfDot(GfVec3f const& a, GfVec3f const& b) {
    return a * b;
}
inline GfVec3f GfCompMult(GfVec3f const& a, GfVec3f const& b) {
    return GfVec3f(a[0] * b[0], a[1] * b[1], a[2] * b[2]);
}
// A zero in b produces infinity or NaN in that component alone.
inline GfVec3f GfCompDiv(GfVec3f const& a, GfVec3f const& b) {
    return GfVec3f(a[0] / b[0], a[1] / b[1], a[2] / b[2]);
}
inline float GfGetLength(GfVec3f const& v) {
    return v.GetLength();
}
inline GfVec3f GfGetNormalized(GfVec3f const& v, double eps = GF_MIN_VECTOR_LENGTH) {
    return v.GetNormalized(eps);
}
// Compares squared distances, which avoids a square root. The bound is inclusive, the sign of
// tolerance has no effect, and a NaN difference yields false.
inline bool GfIsClose(GfVec3f const& v1, GfVec3f const& v2, double tolerance) {
    GfVec3f delta = v1 - v2;
    return double(delta * delta) <= tolerance * tolerance;
}
// Swapping the operands flips the sign. X cross Y gives Z, as the last component is 1 * 1 - 0 * 0
// = 1; parallel inputs give zero.
inline GfVec3f GfCross(GfVec3f const& a, GfVec3f const& b) {
    return GfVec3f(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
}
// The ^ operator binds more loosely than + and ==, so parenthesize it inside larger expressions.
inline GfVec3f operator^(GfVec3f const& a, GfVec3f const& b) {
    return GfCross(a, b);
}

// The sibling headers are included below the class because they include this one in turn. With
// GfVec3f already complete, their inline code can use it; moving the includes to the top would
// leave one side with an incomplete type.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec3d.h"
#include "pxr/base/gf/vec3h.h"
#include "pxr/base/gf/vec3i.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec3f::GfVec3f(GfVec3d const& other)
    : _data{float(other[0]), float(other[1]), float(other[2])} {}
// Widening to double avoids rounding the other operand: 0.5 matches in both types, but 0.1f does
// not equal the double 0.1.
inline bool GfVec3f::operator==(GfVec3d const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}
inline GfVec3f::GfVec3f(GfVec3i const& other)
    : _data{float(other[0]), float(other[1]), float(other[2])} {}
// Double holds both values exactly, so float 16777216 differs from int 16777217, although
// converting that int to float would make them equal.
inline bool GfVec3f::operator==(GfVec3i const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}
inline GfVec3f::GfVec3f(GfVec3h const& other)
    : _data{float(other[0]), float(other[1]), float(other[2])} {}
inline bool GfVec3f::operator==(GfVec3h const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
