// The draw registry: override creators by draw classification.

#include "viewport_state.h"

#include <standin/maya/faults.h>

#include <algorithm>

// Keeps the list of shading node override creators in the shared viewport state, where one entry
// ties a drawing classification to a registrant. The public methods pass their own name to add()
// or remove(), which ask take_fault() first, so a pending fault is returned before any argument is
// looked at. The surface flag tells the two kinds of override apart, and a deregistration has to
// give the same kind, classification and registrant as the registration did.
OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {
namespace {

using standin::maya::render::Registration;
using standin::maya::render::state;

MStatus add(const char* method, const MString& classification, const MString& registrant,
            Registration registration) {
    const MStatus::MStatusCode fault = standin::maya::take_fault(method);
    if (fault != MStatus::kSuccess)
        return fault;
    const std::string c = classification.asChar();
    // rfind() with position 0 is a prefix test: "drawdb/shader/surface/x" passes,
    // "drawdb/geometry/x" does not. An empty registrant is refused as well.
    if (c.rfind("drawdb/shader", 0) != 0 || registrant.length() == 0) {
        return MStatus::kInvalidParameter;
    }
    if (!registration.creator && !registration.surface_creator)
        return MStatus::kInvalidParameter;
    // One classification holds one entry, whatever its registrant or kind, so a surface override
    // cannot join a plain one under the same string.
    for (const Registration& r : state().registrations) {
        if (r.classification == c)
            return MStatus::kFailure;
    }
    registration.classification = c;
    registration.registrant = registrant.asChar();
    state().registrations.push_back(registration);
    return MStatus::kSuccess;
}

MStatus remove(const char* method, const MString& classification, const MString& registrant,
               bool surface) {
    const MStatus::MStatusCode fault = standin::maya::take_fault(method);
    if (fault != MStatus::kSuccess)
        return fault;
    auto& list = state().registrations;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Registration& r) {
        return r.classification == classification.asChar() && r.registrant == registrant.asChar() &&
               r.surface == surface;
    });
    if (it == list.end())
        return MStatus::kFailure;
    // The name is copied before erase() invalidates the iterator, because release_drawn() still
    // needs it afterwards.
    const std::string c = it->classification;
    list.erase(it);
    // Overrides made by the creator go with it, while the code that made them is still loaded.
    standin::maya::render::release_drawn(&c);
    return MStatus::kSuccess;
}

}  // namespace

MStatus MDrawRegistry::registerShadingNodeOverrideCreator(const MString& drawClassification,
                                                          const MString& registrantId,
                                                          ShadingNodeOverrideCreator creator) {
    // The surface flag keeps its default here, and the matching deregistration looks for false.
    Registration r;
    r.creator = creator;
    return add("MDrawRegistry::registerShadingNodeOverrideCreator", drawClassification,
               registrantId, r);
}

MStatus MDrawRegistry::deregisterShadingNodeOverrideCreator(const MString& drawClassification,
                                                            const MString& registrantId) {
    return remove("MDrawRegistry::deregisterShadingNodeOverrideCreator", drawClassification,
                  registrantId, false);
}

MStatus MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(
    const MString& drawClassification, const MString& registrantId,
    SurfaceShadingNodeOverrideCreator creator) {
    Registration r;
    r.surface = true;
    r.surface_creator = creator;
    return add("MDrawRegistry::registerSurfaceShadingNodeOverrideCreator", drawClassification,
               registrantId, r);
}

MStatus MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator(
    const MString& drawClassification, const MString& registrantId) {
    return remove("MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator", drawClassification,
                  registrantId, true);
}

const char* MDrawRegistry::className() {
    return "MDrawRegistry";
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
