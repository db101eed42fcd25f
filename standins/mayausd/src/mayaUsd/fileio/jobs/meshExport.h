#pragma once
// A Maya mesh written as a UsdGeomMesh.

#include <maya/MDagPath.h>
#include <pxr/base/tf/token.h>
#include <pxr/pxr.h>
#include <pxr/usd/usdGeom/mesh.h>

PXR_NAMESPACE_OPEN_SCOPE

// Writes the mesh at the default time: points with their extent, face vertex counts and
// indices, doubleSided, the subdivision scheme when it is not the fallback catmullClark, normals
// when it is none, and the map1 UVs as primvars:st (equal values merged, the interpolation
// compressed to constant, uniform or vertex where the indices allow). False when the shape is
// no mesh.
bool UsdMaya_WriteMesh(const MDagPath& shape, const UsdGeomMesh& mesh, const TfToken& scheme);

PXR_NAMESPACE_CLOSE_SCOPE
