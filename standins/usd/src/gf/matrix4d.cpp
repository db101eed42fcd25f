/*
 * Implements the double-precision matrix by forwarding to the Gf_Matrix4 templates, so a change of
 * arithmetic there reaches the float matrix too. The float type is needed here only for conversion
 * and mixed comparison.
 */
#include "pxr/base/gf/matrix4d.h"
#include "pxr/base/gf/matrix4f.h"

#include "gf/matrix4Impl.h"

PXR_NAMESPACE_OPEN_SCOPE

GfMatrix4d::GfMatrix4d(const std::vector<std::vector<double>>& v) : _m{} {
    Gf_Matrix4::AssignRows(this, v);
}

GfMatrix4d::GfMatrix4d(const std::vector<std::vector<float>>& v) : _m{} {
    Gf_Matrix4::AssignRows(this, v);
}

// Needs no zeroing, as Assign writes all sixteen cells; float to double is exact.
GfMatrix4d::GfMatrix4d(const GfMatrix4f& m) {
    Gf_Matrix4::Assign(this, m);
}

bool GfMatrix4d::operator==(const GfMatrix4d& m) const {
    return Gf_Matrix4::Equal(*this, m);
}

bool GfMatrix4d::operator==(const GfMatrix4f& m) const {
    return Gf_Matrix4::Equal(*this, m);
}

GfMatrix4d GfMatrix4d::GetTranspose() const {
    return Gf_Matrix4::Transpose(*this);
}

GfMatrix4d GfMatrix4d::GetInverse(double* detPtr, double eps) const {
    return Gf_Matrix4::Inverse(*this, detPtr, eps);
}

double GfMatrix4d::GetDeterminant() const {
    double det = 0;
    // Runs a whole inversion and keeps only the determinant, so a pivot within GetInverse's
    // default `eps` gives 0.
    GetInverse(&det);
    return det;
}

double GfMatrix4d::GetDeterminant3() const {
    return Gf_Matrix4::Determinant3(*this);
}

GfMatrix4d& GfMatrix4d::operator*=(const GfMatrix4d& m) {
    Gf_Matrix4::Multiply(this, m);
    return *this;
}

GfMatrix4d& GfMatrix4d::operator*=(double d) {
    Gf_Matrix4::Scale(this, d);
    return *this;
}

GfMatrix4d& GfMatrix4d::operator+=(const GfMatrix4d& m) {
    Gf_Matrix4::Add(this, m, 1);
    return *this;
}

GfMatrix4d& GfMatrix4d::operator-=(const GfMatrix4d& m) {
    Gf_Matrix4::Add(this, m, -1);
    return *this;
}

GfMatrix4d operator-(const GfMatrix4d& m) {
    return Gf_Matrix4::Negate(m);
}

GfVec4d operator*(const GfMatrix4d& m, const GfVec4d& v) {
    return Gf_Matrix4::TimesColumn(m, v);
}

GfVec4d operator*(const GfVec4d& v, const GfMatrix4d& m) {
    return Gf_Matrix4::RowTimes(v, m);
}

// Treats `vec` as a point: translation applies, followed by the homogeneous divide.
GfVec3d GfMatrix4d::Transform(const GfVec3d& vec) const {
    return Gf_Matrix4::Transform<GfVec4d>(*this, vec, 1, true);
}

// Treats `vec` as a direction, so the fourth row has no effect.
GfVec3d GfMatrix4d::TransformDir(const GfVec3d& vec) const {
    return Gf_Matrix4::Transform<GfVec4d>(*this, vec, 0, false);
}

// Leaves out the divide, and so agrees with Transform when the last column is 0, 0, 0, 1.
GfVec3d GfMatrix4d::TransformAffine(const GfVec3d& vec) const {
    return Gf_Matrix4::Transform<GfVec4d>(*this, vec, 1, false);
}

bool GfIsClose(GfMatrix4d const& m1, GfMatrix4d const& m2, double tolerance) {
    return Gf_Matrix4::IsClose(m1, m2, tolerance);
}

std::ostream& operator<<(std::ostream& out, GfMatrix4d const& m) {
    return Gf_Matrix4::Print(out, m);
}

PXR_NAMESPACE_CLOSE_SCOPE
