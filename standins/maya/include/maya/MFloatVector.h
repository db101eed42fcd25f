/*
 * Value type of three public floats with its simple arithmetic inline. The operators return new
 * vectors and leave their operands alone; length, normal and the tolerance comparison are only
 * declared here.
 */
#pragma once
// Single-precision 3D vector.

#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFloatVector {
public:
    MFloatVector() : x(0.0f), y(0.0f), z(0.0f) {}
    MFloatVector(float xx, float yy, float zz = 0.0f) : x(xx), y(yy), z(zz) {}
    MFloatVector(const float v[3]) : x(v[0]), y(v[1]), z(v[2]) {}
    // Explicit, so a double-precision vector loses precision only where the caller writes the
    // conversion out.
    explicit MFloatVector(const MVector& v);
    MFloatVector(const MFloatVector& other) = default;
    MFloatVector& operator=(const MFloatVector& other) = default;

    float operator()(unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // There is no range error: an index other than 0 or 1 refers to z, so writing v[5] changes z.
    float& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }
    MFloatVector operator+(const MFloatVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    MFloatVector operator-(const MFloatVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    MFloatVector operator*(float s) const { return {x * s, y * s, z * s}; }
    // Dot product, not a component-wise one: (1, 2, 3) * (4, 5, 6) gives 4 + 10 + 18 = 32.
    float operator*(const MFloatVector& o) const { return x * o.x + y * o.y + z * o.z; }
    bool operator==(const MFloatVector& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const MFloatVector& o) const { return !(*this == o); }
    float length() const;
    MFloatVector normal() const;
    bool isEquivalent(const MFloatVector& o, float tolerance = 1.0e-5f) const;
    void get(float v[3]) const {
        v[0] = x;
        v[1] = y;
        v[2] = z;
    }

    static const MFloatVector zero;
    static const MFloatVector one;

    float x;
    float y;
    float z;
};

OPENMAYA_NAMESPACE_CLOSE
