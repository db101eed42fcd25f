/*
 * Holds a 4x4 float transform and declares the algebra for building, combining and applying it.
 * The inline constructors that take values fill the storage through Set or SetDiagonal, and the
 * identity, zero and scale setters rest on SetDiagonal too. Setters return the matrix itself, so
 * calls can be chained. The binary matrix operators copy the left operand and run the matching
 * compound assignment on the copy, which keeps the arithmetic in one place and the operands
 * unchanged.
 */
#ifndef PXR_BASE_GF_MATRIX4F_H
#define PXR_BASE_GF_MATRIX4F_H

#include "pxr/base/gf/api.h"
#include "pxr/base/gf/limits.h"
#include "pxr/base/gf/vec3f.h"
#include "pxr/base/gf/vec4f.h"
#include "pxr/base/tf/hash.h"
#include "pxr/pxr.h"

#include <iosfwd>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class GfMatrix4d;

/// A 4x4 matrix of float, stored by rows; points are row vectors multiplied on the left.
class GfMatrix4f {
public:
    typedef float ScalarType;
    static const size_t numRows = 4;
    static const size_t numColumns = 4;

    /// The zero matrix.
    GfMatrix4f() : _m{} {}
    GfMatrix4f(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
               float m13, float m20, float m21, float m22, float m23, float m30, float m31,
               float m32, float m33) {
        Set(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
    }
    explicit GfMatrix4f(const double m[4][4]) { Set(m); }
    explicit GfMatrix4f(const float m[4][4]) { Set(m); }
    /// s times the identity.
    explicit GfMatrix4f(double s) { SetDiagonal(s); }
    // Needed beside the double overload: a literal 0 converts equally well to double and to a null
    // array pointer, so GfMatrix4f(0) would be ambiguous without this exact match.
    explicit GfMatrix4f(int s) { SetDiagonal(s); }
    explicit GfMatrix4f(const GfVec4f& v) { SetDiagonal(v); }
    GF_API explicit GfMatrix4f(const std::vector<std::vector<double>>& v);
    GF_API explicit GfMatrix4f(const std::vector<std::vector<float>>& v);
    GF_API explicit GfMatrix4f(const class GfMatrix4d& m);

    void SetRow(int i, const GfVec4f& v) {
        for (int j = 0; j < 4; ++j)
            _m[i][j] = v[j];
    }
    // Here i picks the column and j walks down the rows, so v[j] lands in _m[j][i]. The index is
    // not range checked.
    void SetColumn(int i, const GfVec4f& v) {
        for (int j = 0; j < 4; ++j)
            _m[j][i] = v[j];
    }
    GfVec4f GetRow(int i) const { return GfVec4f(_m[i][0], _m[i][1], _m[i][2], _m[i][3]); }
    GfVec4f GetColumn(int i) const { return GfVec4f(_m[0][i], _m[1][i], _m[2][i], _m[3][i]); }

    GfMatrix4f& Set(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                    float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                    float m32, float m33) {
        const float v[16] = {m00, m01, m02, m03, m10, m11, m12, m13,
                             m20, m21, m22, m23, m30, m31, m32, m33};
        // Division gives the row and remainder the column: v[6], which is m12, goes to _m[1][2].
        for (int i = 0; i < 16; ++i)
            _m[i / 4][i % 4] = v[i];
        return *this;
    }
    // Serves both array constructors. With T = double each element is narrowed to float, so digits
    // beyond float precision are lost.
    template <class T>
    GfMatrix4f& Set(const T m[4][4]) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                _m[i][j] = float(m[i][j]);
        return *this;
    }
    GfMatrix4f& SetIdentity() { return SetDiagonal(1.0); }
    GfMatrix4f& SetZero() { return SetDiagonal(0.0); }
    GfMatrix4f& SetDiagonal(double s) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                _m[i][j] = float(i == j ? s : 0.0);
        return *this;
    }
    GfMatrix4f& SetDiagonal(const GfVec4f& v) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                _m[i][j] = i == j ? v[i] : float(0);
        return *this;
    }
    // Resets to identity first, so any earlier rotation or scale is discarded; use
    // SetTranslateOnly to keep it.
    GfMatrix4f& SetTranslate(const GfVec3f& t) {
        SetIdentity();
        return SetTranslateOnly(t);
    }
    // Writes three elements of row 3 and leaves the other thirteen alone. With t = (10, 0, 0) on
    // an identity matrix, the row vector (1, 2, 3, 1) gets x = 1*1 + 1*10 = 11.
    GfMatrix4f& SetTranslateOnly(const GfVec3f& t) {
        _m[3][0] = t[0];
        _m[3][1] = t[1];
        _m[3][2] = t[2];
        return *this;
    }
    GfMatrix4f& SetScale(double s) {
        SetDiagonal(s);
        // SetDiagonal also put s here. Left at s = 2, the point (1, 0, 0, 1) would become (2, 0,
        // 0, 2), and the homogeneous divide would cancel the scale.
        _m[3][3] = 1;
        return *this;
    }
    GfMatrix4f& SetScale(const GfVec3f& s) { return SetDiagonal(GfVec4f(s[0], s[1], s[2], 1)); }
    GfVec3f ExtractTranslation() const { return GfVec3f(_m[3][0], _m[3][1], _m[3][2]); }

    float* Get(float m[4][4]) const {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                m[i][j] = _m[i][j];
        return &m[0][0];
    }
    // Points into the matrix itself: 16 contiguous floats, with element (i, j) at offset 4*i + j.
    // The pointer is valid as long as the matrix lives; use Get for a separate copy.
    float* data() { return &_m[0][0]; }
    const float* data() const { return &_m[0][0]; }
    float* GetArray() { return &_m[0][0]; }
    const float* GetArray() const { return &_m[0][0]; }
    // Returns a pointer to row i, which is what makes m[i][j] work. Neither index is checked.
    float* operator[](int i) { return _m[i]; }
    const float* operator[](int i) const { return _m[i]; }

    // Folds the elements in storage order, feeding the running hash into the next step, so the
    // position of a value matters as well as the value.
    friend size_t hash_value(GfMatrix4f const& m) {
        size_t h = 0;
        for (int i = 0; i < 16; ++i)
            h = TfHash::Combine(h, m.data()[i]);
        return h;
    }

    GF_API bool operator==(const GfMatrix4f& m) const;
    GF_API bool operator==(const class GfMatrix4d& m) const;
    bool operator!=(const GfMatrix4f& m) const { return !(*this == m); }
    bool operator!=(const class GfMatrix4d& m) const { return !(*this == m); }

    GF_API GfMatrix4f GetTranspose() const;
    /// The inverse; a matrix scaled by FLT_MAX when singular (det is set to 0 then).
    GF_API GfMatrix4f GetInverse(double* det = nullptr, double eps = 0) const;
    GF_API double GetDeterminant() const;
    GF_API double GetDeterminant3() const;

    GF_API GfMatrix4f& operator*=(const GfMatrix4f& m);
    GF_API GfMatrix4f& operator*=(double);
    friend GfMatrix4f operator*(const GfMatrix4f& m1, double d) {
        GfMatrix4f m = m1;
        return m *= d;
    }
    friend GfMatrix4f operator*(double d, const GfMatrix4f& m) { return m * d; }
    GF_API GfMatrix4f& operator+=(const GfMatrix4f& m);
    GF_API GfMatrix4f& operator-=(const GfMatrix4f& m);
    GF_API friend GfMatrix4f operator-(const GfMatrix4f& m);
    friend GfMatrix4f operator+(const GfMatrix4f& m1, const GfMatrix4f& m2) {
        GfMatrix4f tmp(m1);
        tmp += m2;
        return tmp;
    }
    friend GfMatrix4f operator-(const GfMatrix4f& m1, const GfMatrix4f& m2) {
        GfMatrix4f tmp(m1);
        tmp -= m2;
        return tmp;
    }
    // Order matters: with row vectors, v * (m1 * m2) equals (v * m1) * m2, so m1 takes effect
    // first.
    friend GfMatrix4f operator*(const GfMatrix4f& m1, const GfMatrix4f& m2) {
        GfMatrix4f tmp(m1);
        tmp *= m2;
        return tmp;
    }
    // A vector on the right is a column vector, one on the left a row vector. Translation stored
    // in row 3 reaches x, y and z in the second form.
    GF_API friend GfVec4f operator*(const GfMatrix4f& m, const GfVec4f& vec);
    GF_API friend GfVec4f operator*(const GfVec4f& vec, const GfMatrix4f& m);

    /// Transforms a point (w = 1, with the homogeneous divide).
    GF_API GfVec3f Transform(const GfVec3f& vec) const;
    GF_API GfVec3f TransformDir(const GfVec3f& vec) const;
    GF_API GfVec3f TransformAffine(const GfVec3f& vec) const;

private:
    float _m[4][4];
};

GF_API bool GfIsClose(GfMatrix4f const& m1, GfMatrix4f const& m2, double tolerance);
GF_API std::ostream& operator<<(std::ostream&, GfMatrix4f const&);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
