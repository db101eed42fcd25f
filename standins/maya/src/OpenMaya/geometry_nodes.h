#pragma once
// The geometry node types' shared pieces: a transform's values and its matrix, and the mesh
// node's attributes, for the function sets.

#include "host.h"

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

// A transform node's values as scene files hold them (angles in degrees).
struct TransformValues {
    double translate[3] = {0, 0, 0};
    double rotate[3] = {0, 0, 0};
    double scale[3] = {1, 1, 1};
    double shear[3] = {0, 0, 0};  // xy, xz, yz
    double rotatePivot[3] = {0, 0, 0};
    double scalePivot[3] = {0, 0, 0};
    double rotatePivotTranslate[3] = {0, 0, 0};
    double scalePivotTranslate[3] = {0, 0, 0};
    double rotateAxis[3] = {0, 0, 0};
    int rotateOrder = 0;  // xyz, yzx, zxy, xzy, yxz, zyx
    bool inheritsTransform = true;
};

// The values of a transform node, evaluated.
TransformValues transformValues(Node& transform);
// Its local matrix as Maya composes one (row vectors): scale pivot, scale, shear, scale pivot
// back and its translate, rotate pivot, rotate axis, rotate, rotate pivot back and its
// translate, translate.
MMatrix composeTransform(const TransformValues& v);
// The rotation of `rotate` (degrees) in `order`, as a row-vector matrix.
MMatrix rotationMatrix(const double rotate[3], int order);

// The node's world matrix: its own matrix (a transform's) by its parents' (shapes have none of
// their own).
MMatrix worldMatrixOf(Node& dagNode);
// Whether a DAG node is an intermediate object (.io).
bool isIntermediate(Node& dagNode);

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
