// Sampler states: one per distinct description, shared and counted.

#include "viewport_state.h"

#include <standin/maya/faults.h>

#include <algorithm>

namespace standin::maya::render {
namespace {

// Compares field by field, with exact equality for floats, so a border colour that differs in one
// of its four components counts as a different sampler. A field added to the description must be
// added here as well, or acquire_sampler would share one state between descriptions that differ in
// it.
bool same(const MHWRender::MSamplerStateDesc& a, const MHWRender::MSamplerStateDesc& b) {
    return a.filter == b.filter && a.comparisonFn == b.comparisonFn && a.addressU == b.addressU &&
           a.addressV == b.addressV && a.addressW == b.addressW &&
           std::equal(a.borderColor, a.borderColor + 4, b.borderColor) &&
           a.mipLODBias == b.mipLODBias && a.minLOD == b.minLOD && a.maxLOD == b.maxLOD &&
           a.maxAnisotropy == b.maxAnisotropy && a.coordCount == b.coordCount &&
           a.elementIndex == b.elementIndex;
}

bool valid_address(MHWRender::MSamplerState::TextureAddress a) {
    return a >= MHWRender::MSamplerState::kTexWrap && a <= MHWRender::MSamplerState::kTexBorder;
}

// Range checks rely on the enumerators lying in order between the two named ends. Anisotropy must
// be 1 to 16, and the LOD range may be a single level but not reversed: 4 to 4 passes, 4 to 2 does
// not.
bool valid(const MHWRender::MSamplerStateDesc& d) {
    return valid_address(d.addressU) && valid_address(d.addressV) && valid_address(d.addressW) &&
           d.maxAnisotropy >= 1 && d.maxAnisotropy <= 16 && d.minLOD <= d.maxLOD &&
           d.comparisonFn >= MHWRender::MStateManager::kCompareNever &&
           d.comparisonFn <= MHWRender::MStateManager::kCompareAlways;
}

}  // namespace

// Matches on the address alone and does not read through the pointer, so null or an unknown
// sampler simply gives null.
SamplerData* sampler_data(const MHWRender::MSamplerState* sampler) {
    for (SamplerData& d : state().samplers) {
        if (d.state == sampler)
            return &d;
    }
    return nullptr;
}

// Each reference added here needs its own releaseSamplerState call. An unknown sampler is ignored.
void add_sampler_reference(const MHWRender::MSamplerState* sampler) {
    if (SamplerData* d = sampler_data(sampler))
        ++d->references;
}

// Does no validation, so callers check the description first, as acquireSamplerState does. Two
// calls with equal descriptions return the same pointer and leave its count at 2. A new entry
// starts at 1, which is the caller's own reference.
const MHWRender::MSamplerState* acquire_sampler(const MHWRender::MSamplerStateDesc& desc) {
    for (SamplerData& d : state().samplers) {
        if (same(MHWRender::RenderAccess::sampler_desc(*d.state), desc)) {
            ++d.references;
            return d.state;
        }
    }
    state().samplers.push_back(SamplerData{MHWRender::RenderAccess::new_sampler(desc), 1});
    return state().samplers.back().state;
}

bool valid_sampler_desc(const MHWRender::MSamplerStateDesc& desc) {
    return valid(desc);
}

}  // namespace standin::maya::render

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {

using standin::maya::render::state;

MSamplerState* RenderAccess::new_sampler(const MSamplerStateDesc& desc) {
    auto* s = new MSamplerState();
    *s->fDesc = desc;
    return s;
}

void RenderAccess::delete_sampler(MSamplerState* sampler) {
    delete sampler;
}

MStateManager::MStateManager() = default;
MStateManager::~MStateManager() = default;

const MSamplerState* MStateManager::acquireSamplerState(const MSamplerStateDesc& samplerStateDesc,
                                                        MStatus* ReturnStatus) {
    const MStatus::MStatusCode fault =
        standin::maya::take_fault("MStateManager::acquireSamplerState");
    // A fault is tested first and takes precedence in the status, so kInvalidParameter is reported
    // only when no fault was taken. Either way nothing is acquired and there is nothing to
    // release.
    if (fault != MStatus::kSuccess ||
        !standin::maya::render::valid_sampler_desc(samplerStateDesc)) {
        if (ReturnStatus)
            *ReturnStatus = fault != MStatus::kSuccess ? fault : MStatus::kInvalidParameter;
        return nullptr;
    }
    if (ReturnStatus)
        *ReturnStatus = MStatus::kSuccess;
    return standin::maya::render::acquire_sampler(samplerStateDesc);
}

void MStateManager::releaseSamplerState(const MSamplerState* sampler) {
    auto& samplers = state().samplers;
    for (auto it = samplers.begin(); it != samplers.end(); ++it) {
        if (it->state != sampler)
            continue;
        if (--it->references == 0) {
            // The order matters: the GL object is released while its entry still exists, and the
            // state pointer is saved because erasing destroys the entry that holds it. Erasing
            // also invalidates the iterator, which is why the loop is left by the return below and
            // not continued.
            standin::maya::render::release_gl_sampler(*it);
            MSamplerState* dead = it->state;
            samplers.erase(it);
            RenderAccess::delete_sampler(dead);
        }
        return;
    }
}

const char* MStateManager::className() {
    return "MStateManager";
}

// The description lives on the heap and belongs to this object. new_sampler then copies the
// requested values over these defaults.
MSamplerState::MSamplerState() : fDesc(new MSamplerStateDesc()) {}
MSamplerState::~MSamplerState() {
    delete fDesc;
}

// The fault is taken even if no status pointer is passed. It affects only the status: the
// reference is returned in either case and lasts as long as the sampler.
const MSamplerStateDesc& MSamplerState::desc(MStatus* ReturnStatus) const {
    const MStatus::MStatusCode code = standin::maya::take_fault("MSamplerState::desc");
    if (ReturnStatus)
        *ReturnStatus = code;
    return *fDesc;
}

void* MSamplerState::resourceHandle() const {
    return fDesc;
}

const char* MSamplerState::className() {
    return "MSamplerState";
}

// Uses setDefaults so that a fresh description and a reset one cannot drift apart.
MSamplerStateDesc::MSamplerStateDesc() {
    setDefaults();
}
MSamplerStateDesc::~MSamplerStateDesc() = default;
MSamplerStateDesc::MSamplerStateDesc(const MSamplerStateDesc& other) = default;
MSamplerStateDesc& MSamplerStateDesc::operator=(const MSamplerStateDesc& other) = default;

// These values pass the validity check as they stand: wrap addressing, anisotropy 1, and an LOD
// range of 0 to 16. Keep that true when changing them, or acquiring an untouched description would
// fail.
void MSamplerStateDesc::setDefaults() {
    filter = MSamplerState::kMinMagMipPoint;
    comparisonFn = MStateManager::kCompareAlways;
    addressU = addressV = addressW = MSamplerState::kTexWrap;
    for (float& c : borderColor)
        c = 0.0f;
    mipLODBias = 0.0f;
    minLOD = 0;
    maxLOD = 16;
    maxAnisotropy = 1;
    coordCount = 2;
    elementIndex = 0;
}

const char* MSamplerStateDesc::className() {
    return "MSamplerStateDesc";
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
