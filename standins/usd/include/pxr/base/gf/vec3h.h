/*
 * Implements a compact 3D vector whose components are stored as GfHalf, with the same set of
 * operations as its float counterpart. Scaling goes through double and is converted back per
 * component, while dot products and lengths are themselves returned as GfHalf. That makes range
 * the main concern: normalization, projection and closeness tests depend on a dot product that
 * must fit in a half. Conversions and comparisons with the float, double and int vectors are
 * defined after the class, when those types are complete.
 */
#ifndef PXR_BASE_GF_VEC3H_H
#define PXR_BASE_GF_VEC3H_H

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

class GfVec3f;
class GfVec3d;
class GfVec3i;

/// A 3-component vector of GfHalf.
class GfVec3h {
public:
    typedef GfHalf ScalarType;
    static const size_t dimension = 3;

    GfVec3h() = default;
    constexpr explicit GfVec3h(GfHalf value) : _data{value, value, value} {}
    constexpr GfVec3h(GfHalf s0, GfHalf s1, GfHalf s2) : _data{s0, s1, s2} {}
    // Needs three readable elements at p. A literal 0, as in the axis functions, still selects the
    // scalar constructor, because Scl cannot be deduced from an int.
    template <class Scl>
    constexpr explicit GfVec3h(Scl const* p) : _data{GfHalf(p[0]), GfHalf(p[1]), GfHalf(p[2])} {}
    // Conversions from float and double are explicit because they can lose both precision and
    // range.
    explicit GfVec3h(class GfVec3f const& other);
    explicit GfVec3h(class GfVec3d const& other);
    // This one is implicit although half is narrow: 2049 rounds to 2048, and values well beyond
    // 65504 become infinity.
    GfVec3h(class GfVec3i const& other);

    static GfVec3h XAxis() {
        GfVec3h r(0);
        r[0] = 1;
        return r;
    }
    static GfVec3h YAxis() {
        GfVec3h r(0);
        r[1] = 1;
        return r;
    }
    static GfVec3h ZAxis() {
        GfVec3h r(0);
        r[2] = 1;
        return r;
    }
    // Any index past 2 falls through the check and returns the zero vector.
    static GfVec3h Axis(size_t i) {
        GfVec3h r(0);
        if (i < 3)
            r[i] = 1;
        return r;
    }

    GfVec3h& Set(GfHalf s0, GfHalf s1, GfHalf s2) {
        _data[0] = s0;
        _data[1] = s1;
        _data[2] = s2;
        return *this;
    }
    // Copies three elements from a, which must not be null or shorter than that.
    GfVec3h& Set(GfHalf const* a) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] = a[i];
        return *this;
    }

    // Exposes the internal array, so writes through the non-const overload change the vector
    // directly.
    GfHalf const* data() const { return _data; }
    GfHalf* data() { return _data; }
    GfHalf const* GetArray() const { return _data; }
    // The index is used as given, so callers must keep it below 3.
    GfHalf const& operator[](size_t i) const { return _data[i]; }
    GfHalf& operator[](size_t i) { return _data[i]; }

    // Components are widened to float first, so the hash is computed from ordinary floats;
    // widening a half loses nothing.
    friend size_t hash_value(GfVec3h const& v) {
        return TfHash::Combine(float(v[0]), float(v[1]), float(v[2]));
    }

    // Compares stored halves exactly, so two values that differed before rounding to half can be
    // equal here.
    bool operator==(GfVec3h const& other) const {
        return _data[0] == other[0] && _data[1] == other[1] && _data[2] == other[2];
    }
    bool operator!=(GfVec3h const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec3f const& other) const;
    GF_API bool operator==(class GfVec3d const& other) const;
    GF_API bool operator==(class GfVec3i const& other) const;

    GfVec3h operator-() const { return GfVec3h(-_data[0], -_data[1], -_data[2]); }
    // Each sum is stored back as a half, so rounding accumulates over repeated additions, and
    // large totals can reach infinity.
    GfVec3h& operator+=(GfVec3h const& o) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec3h operator+(GfVec3h const& a, GfVec3h const& b) { return GfVec3h(a) += b; }
    GfVec3h& operator-=(GfVec3h const& o) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec3h operator-(GfVec3h const& a, GfVec3h const& b) { return GfVec3h(a) -= b; }
    // The multiplication takes place in double, and the result is rounded when it is stored as
    // GfHalf.
    GfVec3h& operator*=(double s) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] = GfHalf(_data[i] * s);
        return *this;
    }
    GfVec3h operator*(double s) const { return GfVec3h(*this) *= s; }
    friend GfVec3h operator*(double s, GfVec3h const& v) { return v * s; }
    // The reciprocal is a double, so precision is lost mainly when the components are stored. A
    // zero s gives an infinite factor.
    GfVec3h& operator/=(double s) { return *this *= (1.0 / s); }
    GfVec3h operator/(double s) const { return *this * (1.0 / s); }
    /// Dot product.
    GfHalf operator*(GfVec3h const& v) const {
        // The sum is narrowed to GfHalf on return, so (200, 200, 0) with itself gives 80000, past
        // the largest finite half of 65504, and becomes infinity.
        return _data[0] * v[0] + _data[1] * v[1] + _data[2] * v[2];
    }

    // Taking the root in double does not extend the range, since the squared length has already
    // been narrowed to half. A vector of length 300 needs 90000 and so reports infinity; keep
    // lengths below about 255.
    GfHalf GetLength() const { return GfHalf(std::sqrt(double(*this * *this))); }
    // Works on a copy, leaving this vector unchanged and dropping the length that Normalize
    // returns.
    GfVec3h GetNormalized(double eps = GF_MIN_VECTOR_LENGTH) const {
        GfVec3h r(*this);
        r.Normalize(eps);
        return r;
    }
    // Returns the old length and divides by the larger of it and eps, so zero input does not
    // divide by zero while eps is positive. For (0, 6, 8) it returns 10 and leaves the halves
    // nearest to (0, 0.6, 0.8).
    GfHalf Normalize(double eps = GF_MIN_VECTOR_LENGTH) {
        GfHalf length = GetLength();
        *this /= (double(length) > eps) ? double(length) : eps;
        return length;
    }
    // Expects v to be unit length; a v of length 2 would scale the result by 4.
    GfVec3h GetProjection(GfVec3h const& v) const { return v * double(*this * v); }
    // Subtracts the projection on b, so b needs unit length for the result to be perpendicular to
    // it, up to half rounding.
    GfVec3h GetComplement(GfVec3h const& b) const { return *this - this->GetProjection(b); }

private:
    GfHalf _data[3];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec3h const&);

inline GfHalf GfDot(GfVec3h const& a, GfVec3h const& b) {
    return a * b;
}
// Multiplies matching components without summing: (1, 2, 3) and (4, 5, 6) give (4, 10, 18).
inline GfVec3h GfCompMult(GfVec3h const& a, GfVec3h const& b) {
    return GfVec3h(a[0] * b[0], a[1] * b[1], a[2] * b[2]);
}
inline GfVec3h GfCompDiv(GfVec3h const& a, GfVec3h const& b) {
    return GfVec3h(a[0] / b[0], a[1] / b[1], a[2] / b[2]);
}
inline GfHalf GfGetLength(GfVec3h const& v) {
    return v.GetLength();
}
inline GfVec3h GfGetNormalized(GfVec3h const& v, double eps = GF_MIN_VECTOR_LENGTH) {
    return v.GetNormalized(eps);
}
// Both the difference and its squared length pass through GfHalf before the comparison, so the
// test is no finer than half precision. A distance equal to tolerance counts as close.
inline bool GfIsClose(GfVec3h const& v1, GfVec3h const& v2, double tolerance) {
    GfVec3h delta = v1 - v2;
    return double(delta * delta) <= tolerance * tolerance;
}
// Perpendicular to both inputs, with order deciding the direction: Y cross X is (0, 0, -1).
inline GfVec3h GfCross(GfVec3h const& a, GfVec3h const& b) {
    return GfVec3h(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
}
inline GfVec3h operator^(GfVec3h const& a, GfVec3h const& b) {
    return GfCross(a, b);
}

// Closing the namespace here lets the sibling headers be included at global scope. Their own
// includes of this header are stopped by its guard, by which time GfVec3h is fully defined.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec3d.h"
#include "pxr/base/gf/vec3f.h"
#include "pxr/base/gf/vec3i.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec3h::GfVec3h(GfVec3f const& other)
    : _data{GfHalf(other[0]), GfHalf(other[1]), GfHalf(other[2])} {}
// The float side is not rounded to half first, so a half made from 0.1f compares unequal to 0.1f,
// while 0.25 matches exactly.
inline bool GfVec3h::operator==(GfVec3f const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}
inline GfVec3h::GfVec3h(GfVec3d const& other)
    : _data{GfHalf(other[0]), GfHalf(other[1]), GfHalf(other[2])} {}
inline bool GfVec3h::operator==(GfVec3d const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}
inline GfVec3h::GfVec3h(GfVec3i const& other)
    : _data{GfHalf(other[0]), GfHalf(other[1]), GfHalf(other[2])} {}
// Compares the int's exact value: a half of 2048 is not equal to 2049, even though converting 2049
// to half gives 2048.
inline bool GfVec3h::operator==(GfVec3i const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
