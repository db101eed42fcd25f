/*
 * Connects a plug-in with the host. The host calls initializePlugin on loading, where the plug-in
 * wraps the given object in an MFnPlugin and registers its node types; uninitializePlugin removes
 * them again by type id.
 */
#pragma once
// Function set of a loaded plug-in: what it registers with the host. Declares the entry points
// that every plug-in defines.

#include <maya/MApiVersion.h>
#include <maya/MFnBase.h>
#include <maya/MObject.h>
#include <maya/MPlugin.h>
#include <maya/MPxNode.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnPlugin : public MFnBase {
public:
    MFnPlugin();
    MFnPlugin(MObject& object, const char* vendor = "Unknown", const char* version = "Unknown",
              const char* requiredApiVersion = "Any", MStatus* ReturnStatus = 0L);
    ~MFnPlugin() override;
    MFn::Type type() const override;
    static const char* className();

    MString vendor(MStatus* ReturnStatus = nullptr) const;
    MString version(MStatus* ReturnStatus = nullptr) const;
    MString apiVersion(MStatus* ReturnStatus = nullptr) const;
    MString name(MStatus* ReturnStatus = nullptr) const;
    MString loadPath(MStatus* ReturnStatus = nullptr) const;
    MStatus setName(const MString& newName, bool allowRename = true);
    MStatus setVersion(const MString& newVersion);

    // The type id identifies the node type in saved scenes and is what deregisterNode expects, so
    // keep it stable and unique. The host calls initFunction to set up the type's attributes and
    // creatorFunction to make each node.
    MStatus registerNode(const MString& typeName, const MTypeId& typeId,
                         MCreatorFunction creatorFunction, MInitializeFunction initFunction,
                         MPxNode::Type type = MPxNode::kDependNode,
                         const MString* classification = nullptr);
    MStatus deregisterNode(const MTypeId& typeId);

    static MObject findPlugin(const MString& pluginName);

private:
    // Private, so outside code cannot construct the set from a const object.
    MFnPlugin(const MObject& object, const char* vendor = "Unknown",
              const char* version = "Unknown", const char* requiredApiVersion = "Any",
              MStatus* ReturnStatus = 0L);
};

OPENMAYA_NAMESPACE_CLOSE

extern "C" {
// C linkage keeps the names unmangled, so the host can look them up in the loaded library.
PLUGIN_EXPORT MStatus initializePlugin(MObject obj);
PLUGIN_EXPORT MStatus uninitializePlugin(MObject obj);
}
