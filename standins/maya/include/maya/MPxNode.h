/*
 * Gives plug-in node types a base whose virtual methods the host calls and whose other methods
 * reach back to the host. A derived class overrides compute() to produce its outputs, and
 * describes its attributes through the static methods, which concern the node type rather than one
 * instance.
 */
#pragma once
// Base class of node types defined by plug-ins.

#include <maya/MDataBlock.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MPxNode {
public:
    enum Type {
        kDependNode = 0,
        kLocatorNode,
        kDeformerNode,
        kManipContainer,
        kSurfaceShape,
        kFieldNode,
        kEmitterNode,
        kSpringNode,
        kIkSolverNode,
        kHardwareShader,
        kHwShaderNode,
        kTransformNode,
        kObjectSet,
        kFluidEmitterNode,
        kImagePlaneNode,
        kParticleAttributeMapperNode,
        kCameraSetNode,
        kConstraintNode,
        kManipulatorNode,
        kMotionPathNode,
        kClientDeviceNode,
        kThreadedDeviceNode,
        kAssembly,
        kSkinCluster,
        kGeometryFilter,
        kBlendShape,
        kLast
    };

    enum SchedulingType {
        kParallel,
        kSerial,
        kGloballySerial,
        kUntrusted,
        // These are aliases, not further modes: kDefaultScheduling equals kParallel (0),
        // kSerialize equals kSerial (1) and kUnsafe equals kUntrusted (3), so a switch cannot have
        // cases for both names of a pair.
        kDefaultScheduling = kParallel,
        kSerialize = kSerial,
        kUnsafe = kUntrusted
    };

    MPxNode();
    MPxNode(const MPxNode&) = default;
    MPxNode& operator=(const MPxNode&) = default;
    virtual ~MPxNode();

    virtual void postConstructor();
    virtual MStatus compute(const MPlug& plug, MDataBlock& dataBlock);
    virtual SchedulingType schedulingType() const;
    virtual Type type() const;

    MObject thisMObject() const;
    MString name() const;
    MTypeId typeId() const;
    MString typeName() const;
    MDataBlock forceCache();

    static MStatus addAttribute(const MObject& attr);
    static MStatus inheritAttributesFrom(const MString& parentClassName);
    // Both attributes must already belong to the node type, so these calls come after
    // addAttribute().
    static MStatus attributeAffects(const MObject& whenChanges, const MObject& isAffected);
    static MStatus attributeAffects(const MObject& whenChanges, const MObject& isAffected,
                                    bool affectsTopology);

private:
    friend struct detail::Access;
    // The defaulted copy operations duplicate this pointer, so a copied node object refers to the
    // same host node.
    detail::Node* m_hostNode = nullptr;
};

OPENMAYA_NAMESPACE_CLOSE
