#pragma once
// Function set of transform nodes: their translation, rotation, scale, shear and pivots.

#include <maya/MEulerRotation.h>
#include <maya/MFnDagNode.h>
#include <maya/MPoint.h>
#include <maya/MTransformationMatrix.h>
#include <maya/MVector.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnTransform : public MFnDagNode {
public:
    MFnTransform() = default;
    MFnTransform(MObject& object, MStatus* ReturnStatus = NULL);
    MFnTransform(const MObject& object, MStatus* ReturnStatus = NULL);
    MFnTransform(const MDagPath& path, MStatus* ReturnStatus = NULL);
    ~MFnTransform() override;
    MFn::Type type() const override;
    static const char* className();

    MTransformationMatrix transformation(MStatus* ReturnStatus = NULL) const;
    MVector getTranslation(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
    MVector translation(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
    MStatus getRotation(MEulerRotation& rotation) const;
    MStatus getScale(double scale[3]) const;
    MStatus getShear(double shear[3]) const;
    MTransformationMatrix::RotationOrder rotationOrder(MStatus* ReturnStatus = NULL) const;
    MPoint rotatePivot(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
    MPoint scalePivot(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
    MVector rotatePivotTranslation(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
    MVector scalePivotTranslation(MSpace::Space space, MStatus* ReturnStatus = NULL) const;
};

OPENMAYA_NAMESPACE_CLOSE
