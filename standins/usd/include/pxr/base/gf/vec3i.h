/*
 * Implements a 3D integer vector for exact component-wise arithmetic, with scaling by a double and
 * division by an int. Both of these drop fractions toward zero, and there are no length or
 * normalization functions. Sums, products and dot products are computed in int, so callers must
 * keep results within its range. Conversions from the floating-point vectors are explicit because
 * they truncate, whereas mixed comparisons widen to double and so notice a fraction.
 */
#ifndef PXR_BASE_GF_VEC3I_H
#define PXR_BASE_GF_VEC3I_H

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
class GfVec3d;
class GfVec3h;

/// A 3-component vector of int.
class GfVec3i {
public:
    typedef int ScalarType;
    static const size_t dimension = 3;

    // Default initialization sets nothing, so a local declared without an initializer must be
    // filled before use.
    GfVec3i() = default;
    constexpr explicit GfVec3i(int value) : _data{value, value, value} {}
    constexpr GfVec3i(int s0, int s1, int s2) : _data{s0, s1, s2} {}
    // Takes three elements from p and truncates fractional ones: 2.9 becomes 2 and -2.9 becomes
    // -2.
    template <class Scl>
    constexpr explicit GfVec3i(Scl const* p) : _data{int(p[0]), int(p[1]), int(p[2])} {}
    // The truncated value must fit in int; converting NaN, infinity or an out-of-range number is
    // undefined behaviour.
    explicit GfVec3i(class GfVec3f const& other);
    explicit GfVec3i(class GfVec3d const& other);
    explicit GfVec3i(class GfVec3h const& other);

    static GfVec3i XAxis() {
        GfVec3i r(0);
        r[0] = 1;
        return r;
    }
    static GfVec3i YAxis() {
        GfVec3i r(0);
        r[1] = 1;
        return r;
    }
    static GfVec3i ZAxis() {
        GfVec3i r(0);
        r[2] = 1;
        return r;
    }
    // Axis(1) is (0, 1, 0), while Axis(3) and above give (0, 0, 0).
    static GfVec3i Axis(size_t i) {
        GfVec3i r(0);
        if (i < 3)
            r[i] = 1;
        return r;
    }

    GfVec3i& Set(int s0, int s1, int s2) {
        _data[0] = s0;
        _data[1] = s1;
        _data[2] = s2;
        return *this;
    }
    // a must supply three ints.
    GfVec3i& Set(int const* a) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] = a[i];
        return *this;
    }

    int const* data() const { return _data; }
    int* data() { return _data; }
    int const* GetArray() const { return _data; }
    // Valid indices are 0 to 2; nothing here checks them.
    int const& operator[](size_t i) const { return _data[i]; }
    int& operator[](size_t i) { return _data[i]; }

    friend size_t hash_value(GfVec3i const& v) { return TfHash::Combine(v[0], v[1], v[2]); }

    bool operator==(GfVec3i const& other) const {
        return _data[0] == other[0] && _data[1] == other[1] && _data[2] == other[2];
    }
    bool operator!=(GfVec3i const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec3f const& other) const;
    GF_API bool operator==(class GfVec3d const& other) const;
    GF_API bool operator==(class GfVec3h const& other) const;

    // The smallest int has no positive counterpart, so negating it overflows.
    GfVec3i operator-() const { return GfVec3i(-_data[0], -_data[1], -_data[2]); }
    // Signed overflow is undefined in C++, so each component's sum must stay within int; the same
    // applies to subtraction.
    GfVec3i& operator+=(GfVec3i const& o) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec3i operator+(GfVec3i const& a, GfVec3i const& b) { return GfVec3i(a) += b; }
    GfVec3i& operator-=(GfVec3i const& o) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec3i operator-(GfVec3i const& a, GfVec3i const& b) { return GfVec3i(a) -= b; }
    // Each product is computed in double and truncated rather than rounded: (3, -3, 5) times 0.5
    // gives (1, -1, 2).
    GfVec3i& operator*=(double s) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] = int(_data[i] * s);
        return *this;
    }
    GfVec3i operator*(double s) const { return GfVec3i(*this) *= s; }
    friend GfVec3i operator*(double s, GfVec3i const& v) { return v * s; }
    // Uses integer division directly instead of a reciprocal, so 7 / 2 gives 3 and -7 / 2 gives
    // -3. s must not be zero.
    GfVec3i& operator/=(int s) {
        for (size_t i = 0; i < 3; ++i)
            _data[i] /= s;
        return *this;
    }
    // The divisor is an int, so a double argument is truncated before dividing: v / 2.5 divides by
    // 2. Multiply by a double to scale by a fraction.
    GfVec3i operator/(int s) const { return GfVec3i(*this) /= s; }
    /// Dot product.
    int operator*(GfVec3i const& v) const {
        // The whole sum is computed in int, so components of 50000 already overflow, since one
        // square is 2500000000.
        return _data[0] * v[0] + _data[1] * v[1] + _data[2] * v[2];
    }

private:
    int _data[3];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec3i const&);

// Named form of the vector product operator, with the same int range limit.
inline int GfDot(GfVec3i const& a, GfVec3i const& b) {
    return a * b;
}
inline GfVec3i GfCompMult(GfVec3i const& a, GfVec3i const& b) {
    return GfVec3i(a[0] * b[0], a[1] * b[1], a[2] * b[2]);
}
// Truncates per component: (7, -7, 9) over (2, 2, 3) gives (3, -3, 3). No component of b may be
// zero.
inline GfVec3i GfCompDiv(GfVec3i const& a, GfVec3i const& b) {
    return GfVec3i(a[0] / b[0], a[1] / b[1], a[2] / b[2]);
}

// The includes that follow depend on GfVec3i being complete, because the sibling headers define
// inline conversions that read its components. Keep them after the class.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec3d.h"
#include "pxr/base/gf/vec3f.h"
#include "pxr/base/gf/vec3h.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec3i::GfVec3i(GfVec3f const& other)
    : _data{int(other[0]), int(other[1]), int(other[2])} {}
// Widening both sides keeps the fraction, so 3 does not equal 3.5f, although converting 3.5f to
// int would give 3.
inline bool GfVec3i::operator==(GfVec3f const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}
inline GfVec3i::GfVec3i(GfVec3d const& other)
    : _data{int(other[0]), int(other[1]), int(other[2])} {}
// A double represents 32-bit ints exactly, so no rounding can make two different values match.
inline bool GfVec3i::operator==(GfVec3d const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}
inline GfVec3i::GfVec3i(GfVec3h const& other)
    : _data{int(other[0]), int(other[1]), int(other[2])} {}
// An infinite or NaN half equals no int, so such a vector compares unequal without being converted
// to int.
inline bool GfVec3i::operator==(GfVec3h const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
