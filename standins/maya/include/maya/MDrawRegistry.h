/*
 * Associates a draw classification string with a function that creates the override for a shading
 * node, with separate entry points for plain and surface shading overrides. A plug-in registers
 * its creators when it loads and deregisters them when it unloads.
 */
#pragma once
// Creators of draw overrides, registered by draw classification.

#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {

class OPENMAYARENDER_EXPORT MDrawRegistry {
public:
    // A plain function pointer, so a static member function or a lambda without captures fits, but
    // nothing that carries state.
    typedef MPxShadingNodeOverride* (*ShadingNodeOverrideCreator)(const MObject&);
    typedef MPxSurfaceShadingNodeOverride* (*SurfaceShadingNodeOverrideCreator)(const MObject&);

    static MStatus registerShadingNodeOverrideCreator(const MString& drawClassification,
                                                      const MString& registrantId,
                                                      ShadingNodeOverrideCreator creator);
    // Takes no creator: the classification and registrant identify the entry, so pass the same
    // pair as at registration.
    static MStatus deregisterShadingNodeOverrideCreator(const MString& drawClassification,
                                                        const MString& registrantId);

    static MStatus registerSurfaceShadingNodeOverrideCreator(
        const MString& drawClassification, const MString& registrantId,
        SurfaceShadingNodeOverrideCreator creator);
    static MStatus deregisterSurfaceShadingNodeOverrideCreator(const MString& drawClassification,
                                                               const MString& registrantId);

    static const char* className();

private:
    // The class is used through its static methods and cannot be instantiated.
    MDrawRegistry() = delete;
};

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
