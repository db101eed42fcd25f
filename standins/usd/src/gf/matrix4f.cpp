/*
 * Implements the single-precision matrix over the same Gf_Matrix4 templates as the double one.
 * Elements are stored as float, while inversion, determinants and matrix products are computed in
 * double and narrowed at the end.
 */
#include "pxr/base/gf/matrix4f.h"
#include "pxr/base/gf/matrix4d.h"

#include "gf/matrix4Impl.h"

PXR_NAMESPACE_OPEN_SCOPE

GfMatrix4f::GfMatrix4f(const std::vector<std::vector<double>>& v) : _m{} {
    Gf_Matrix4::AssignRows(this, v);
}

GfMatrix4f::GfMatrix4f(const std::vector<std::vector<float>>& v) : _m{} {
    Gf_Matrix4::AssignRows(this, v);
}

// Narrowing can round, so converting a double matrix to float and back need not restore it.
GfMatrix4f::GfMatrix4f(const GfMatrix4d& m) {
    Gf_Matrix4::Assign(this, m);
}

bool GfMatrix4f::operator==(const GfMatrix4f& m) const {
    return Gf_Matrix4::Equal(*this, m);
}

// No tolerance applies: a double matrix holding 0.1 differs from its own float conversion.
bool GfMatrix4f::operator==(const GfMatrix4d& m) const {
    return Gf_Matrix4::Equal(*this, m);
}

GfMatrix4f GfMatrix4f::GetTranspose() const {
    return Gf_Matrix4::Transpose(*this);
}

GfMatrix4f GfMatrix4f::GetInverse(double* detPtr, double eps) const {
    return Gf_Matrix4::Inverse(*this, detPtr, eps);
}

double GfMatrix4f::GetDeterminant() const {
    double det = 0;
    // The determinant comes from the pivots in double and is never narrowed to float.
    GetInverse(&det);
    return det;
}

double GfMatrix4f::GetDeterminant3() const {
    return Gf_Matrix4::Determinant3(*this);
}

GfMatrix4f& GfMatrix4f::operator*=(const GfMatrix4f& m) {
    Gf_Matrix4::Multiply(this, m);
    return *this;
}

// Each product is formed in double and rounded once when stored.
GfMatrix4f& GfMatrix4f::operator*=(double d) {
    Gf_Matrix4::Scale(this, d);
    return *this;
}

GfMatrix4f& GfMatrix4f::operator+=(const GfMatrix4f& m) {
    Gf_Matrix4::Add(this, m, 1);
    return *this;
}

GfMatrix4f& GfMatrix4f::operator-=(const GfMatrix4f& m) {
    Gf_Matrix4::Add(this, m, -1);
    return *this;
}

GfMatrix4f operator-(const GfMatrix4f& m) {
    return Gf_Matrix4::Negate(m);
}

GfVec4f operator*(const GfMatrix4f& m, const GfVec4f& v) {
    return Gf_Matrix4::TimesColumn(m, v);
}

GfVec4f operator*(const GfVec4f& v, const GfMatrix4f& m) {
    return Gf_Matrix4::RowTimes(v, m);
}

// The row product and the divide are done in float here, unlike the matrix product.
GfVec3f GfMatrix4f::Transform(const GfVec3f& vec) const {
    return Gf_Matrix4::Transform<GfVec4f>(*this, vec, 1, true);
}

// Passing w = 0 cancels translation, and no divide follows.
GfVec3f GfMatrix4f::TransformDir(const GfVec3f& vec) const {
    return Gf_Matrix4::Transform<GfVec4f>(*this, vec, 0, false);
}

GfVec3f GfMatrix4f::TransformAffine(const GfVec3f& vec) const {
    return Gf_Matrix4::Transform<GfVec4f>(*this, vec, 1, false);
}

bool GfIsClose(GfMatrix4f const& m1, GfMatrix4f const& m2, double tolerance) {
    return Gf_Matrix4::IsClose(m1, m2, tolerance);
}

std::ostream& operator<<(std::ostream& out, GfMatrix4f const& m) {
    return Gf_Matrix4::Print(out, m);
}

PXR_NAMESPACE_CLOSE_SCOPE
