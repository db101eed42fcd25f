/*
 * Provides 4-component arithmetic in double precision, treating the fourth component like the
 * other three: it takes part in dot products, lengths and scaling, with no homogeneous divide.
 * In-place operators do the work, and the value-returning ones apply them to a copy.
 * Normalization, projection and closeness tests rest on the dot product. Conversions from the
 * float, int and half vectors are implicit because double holds their values exactly, and their
 * definitions follow the class, once those types are complete.
 */
#ifndef PXR_BASE_GF_VEC4D_H
#define PXR_BASE_GF_VEC4D_H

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
class GfVec4i;
class GfVec4h;

/// A 4-component vector of double.
class GfVec4d {
public:
    typedef double ScalarType;
    static const size_t dimension = 4;

    // `GfVec4d v;` leaves four indeterminate values, whereas `GfVec4d()` gives zeros.
    GfVec4d() = default;
    // Explicit, so a bare number cannot silently turn into a vector with four equal components.
    constexpr explicit GfVec4d(double value) : _data{value, value, value, value} {}
    constexpr GfVec4d(double s0, double s1, double s2, double s3) : _data{s0, s1, s2, s3} {}
    // Reads four elements, one more than the 3D types, so a pointer to 3D data is too short.
    template <class Scl>
    constexpr explicit GfVec4d(Scl const* p)
        : _data{double(p[0]), double(p[1]), double(p[2]), double(p[3])} {}
    GfVec4d(class GfVec4f const& other);
    GfVec4d(class GfVec4i const& other);
    GfVec4d(class GfVec4h const& other);

    static GfVec4d XAxis() {
        GfVec4d r(0);
        r[0] = 1;
        return r;
    }
    static GfVec4d YAxis() {
        GfVec4d r(0);
        r[1] = 1;
        return r;
    }
    static GfVec4d ZAxis() {
        GfVec4d r(0);
        r[2] = 1;
        return r;
    }
    static GfVec4d WAxis() {
        GfVec4d r(0);
        r[3] = 1;
        return r;
    }
    // Index 3 selects W; 4 and above return the zero vector.
    static GfVec4d Axis(size_t i) {
        GfVec4d r(0);
        if (i < 4)
            r[i] = 1;
        return r;
    }

    GfVec4d& Set(double s0, double s1, double s2, double s3) {
        _data[0] = s0;
        _data[1] = s1;
        _data[2] = s2;
        _data[3] = s3;
        return *this;
    }
    // Copies four doubles from a, which must point to at least that many.
    GfVec4d& Set(double const* a) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] = a[i];
        return *this;
    }

    // Points at four contiguous doubles inside this object, so the pointer must not outlive it.
    double const* data() const { return _data; }
    double* data() { return _data; }
    double const* GetArray() const { return _data; }
    // i must be below 4, as the array is indexed without a check.
    double const& operator[](size_t i) const { return _data[i]; }
    double& operator[](size_t i) { return _data[i]; }

    friend size_t hash_value(GfVec4d const& v) { return TfHash::Combine(v[0], v[1], v[2], v[3]); }

    // Exact match on all four components. 0.0 and -0.0 compare equal, while NaN matches nothing.
    bool operator==(GfVec4d const& other) const {
        return _data[0] == other[0] && _data[1] == other[1] && _data[2] == other[2] &&
               _data[3] == other[3];
    }
    bool operator!=(GfVec4d const& other) const { return !(*this == other); }
    GF_API bool operator==(class GfVec4f const& other) const;
    GF_API bool operator==(class GfVec4i const& other) const;
    GF_API bool operator==(class GfVec4h const& other) const;

    GfVec4d operator-() const { return GfVec4d(-_data[0], -_data[1], -_data[2], -_data[3]); }
    GfVec4d& operator+=(GfVec4d const& o) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] += o[i];
        return *this;
    }
    friend GfVec4d operator+(GfVec4d const& a, GfVec4d const& b) { return GfVec4d(a) += b; }
    GfVec4d& operator-=(GfVec4d const& o) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] -= o[i];
        return *this;
    }
    friend GfVec4d operator-(GfVec4d const& a, GfVec4d const& b) { return GfVec4d(a) -= b; }
    // Components are already double, so the conversion changes nothing and no narrowing takes
    // place.
    GfVec4d& operator*=(double s) {
        for (size_t i = 0; i < 4; ++i)
            _data[i] = double(_data[i] * s);
        return *this;
    }
    GfVec4d operator*(double s) const { return GfVec4d(*this) *= s; }
    friend GfVec4d operator*(double s, GfVec4d const& v) { return v * s; }
    // Scaling by a rounded reciprocal can differ from true division in the last bit: 49 divided by
    // 49 this way gives slightly less than 1.
    GfVec4d& operator/=(double s) { return *this *= (1.0 / s); }
    GfVec4d operator/(double s) const { return *this * (1.0 / s); }
    /// Dot product.
    double operator*(GfVec4d const& v) const {
        // Includes the fourth component: (1, 2, 3, 4) with (1, 1, 1, 1) gives 10.
        return _data[0] * v[0] + _data[1] * v[1] + _data[2] * v[2] + _data[3] * v[3];
    }

    // For (2, 4, 4, 8) the squares add up to 100, giving 10. Components of about 1e155 overflow
    // when squared, making the length infinite.
    double GetLength() const { return double(std::sqrt(double(*this * *this))); }
    GfVec4d GetNormalized(double eps = GF_MIN_VECTOR_LENGTH) const {
        GfVec4d r(*this);
        r.Normalize(eps);
        return r;
    }
    // Divides by the length if it exceeds eps and otherwise by eps, then returns the length from
    // before the change. (1, 1, 1, 1) returns 2 and becomes 0.5 in each component. The caller can
    // test the return value to detect a vector too short to normalize.
    double Normalize(double eps = GF_MIN_VECTOR_LENGTH) {
        double length = GetLength();
        *this /= (double(length) > eps) ? double(length) : eps;
        return length;
    }
    // Scales v by the dot product without dividing by v's squared length, so v must be normalized
    // first. (5, 0, 0, 2) on the W axis gives (0, 0, 0, 2).
    GfVec4d GetProjection(GfVec4d const& v) const { return v * double(*this * v); }
    // Together with the projection on the same b it adds back up to this vector, apart from
    // rounding.
    GfVec4d GetComplement(GfVec4d const& b) const { return *this - this->GetProjection(b); }

private:
    double _data[4];
};

GF_API std::ostream& operator<<(std::ostream&, GfVec4d const&);

inline double GfDot(GfVec4d const& a, GfVec4d const& b) {
    return a * b;
}
inline GfVec4d GfCompMult(GfVec4d const& a, GfVec4d const& b) {
    return GfVec4d(a[0] * b[0], a[1] * b[1], a[2] * b[2], a[3] * b[3]);
}
// Divides each pair directly, without the reciprocal used for scalar division; a zero divisor
// gives infinity or NaN in that component.
inline GfVec4d GfCompDiv(GfVec4d const& a, GfVec4d const& b) {
    return GfVec4d(a[0] / b[0], a[1] / b[1], a[2] / b[2], a[3] / b[3]);
}
inline double GfGetLength(GfVec4d const& v) {
    return v.GetLength();
}
inline GfVec4d GfGetNormalized(GfVec4d const& v, double eps = GF_MIN_VECTOR_LENGTH) {
    return v.GetNormalized(eps);
}
// Squares tolerance to match the squared distance: a difference of (1, 1, 1, 1) gives 4, so it
// passes at tolerance 2 but not at 1.9.
inline bool GfIsClose(GfVec4d const& v1, GfVec4d const& v2, double tolerance) {
    GfVec4d delta = v1 - v2;
    return double(delta * delta) <= tolerance * tolerance;
}

// The class ends before the sibling headers come in, since they include this header too and their
// inline functions index into GfVec4d. The conversions below need the siblings complete in the
// same way.
PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/gf/vec4f.h"
#include "pxr/base/gf/vec4h.h"
#include "pxr/base/gf/vec4i.h"

PXR_NAMESPACE_OPEN_SCOPE

inline GfVec4d::GfVec4d(GfVec4f const& other)
    : _data{double(other[0]), double(other[1]), double(other[2]), double(other[3])} {}
// The float is widened without loss, so the result reflects its stored value: 0.1f is not equal to
// the double 0.1.
inline bool GfVec4d::operator==(GfVec4f const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}
inline GfVec4d::GfVec4d(GfVec4i const& other)
    : _data{double(other[0]), double(other[1]), double(other[2]), double(other[3])} {}
// Converting an int to double is exact, so this agrees with converting the other vector first and
// then comparing.
inline bool GfVec4d::operator==(GfVec4i const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}
inline GfVec4d::GfVec4d(GfVec4h const& other)
    : _data{double(other[0]), double(other[1]), double(other[2]), double(other[3])} {}
// Half values also widen exactly, so a mismatch means that the stored numbers really differ.
inline bool GfVec4d::operator==(GfVec4h const& other) const {
    return double(_data[0]) == double(other[0]) && double(_data[1]) == double(other[1]) &&
           double(_data[2]) == double(other[2]) && double(_data[3]) == double(other[3]);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
