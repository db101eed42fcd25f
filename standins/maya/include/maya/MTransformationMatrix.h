/*
 * Keeps a transformation as separate components and composes them into an MMatrix only when
 * asMatrix() is called. The public interface only reads the parts; apart from whole-object
 * assignment, writing goes through the befriended detail::TransformAccess. A default-constructed
 * object describes the identity.
 */
#pragma once
// A transformation held as its parts (translation, rotation, scale, shear, pivots).

#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MTransformationMatrix {
public:
    // kInvalid takes 0, so the usable orders run from 1 (kXYZ) to 6 (kZYX), and kLast is 7.
    enum RotationOrder { kInvalid, kXYZ, kYZX, kZXY, kXZY, kYXZ, kZYX, kLast };

    MTransformationMatrix() = default;
    MTransformationMatrix(const MTransformationMatrix& other) = default;
    // The members are plain arrays and an enum, so a copy is independent of its source.
    MTransformationMatrix& operator=(const MTransformationMatrix& other) = default;
    ~MTransformationMatrix() = default;

    MMatrix asMatrix() const;
    MVector getTranslation(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
    MVector translation(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
    MEulerRotation eulerRotation() const;
    RotationOrder rotationOrder(MStatus* ReturnStatus = NULL) const;
    // The array parameter is really a pointer, so the compiler does not check its size; the caller
    // must supply room for three doubles.
    MStatus getScale(double scale[3], MSpace::Space space) const;
    MStatus getShear(double shear[3], MSpace::Space space) const;
    MPoint rotatePivot(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
    MPoint scalePivot(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
    MVector rotatePivotTranslation(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
    MVector scalePivotTranslation(MSpace::Space space, MStatus* ReturnStatus = NULL) const;

private:
    friend struct detail::TransformAccess;
    double m_translate[3] = {0, 0, 0};
    double m_rotate[3] = {0, 0, 0};  // radians
    // Scale starts at one where the other parts start at zero, because a zero scale would collapse
    // the geometry.
    double m_scale[3] = {1, 1, 1};
    double m_shear[3] = {0, 0, 0};
    double m_rotatePivot[3] = {0, 0, 0};
    double m_scalePivot[3] = {0, 0, 0};
    double m_rotatePivotTranslate[3] = {0, 0, 0};
    double m_scalePivotTranslate[3] = {0, 0, 0};
    double m_rotateAxis[3] = {0, 0, 0};  // radians
    // The angles in m_rotate mean something only together with this order: the same three values
    // under another order generally give a different orientation.
    RotationOrder m_order = kXYZ;
};

OPENMAYA_NAMESPACE_CLOSE
