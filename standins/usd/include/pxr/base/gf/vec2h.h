/*
 * Provides a two-component vector of 16-bit floats for compact storage, with the same operations
 * as its float and double siblings. Results are narrowed back to GfHalf, including the dot product
 * that length, normalization and closeness depend on, so its small range and precision shape those
 * results. Float and double vectors need an explicit conversion to enter, while int vectors
 * convert implicitly.
 */
#ifndef PXR_BASE_GF_VEC2H_H
#define PXR_BASE_GF_VEC2H_H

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

class GfVec2f;
class GfVec2d;
class GfVec2i;

/// A 2-component vector of GfHalf.
class GfVec2h {
public:
    typedef GfHalf ScalarType;
    static const size_t dimension = 2;

    // Leaves initialization to GfHalf's own default constructor, so do not count on zeros after a
    // plain declaration.
    GfVec2h() = default;
    constexpr explicit GfVec2h(GfHalf value) : _data{value, value} {}
    constexpr GfVec2h(GfHalf s0, GfHalf s1) : _data{s0, s1} {}
    // Converts two elements of any type GfHalf can be built from; p must point to at least that
    // many.
    template <class Scl>
    constexpr explicit GfVec2h(Scl const* p) : _data{GfHalf(p[0]), GfHalf(p[1])} {}
    // Narrowing from float or double is explicit because it rounds: 0.1 is stored as about
    // 0.09998.
    explicit GfVec2h(class GfVec2f const& other);
    explicit GfVec2h(class GfVec2d const& other);
    // Implicit, yet ints are exact only up to 2048 in magnitude. Beyond that, neighbours merge:
    // 2049 is stored as 2048.
    GfVec2h(class GfVec2i const& other);

    static GfVec2h XAxis() {
        GfVec2h r(0);
        r[0] = 1;
        return r;
    }
    static GfVec2h YAxis() {
        GfVec2h r(0);
        r[1] = 1;
        return r;
    }
    // Index 0 or 1 selects the unit component; a larger index leaves the vector zero.
    static GfVec2h Axis(size_t i) {
        GfVec2h r(0);
        if (i < 2)
            r[i] = 1;
        return r;
    }

    GfVec2h& Set(GfHalf s0, GfHalf s1) {
        _data[0] = s0;
        _data[1] = s1;
        return *this;
    }
    GfVec2h& Set(GfHalf const* a) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] = a[i];
        return *this;
    }

    GfHalf const* data() const { return _data; }
    GfHalf* data() { return _data; }
    GfHalf const* GetArray() const { return _data; }
    GfHalf const& operator[](size_t i) const { return _data[i]; }
    GfHalf& operator[](size_t i) { return _data[i]; }

    // Hashes the components as floats. Widening a half to float is exact, so different finite
    // values stay different going into the hash.
    friend size_t hash_value(GfVec2h const& v) { return TfHash::Combine(float(v[0]), float(v[1])); }

    bool operator==(GfVec2h const& other) const {
        return _data[0] == other[0] && _data[1] == other[1];
    }
    bool operator!=(GfVec2h const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec2f const& other) const;
    GF_API bool operator==(class GfVec2d const& other) const;
    GF_API bool operator==(class GfVec2i const& other) const;

    GfVec2h operator-() const { return GfVec2h(-_data[0], -_data[1]); }
    GfVec2h& operator+=(GfVec2h const& o) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec2h operator+(GfVec2h const& a, GfVec2h const& b) { return GfVec2h(a) += b; }
    GfVec2h& operator-=(GfVec2h const& o) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec2h operator-(GfVec2h const& a, GfVec2h const& b) { return GfVec2h(a) -= b; }
    // Each product is narrowed to GfHalf as it is stored, so repeated scaling accumulates
    // rounding. A magnitude past 65504, the largest finite half, can become infinite.
    GfVec2h& operator*=(double s) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] = GfHalf(_data[i] * s);
        return *this;
    }
    GfVec2h operator*(double s) const { return GfVec2h(*this) *= s; }
    friend GfVec2h operator*(double s, GfVec2h const& v) { return v * s; }
    // Scales by the double reciprocal of s, so s must be nonzero for a finite result.
    GfVec2h& operator/=(double s) { return *this *= (1.0 / s); }
    GfVec2h operator/(double s) const { return *this * (1.0 / s); }
    /// Dot product.
    GfHalf operator*(GfVec2h const& v) const { return _data[0] * v[0] + _data[1] * v[1]; }

    // The squared length passes through GfHalf before the square root, so it must stay within
    // 65504. That limits usable lengths to about 256: (200, 0) squares to 40000 and fits, while
    // (300, 0) squares to 90000 and does not.
    GfHalf GetLength() const { return GfHalf(std::sqrt(double(*this * *this))); }
    GfVec2h GetNormalized(double eps = GF_MIN_VECTOR_LENGTH) const {
        GfVec2h r(*this);
        r.Normalize(eps);
        return r;
    }
    // Returns the old length and scales in place: (0, 4) has squared length 16, returns 4 and
    // becomes (0, 1). A zero vector is divided by eps and remains zero, provided eps is positive.
    GfHalf Normalize(double eps = GF_MIN_VECTOR_LENGTH) {
        GfHalf length = GetLength();
        *this /= (double(length) > eps) ? double(length) : eps;
        return length;
    }
    // Multiplies v by the dot product without dividing by v's squared length, so v has to be a
    // unit vector.
    GfVec2h GetProjection(GfVec2h const& v) const { return v * double(*this * v); }
    GfVec2h GetComplement(GfVec2h const& b) const { return *this - this->GetProjection(b); }

private:
    GfHalf _data[2];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec2h const&);

inline GfHalf GfDot(GfVec2h const& a, GfVec2h const& b) {
    return a * b;
}
inline GfVec2h GfCompMult(GfVec2h const& a, GfVec2h const& b) {
    return GfVec2h(a[0] * b[0], a[1] * b[1]);
}
inline GfVec2h GfCompDiv(GfVec2h const& a, GfVec2h const& b) {
    return GfVec2h(a[0] / b[0], a[1] / b[1]);
}
inline GfHalf GfGetLength(GfVec2h const& v) {
    return v.GetLength();
}
inline GfVec2h GfGetNormalized(GfVec2h const& v, double eps = GF_MIN_VECTOR_LENGTH) {
    return v.GetNormalized(eps);
}
// The difference and its squared length are computed in GfHalf, and the comparison with the
// squared tolerance is in double. A distance equal to the tolerance counts as close.
inline bool GfIsClose(GfVec2h const& v1, GfVec2h const& v2, double tolerance) {
    GfVec2h delta = v1 - v2;
    return double(delta * delta) <= tolerance * tolerance;
}

// By this point GfVec2h is complete, so the sibling headers can use it in their inline bodies even
// though their own include of this header is skipped by the guard.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec2d.h"
#include "pxr/base/gf/vec2f.h"
#include "pxr/base/gf/vec2i.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec2h::GfVec2h(GfVec2f const& other) : _data{GfHalf(other[0]), GfHalf(other[1])} {}
// Widening both sides avoids rounding the float to a half first, which would make nearby but
// different values compare equal.
inline bool GfVec2h::operator==(GfVec2f const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}
inline GfVec2h::GfVec2h(GfVec2d const& other) : _data{GfHalf(other[0]), GfHalf(other[1])} {}
inline bool GfVec2h::operator==(GfVec2d const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}
// Goes through GfHalf, so an int outside the exact range is rounded here and the equality test
// below can then tell the two apart.
inline GfVec2h::GfVec2h(GfVec2i const& other) : _data{GfHalf(other[0]), GfHalf(other[1])} {}
inline bool GfVec2h::operator==(GfVec2i const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
