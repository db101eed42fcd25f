#pragma once
// The versioned API namespace: every class lives in Autodesk::Maya::OpenMaya20240000 and is
// brought into the global namespace (and the Viewport 2.0 classes into ::MHWRender).

#define AUTODESK_NAMESPACE Autodesk
#define MAYA_NAMESPACE Maya
#define OPENMAYA_MAJOR_NAMESPACE OpenMaya20240000
#define OPENMAYA_NAMESPACE_OPEN(V) \
    namespace AUTODESK_NAMESPACE { \
    namespace MAYA_NAMESPACE {     \
    namespace V {
#define OPENMAYA_NAMESPACE_CLOSE \
    }                            \
    }                            \
    }
#define OPENMAYA_MAJOR_NAMESPACE_OPEN OPENMAYA_NAMESPACE_OPEN(OPENMAYA_MAJOR_NAMESPACE)

#define OCELON_MAYA_CORE_CLASSES(X) \
    X(MStatus)                      \
    X(MString)                      \
    X(MStringArray)                 \
    X(MObject)                      \
    X(MTypeId)                      \
    X(MFn)                          \
    X(MPlug)                        \
    X(MPlugArray)                   \
    X(MDataBlock)                   \
    X(MDataHandle)                  \
    X(MFnBase)                      \
    X(MFnDependencyNode)            \
    X(MFnDagNode)                   \
    X(MDagPath)                     \
    X(MFnAttribute)                 \
    X(MFnNumericAttribute)          \
    X(MFnTypedAttribute)            \
    X(MFnMatrixAttribute)           \
    X(MFnMessageAttribute)          \
    X(MFnCompoundAttribute)         \
    X(MFnData)                      \
    X(MFnNumericData)               \
    X(MFnStringData)                \
    X(MFnMatrixData)                \
    X(MMatrix)                      \
    X(MFloatMatrix)                 \
    X(MFloatVector)                 \
    X(MVector)                      \
    X(MPoint)                       \
    X(MPxNode)                      \
    X(MFnPlugin)                    \
    X(MGlobal)                      \
    X(MMessage)                     \
    X(MSceneMessage)                \
    X(MEventMessage)                \
    X(MCallbackIdArray)             \
    X(MFileIO)                      \
    X(MArgList)                     \
    X(MIntArray)                    \
    X(MDoubleArray)                 \
    X(MRenderUtil)                  \
    X(MTime)                        \
    X(MDGContext)                   \
    X(MDGContextGuard)              \
    X(MAnimControl)                 \
    X(MFnMesh)                      \
    X(MFnTransform)                 \
    X(MItDag)                       \
    X(MObjectArray)                 \
    X(MDagPathArray)                \
    X(MFloatArray)                  \
    X(MFloatPoint)                  \
    X(MFloatPointArray)             \
    X(MPointArray)                  \
    X(MFloatVectorArray)            \
    X(MEulerRotation)               \
    X(MTransformationMatrix)

#define OCELON_MAYA_HW_CLASSES(X)     \
    X(MRenderer)                      \
    X(MFragmentManager)               \
    X(MShaderManager)                 \
    X(MShaderInstance)                \
    X(MDrawRegistry)                  \
    X(MPxShadingNodeOverride)         \
    X(MPxSurfaceShadingNodeOverride)  \
    X(MAttributeParameterMapping)     \
    X(MAttributeParameterMappingList) \
    X(MTextureManager)                \
    X(MTexture)                       \
    X(MTextureArguments)              \
    X(MTextureDescription)            \
    X(MRenderTarget)                  \
    X(MStateManager)                  \
    X(MSamplerState)                  \
    X(MSamplerStateDesc)

#define OCELON_MAYA_HW_STRUCTS(X) \
    X(MTextureAssignment)         \
    X(MRenderTargetAssignment)

#define OCELON_MAYA_DECLARE_CLASS(C) class C;
#define OCELON_MAYA_DECLARE_STRUCT(C) struct C;
#define OCELON_MAYA_USING(C) using Autodesk::Maya::OpenMaya20240000::C;
#define OCELON_MAYA_USING_HW(C) using Autodesk::Maya::OpenMaya20240000::MHWRender::C;

OPENMAYA_MAJOR_NAMESPACE_OPEN
OCELON_MAYA_CORE_CLASSES(OCELON_MAYA_DECLARE_CLASS)
// Host-side state behind the handles; defined inside the libraries only.
namespace detail {
struct Object;
struct Node;
struct Attr;
struct View;
struct Access;
struct TransformAccess;
}  // namespace detail
namespace MHWRender {
OCELON_MAYA_HW_CLASSES(OCELON_MAYA_DECLARE_CLASS)
OCELON_MAYA_HW_STRUCTS(OCELON_MAYA_DECLARE_STRUCT)
}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE

OCELON_MAYA_CORE_CLASSES(OCELON_MAYA_USING)
namespace MHWRender {
OCELON_MAYA_HW_CLASSES(OCELON_MAYA_USING_HW)
OCELON_MAYA_HW_STRUCTS(OCELON_MAYA_USING_HW)
}  // namespace MHWRender

#undef OCELON_MAYA_DECLARE_CLASS
#undef OCELON_MAYA_DECLARE_STRUCT
#undef OCELON_MAYA_USING
#undef OCELON_MAYA_USING_HW
