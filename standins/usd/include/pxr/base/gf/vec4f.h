/*
 * Provides the single-precision 4-component vector, with storage and results in float but scaling
 * and square roots carried out in double. Binary operators copy an operand and call the in-place
 * ones, and the free functions forward to members or combine components through indexing.
 * Normalization and closeness tests go through the float dot product, which sets their usable
 * range. Converting from double must be requested explicitly, while int and half vectors convert
 * implicitly; these functions are defined below the class because the vector headers include each
 * other.
 */
#ifndef PXR_BASE_GF_VEC4F_H
#define PXR_BASE_GF_VEC4F_H

#include "pxr/base/gf/api.h"
#include "pxr/base/gf/limits.h"
#include "pxr/base/gf/math.h"
#include "pxr/pxr.h"

#include "pxr/base/tf/hash.h"

#include <cmath>
#include <cstddef>
#include <iosfwd>

PXR_NAMESPACE_OPEN_SCOPE

class GfVec4d;
class GfVec4i;
class GfVec4h;

/// A 4-component vector of float.
class GfVec4f {
public:
    typedef float ScalarType;
    static const size_t dimension = 4;

    // Leaves the components unset under default initialization, which matters for locals and for
    // arrays made with plain new.
    GfVec4f() = default;
    constexpr explicit GfVec4f(float value) : _data{value, value, value, value} {}
    constexpr GfVec4f(float s0, float s1, float s2, float s3) : _data{s0, s1, s2, s3} {}
    // p must give access to four elements of a type convertible to float.
    template <class Scl>
    constexpr explicit GfVec4f(Scl const* p)
        : _data{float(p[0]), float(p[1]), float(p[2]), float(p[3])} {}
    // Explicit because double to float can round, and values beyond float's range cannot be
    // represented.
    explicit GfVec4f(class GfVec4d const& other);
    // Needs no cast, but ints above 16777216 may not survive exactly.
    GfVec4f(class GfVec4i const& other);
    GfVec4f(class GfVec4h const& other);

    static GfVec4f XAxis() {
        GfVec4f r(0);
        r[0] = 1;
        return r;
    }
    static GfVec4f YAxis() {
        GfVec4f r(0);
        r[1] = 1;
        return r;
    }
    static GfVec4f ZAxis() {
        GfVec4f r(0);
        r[2] = 1;
        return r;
    }
    static GfVec4f WAxis() {
        GfVec4f r(0);
        r[3] = 1;
        return r;
    }
    // The bound check keeps the write inside the array; an out-of-range i returns all zeros.
    static GfVec4f Axis(size_t i) {
        GfVec4f r(0);
        if (i < 4)
            r[i] = 1;
        return r;
    }

    GfVec4f& Set(float s0, float s1, float s2, float s3) {
        _data[0] = s0;
        _data[1] = s1;
        _data[2] = s2;
        _data[3] = s3;
        return *this;
    }
    // Reads a[0] to a[3], so a three-element array is not enough.
    GfVec4f& Set(float const* a) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] = a[i];
        return *this;
    }

    // The mutable overload allows in-place filling of the four floats; the pointer is tied to this
    // object's lifetime.
    float const* data() const { return _data; }
    float* data() { return _data; }
    float const* GetArray() const { return _data; }
    float const& operator[](size_t i) const { return _data[i]; }
    float& operator[](size_t i) { return _data[i]; }

    // Feeds the components in order, so vectors holding the same numbers in different positions
    // are hashed from different sequences.
    friend size_t hash_value(GfVec4f const& v) { return TfHash::Combine(v[0], v[1], v[2], v[3]); }

    // Bitwise identity is not required: -0.0 equals 0.0, but a NaN in either vector makes the
    // result false.
    bool operator==(GfVec4f const& other) const {
        return _data[0] == other[0] && _data[1] == other[1] && _data[2] == other[2] &&
               _data[3] == other[3];
    }
    bool operator!=(GfVec4f const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec4d const& other) const;
    GF_API bool operator==(class GfVec4i const& other) const;
    GF_API bool operator==(class GfVec4h const& other) const;

    GfVec4f operator-() const { return GfVec4f(-_data[0], -_data[1], -_data[2], -_data[3]); }
    GfVec4f& operator+=(GfVec4f const& o) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec4f operator+(GfVec4f const& a, GfVec4f const& b) { return GfVec4f(a) += b; }
    GfVec4f& operator-=(GfVec4f const& o) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec4f operator-(GfVec4f const& a, GfVec4f const& b) { return GfVec4f(a) -= b; }
    // Multiplying in double first means s is not cut to float before use; rounding happens when
    // each component is stored.
    GfVec4f& operator*=(double s) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] = float(_data[i] * s);
        return *this;
    }
    GfVec4f operator*(double s) const { return GfVec4f(*this) *= s; }
    friend GfVec4f operator*(double s, GfVec4f const& v) { return v * s; }
    // Computes 1 / s once and scales by it. With s equal to 0, nonzero components become infinite
    // and zero ones NaN.
    GfVec4f& operator/=(double s) { return *this *= (1.0 / s); }
    GfVec4f operator/(double s) const { return *this * (1.0 / s); }
    /// Dot product.
    float operator*(GfVec4f const& v) const {
        // W counts as an ordinary component, so for points with w set to 1 the result includes an
        // extra 1.
        return _data[0] * v[0] + _data[1] * v[1] + _data[2] * v[2] + _data[3] * v[3];
    }

    // Widening happens after the dot product has been returned as float, so the squared length
    // must fit in a float even when the length itself would.
    float GetLength() const { return float(std::sqrt(double(*this * *this))); }
    GfVec4f GetNormalized(double eps = GF_MIN_VECTOR_LENGTH) const {
        GfVec4f r(*this);
        r.Normalize(eps);
        return r;
    }
    // Changes this vector and returns its earlier length. (2, 4, 4, 8) returns 10 and becomes
    // about (0.2, 0.4, 0.4, 0.8). With eps 0.5, (0.25, 0, 0, 0) is divided by 0.5 and ends up as
    // (0.5, 0, 0, 0), not unit length.
    float Normalize(double eps = GF_MIN_VECTOR_LENGTH) {
        float length = GetLength();
        *this /= (double(length) > eps) ? double(length) : eps;
        return length;
    }
    // Correct as a projection for a unit-length v; otherwise the result is too large or too small
    // by v's squared length.
    GfVec4f GetProjection(GfVec4f const& v) const { return v * double(*this * v); }
    // Shares the unit-length requirement on b, since it subtracts that projection.
    GfVec4f GetComplement(GfVec4f const& b) const { return *this - this->GetProjection(b); }

private:
    float _data[4];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec4f const&);

inline float GfDot(GfVec4f const& a, GfVec4f const& b) {
    return a * b;
}
inline GfVec4f GfCompMult(GfVec4f const& a, GfVec4f const& b) {
    return GfVec4f(a[0] * b[0], a[1] * b[1], a[2] * b[2], a[3] * b[3]);
}
// Component-wise quotient: (8, 6, 4, 2) over (2, 2, 2, 2) gives (4, 3, 2, 1). Zeros in b are not
// filtered out.
inline GfVec4f GfCompDiv(GfVec4f const& a, GfVec4f const& b) {
    return GfVec4f(a[0] / b[0], a[1] / b[1], a[2] / b[2], a[3] / b[3]);
}
inline float GfGetLength(GfVec4f const& v) {
    return v.GetLength();
}
inline GfVec4f GfGetNormalized(GfVec4f const& v, double eps = GF_MIN_VECTOR_LENGTH) {
    return v.GetNormalized(eps);
}
// True when the distance is at most the absolute value of tolerance. The tolerance is absolute, so
// large vectors need a larger one to allow for float rounding.
inline bool GfIsClose(GfVec4f const& v1, GfVec4f const& v2, double tolerance) {
    GfVec4f delta = v1 - v2;
    return double(delta * delta) <= tolerance * tolerance;
}

// Sibling headers are pulled in only at this point. Whichever vector header is included first, its
// class is complete before the others' inline definitions use it.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec4d.h"
#include "pxr/base/gf/vec4h.h"
#include "pxr/base/gf/vec4i.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec4f::GfVec4f(GfVec4d const& other)
    : _data{float(other[0]), float(other[1]), float(other[2]), float(other[3])} {}
// Does not narrow the double, so a vector converted from GfVec4d may compare unequal to its source
// if rounding took place.
inline bool GfVec4f::operator==(GfVec4d const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}
inline GfVec4f::GfVec4f(GfVec4i const& other)
    : _data{float(other[0]), float(other[1]), float(other[2]), float(other[3])} {}
// Comparing in double keeps large ints distinct: float 16777216 does not equal int 16777217.
inline bool GfVec4f::operator==(GfVec4i const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}
inline GfVec4f::GfVec4f(GfVec4h const& other)
    : _data{float(other[0]), float(other[1]), float(other[2]), float(other[3])} {}
// Both types widen to double exactly, so equality here means the same numeric values.
inline bool GfVec4f::operator==(GfVec4h const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
