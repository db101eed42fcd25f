/*
 * Stores three doubles as public members and does its arithmetic by value, so the operators return
 * new vectors and leave their operands unchanged. The product is overloaded by operand: a number
 * scales, while another vector gives the dot product.
 */
#pragma once
// Double-precision 3D vector.

#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MVector {
public:
    MVector() : x(0.0), y(0.0), z(0.0) {}
    MVector(double xx, double yy, double zz = 0.0) : x(xx), y(yy), z(zz) {}
    MVector(const double v[3]) : x(v[0]), y(v[1]), z(v[2]) {}
    MVector(const MFloatVector& v);
    MVector(const MPoint& p);
    MVector(const MVector& other) = default;
    MVector& operator=(const MVector& other) = default;

    // An index above 1 reads z, so nothing outside the object is touched, but a wrong index goes
    // unnoticed.
    double operator()(unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }
    MVector operator+(const MVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    MVector operator-(const MVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    MVector operator*(double s) const { return {x * s, y * s, z * s}; }
    double operator*(const MVector& o) const { return x * o.x + y * o.y + z * o.z; }
    // The order of operands matters: (1,0,0) ^ (0,1,0) gives (0,0,1), and swapping them flips the
    // sign.
    MVector operator^(const MVector& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    // Compares exactly, without a tolerance, so a vector holding a NaN differs even from itself.
    bool operator==(const MVector& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const MVector& o) const { return !(*this == o); }
    double length() const;
    MVector normal() const;
    bool isEquivalent(const MVector& o, double tolerance = 1.0e-10) const;
    void get(double v[3]) const {
        v[0] = x;
        v[1] = y;
        v[2] = z;
    }

    static const MVector zero;
    static const MVector one;
    static const MVector xAxis;
    static const MVector yAxis;
    static const MVector zAxis;

    double x;
    double y;
    double z;
};

OPENMAYA_NAMESPACE_CLOSE
