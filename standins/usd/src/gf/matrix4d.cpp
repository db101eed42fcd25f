#include "pxr/base/gf/matrix4d.h"
#include "pxr/base/gf/math.h"
#include "pxr/base/gf/matrix4f.h"
#include "pxr/base/tf/stringUtils.h"

#include <cfloat>
#include <cmath>
#include <ostream>

PXR_NAMESPACE_OPEN_SCOPE

GfMatrix4d::GfMatrix4d(const std::vector<std::vector<double>>& v) : _m{} {
    for (size_t i = 0; i < 4 && i < v.size(); ++i)
        for (size_t j = 0; j < 4 && j < v[i].size(); ++j)
            _m[i][j] = double(v[i][j]);
}

GfMatrix4d::GfMatrix4d(const std::vector<std::vector<float>>& v) : _m{} {
    for (size_t i = 0; i < 4 && i < v.size(); ++i)
        for (size_t j = 0; j < 4 && j < v[i].size(); ++j)
            _m[i][j] = double(v[i][j]);
}

GfMatrix4d::GfMatrix4d(const GfMatrix4f& m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            _m[i][j] = double(m[i][j]);
}

bool GfMatrix4d::operator==(const GfMatrix4d& m) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (_m[i][j] != m._m[i][j])
                return false;
    return true;
}

bool GfMatrix4d::operator==(const GfMatrix4f& m) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (double(_m[i][j]) != double(m[i][j]))
                return false;
    return true;
}

GfMatrix4d GfMatrix4d::GetTranspose() const {
    GfMatrix4d t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            t._m[i][j] = _m[j][i];
    return t;
}

GfMatrix4d GfMatrix4d::GetInverse(double* detPtr, double eps) const {
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = _m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    double det = 1.0;
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (std::fabs(a[pivot][c]) <= eps || a[pivot][c] == 0.0) {
            if (detPtr)
                *detPtr = 0.0;
            return GfMatrix4d(double(FLT_MAX));
        }
        if (pivot != c) {
            for (int j = 0; j < 8; ++j)
                std::swap(a[c][j], a[pivot][j]);
            det = -det;
        }
        det *= a[c][c];
        double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j)
            a[c][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            double f = a[r][c];
            for (int j = 0; j < 8; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    if (detPtr)
        *detPtr = det;
    GfMatrix4d result;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            result._m[i][j] = double(a[i][j + 4]);
    return result;
}

double GfMatrix4d::GetDeterminant() const {
    double det = 0;
    GetInverse(&det);
    return det;
}

double GfMatrix4d::GetDeterminant3() const {
    return double(_m[0][0]) * (double(_m[1][1]) * _m[2][2] - double(_m[1][2]) * _m[2][1]) -
           double(_m[0][1]) * (double(_m[1][0]) * _m[2][2] - double(_m[1][2]) * _m[2][0]) +
           double(_m[0][2]) * (double(_m[1][0]) * _m[2][1] - double(_m[1][1]) * _m[2][0]);
}

GfMatrix4d& GfMatrix4d::operator*=(const GfMatrix4d& m) {
    GfMatrix4d tmp = *this;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += double(tmp._m[i][k]) * m._m[k][j];
            _m[i][j] = double(sum);
        }
    return *this;
}

GfMatrix4d& GfMatrix4d::operator*=(double d) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            _m[i][j] = double(_m[i][j] * d);
    return *this;
}

GfMatrix4d& GfMatrix4d::operator+=(const GfMatrix4d& m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            _m[i][j] += m._m[i][j];
    return *this;
}

GfMatrix4d& GfMatrix4d::operator-=(const GfMatrix4d& m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            _m[i][j] -= m._m[i][j];
    return *this;
}

GfMatrix4d operator-(const GfMatrix4d& m) {
    GfMatrix4d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = -m[i][j];
    return r;
}

GfVec4d operator*(const GfMatrix4d& m, const GfVec4d& v) {
    GfVec4d r;
    for (int i = 0; i < 4; ++i)
        r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] + m[i][3] * v[3];
    return r;
}

GfVec4d operator*(const GfVec4d& v, const GfMatrix4d& m) {
    GfVec4d r;
    for (int j = 0; j < 4; ++j)
        r[j] = v[0] * m[0][j] + v[1] * m[1][j] + v[2] * m[2][j] + v[3] * m[3][j];
    return r;
}

GfVec3d GfMatrix4d::Transform(const GfVec3d& vec) const {
    GfVec4d r = GfVec4d(vec[0], vec[1], vec[2], 1) * *this;
    return r[3] != 0 ? GfVec3d(r[0] / r[3], r[1] / r[3], r[2] / r[3]) : GfVec3d(r[0], r[1], r[2]);
}

GfVec3d GfMatrix4d::TransformDir(const GfVec3d& vec) const {
    GfVec4d r = GfVec4d(vec[0], vec[1], vec[2], 0) * *this;
    return GfVec3d(r[0], r[1], r[2]);
}

GfVec3d GfMatrix4d::TransformAffine(const GfVec3d& vec) const {
    GfVec4d r = GfVec4d(vec[0], vec[1], vec[2], 1) * *this;
    return GfVec3d(r[0], r[1], r[2]);
}

bool GfIsClose(GfMatrix4d const& m1, GfMatrix4d const& m2, double tolerance) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!GfIsClose(double(m1[i][j]), double(m2[i][j]), tolerance))
                return false;
    return true;
}

std::ostream& operator<<(std::ostream& out, GfMatrix4d const& m) {
    out << "( ";
    for (int i = 0; i < 4; ++i) {
        out << (i ? ", (" : "(");
        for (int j = 0; j < 4; ++j)
            out << (j ? ", " : "") << TfStringify(m[i][j]);
        out << ")";
    }
    return out << " )";
}

PXR_NAMESPACE_CLOSE_SCOPE
