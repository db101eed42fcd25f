#pragma once
// Base of the objects that tell Viewport 2.0 how to draw a shading node, and the mappings from
// node attributes to shader parameters.

#include <maya/MObject.h>
#include <maya/MString.h>
#include <maya/MTypes.h>
#include <maya/MViewport2Renderer.h>

#include <memory>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {
struct RenderAccess;

// Ties a shader parameter to a node attribute (or to none: the parameter is then set by the
// override). Viewport 2.0 gives the parameter its name in the combined effect.
class OPENMAYARENDER_EXPORT MAttributeParameterMapping {
public:
    MAttributeParameterMapping(const MString& paramName, const MString& attrName,
                               bool allowConnection, bool allowRename);
    ~MAttributeParameterMapping();

    const MString& parameterName() const;
    const MString& resolvedParameterName() const;
    const MString& attributeName() const;
    bool allowConnection() const;
    bool allowRename() const;

    static const char* className();

private:
    MAttributeParameterMapping(const MAttributeParameterMapping& other);
    MAttributeParameterMapping& operator=(const MAttributeParameterMapping& other);
    friend class MAttributeParameterMappingList;
    friend struct RenderAccess;

    MString fParameterName;
    MString fResolvedParameterName;
    MString fAttributeName;
    bool fAllowConnection;
    bool fAllowRename;
};

class OPENMAYARENDER_EXPORT MAttributeParameterMappingList {
public:
    MAttributeParameterMappingList();
    ~MAttributeParameterMappingList();

    unsigned int length() const;
    const MAttributeParameterMapping* getMapping(unsigned int index) const;
    const MAttributeParameterMapping* findByAttributeName(const MString& attributeName) const;
    const MAttributeParameterMapping* findByParameterName(const MString& parameterName) const;

    // Appends a copy of the mapping.
    void append(const MAttributeParameterMapping& mapping);
    void clear();

    static const char* className();

private:
    MAttributeParameterMappingList(const MAttributeParameterMappingList&);
    MAttributeParameterMappingList& operator=(const MAttributeParameterMappingList&);
    friend struct RenderAccess;

    std::vector<std::unique_ptr<MAttributeParameterMapping>> fMappings;
};

class OPENMAYARENDER_EXPORT MPxShadingNodeOverride {
public:
    MPxShadingNodeOverride(const MObject& obj);
    virtual ~MPxShadingNodeOverride();

    virtual ::MHWRender::DrawAPI supportedDrawAPIs() const;
    virtual bool allowConnections() const;
    virtual MString fragmentName() const = 0;
    virtual void getCustomMappings(MAttributeParameterMappingList& mappings);
    virtual MString outputForConnection(const MPlug& sourcePlug, const MPlug& destinationPlug);
    virtual bool valueChangeRequiresFragmentRebuild(const MPlug* plug) const;
    virtual void updateDG();
    virtual void updateShader(MShaderInstance& shader,
                              const MAttributeParameterMappingList& mappings);

    static const char* className();

private:
    MPxShadingNodeOverride(const MPxShadingNodeOverride&) = delete;
    MPxShadingNodeOverride& operator=(const MPxShadingNodeOverride&) = delete;
    friend struct RenderAccess;
    MObject fObject;
};

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
