#pragma once
// Function set of dependency nodes.

#include <maya/MFnBase.h>
#include <maya/MPlug.h>
#include <maya/MString.h>
#include <maya/MTypeId.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnDependencyNode : public MFnBase {
public:
    MFnDependencyNode() = default;
    MFnDependencyNode(MObject& object, MStatus* ReturnStatus = NULL);
    MFnDependencyNode(const MObject& object, MStatus* ReturnStatus = NULL);
    ~MFnDependencyNode() override;
    MFn::Type type() const override;
    static const char* className();

    MObject create(const MTypeId& typeId, MStatus* ReturnStatus = NULL);
    MObject create(const MString& type, MStatus* ReturnStatus = NULL);
    MObject create(const MString& type, const MString& name, MStatus* ReturnStatus = NULL);

    MString name(MStatus* ReturnStatus = NULL) const;
    MString absoluteName(MStatus* ReturnStatus = NULL) const;
    // Use the returned name afterwards: the host keeps names unique and may alter the requested
    // one.
    MString setName(const MString& name, bool createNamespace = false,
                    MStatus* ReturnStatus = NULL);
    MString typeName(MStatus* ReturnStatus = NULL) const;
    MTypeId typeId(MStatus* ReturnStatus = NULL) const;
    MString pluginName(MStatus* ReturnStatus = NULL) const;
    // Gives the plug-in's own C++ object behind the node. The host owns it, so the caller must not
    // delete it.
    MPxNode* userNode(MStatus* ReturnStatus = NULL) const;

    // A networked plug exists for attributes that take part in connections; passing false asks for
    // an ordinary plug, which works for unconnected attributes too.
    MPlug findPlug(const MObject& attr, bool wantNetworkedPlug, MStatus* ReturnStatus = NULL) const;
    MPlug findPlug(const MString& attrName, bool wantNetworkedPlug,
                   MStatus* ReturnStatus = NULL) const;
    // Deprecated forms (without wantNetworkedPlug).
    MPlug findPlug(const MObject& attr, MStatus* ReturnStatus = NULL) const;
    // Passing a status address as the second argument selects this form, because an exact pointer
    // match beats the conversion of a pointer to bool.
    MPlug findPlug(const MString& attrName, MStatus* ReturnStatus = NULL) const;
    // Matches a string literal directly, without the MString conversion that the form above needs.
    MPlug findPlug(const char* attrName, MStatus* ReturnStatus = NULL) const;
    MPlug findPlug(const char* attrName, bool wantNetworkedPlug,
                   MStatus* ReturnStatus = NULL) const;

    MStatus getConnections(MPlugArray& array) const;
    unsigned int attributeCount(MStatus* ReturnStatus = NULL) const;
    MObject attribute(unsigned int index, MStatus* ReturnStatus = NULL) const;
    MObject attribute(const MString& attrName, MStatus* ReturnStatus = NULL) const;
    bool hasAttribute(const MString& attrName, MStatus* ReturnStatus = NULL) const;
    MStatus addAttribute(const MObject& attr);

    bool isDefaultNode(MStatus* ReturnStatus = NULL) const;
    bool canBeWritten(MStatus* ReturnStatus = NULL) const;
    bool isFromReferencedFile(MStatus* ReturnStatus = NULL) const;
    bool isShared(MStatus* ReturnStatus = NULL) const;
    bool isLocked(MStatus* ReturnStatus = NULL) const;

    // Static and keyed by type name, so no node of that type has to exist or be attached.
    static MString classification(const MString& nodeTypeName);
};

OPENMAYA_NAMESPACE_CLOSE
