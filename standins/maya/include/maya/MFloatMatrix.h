/*
 * Value type that keeps sixteen floats in one public array. The accessors index straight into that
 * array, so a write through a row pointer or an element reference shows up at once in the field
 * itself.
 */
#pragma once
// Single-precision 4x4 matrix, row major.

#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFloatMatrix {
public:
    MFloatMatrix();
    MFloatMatrix(const float m[4][4]);
    MFloatMatrix(const double m[4][4]);
    MFloatMatrix(const MFloatMatrix& other) = default;
    MFloatMatrix& operator=(const MFloatMatrix& other) = default;

    // Neither index is checked, so both must be 0 to 3: m(3, 0) reads the first element of the
    // last row.
    float operator()(unsigned int row, unsigned int col) const { return matrix[row][col]; }
    float& operator()(unsigned int row, unsigned int col) { return matrix[row][col]; }
    const float* operator[](unsigned int row) const { return matrix[row]; }
    float* operator[](unsigned int row) { return matrix[row]; }
    MFloatMatrix operator*(const MFloatMatrix& right) const;
    bool operator==(const MFloatMatrix& other) const;
    bool operator!=(const MFloatMatrix& other) const { return !(*this == other); }
    bool isEquivalent(const MFloatMatrix& other, float tolerance = 1.0e-5f) const;
    MFloatMatrix transpose() const;
    MFloatMatrix& setToIdentity();
    void get(float dest[4][4]) const;

    float matrix[4][4];
};

OPENMAYA_NAMESPACE_CLOSE
