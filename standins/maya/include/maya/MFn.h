#pragma once
// Kinds of objects that function sets work on.

#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFn {
public:
    enum Type {
        kInvalid = 0,
        kBase,
        kNamedObject,
        kModel,
        kDependencyNode,
        kAddDoubleLinear,
        kAttribute,
        kNumericAttribute,
        kTypedAttribute,
        kCompoundAttribute,
        kMatrixAttribute,
        kMessageAttribute,
        kEnumAttribute,
        kUnitAttribute,
        kGenericAttribute,
        kLightDataAttribute,
        kDagNode,
        kTransform,
        kShape,
        kMesh,
        kSet,
        kShadingEngine,
        kLambert,
        kFileTexture,
        kPluginDependNode,
        kPlugin,
        kData,
        kNumericData,
        kStringData,
        kMatrixData,
        kFloatMatrixData,
        kDoubleArrayData,
        kComponentListData,
        kUnknown,
        kUnknownDag,
        kUnknownTransform,
        kAnimCurve,
        kAnimCurveTimeToAngular,
        kAnimCurveTimeToDistance,
        kAnimCurveTimeToTime,
        kAnimCurveTimeToUnitless,
        kTime,
        kGeometryData,
        kMeshData,
        kPolyCreator,
        kPolyPrimitive,
        kPolySphere,
        kPolyCube,
        kPolyMesh,
        kPolyPlanProj,
        kWorld,
        kCamera,
        kLocator,
        kPartition,
        kLast
    };
};

OPENMAYA_NAMESPACE_CLOSE
