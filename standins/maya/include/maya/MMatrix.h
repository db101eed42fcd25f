/*
 * Value type for transforms that keeps sixteen doubles in one public array, which the element and
 * row accessors expose directly. Products and the inverse return new matrices, while operator*=
 * and setToIdentity change the object.
 */
#pragma once
// Double-precision 4x4 matrix, row major, row vectors (translation in row 3).

#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MMatrix {
public:
    MMatrix();
    MMatrix(const double m[4][4]);
    MMatrix(const float m[4][4]);
    MMatrix(const MMatrix& other) = default;
    MMatrix& operator=(const MMatrix& other) = default;

    // Indices are unchecked and must be 0 to 3; the x translation is at (3, 0).
    double operator()(unsigned int row, unsigned int col) const { return matrix[row][col]; }
    double& operator()(unsigned int row, unsigned int col) { return matrix[row][col]; }
    const double* operator[](unsigned int row) const { return matrix[row]; }
    double* operator[](unsigned int row) { return matrix[row]; }
    // With row vectors the left operand applies first: in A * B, a point goes through A and then
    // B.
    MMatrix operator*(const MMatrix& right) const;
    MMatrix& operator*=(const MMatrix& right);
    bool operator==(const MMatrix& other) const;
    bool operator!=(const MMatrix& other) const { return !(*this == other); }
    bool isEquivalent(const MMatrix& other, double tolerance = 1.0e-10) const;
    MMatrix transpose() const;
    MMatrix inverse() const;
    MMatrix& setToIdentity();
    void get(double dest[4][4]) const;

    static const MMatrix identity;

    double matrix[4][4];
};

OPENMAYA_NAMESPACE_CLOSE
