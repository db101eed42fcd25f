#ifndef PXR_USD_USD_GEOM_TOKENS_H
#define PXR_USD_USD_GEOM_TOKENS_H

#include "pxr/base/tf/staticData.h"
#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/usdGeom/api.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// The public tokens of UsdGeom (those the host's schemas use).
struct UsdGeomTokensType {
    USDGEOM_API UsdGeomTokensType();

    const TfToken all;                             // "all"
    const TfToken bilinear;                        // "bilinear"
    const TfToken boundaries;                      // "boundaries"
    const TfToken catmullClark;                    // "catmullClark"
    const TfToken constant;                        // "constant"
    const TfToken cornersOnly;                     // "cornersOnly"
    const TfToken cornersPlus1;                    // "cornersPlus1"
    const TfToken cornersPlus2;                    // "cornersPlus2"
    const TfToken doubleSided;                     // "doubleSided"
    const TfToken edgeAndCorner;                   // "edgeAndCorner"
    const TfToken edgeOnly;                        // "edgeOnly"
    const TfToken extent;                          // "extent"
    const TfToken faceVarying;                     // "faceVarying"
    const TfToken faceVaryingLinearInterpolation;  // "faceVaryingLinearInterpolation"
    const TfToken faceVertexCounts;                // "faceVertexCounts"
    const TfToken faceVertexIndices;               // "faceVertexIndices"
    const TfToken inherited;                       // "inherited"
    const TfToken holeIndices;                     // "holeIndices"
    const TfToken interpolateBoundary;             // "interpolateBoundary"
    const TfToken interpolation;                   // "interpolation"
    const TfToken invisible;                       // "invisible"
    const TfToken leftHanded;                      // "leftHanded"
    const TfToken loop;                            // "loop"
    const TfToken none;                            // "none"
    const TfToken normals;                         // "normals"
    const TfToken orientation;                     // "orientation"
    const TfToken points;                          // "points"
    const TfToken rightHanded;                     // "rightHanded"
    const TfToken subdivisionScheme;               // "subdivisionScheme"
    const TfToken uniform;                         // "uniform"
    const TfToken varying;                         // "varying"
    const TfToken vertex;                          // "vertex"
    const TfToken visibility;                      // "visibility"
    const TfToken x;                               // "X"
    const TfToken xformOpOrder;                    // "xformOpOrder"
    const TfToken y;                               // "Y"
    const TfToken z;                               // "Z"
    const TfToken Mesh;                            // "Mesh"
    const TfToken Scope;                           // "Scope"
    const TfToken Xform;                           // "Xform"
    const std::vector<TfToken> allTokens;
};

/// The token set, built on first use: UsdGeomTokens->points.
extern USDGEOM_API TfStaticData<UsdGeomTokensType> UsdGeomTokens;

PXR_NAMESPACE_CLOSE_SCOPE

#endif
