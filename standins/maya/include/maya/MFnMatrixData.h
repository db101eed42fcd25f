/*
 * Wraps a matrix in a data object and reads it back. Create a data object or attach to one before
 * using set or matrix.
 */
#pragma once
// Matrix data objects (values of matrix attributes).

#include <maya/MFnData.h>
#include <maya/MMatrix.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnMatrixData : public MFnData {
public:
    MFnMatrixData() = default;
    MFnMatrixData(MObject& object, MStatus* ReturnStatus = NULL);
    MFnMatrixData(const MObject& object, MStatus* ReturnStatus = NULL);
    ~MFnMatrixData() override;
    MFn::Type type() const override;
    static const char* className();

    // Returns a reference; copy the matrix if it must outlive the data object.
    const MMatrix& matrix(MStatus* ReturnStatus = NULL) const;
    MStatus set(const MMatrix& matrix);
    MObject create(const MMatrix& matrix, MStatus* ReturnStatus = NULL);
    MObject create(MStatus* ReturnStatus = NULL);
};

OPENMAYA_NAMESPACE_CLOSE
