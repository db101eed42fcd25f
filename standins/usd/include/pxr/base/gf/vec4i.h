/*
 * Stores four ints and gives them vector arithmetic, comparison and hashing, with results kept as
 * ints. Scaling by a double works in floating point and truncates, while division takes an int and
 * stays in integer arithmetic, so the two can differ for the same ratio. There is no length or
 * normalising here. Conversions from the float, double and half vectors are explicit, and are
 * defined after the class together with the mixed comparisons.
 */
#ifndef PXR_BASE_GF_VEC4I_H
#define PXR_BASE_GF_VEC4I_H

#include "pxr/base/gf/api.h"
#include "pxr/base/gf/limits.h"
#include "pxr/base/gf/math.h"
#include "pxr/pxr.h"

#include "pxr/base/tf/hash.h"

#include <cmath>
#include <cstddef>
#include <iosfwd>

PXR_NAMESPACE_OPEN_SCOPE

class GfVec4f;
class GfVec4d;
class GfVec4h;

/// A 4-component vector of int.
class GfVec4i {
public:
    typedef int ScalarType;
    static const size_t dimension = 4;

    // A plain "GfVec4i v;" leaves the components uninitialised, while "GfVec4i()" zeroes them,
    // because the constructor is defaulted in the class.
    GfVec4i() = default;
    constexpr explicit GfVec4i(int value) : _data{value, value, value, value} {}
    constexpr GfVec4i(int s0, int s1, int s2, int s3) : _data{s0, s1, s2, s3} {}
    // Reads four elements from p and truncates each towards zero, so 2.9 becomes 2 and -2.9
    // becomes -2.
    template <class Scl>
    constexpr explicit GfVec4i(Scl const* p) : _data{int(p[0]), int(p[1]), int(p[2]), int(p[3])} {}
    explicit GfVec4i(class GfVec4f const& other);
    explicit GfVec4i(class GfVec4d const& other);
    explicit GfVec4i(class GfVec4h const& other);

    static GfVec4i XAxis() {
        GfVec4i r(0);
        r[0] = 1;
        return r;
    }
    static GfVec4i YAxis() {
        GfVec4i r(0);
        r[1] = 1;
        return r;
    }
    static GfVec4i ZAxis() {
        GfVec4i r(0);
        r[2] = 1;
        return r;
    }
    static GfVec4i WAxis() {
        GfVec4i r(0);
        r[3] = 1;
        return r;
    }
    // Out-of-range indices give the zero vector instead of failing.
    static GfVec4i Axis(size_t i) {
        GfVec4i r(0);
        if (i < 4)
            r[i] = 1;
        return r;
    }

    GfVec4i& Set(int s0, int s1, int s2, int s3) {
        _data[0] = s0;
        _data[1] = s1;
        _data[2] = s2;
        _data[3] = s3;
        return *this;
    }
    // The array must hold at least four ints.
    GfVec4i& Set(int const* a) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] = a[i];
        return *this;
    }

    int const* data() const { return _data; }
    int* data() { return _data; }
    int const* GetArray() const { return _data; }
    // No bounds check is made; valid indices are 0 to 3.
    int const& operator[](size_t i) const { return _data[i]; }
    int& operator[](size_t i) { return _data[i]; }

    friend size_t hash_value(GfVec4i const& v) { return TfHash::Combine(v[0], v[1], v[2], v[3]); }

    bool operator==(GfVec4i const& other) const {
        return _data[0] == other[0] && _data[1] == other[1] && _data[2] == other[2] &&
               _data[3] == other[3];
    }
    bool operator!=(GfVec4i const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec4f const& other) const;
    GF_API bool operator==(class GfVec4d const& other) const;
    GF_API bool operator==(class GfVec4h const& other) const;

    GfVec4i operator-() const { return GfVec4i(-_data[0], -_data[1], -_data[2], -_data[3]); }
    GfVec4i& operator+=(GfVec4i const& o) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec4i operator+(GfVec4i const& a, GfVec4i const& b) { return GfVec4i(a) += b; }
    GfVec4i& operator-=(GfVec4i const& o) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec4i operator-(GfVec4i const& a, GfVec4i const& b) { return GfVec4i(a) -= b; }
    GfVec4i& operator*=(double s) {
        // The cast drops the fraction instead of rounding: 7 * 0.5 is 3.5 and stores 3, and -7 *
        // 0.5 stores -3. The product must fit in an int, since converting an out-of-range double
        // is undefined.
        for (size_t i = 0; i < 4; ++i)
            _data[i] = int(_data[i] * s);
        return *this;
    }
    GfVec4i operator*(double s) const { return GfVec4i(*this) *= s; }
    friend GfVec4i operator*(double s, GfVec4i const& v) { return v * s; }
    // Takes an int, so a double divisor is truncated before the division: 10 / 2.5 divides by 2
    // and gives 5, whereas scaling by 0.4 gives 4. The divisor must not be zero.
    GfVec4i& operator/=(int s) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] /= s;
        return *this;
    }
    GfVec4i operator/(int s) const { return GfVec4i(*this) /= s; }
    /// Dot product.
    int operator*(GfVec4i const& v) const {
        // Each product and the running sum must fit in an int. Components of 50000 already exceed
        // that, as their product is 2500000000 and the limit for a 32-bit int is 2147483647.
        return _data[0] * v[0] + _data[1] * v[1] + _data[2] * v[2] + _data[3] * v[3];
    }

private:
    int _data[4];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec4i const&);

inline int GfDot(GfVec4i const& a, GfVec4i const& b) {
    return a * b;
}
inline GfVec4i GfCompMult(GfVec4i const& a, GfVec4i const& b) {
    return GfVec4i(a[0] * b[0], a[1] * b[1], a[2] * b[2], a[3] * b[3]);
}
// Integer division per component, truncating towards zero; every component of b must be nonzero.
inline GfVec4i GfCompDiv(GfVec4i const& a, GfVec4i const& b) {
    return GfVec4i(a[0] / b[0], a[1] / b[1], a[2] / b[2], a[3] / b[3]);
}

// GfVec4i is complete from here on, so the headers below may include this one again and still find
// what their own inline code needs.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec4d.h"
#include "pxr/base/gf/vec4f.h"
#include "pxr/base/gf/vec4h.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec4i::GfVec4i(GfVec4f const& other)
    : _data{int(other[0]), int(other[1]), int(other[2]), int(other[3])} {}
// Double holds every 32-bit int and every float exactly, so no rounding can make unequal values
// match: 16777217 differs from the float 16777216, though converting the int to float would make
// them equal.
inline bool GfVec4i::operator==(GfVec4f const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}
inline GfVec4i::GfVec4i(GfVec4d const& other)
    : _data{int(other[0]), int(other[1]), int(other[2]), int(other[3])} {}
inline bool GfVec4i::operator==(GfVec4d const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}
inline GfVec4i::GfVec4i(GfVec4h const& other)
    : _data{int(other[0]), int(other[1]), int(other[2]), int(other[3])} {}
// Compares in double, so a fractional half such as 2.5 never equals an int, although the
// conversion above would turn it into 2.
inline bool GfVec4i::operator==(GfVec4h const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
