/*
 * Holds a position as four doubles, with w defaulting to 1 so that two or three coordinates
 * describe an ordinary point.
 */
#pragma once
// Homogeneous double-precision point.

#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MPoint {
public:
    MPoint() : x(0.0), y(0.0), z(0.0), w(1.0) {}
    MPoint(double xx, double yy, double zz = 0.0, double ww = 1.0) : x(xx), y(yy), z(zz), w(ww) {}
    MPoint(const double v[4]) : x(v[0]), y(v[1]), z(v[2]), w(v[3]) {}
    MPoint(const MVector& v);
    MPoint(const MPoint& other) = default;
    MPoint& operator=(const MPoint& other) = default;

    // Index 3 and anything above it yield w.
    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    // Components are compared exactly, w included: (2, 4, 6, 2) and (1, 2, 3, 1) differ here
    // although dividing by w gives the same position.
    bool operator==(const MPoint& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const MPoint& o) const { return !(*this == o); }
    MPoint operator*(const MMatrix& m) const;
    bool isEquivalent(const MPoint& o, double tolerance = 1.0e-10) const;
    MPoint cartesianize() const;

    static const MPoint origin;

    double x;
    double y;
    double z;
    double w;
};

OPENMAYA_NAMESPACE_CLOSE
