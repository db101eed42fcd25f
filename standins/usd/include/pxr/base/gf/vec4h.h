/*
 * Stores four half-precision components and gives them vector arithmetic, comparison, hashing and
 * normalising. Addition, subtraction and scaling copy an operand and apply the matching compound
 * assignment to the copy. Length, normalising, projection and closeness all go through the dot
 * product, so a change there reaches them too. Conversions from the float, double and int vectors,
 * and comparisons with them, are declared in the class but defined after it, once those types are
 * complete.
 */
#ifndef PXR_BASE_GF_VEC4H_H
#define PXR_BASE_GF_VEC4H_H

#include "pxr/base/gf/api.h"
#include "pxr/base/gf/half.h"
#include "pxr/base/gf/limits.h"
#include "pxr/base/gf/math.h"
#include "pxr/base/tf/hash.h"
#include "pxr/pxr.h"

#include <cmath>
#include <cstddef>
#include <iosfwd>

PXR_NAMESPACE_OPEN_SCOPE

class GfVec4f;
class GfVec4d;
class GfVec4i;

/// A 4-component vector of GfHalf.
class GfVec4h {
public:
    typedef GfHalf ScalarType;
    static const size_t dimension = 4;

    GfVec4h() = default;
    constexpr explicit GfVec4h(GfHalf value) : _data{value, value, value, value} {}
    constexpr GfVec4h(GfHalf s0, GfHalf s1, GfHalf s2, GfHalf s3) : _data{s0, s1, s2, s3} {}
    // The pointer must reach at least four readable elements; each is converted to GfHalf, so
    // wider types lose precision here.
    template <class Scl>
    constexpr explicit GfVec4h(Scl const* p)
        : _data{GfHalf(p[0]), GfHalf(p[1]), GfHalf(p[2]), GfHalf(p[3])} {}
    explicit GfVec4h(class GfVec4f const& other);
    explicit GfVec4h(class GfVec4d const& other);
    // Unlike the two conversions above, this one is implicit, so a GfVec4i can be passed where a
    // GfVec4h is expected. It can still round: a half has 11 significant bits, so 2049 becomes
    // 2048.
    GfVec4h(class GfVec4i const& other);

    static GfVec4h XAxis() {
        GfVec4h r(0);
        r[0] = 1;
        return r;
    }
    static GfVec4h YAxis() {
        GfVec4h r(0);
        r[1] = 1;
        return r;
    }
    static GfVec4h ZAxis() {
        GfVec4h r(0);
        r[2] = 1;
        return r;
    }
    static GfVec4h WAxis() {
        GfVec4h r(0);
        r[3] = 1;
        return r;
    }
    // An index of 4 or more is accepted and gives the zero vector, so a caller that needs a unit
    // vector must pass 0 to 3.
    static GfVec4h Axis(size_t i) {
        GfVec4h r(0);
        if (i < 4)
            r[i] = 1;
        return r;
    }

    GfVec4h& Set(GfHalf s0, GfHalf s1, GfHalf s2, GfHalf s3) {
        _data[0] = s0;
        _data[1] = s1;
        _data[2] = s2;
        _data[3] = s3;
        return *this;
    }
    GfVec4h& Set(GfHalf const* a) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] = a[i];
        return *this;
    }

    GfHalf const* data() const { return _data; }
    GfHalf* data() { return _data; }
    GfHalf const* GetArray() const { return _data; }
    // The index is not checked; it must be 0 to 3.
    GfHalf const& operator[](size_t i) const { return _data[i]; }
    GfHalf& operator[](size_t i) { return _data[i]; }

    // Hashes the components as floats, which represent every half exactly, so widening merges no
    // distinct values.
    friend size_t hash_value(GfVec4h const& v) {
        return TfHash::Combine(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
    }

    bool operator==(GfVec4h const& other) const {
        return _data[0] == other[0] && _data[1] == other[1] && _data[2] == other[2] &&
               _data[3] == other[3];
    }
    bool operator!=(GfVec4h const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec4f const& other) const;
    GF_API bool operator==(class GfVec4d const& other) const;
    GF_API bool operator==(class GfVec4i const& other) const;

    GfVec4h operator-() const { return GfVec4h(-_data[0], -_data[1], -_data[2], -_data[3]); }
    GfVec4h& operator+=(GfVec4h const& o) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec4h operator+(GfVec4h const& a, GfVec4h const& b) { return GfVec4h(a) += b; }
    GfVec4h& operator-=(GfVec4h const& o) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec4h operator-(GfVec4h const& a, GfVec4h const& b) { return GfVec4h(a) -= b; }
    GfVec4h& operator*=(double s) {
        // The product is formed in double and rounded to half once per component.
        for (size_t i = 0; i < 4; ++i)
            _data[i] = GfHalf(_data[i] * s);
        return *this;
    }
    GfVec4h operator*(double s) const { return GfVec4h(*this) *= s; }
    friend GfVec4h operator*(double s, GfVec4h const& v) { return v * s; }
    // Divides through the reciprocal, so s = 0 raises no error: 1.0 / s is infinite, nonzero
    // components become infinite and zero ones NaN.
    GfVec4h& operator/=(double s) { return *this *= (1.0 / s); }
    GfVec4h operator/(double s) const { return *this * (1.0 / s); }
    /// Dot product.
    GfHalf operator*(GfVec4h const& v) const {
        // The sum is narrowed to GfHalf on return. The largest finite half is 65504, so (300, 0,
        // 0, 0) dotted with itself gives infinity, not 90000.
        return _data[0] * v[0] + _data[1] * v[1] + _data[2] * v[2] + _data[3] * v[3];
    }

    GfHalf GetLength() const { return GfHalf(std::sqrt(double(*this * *this))); }
    GfVec4h GetNormalized(double eps = GF_MIN_VECTOR_LENGTH) const {
        GfVec4h r(*this);
        r.Normalize(eps);
        return r;
    }
    // Scales in place and returns the length from before the scaling: (3, 0, 4, 0) returns 5 and
    // becomes about (0.6, 0, 0.8, 0). A vector no longer than eps is divided by eps instead, which
    // keeps the zero vector at zero and leaves other short ones below unit length.
    GfHalf Normalize(double eps = GF_MIN_VECTOR_LENGTH) {
        GfHalf length = GetLength();
        *this /= (double(length) > eps) ? double(length) : eps;
        return length;
    }
    // Expects v to have unit length, since nothing divides by its squared length. (3, 4, 0, 0) on
    // the x axis gives (3, 0, 0, 0), but on (2, 0, 0, 0) it gives (12, 0, 0, 0).
    GfVec4h GetProjection(GfVec4h const& v) const { return v * double(*this * v); }
    // What remains after the projection is removed, so b must have unit length here too: (3, 4, 0,
    // 0) against the x axis leaves (0, 4, 0, 0).
    GfVec4h GetComplement(GfVec4h const& b) const { return *this - this->GetProjection(b); }

private:
    GfHalf _data[4];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec4h const&);

inline GfHalf GfDot(GfVec4h const& a, GfVec4h const& b) {
    return a * b;
}
inline GfVec4h GfCompMult(GfVec4h const& a, GfVec4h const& b) {
    return GfVec4h(a[0] * b[0], a[1] * b[1], a[2] * b[2], a[3] * b[3]);
}
inline GfVec4h GfCompDiv(GfVec4h const& a, GfVec4h const& b) {
    return GfVec4h(a[0] / b[0], a[1] / b[1], a[2] / b[2], a[3] / b[3]);
}
inline GfHalf GfGetLength(GfVec4h const& v) {
    return v.GetLength();
}
inline GfVec4h GfGetNormalized(GfVec4h const& v, double eps = GF_MIN_VECTOR_LENGTH) {
    return v.GetNormalized(eps);
}
// Compares squared distances, which avoids a square root. The bound is inclusive, and squaring
// drops the sign of the tolerance.
inline bool GfIsClose(GfVec4h const& v1, GfVec4h const& v2, double tolerance) {
    GfVec4h delta = v1 - v2;
    return double(delta * delta) <= tolerance * tolerance;
}

// The other vector headers are included only after this point because they can include this one
// back, as vec4i.h does. The include guard ends the cycle, and the forward declarations serve
// until the inline definitions below need the full types.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec4d.h"
#include "pxr/base/gf/vec4f.h"
#include "pxr/base/gf/vec4i.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec4h::GfVec4h(GfVec4f const& other)
    : _data{GfHalf(other[0]), GfHalf(other[1]), GfHalf(other[2]), GfHalf(other[3])} {}
// Both sides widen to double, so the test is exact and nothing is rounded to half first. A vector
// built from the float 0.1f therefore differs from its source, as the stored half is about
// 0.09998.
inline bool GfVec4h::operator==(GfVec4f const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}
inline GfVec4h::GfVec4h(GfVec4d const& other)
    : _data{GfHalf(other[0]), GfHalf(other[1]), GfHalf(other[2]), GfHalf(other[3])} {}
inline bool GfVec4h::operator==(GfVec4d const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}
inline GfVec4h::GfVec4h(GfVec4i const& other)
    : _data{GfHalf(other[0]), GfHalf(other[1]), GfHalf(other[2]), GfHalf(other[3])} {}
inline bool GfVec4h::operator==(GfVec4i const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
