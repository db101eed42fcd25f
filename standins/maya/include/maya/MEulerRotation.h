#pragma once
// A rotation as three angles (radians) applied in a given order.

#include <maya/MMatrix.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MEulerRotation {
public:
    enum RotationOrder { kXYZ, kYZX, kZXY, kXZY, kYXZ, kZYX };

    MEulerRotation() : x(0.0), y(0.0), z(0.0), order(kXYZ) {}
    MEulerRotation(double xx, double yy, double zz, RotationOrder ord = kXYZ)
        : x(xx), y(yy), z(zz), order(ord) {}
    MEulerRotation(const MVector& v, RotationOrder ord = kXYZ)
        : x(v.x), y(v.y), z(v.z), order(ord) {}
    MEulerRotation(const MEulerRotation& other) = default;
    MEulerRotation& operator=(const MEulerRotation& other) = default;
    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    MVector asVector() const { return MVector(x, y, z); }
    // The rotation as a matrix for row vectors.
    MMatrix asMatrix() const;

    double x;
    double y;
    double z;
    RotationOrder order;
};

OPENMAYA_NAMESPACE_CLOSE
