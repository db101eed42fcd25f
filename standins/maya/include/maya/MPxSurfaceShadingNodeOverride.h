#pragma once
// Base of the shading node overrides of surface shaders: they also name the parameters that
// carry the base colour, the transparency and the bump input.

#include <maya/MPxShadingNodeOverride.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {

class OPENMAYARENDER_EXPORT MPxSurfaceShadingNodeOverride : public MPxShadingNodeOverride {
public:
    MPxSurfaceShadingNodeOverride(const MObject& obj);
    ~MPxSurfaceShadingNodeOverride() override;

    virtual MString primaryColorParameter() const;
    virtual MString transparencyParameter() const;
    virtual MString bumpAttribute() const;

    static const char* className();
};

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
