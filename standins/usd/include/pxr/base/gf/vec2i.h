/*
 * Provides a two-component int vector with componentwise arithmetic and an integer dot product. It
 * has no length or normalization, whose results would rarely be whole numbers. Scaling takes a
 * double and truncates, while division takes an int and stays in integer arithmetic. Conversion
 * from the floating-point siblings is explicit because it drops fractions.
 */
#ifndef PXR_BASE_GF_VEC2I_H
#define PXR_BASE_GF_VEC2I_H

#include "pxr/base/gf/api.h"
#include "pxr/base/gf/limits.h"
#include "pxr/base/gf/math.h"
#include "pxr/pxr.h"

#include "pxr/base/tf/hash.h"

#include <cmath>
#include <cstddef>
#include <iosfwd>

PXR_NAMESPACE_OPEN_SCOPE

class GfVec2f;
class GfVec2d;
class GfVec2h;

/// A 2-component vector of int.
class GfVec2i {
public:
    typedef int ScalarType;
    static const size_t dimension = 2;

    // Components are indeterminate after a plain declaration, while GfVec2i() zeroes them.
    GfVec2i() = default;
    constexpr explicit GfVec2i(int value) : _data{value, value} {}
    constexpr GfVec2i(int s0, int s1) : _data{s0, s1} {}
    // Truncates each element toward zero when Scl is a floating-point type; p must address two
    // elements.
    template <class Scl>
    constexpr explicit GfVec2i(Scl const* p) : _data{int(p[0]), int(p[1])} {}
    // Explicit, since the fraction is cut off: (2.9, -2.9) becomes (2, -2). Values that do not fit
    // in an int, and NaN, have undefined results.
    explicit GfVec2i(class GfVec2f const& other);
    explicit GfVec2i(class GfVec2d const& other);
    explicit GfVec2i(class GfVec2h const& other);

    static GfVec2i XAxis() {
        GfVec2i r(0);
        r[0] = 1;
        return r;
    }
    static GfVec2i YAxis() {
        GfVec2i r(0);
        r[1] = 1;
        return r;
    }
    // Returns (1, 0) for 0, (0, 1) for 1 and (0, 0) for anything larger.
    static GfVec2i Axis(size_t i) {
        GfVec2i r(0);
        if (i < 2)
            r[i] = 1;
        return r;
    }

    GfVec2i& Set(int s0, int s1) {
        _data[0] = s0;
        _data[1] = s1;
        return *this;
    }
    GfVec2i& Set(int const* a) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] = a[i];
        return *this;
    }

    int const* data() const { return _data; }
    int* data() { return _data; }
    int const* GetArray() const { return _data; }
    int const& operator[](size_t i) const { return _data[i]; }
    int& operator[](size_t i) { return _data[i]; }

    friend size_t hash_value(GfVec2i const& v) { return TfHash::Combine(v[0], v[1]); }

    bool operator==(GfVec2i const& other) const {
        return _data[0] == other[0] && _data[1] == other[1];
    }
    bool operator!=(GfVec2i const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec2f const& other) const;
    GF_API bool operator==(class GfVec2d const& other) const;
    GF_API bool operator==(class GfVec2h const& other) const;

    // Negating the smallest int overflows, which is undefined for signed integers; the same limit
    // applies to sums and products here.
    GfVec2i operator-() const { return GfVec2i(-_data[0], -_data[1]); }
    GfVec2i& operator+=(GfVec2i const& o) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec2i operator+(GfVec2i const& a, GfVec2i const& b) { return GfVec2i(a) += b; }
    GfVec2i& operator-=(GfVec2i const& o) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec2i operator-(GfVec2i const& a, GfVec2i const& b) { return GfVec2i(a) -= b; }
    // Multiplies in double, then truncates toward zero without rounding: (3, -3) times 0.5 gives
    // 1.5 and -1.5, stored as (1, -1). The product must fit in an int.
    GfVec2i& operator*=(double s) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] = int(_data[i] * s);
        return *this;
    }
    GfVec2i operator*(double s) const { return GfVec2i(*this) *= s; }
    friend GfVec2i operator*(double s, GfVec2i const& v) { return v * s; }
    // Integer division rather than multiplication by a reciprocal, which would not be exact. (7,
    // -7) divided by 2 is (3, -3), and s must not be zero.
    GfVec2i& operator/=(int s) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] /= s;
        return *this;
    }
    GfVec2i operator/(int s) const { return GfVec2i(*this) /= s; }
    /// Dot product.
    int operator*(GfVec2i const& v) const { return _data[0] * v[0] + _data[1] * v[1]; }

private:
    int _data[2];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec2i const&);

// Accumulates in int, so large components can overflow: 50000 * 50000 already exceeds the 32-bit
// range.
inline int GfDot(GfVec2i const& a, GfVec2i const& b) {
    return a * b;
}
inline GfVec2i GfCompMult(GfVec2i const& a, GfVec2i const& b) {
    return GfVec2i(a[0] * b[0], a[1] * b[1]);
}
// Truncates like operator/=, and requires both components of b to be nonzero.
inline GfVec2i GfCompDiv(GfVec2i const& a, GfVec2i const& b) {
    return GfVec2i(a[0] / b[0], a[1] / b[1]);
}

// Including the siblings here, after the class, lets the four headers be included in any order:
// whichever comes first defines its class, then pulls in the others.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec2d.h"
#include "pxr/base/gf/vec2f.h"
#include "pxr/base/gf/vec2h.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec2i::GfVec2i(GfVec2f const& other) : _data{int(other[0]), int(other[1])} {}
// Compares as double instead of truncating the float side, so (2, 0) does not equal (2.5, 0)
// although converting the latter to GfVec2i gives (2, 0).
inline bool GfVec2i::operator==(GfVec2f const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}
inline GfVec2i::GfVec2i(GfVec2d const& other) : _data{int(other[0]), int(other[1])} {}
inline bool GfVec2i::operator==(GfVec2d const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}
// A finite half lies within 65504 in magnitude, so it fits a 32-bit int; an infinite or NaN
// component does not convert to a defined value.
inline GfVec2i::GfVec2i(GfVec2h const& other) : _data{int(other[0]), int(other[1])} {}
inline bool GfVec2i::operator==(GfVec2h const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
