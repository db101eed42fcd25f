/*
 * Provides a two-component double vector with arithmetic, length, normalization and projection.
 * Compound assignments do the componentwise work, and the binary operators apply them to a copy.
 * Vector times vector is the dot product, on which length, projection and closeness are built. The
 * sibling float, int and half vectors convert to this type implicitly, so mixed expressions can
 * widen to double.
 */
#ifndef PXR_BASE_GF_VEC2D_H
#define PXR_BASE_GF_VEC2D_H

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
class GfVec2i;
class GfVec2h;

/// A 2-component vector of double.
class GfVec2d {
public:
    typedef double ScalarType;
    static const size_t dimension = 2;

    // Leaves the components uninitialized in a plain declaration such as GfVec2d v; whereas
    // GfVec2d() gives zeros.
    GfVec2d() = default;
    // Explicit, so a bare number does not silently turn into a vector in an expression such as v +
    // 1.0.
    constexpr explicit GfVec2d(double value) : _data{value, value} {}
    constexpr GfVec2d(double s0, double s1) : _data{s0, s1} {}
    // Reads p[0] and p[1] without a null check, so p must point to at least two elements.
    template <class Scl>
    constexpr explicit GfVec2d(Scl const* p) : _data{double(p[0]), double(p[1])} {}
    GfVec2d(class GfVec2f const& other);
    GfVec2d(class GfVec2i const& other);
    GfVec2d(class GfVec2h const& other);

    static GfVec2d XAxis() {
        GfVec2d r(0);
        r[0] = 1;
        return r;
    }
    static GfVec2d YAxis() {
        GfVec2d r(0);
        r[1] = 1;
        return r;
    }
    // An index of 2 or more yields the zero vector instead of writing past the array.
    static GfVec2d Axis(size_t i) {
        GfVec2d r(0);
        if (i < 2)
            r[i] = 1;
        return r;
    }

    GfVec2d& Set(double s0, double s1) {
        _data[0] = s0;
        _data[1] = s1;
        return *this;
    }
    GfVec2d& Set(double const* a) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] = a[i];
        return *this;
    }

    double const* data() const { return _data; }
    double* data() { return _data; }
    double const* GetArray() const { return _data; }
    double const& operator[](size_t i) const { return _data[i]; }
    double& operator[](size_t i) { return _data[i]; }

    friend size_t hash_value(GfVec2d const& v) { return TfHash::Combine(v[0], v[1]); }

    // Exact comparison with no tolerance, and a NaN component makes a vector unequal even to
    // itself. Use GfIsClose for computed values.
    bool operator==(GfVec2d const& other) const {
        return _data[0] == other[0] && _data[1] == other[1];
    }
    bool operator!=(GfVec2d const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec2f const& other) const;
    GF_API bool operator==(class GfVec2i const& other) const;
    GF_API bool operator==(class GfVec2h const& other) const;

    GfVec2d operator-() const { return GfVec2d(-_data[0], -_data[1]); }
    GfVec2d& operator+=(GfVec2d const& o) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec2d operator+(GfVec2d const& a, GfVec2d const& b) { return GfVec2d(a) += b; }
    GfVec2d& operator-=(GfVec2d const& o) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec2d operator-(GfVec2d const& a, GfVec2d const& b) { return GfVec2d(a) -= b; }
    GfVec2d& operator*=(double s) {
        for (size_t i = 0; i < 2; ++i)
            _data[i] = double(_data[i] * s);
        return *this;
    }
    GfVec2d operator*(double s) const { return GfVec2d(*this) *= s; }
    friend GfVec2d operator*(double s, GfVec2d const& v) { return v * s; }
    // Multiplies by the reciprocal, so a result may differ in the last bit from dividing each
    // component directly.
    GfVec2d& operator/=(double s) { return *this *= (1.0 / s); }
    GfVec2d operator/(double s) const { return *this * (1.0 / s); }
    /// Dot product.
    double operator*(GfVec2d const& v) const { return _data[0] * v[0] + _data[1] * v[1]; }

    double GetLength() const { return double(std::sqrt(double(*this * *this))); }
    GfVec2d GetNormalized(double eps = GF_MIN_VECTOR_LENGTH) const {
        GfVec2d r(*this);
        r.Normalize(eps);
        return r;
    }
    // Returns the length from before scaling: (3, 4) returns 5 and becomes about (0.6, 0.8). At or
    // below eps the divisor is eps, so a zero vector stays zero as long as eps is positive, and a
    // very short one does not reach unit length.
    double Normalize(double eps = GF_MIN_VECTOR_LENGTH) {
        double length = GetLength();
        *this /= (double(length) > eps) ? double(length) : eps;
        return length;
    }
    // Gives the true projection when v has unit length, since nothing divides by its squared
    // length. For (3, 4) on (1, 0) the result is (3, 0); on (2, 0) it is (12, 0).
    GfVec2d GetProjection(GfVec2d const& v) const { return v * double(*this * v); }
    GfVec2d GetComplement(GfVec2d const& b) const { return *this - this->GetProjection(b); }

private:
    double _data[2];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec2d const&);

inline double GfDot(GfVec2d const& a, GfVec2d const& b) {
    return a * b;
}
inline GfVec2d GfCompMult(GfVec2d const& a, GfVec2d const& b) {
    return GfVec2d(a[0] * b[0], a[1] * b[1]);
}
inline GfVec2d GfCompDiv(GfVec2d const& a, GfVec2d const& b) {
    return GfVec2d(a[0] / b[0], a[1] / b[1]);
}
inline double GfGetLength(GfVec2d const& v) {
    return v.GetLength();
}
inline GfVec2d GfGetNormalized(GfVec2d const& v, double eps = GF_MIN_VECTOR_LENGTH) {
    return v.GetNormalized(eps);
}
// Compares squares to avoid a square root, and the limit is inclusive: (0, 0) and (3, 4) are close
// at tolerance 5 because 25 <= 25.
inline bool GfIsClose(GfVec2d const& v1, GfVec2d const& v2, double tolerance) {
    GfVec2d delta = v1 - v2;
    return double(delta * delta) <= tolerance * tolerance;
}

// The sibling headers come after the class because they include this one in turn. The include
// guards stop the cycle, and the inline bodies below need the sibling types complete.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec2f.h"
#include "pxr/base/gf/vec2h.h"
#include "pxr/base/gf/vec2i.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec2d::GfVec2d(GfVec2f const& other) : _data{double(other[0]), double(other[1])} {}
// Widens the float side, so the match is exact: 0.5 equals 0.5f, but 0.1 does not equal 0.1f.
inline bool GfVec2d::operator==(GfVec2f const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}
inline GfVec2d::GfVec2d(GfVec2i const& other) : _data{double(other[0]), double(other[1])} {}
inline bool GfVec2d::operator==(GfVec2i const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}
inline GfVec2d::GfVec2d(GfVec2h const& other) : _data{double(other[0]), double(other[1])} {}
inline bool GfVec2d::operator==(GfVec2h const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
