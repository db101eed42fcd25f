/*
 * Provides a three-component double vector with arithmetic, normalization, projection and the
 * cross product. In-place operators carry the componentwise loops, and their binary forms run them
 * on a copy. The dot product is written as vector times vector and underlies length, projection
 * and closeness; the cross product is a free function with ^ as shorthand. Float, int and half
 * vectors widen to this type implicitly.
 */
#ifndef PXR_BASE_GF_VEC3D_H
#define PXR_BASE_GF_VEC3D_H

#include "pxr/base/gf/api.h"
#include "pxr/base/gf/limits.h"
#include "pxr/base/gf/math.h"
#include "pxr/pxr.h"

#include "pxr/base/tf/hash.h"

#include <cmath>
#include <cstddef>
#include <iosfwd>

PXR_NAMESPACE_OPEN_SCOPE

class GfVec3f;
class GfVec3i;
class GfVec3h;

/// A 3-component vector of double.
class GfVec3d {
public:
    typedef double ScalarType;
    static const size_t dimension = 3;

    // Does not clear the components in a plain declaration; write GfVec3d() or GfVec3d(0) for a
    // zero vector.
    GfVec3d() = default;
    constexpr explicit GfVec3d(double value) : _data{value, value, value} {}
    constexpr GfVec3d(double s0, double s1, double s2) : _data{s0, s1, s2} {}
    // Takes three consecutive elements from p, which must not be null.
    template <class Scl>
    constexpr explicit GfVec3d(Scl const* p) : _data{double(p[0]), double(p[1]), double(p[2])} {}
    // Implicit because float, half and 32-bit int values are all exact in double.
    GfVec3d(class GfVec3f const& other);
    GfVec3d(class GfVec3i const& other);
    GfVec3d(class GfVec3h const& other);

    static GfVec3d XAxis() {
        GfVec3d r(0);
        r[0] = 1;
        return r;
    }
    static GfVec3d YAxis() {
        GfVec3d r(0);
        r[1] = 1;
        return r;
    }
    static GfVec3d ZAxis() {
        GfVec3d r(0);
        r[2] = 1;
        return r;
    }
    // The bound check matters because operator[] has none; an index of 3 or more returns the zero
    // vector.
    static GfVec3d Axis(size_t i) {
        GfVec3d r(0);
        if (i < 3)
            r[i] = 1;
        return r;
    }

    GfVec3d& Set(double s0, double s1, double s2) {
        _data[0] = s0;
        _data[1] = s1;
        _data[2] = s2;
        return *this;
    }
    // Copies three elements, so a shorter source array would be read past its end.
    GfVec3d& Set(double const* a) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] = a[i];
        return *this;
    }

    double const* data() const { return _data; }
    double* data() { return _data; }
    double const* GetArray() const { return _data; }
    double const& operator[](size_t i) const { return _data[i]; }
    double& operator[](size_t i) { return _data[i]; }

    friend size_t hash_value(GfVec3d const& v) { return TfHash::Combine(v[0], v[1], v[2]); }

    bool operator==(GfVec3d const& other) const {
        return _data[0] == other[0] && _data[1] == other[1] && _data[2] == other[2];
    }
    // Sibling vectors reach this through their implicit conversion, so a mixed != also compares in
    // double.
    bool operator!=(GfVec3d const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec3f const& other) const;
    GF_API bool operator==(class GfVec3i const& other) const;
    GF_API bool operator==(class GfVec3h const& other) const;

    GfVec3d operator-() const { return GfVec3d(-_data[0], -_data[1], -_data[2]); }
    GfVec3d& operator+=(GfVec3d const& o) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec3d operator+(GfVec3d const& a, GfVec3d const& b) { return GfVec3d(a) += b; }
    GfVec3d& operator-=(GfVec3d const& o) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec3d operator-(GfVec3d const& a, GfVec3d const& b) { return GfVec3d(a) -= b; }
    GfVec3d& operator*=(double s) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] = double(_data[i] * s);
        return *this;
    }
    GfVec3d operator*(double s) const { return GfVec3d(*this) *= s; }
    friend GfVec3d operator*(double s, GfVec3d const& v) { return v * s; }
    // One division followed by three multiplications. With s = 0 the reciprocal is infinite, and
    // zero components turn into NaN.
    GfVec3d& operator/=(double s) { return *this *= (1.0 / s); }
    GfVec3d operator/(double s) const { return *this * (1.0 / s); }
    /// Dot product.
    double operator*(GfVec3d const& v) const {
        return _data[0] * v[0] + _data[1] * v[1] + _data[2] * v[2];
    }

    // Squares the components first, so magnitudes above about 1.3e154 overflow to infinity before
    // the root is taken.
    double GetLength() const { return double(std::sqrt(double(*this * *this))); }
    GfVec3d GetNormalized(double eps = GF_MIN_VECTOR_LENGTH) const {
        GfVec3d r(*this);
        r.Normalize(eps);
        return r;
    }
    // Returns the original length, so a caller gets direction and distance from one call: (2, 3,
    // 6) has squared length 49, returns 7 and becomes about (0.286, 0.429, 0.857). When the length
    // is not above eps, eps is the divisor, which keeps a zero vector zero if eps is positive.
    double Normalize(double eps = GF_MIN_VECTOR_LENGTH) {
        double length = GetLength();
        *this /= (double(length) > eps) ? double(length) : eps;
        return length;
    }
    // Assumes v has unit length; otherwise the result is too large or small by the factor of v's
    // squared length.
    GfVec3d GetProjection(GfVec3d const& v) const { return v * double(*this * v); }
    // What remains is perpendicular to a unit b: (3, 4, 5) with b = (0, 0, 1) projects to (0, 0,
    // 5) and leaves (3, 4, 0).
    GfVec3d GetComplement(GfVec3d const& b) const { return *this - this->GetProjection(b); }

private:
    double _data[3];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec3d const&);

inline double GfDot(GfVec3d const& a, GfVec3d const& b) {
    return a * b;
}
inline GfVec3d GfCompMult(GfVec3d const& a, GfVec3d const& b) {
    return GfVec3d(a[0] * b[0], a[1] * b[1], a[2] * b[2]);
}
// Divides directly, so a zero in b gives infinity, or NaN where a is zero too, in that component
// alone.
inline GfVec3d GfCompDiv(GfVec3d const& a, GfVec3d const& b) {
    return GfVec3d(a[0] / b[0], a[1] / b[1], a[2] / b[2]);
}
inline double GfGetLength(GfVec3d const& v) {
    return v.GetLength();
}
inline GfVec3d GfGetNormalized(GfVec3d const& v, double eps = GF_MIN_VECTOR_LENGTH) {
    return v.GetNormalized(eps);
}
// Tests straight-line distance, not each component separately: a delta of (1, 1, 1) has squared
// length 3 and fails at tolerance 1.5, whose square is 2.25.
inline bool GfIsClose(GfVec3d const& v1, GfVec3d const& v2, double tolerance) {
    GfVec3d delta = v1 - v2;
    return double(delta * delta) <= tolerance * tolerance;
}
// Swapping the operands flips the sign. X cross Y gives (0*0 - 0*1, 0*0 - 1*0, 1*1 - 0*0) = (0, 0,
// 1), the Z axis; parallel vectors give zero.
inline GfVec3d GfCross(GfVec3d const& a, GfVec3d const& b) {
    return GfVec3d(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
}
// In C++ ^ binds more loosely than +, * and ==, so a ^ b + c means a ^ (b + c). Parenthesize it
// inside larger expressions.
inline GfVec3d operator^(GfVec3d const& a, GfVec3d const& b) {
    return GfCross(a, b);
}

// The siblings refer back to GfVec3d, so they are included once it is complete; the conversions
// and comparisons below then need their full definitions.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec3f.h"
#include "pxr/base/gf/vec3h.h"
#include "pxr/base/gf/vec3i.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec3d::GfVec3d(GfVec3f const& other)
    : _data{double(other[0]), double(other[1]), double(other[2])} {}
inline bool GfVec3d::operator==(GfVec3f const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}
inline GfVec3d::GfVec3d(GfVec3i const& other)
    : _data{double(other[0]), double(other[1]), double(other[2])} {}
inline bool GfVec3d::operator==(GfVec3i const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}
inline GfVec3d::GfVec3d(GfVec3h const& other)
    : _data{double(other[0]), double(other[1]), double(other[2])} {}
inline bool GfVec3d::operator==(GfVec3h const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
