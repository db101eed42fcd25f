/*
 * Generic 4x4 matrix algorithms that need little more than m[i][j] and M::ScalarType from the
 * matrix type. Functions that modify a matrix take it by pointer, the others return a new value,
 * and nothing is kept between calls. Inverse, Multiply and Determinant3 work in double and so lose
 * less when the elements are float. Transform builds on RowTimes, so points are row vectors and
 * translation sits in the fourth row.
 */
#ifndef PXR_BASE_GF_MATRIX4_IMPL_H
#define PXR_BASE_GF_MATRIX4_IMPL_H
// The arithmetic of GfMatrix4d and GfMatrix4f, written once over the element type through the
// matrices' public row access.

#include "pxr/base/gf/math.h"
#include "pxr/base/tf/stringUtils.h"

#include <cfloat>
#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace Gf_Matrix4 {

template <class M, class From>
void Assign(M* m, const From& from) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            (*m)[i][j] = typename M::ScalarType(from[i][j]);
}

// Rows and columns past the fourth are ignored; missing ones stay zero.
template <class M, class T>
void AssignRows(M* m, const std::vector<std::vector<T>>& rows) {
    // Cells without input are not written, so the caller must zero the matrix first.
    for (size_t i = 0; i < 4 && i < rows.size(); ++i)
        for (size_t j = 0; j < 4 && j < rows[i].size(); ++j)
            (*m)[i][j] = typename M::ScalarType(rows[i][j]);
}

template <class A, class B>
bool Equal(const A& a, const B& b) {
    // Widening both sides makes mixed comparisons exact: 0.5 matches across float and double, 0.1
    // does not. A NaN makes the matrices unequal.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (double(a[i][j]) != double(b[i][j]))
                return false;
    return true;
}

template <class M>
M Transpose(const M& m) {
    M t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            t[i][j] = m[j][i];
    return t;
}

// Gauss-Jordan elimination with partial pivoting, in double precision.
template <class M>
M Inverse(const M& m, double* detPtr, double eps) {
    // The left half starts as m and is reduced to the identity; the same row operations turn the
    // right half from the identity into the inverse.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    double det = 1.0;
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        // `eps` bounds each pivot, not the determinant. The separate zero test still prevents a
        // division by zero when `eps` is negative. A singular matrix reports determinant 0 and
        // returns a matrix made from FLT_MAX.
        if (std::fabs(a[pivot][c]) <= eps || a[pivot][c] == 0.0) {
            if (detPtr)
                *detPtr = 0.0;
            return M(double(FLT_MAX));
        }
        if (pivot != c) {
            for (int j = 0; j < 8; ++j)
                std::swap(a[c][j], a[pivot][j]);
            // Swapping two rows flips the determinant's sign.
            det = -det;
        }
        // The determinant is the product of the pivots, so it must be taken before the row is
        // scaled to 1. A diagonal of 2, 4, 1, 1 gives 8.
        det *= a[c][c];
        double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j)
            a[c][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            // Saved first, because the loop below overwrites a[r][c] itself.
            double f = a[r][c];
            for (int j = 0; j < 8; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    if (detPtr)
        *detPtr = det;
    M result;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            result[i][j] = typename M::ScalarType(a[i][j + 4]);
    return result;
}

template <class M>
double Determinant3(const M& m) {
    // Expands the upper-left 3x3 block along its first row; the casts make float products happen
    // in double.
    return double(m[0][0]) * (double(m[1][1]) * m[2][2] - double(m[1][2]) * m[2][1]) -
           double(m[0][1]) * (double(m[1][0]) * m[2][2] - double(m[1][2]) * m[2][0]) +
           double(m[0][2]) * (double(m[1][0]) * m[2][1] - double(m[1][1]) * m[2][0]);
}

template <class M>
void Multiply(M* m, const M& by) {
    // The left operand is copied because its entries are overwritten while later columns of the
    // same row still need them.
    const M tmp = *m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // The result is the old matrix times `by`, so for row vectors `by` takes effect
            // second.
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += double(tmp[i][k]) * by[k][j];
            (*m)[i][j] = typename M::ScalarType(sum);
        }
}

template <class M>
void Scale(M* m, double d) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            (*m)[i][j] = typename M::ScalarType((*m)[i][j] * d);
}

// Adds `sign` times `other`.
template <class M>
void Add(M* m, const M& other, int sign) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            (*m)[i][j] += sign * other[i][j];
}

template <class M>
M Negate(const M& m) {
    M r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = -m[i][j];
    return r;
}

// The matrix times a column vector.
template <class M, class V>
V TimesColumn(const M& m, const V& v) {
    V r;
    for (int i = 0; i < 4; ++i)
        r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] + m[i][3] * v[3];
    return r;
}

// A row vector times the matrix.
template <class V, class M>
V RowTimes(const V& v, const M& m) {
    V r;
    for (int j = 0; j < 4; ++j)
        r[j] = v[0] * m[0][j] + v[1] * m[1][j] + v[2] * m[2][j] + v[3] * m[3][j];
    return r;
}

// The row vector (vec, w) times the matrix, with the homogeneous divide when asked.
template <class V4, class V3, class M>
V3 Transform(const M& m, const V3& vec, int w, bool divide) {
    // With w = 1 the fourth row is added in full; with w = 0 it drops out.
    const V4 r = RowTimes(V4(vec[0], vec[1], vec[2], w), m);
    // A zero fourth component skips the divide and returns the first three as they are.
    return divide && r[3] != 0 ? V3(r[0] / r[3], r[1] / r[3], r[2] / r[3]) : V3(r[0], r[1], r[2]);
}

template <class M>
bool IsClose(const M& a, const M& b, double tolerance) {
    // Compares element by element, so a single pair out of tolerance is enough to fail.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!GfIsClose(double(a[i][j]), double(b[i][j]), tolerance))
                return false;
    return true;
}

template <class M>
std::ostream& Print(std::ostream& out, const M& m) {
    out << "( ";
    for (int i = 0; i < 4; ++i) {
        // Rows are joined by commas inside an outer pair of brackets, as in "( (a, b, c, d), ...
        // )".
        out << (i ? ", (" : "(");
        for (int j = 0; j < 4; ++j)
            out << (j ? ", " : "") << TfStringify(m[i][j]);
        out << ")";
    }
    return out << " )";
}

}  // namespace Gf_Matrix4

PXR_NAMESPACE_CLOSE_SCOPE

#endif
