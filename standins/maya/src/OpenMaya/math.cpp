/*
 * Implements the arithmetic behind the float and double vectors, points and 4x4 matrices, along
 * with their shared constants. Points multiply as row vectors from the left, so in a product of
 * matrices the left factor acts first. Both matrix classes pass their row arrays to the same
 * file-local templates, which differ only in element type. Methods that build a new matrix start
 * from a default-constructed identity and then overwrite every element.
 */
#include <maya/MFloatMatrix.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <cmath>

OPENMAYA_MAJOR_NAMESPACE_OPEN

const MFloatVector MFloatVector::zero(0.0f, 0.0f, 0.0f);
const MFloatVector MFloatVector::one(1.0f, 1.0f, 1.0f);
const MVector MVector::zero(0.0, 0.0, 0.0);
const MVector MVector::one(1.0, 1.0, 1.0);
const MVector MVector::xAxis(1.0, 0.0, 0.0);
const MVector MVector::yAxis(0.0, 1.0, 0.0);
const MVector MVector::zAxis(0.0, 0.0, 1.0);
// The w of 1 makes this a position, so a matrix's translation row moves it.
const MPoint MPoint::origin(0.0, 0.0, 0.0, 1.0);
// Relies on the default constructor, which fills in the identity.
const MMatrix MMatrix::identity;

// Narrows each component to float, so digits beyond float precision are lost.
MFloatVector::MFloatVector(const MVector& v)
    : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)) {}
float MFloatVector::length() const {
    return std::sqrt(x * x + y * y + z * z);
}
// A zero-length vector comes back unchanged, which avoids dividing by zero.
MFloatVector MFloatVector::normal() const {
    float l = length();
    return l > 0.0f ? MFloatVector(x / l, y / l, z / l) : *this;
}
// Compares each component separately, not the distance between the vectors; a difference equal to
// the tolerance still passes.
bool MFloatVector::isEquivalent(const MFloatVector& o, float tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance &&
           std::fabs(z - o.z) <= tolerance;
}

MVector::MVector(const MFloatVector& v) : x(v.x), y(v.y), z(v.z) {}
MVector::MVector(const MPoint& p) : x(p.x), y(p.y), z(p.z) {}
double MVector::length() const {
    return std::sqrt(x * x + y * y + z * z);
}
MVector MVector::normal() const {
    double l = length();
    return l > 0.0 ? MVector(x / l, y / l, z / l) : *this;
}
bool MVector::isEquivalent(const MVector& o, double tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance &&
           std::fabs(z - o.z) <= tolerance;
}

MPoint::MPoint(const MVector& v) : x(v.x), y(v.y), z(v.z), w(1.0) {}
// Each result component is the row (x, y, z, w) times one matrix column, so translation sits in
// row 3. With an identity whose row 3 is (10, 0, 0, 1), the point (1, 2, 3, 1) gets x = 1*1 + 1*10
// = 11. The result is not divided by w; cartesianize() does that.
MPoint MPoint::operator*(const MMatrix& m) const {
    double in[4] = {x, y, z, w};
    double out[4];
    for (int c = 0; c < 4; ++c) {
        out[c] = 0.0;
        for (int r = 0; r < 4; ++r) {
            out[c] += in[r] * m.matrix[r][c];
        }
    }
    return MPoint(out);
}
// Compares w as well, so (1, 2, 3, 1) and (2, 4, 6, 2) differ at a small tolerance although both
// cartesianize to the same point.
bool MPoint::isEquivalent(const MPoint& o, double tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance &&
           std::fabs(z - o.z) <= tolerance && std::fabs(w - o.w) <= tolerance;
}
// Divides by w, so (2, 4, 6, 2) becomes (1, 2, 3, 1). A point with w of 0 has no such form and is
// returned as it is.
MPoint MPoint::cartesianize() const {
    return w != 0.0 ? MPoint(x / w, y / w, z / w, 1.0) : *this;
}

namespace {

// The element-wise work of MMatrix and MFloatMatrix, over their row arrays.
template <class To, class From>
void copy4(To (*to)[4], const From (*from)[4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            to[r][c] = static_cast<To>(from[r][c]);
        }
    }
}

template <class T>
void identity4(T (*m)[4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m[r][c] = r == c ? T(1) : T(0);
        }
    }
}

// `out` must not be `a` or `b`: elements are written while later sums still read the inputs.
template <class T>
void product4(const T (*a)[4], const T (*b)[4], T (*out)[4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            T s = 0;
            for (int k = 0; k < 4; ++k) {
                s += a[r][k] * b[k][c];
            }
            out[r][c] = s;
        }
    }
}

// Exact comparison without tolerance; one differing element is enough to fail.
template <class T>
bool equal4(const T (*a)[4], const T (*b)[4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (a[r][c] != b[r][c]) {
                return false;
            }
        }
    }
    return true;
}

template <class T>
bool within4(const T (*a)[4], const T (*b)[4], T tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (std::fabs(a[r][c] - b[r][c]) > tolerance) {
                return false;
            }
        }
    }
    return true;
}

// `out` must be separate storage, since writing in place would overwrite elements still to be
// read.
template <class T>
void transpose4(const T (*m)[4], T (*out)[4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out[r][c] = m[c][r];
        }
    }
}

}  // namespace

MMatrix::MMatrix() {
    setToIdentity();
}
MMatrix::MMatrix(const double m[4][4]) {
    copy4(matrix, m);
}
MMatrix::MMatrix(const float m[4][4]) {
    copy4(matrix, m);
}
MMatrix MMatrix::operator*(const MMatrix& right) const {
    MMatrix out;
    product4(matrix, right.matrix, out.matrix);
    return out;
}
// The product is built in a temporary before the assignment, so multiplying a matrix by itself
// works.
MMatrix& MMatrix::operator*=(const MMatrix& right) {
    *this = *this * right;
    return *this;
}
bool MMatrix::operator==(const MMatrix& other) const {
    return equal4(matrix, other.matrix);
}
bool MMatrix::isEquivalent(const MMatrix& other, double tolerance) const {
    return within4(matrix, other.matrix, tolerance);
}
MMatrix MMatrix::transpose() const {
    MMatrix out;
    transpose4(matrix, out.matrix);
    return out;
}
// Row operations that turn the left half of `a` into the identity turn the right half, which
// starts as the identity, into the inverse. A singular matrix yields the identity instead of an
// error.
MMatrix MMatrix::inverse() const {
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = matrix[r][c];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    }
    for (int c = 0; c < 4; ++c) {
        // Picks the entry of largest magnitude on or below the diagonal, to limit rounding error.
        // For a column 0 of 0, 2, -5, 1 that is row 2.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) {
                pivot = r;
            }
        }
        // The test is for exact zero, so a nearly singular matrix is still inverted, possibly with
        // very large elements.
        if (a[pivot][c] == 0.0) {
            return MMatrix();
        }
        for (int k = 0; k < 8; ++k) {
            std::swap(a[c][k], a[pivot][k]);
        }
        // Copied first because the loop turns a[c][c] itself into 1, and the later columns still
        // need the old divisor.
        double d = a[c][c];
        for (int k = 0; k < 8; ++k) {
            a[c][k] /= d;
        }
        for (int r = 0; r < 4; ++r) {
            if (r != c) {
                // Saved for the same reason: with a factor of 3, the entry in column c becomes 3 -
                // 3*1 = 0 partway through the loop.
                double f = a[r][c];
                for (int k = 0; k < 8; ++k) {
                    a[r][k] -= f * a[c][k];
                }
            }
        }
    }
    MMatrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out.matrix[r][c] = a[r][c + 4];
        }
    }
    return out;
}
MMatrix& MMatrix::setToIdentity() {
    identity4(matrix);
    return *this;
}
void MMatrix::get(double dest[4][4]) const {
    copy4(dest, matrix);
}

MFloatMatrix::MFloatMatrix() {
    setToIdentity();
}
MFloatMatrix::MFloatMatrix(const float m[4][4]) {
    copy4(matrix, m);
}
// Narrows double elements to float, so a round trip through this class can lose precision.
MFloatMatrix::MFloatMatrix(const double m[4][4]) {
    copy4(matrix, m);
}
// Sums are accumulated in float, so results can differ slightly from the MMatrix product of the
// same values.
MFloatMatrix MFloatMatrix::operator*(const MFloatMatrix& right) const {
    MFloatMatrix out;
    product4(matrix, right.matrix, out.matrix);
    return out;
}
bool MFloatMatrix::operator==(const MFloatMatrix& other) const {
    return equal4(matrix, other.matrix);
}
bool MFloatMatrix::isEquivalent(const MFloatMatrix& other, float tolerance) const {
    return within4(matrix, other.matrix, tolerance);
}
MFloatMatrix MFloatMatrix::transpose() const {
    MFloatMatrix out;
    transpose4(matrix, out.matrix);
    return out;
}
MFloatMatrix& MFloatMatrix::setToIdentity() {
    identity4(matrix);
    return *this;
}
void MFloatMatrix::get(float dest[4][4]) const {
    copy4(dest, matrix);
}

OPENMAYA_NAMESPACE_CLOSE
