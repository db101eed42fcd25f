/*
 * Creates matrix attributes and handles their default value in single or double precision. The
 * precision is chosen at creation and can be read back with matrixType.
 */
#pragma once
// Function set of matrix attributes.

#include <maya/MFloatMatrix.h>
#include <maya/MFnAttribute.h>
#include <maya/MMatrix.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnMatrixAttribute : public MFnAttribute {
public:
    enum Type { kFloat = 0, kDouble = 1 };

    MFnMatrixAttribute() = default;
    MFnMatrixAttribute(MObject& object, MStatus* ReturnStatus = NULL);
    MFnMatrixAttribute(const MObject& object, MStatus* ReturnStatus = NULL);
    ~MFnMatrixAttribute() override;
    MFn::Type type() const override;
    static const char* className();

    // The matrix type comes before the status, so a caller who wants the status must name the type
    // as well; a status pointer in third place does not compile.
    MObject create(const MString& fullName, const MString& briefName, Type matrixType = kDouble,
                   MStatus* ReturnStatus = NULL);
    Type matrixType(MStatus* ReturnStatus = NULL) const;
    MStatus getDefault(MMatrix& defaultValue);
    MStatus getDefault(MFloatMatrix& defaultValue);
    MStatus setDefault(const MMatrix& defaultValue);
    MStatus setDefault(const MFloatMatrix& defaultValue);
};

OPENMAYA_NAMESPACE_CLOSE
