/*
 * Holds a 4x4 transform in sixteen contiguous doubles and offers ways to fill, read, combine and
 * apply it. Constructors and named setters both end in the Set and SetDiagonal families, which
 * write all sixteen elements. Translation sits in row 3, which the translation methods rely on.
 * Binary operators copy the left operand and apply the matching compound operator to the copy, so
 * the arithmetic itself is defined once.
 */
#ifndef PXR_BASE_GF_MATRIX4D_H
#define PXR_BASE_GF_MATRIX4D_H

#include "pxr/base/gf/api.h"
#include "pxr/base/gf/limits.h"
#include "pxr/base/gf/vec3d.h"
#include "pxr/base/gf/vec4d.h"
#include "pxr/base/tf/hash.h"
#include "pxr/pxr.h"

#include <iosfwd>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class GfMatrix4f;

/// A 4x4 matrix of double, stored by rows; points are row vectors multiplied on the left.
class GfMatrix4d {
public:
    typedef double ScalarType;
    static const size_t numRows = 4;
    static const size_t numColumns = 4;

    /// The zero matrix.
    GfMatrix4d() : _m{} {}
    // The array has no initial value here, so Set must write every element.
    GfMatrix4d(double m00, double m01, double m02, double m03, double m10, double m11, double m12,
               double m13, double m20, double m21, double m22, double m23, double m30, double m31,
               double m32, double m33) {
        Set(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
    }
    // Takes the rows in the same order as they are stored; nothing is transposed.
    explicit GfMatrix4d(const double m[4][4]) { Set(m); }
    explicit GfMatrix4d(const float m[4][4]) { Set(m); }
    /// s times the identity.
    explicit GfMatrix4d(double s) { SetDiagonal(s); }
    // An exact match for int. Without it GfMatrix4d(0) would be ambiguous, since a literal 0
    // converts to a double and to an array pointer alike.
    explicit GfMatrix4d(int s) { SetDiagonal(s); }
    explicit GfMatrix4d(const GfVec4d& v) { SetDiagonal(v); }
    GF_API explicit GfMatrix4d(const std::vector<std::vector<double>>& v);
    GF_API explicit GfMatrix4d(const std::vector<std::vector<float>>& v);
    GF_API explicit GfMatrix4d(const class GfMatrix4f& m);

    // The index is not checked here or in the other row and column methods; it must be 0 to 3.
    void SetRow(int i, const GfVec4d& v) {
        for (int j = 0; j < 4; ++j)
            _m[i][j] = v[j];
    }
    void SetColumn(int i, const GfVec4d& v) {
        for (int j = 0; j < 4; ++j)
            _m[j][i] = v[j];
    }
    GfVec4d GetRow(int i) const { return GfVec4d(_m[i][0], _m[i][1], _m[i][2], _m[i][3]); }
    GfVec4d GetColumn(int i) const { return GfVec4d(_m[0][i], _m[1][i], _m[2][i], _m[3][i]); }

    // Returns the matrix itself, as the other setters do, so calls can be chained.
    GfMatrix4d& Set(double m00, double m01, double m02, double m03, double m10, double m11,
                    double m12, double m13, double m20, double m21, double m22, double m23,
                    double m30, double m31, double m32, double m33) {
        const double v[16] = {m00, m01, m02, m03, m10, m11, m12, m13,
                              m20, m21, m22, m23, m30, m31, m32, m33};
        // Division picks the row and the remainder the column: v[6] is m12 and lands in row 1,
        // column 2.
        for (int i = 0; i < 16; ++i)
            _m[i / 4][i % 4] = v[i];
        return *this;
    }
    // Accepts float or double arrays and widens each element to double.
    template <class T>
    GfMatrix4d& Set(const T m[4][4]) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                _m[i][j] = double(m[i][j]);
        return *this;
    }
    GfMatrix4d& SetIdentity() { return SetDiagonal(1.0); }
    GfMatrix4d& SetZero() { return SetDiagonal(0.0); }
    // Clears the elements off the diagonal too, so nothing of the earlier matrix survives.
    GfMatrix4d& SetDiagonal(double s) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                _m[i][j] = double(i == j ? s : 0.0);
        return *this;
    }
    GfMatrix4d& SetDiagonal(const GfVec4d& v) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                _m[i][j] = i == j ? v[i] : double(0);
        return *this;
    }
    // Discards any earlier rotation or scale; use SetTranslateOnly to keep them.
    GfMatrix4d& SetTranslate(const GfVec3d& t) {
        SetIdentity();
        return SetTranslateOnly(t);
    }
    // Changes three elements of row 3 and leaves _m[3][3] and the upper rows as they were.
    GfMatrix4d& SetTranslateOnly(const GfVec3d& t) {
        _m[3][0] = t[0];
        _m[3][1] = t[1];
        _m[3][2] = t[2];
        return *this;
    }
    GfMatrix4d& SetScale(double s) {
        SetDiagonal(s);
        // Puts the corner back to 1 after SetDiagonal wrote s there. Otherwise the homogeneous
        // divide would cancel the scale: with s = 2, the point (1, 0, 0) would become (2, 0, 0)
        // with w = 2, which is (1, 0, 0) again.
        _m[3][3] = 1;
        return *this;
    }
    GfMatrix4d& SetScale(const GfVec3d& s) { return SetDiagonal(GfVec4d(s[0], s[1], s[2], 1)); }
    GfVec3d ExtractTranslation() const { return GfVec3d(_m[3][0], _m[3][1], _m[3][2]); }

    // Fills the caller's array with a copy and returns a pointer to its first element.
    double* Get(double m[4][4]) const {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                m[i][j] = _m[i][j];
        return &m[0][0];
    }
    // Points into the matrix itself, so writes change it and the pointer must not outlive it.
    // Element (i, j) is at index 4 * i + j.
    double* data() { return &_m[0][0]; }
    const double* data() const { return &_m[0][0]; }
    double* GetArray() { return &_m[0][0]; }
    const double* GetArray() const { return &_m[0][0]; }
    // Gives a pointer to row i, so m[3][0] is the x translation. Neither index is checked.
    double* operator[](int i) { return _m[i]; }
    const double* operator[](int i) const { return _m[i]; }

    // Folds the elements in storage order, so the same numbers in other positions normally give
    // another hash.
    friend size_t hash_value(GfMatrix4d const& m) {
        size_t h = 0;
        for (int i = 0; i < 16; ++i)
            h = TfHash::Combine(h, m.data()[i]);
        return h;
    }

    GF_API bool operator==(const GfMatrix4d& m) const;
    GF_API bool operator==(const class GfMatrix4f& m) const;
    // Defined through ==, so the two cannot disagree.
    bool operator!=(const GfMatrix4d& m) const { return !(*this == m); }
    bool operator!=(const class GfMatrix4f& m) const { return !(*this == m); }

    GF_API GfMatrix4d GetTranspose() const;
    /// The inverse; a matrix scaled by FLT_MAX when singular (det is set to 0 then).
    GF_API GfMatrix4d GetInverse(double* det = nullptr, double eps = 0) const;
    GF_API double GetDeterminant() const;
    // The determinant of the upper left 3x3 block, which leaves the translation out.
    GF_API double GetDeterminant3() const;

    GF_API GfMatrix4d& operator*=(const GfMatrix4d& m);
    GF_API GfMatrix4d& operator*=(double);
    friend GfMatrix4d operator*(const GfMatrix4d& m1, double d) {
        GfMatrix4d m = m1;
        return m *= d;
    }
    // Scaling by a number is commutative, so this reuses the other order.
    friend GfMatrix4d operator*(double d, const GfMatrix4d& m) { return m * d; }
    GF_API GfMatrix4d& operator+=(const GfMatrix4d& m);
    GF_API GfMatrix4d& operator-=(const GfMatrix4d& m);
    GF_API friend GfMatrix4d operator-(const GfMatrix4d& m);
    friend GfMatrix4d operator+(const GfMatrix4d& m1, const GfMatrix4d& m2) {
        GfMatrix4d tmp(m1);
        tmp += m2;
        return tmp;
    }
    friend GfMatrix4d operator-(const GfMatrix4d& m1, const GfMatrix4d& m2) {
        GfMatrix4d tmp(m1);
        tmp -= m2;
        return tmp;
    }
    // The order matters: with row vectors m1 acts first. Translating by (1, 0, 0) and then scaling
    // by 2 takes the origin to (2, 0, 0), while the reverse order takes it to (1, 0, 0).
    friend GfMatrix4d operator*(const GfMatrix4d& m1, const GfMatrix4d& m2) {
        GfMatrix4d tmp(m1);
        tmp *= m2;
        return tmp;
    }
    // Treats vec as a column, unlike the next operator, which follows the row vector convention of
    // the class.
    GF_API friend GfVec4d operator*(const GfMatrix4d& m, const GfVec4d& vec);
    GF_API friend GfVec4d operator*(const GfVec4d& vec, const GfMatrix4d& m);

    /// Transforms a point (w = 1, with the homogeneous divide).
    GF_API GfVec3d Transform(const GfVec3d& vec) const;
    // For directions, on which the translation has no effect.
    GF_API GfVec3d TransformDir(const GfVec3d& vec) const;
    // For affine matrices, whose last column is (0, 0, 0, 1), so no homogeneous divide is needed.
    GF_API GfVec3d TransformAffine(const GfVec3d& vec) const;

private:
    double _m[4][4];
};

GF_API bool GfIsClose(GfMatrix4d const& m1, GfMatrix4d const& m2, double tolerance);
GF_API std::ostream& operator<<(std::ostream&, GfMatrix4d const&);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
