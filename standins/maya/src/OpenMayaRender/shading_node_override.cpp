// Shading node override bases and the attribute-to-parameter mappings.

#include "viewport_state.h"

#include <maya/MPlug.h>
#include <maya/MPxSurfaceShadingNodeOverride.h>

// Pairs node attributes with shader parameters and supplies the default answers of the shading
// node overrides. A mapping holds one pair of names with two permission flags, and the list keeps
// its own copies of the mappings in the order they were appended, to be searched by either name.
// The override bases accept connections but otherwise answer with empty names, false or no action,
// so a derived class needs to replace just the parts it cares about. None of this code touches the
// shared viewport state.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {

// The resolved name starts out equal to the parameter name, so it can be read even if no renaming
// ever takes place.
MAttributeParameterMapping::MAttributeParameterMapping(const MString& paramName,
                                                       const MString& attrName,
                                                       bool allowConnection, bool allowRename)
    : fParameterName(paramName),
      fResolvedParameterName(paramName),
      fAttributeName(attrName),
      fAllowConnection(allowConnection),
      fAllowRename(allowRename) {}

MAttributeParameterMapping::~MAttributeParameterMapping() = default;
MAttributeParameterMapping::MAttributeParameterMapping(const MAttributeParameterMapping& other) =
    default;
MAttributeParameterMapping& MAttributeParameterMapping::operator=(
    const MAttributeParameterMapping& other) = default;

const MString& MAttributeParameterMapping::parameterName() const {
    return fParameterName;
}
const MString& MAttributeParameterMapping::resolvedParameterName() const {
    return fResolvedParameterName;
}
const MString& MAttributeParameterMapping::attributeName() const {
    return fAttributeName;
}
bool MAttributeParameterMapping::allowConnection() const {
    return fAllowConnection;
}
bool MAttributeParameterMapping::allowRename() const {
    return fAllowRename;
}
const char* MAttributeParameterMapping::className() {
    return "MAttributeParameterMapping";
}

MAttributeParameterMappingList::MAttributeParameterMappingList() = default;
MAttributeParameterMappingList::~MAttributeParameterMappingList() = default;

unsigned int MAttributeParameterMappingList::length() const {
    return static_cast<unsigned int>(fMappings.size());
}

// An index at or past the end gives null instead of failing: with three mappings, 2 is the last
// valid index and 3 gives null. The list still owns the result, so it must not be deleted or used
// after clear().
const MAttributeParameterMapping* MAttributeParameterMappingList::getMapping(
    unsigned int index) const {
    return index < fMappings.size() ? fMappings[index].get() : nullptr;
}

// A linear search in append order. When several mappings share an attribute name, the earliest one
// is returned, and null means there is no match.
const MAttributeParameterMapping* MAttributeParameterMappingList::findByAttributeName(
    const MString& attributeName) const {
    for (const auto& m : fMappings) {
        if (m->fAttributeName == attributeName)
            return m.get();
    }
    return nullptr;
}

// Compares the name given at construction, not the resolved one, so a lookup by a renamed
// parameter finds nothing unless the two names agree.
const MAttributeParameterMapping* MAttributeParameterMappingList::findByParameterName(
    const MString& parameterName) const {
    for (const auto& m : fMappings) {
        if (m->fParameterName == parameterName)
            return m.get();
    }
    return nullptr;
}

// Stores a separate heap copy, so the caller may pass a temporary, and later changes to the
// caller's object do not reach the list. Duplicates are not rejected; the searches simply keep
// finding the first.
void MAttributeParameterMappingList::append(const MAttributeParameterMapping& mapping) {
    fMappings.emplace_back(new MAttributeParameterMapping(mapping));
}

void MAttributeParameterMappingList::clear() {
    // Destroys the stored copies too, so pointers handed out by getMapping and the find methods
    // end here.
    fMappings.clear();
}

const char* MAttributeParameterMappingList::className() {
    return "MAttributeParameterMappingList";
}

MPxShadingNodeOverride::MPxShadingNodeOverride(const MObject& obj) : fObject(obj) {}
MPxShadingNodeOverride::~MPxShadingNodeOverride() = default;

::MHWRender::DrawAPI MPxShadingNodeOverride::supportedDrawAPIs() const {
    return ::MHWRender::kOpenGL;
}

bool MPxShadingNodeOverride::allowConnections() const {
    return true;
}

// Leaves the list exactly as it came in, so a node without custom mappings adds nothing.
void MPxShadingNodeOverride::getCustomMappings(MAttributeParameterMappingList& mappings) {
    (void)mappings;
}

MString MPxShadingNodeOverride::outputForConnection(const MPlug& sourcePlug,
                                                    const MPlug& destinationPlug) {
    (void)sourcePlug;
    (void)destinationPlug;
    // The empty name is the same for every pair of plugs, as neither argument is looked at.
    return MString();
}

// The plug is not read, so a null pointer is fine for this default. An override that does read it
// has to allow for null itself, since the argument is a pointer.
bool MPxShadingNodeOverride::valueChangeRequiresFragmentRebuild(const MPlug* plug) const {
    (void)plug;
    return false;
}

void MPxShadingNodeOverride::updateDG() {}

// Sets no parameters, so the shader keeps the values it already has.
void MPxShadingNodeOverride::updateShader(MShaderInstance& shader,
                                          const MAttributeParameterMappingList& mappings) {
    (void)shader;
    (void)mappings;
}

const char* MPxShadingNodeOverride::className() {
    return "MPxShadingNodeOverride";
}

// Only passes the object on; the base class stores it, and this class adds no state of its own.
MPxSurfaceShadingNodeOverride::MPxSurfaceShadingNodeOverride(const MObject& obj)
    : MPxShadingNodeOverride(obj) {}
MPxSurfaceShadingNodeOverride::~MPxSurfaceShadingNodeOverride() = default;

// Here, as in the two methods below, an empty string stands for no name given.
MString MPxSurfaceShadingNodeOverride::primaryColorParameter() const {
    return MString();
}
MString MPxSurfaceShadingNodeOverride::transparencyParameter() const {
    return MString();
}
MString MPxSurfaceShadingNodeOverride::bumpAttribute() const {
    return MString();
}

const char* MPxSurfaceShadingNodeOverride::className() {
    return "MPxSurfaceShadingNodeOverride";
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
