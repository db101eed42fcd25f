// The renderer object and the process-wide state behind it.

#include "viewport_state.h"

#include <standin/maya/faults.h>

namespace standin::maya::render {

// Created on first use and deliberately left undeleted, so it remains usable by code that runs in
// static destructors at exit.
State& state() {
    static State* s = new State();
    return *s;
}

}  // namespace standin::maya::render

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {

using standin::maya::render::state;

// One object for the whole process, with the same address on each call; the three managers below
// follow the same pattern.
MRenderer& RenderAccess::renderer() {
    static MRenderer* r = new MRenderer();
    return *r;
}

MFragmentManager& RenderAccess::fragment_manager() {
    static MFragmentManager* m = new MFragmentManager();
    return *m;
}

MShaderManager& RenderAccess::shader_manager() {
    static MShaderManager* m = new MShaderManager();
    return *m;
}

MTextureManager& RenderAccess::texture_manager() {
    static MTextureManager* m = new MTextureManager();
    return *m;
}

MRenderer::MRenderer() = default;
MRenderer::~MRenderer() = default;

// Availability is checked first, so an unavailable renderer gives null and is not marked as
// initialized. Otherwise a call with true sets the flag in the shared state, and later calls with
// false get the renderer for as long as it stays set.
MRenderer* MRenderer::theRenderer(bool initializeRenderer) {
    auto& s = state();
    if (!s.renderer_available)
        return nullptr;
    if (initializeRenderer)
        s.renderer_initialized = true;
    if (!s.renderer_initialized)
        return nullptr;
    return &RenderAccess::renderer();
}

// The flag is read on each call, so clearing it hides the manager without destroying it; pointers
// handed out earlier still refer to the same object. The shader and texture managers behave alike.
MFragmentManager* MRenderer::getFragmentManager() const {
    return state().fragment_manager_available ? &RenderAccess::fragment_manager() : nullptr;
}

const MShaderManager* MRenderer::getShaderManager() const {
    return state().shader_manager_available ? &RenderAccess::shader_manager() : nullptr;
}

MTextureManager* MRenderer::getTextureManager() const {
    return state().texture_manager_available ? &RenderAccess::texture_manager() : nullptr;
}

::MHWRender::DrawAPI MRenderer::drawAPI() const {
    return state().draw_api;
}

bool MRenderer::drawAPIIsOpenGL() const {
    // The enum values are bit flags, so one mask covers both the legacy and the core profile.
    return (state().draw_api & (::MHWRender::kOpenGL | ::MHWRender::kOpenGLCoreProfile)) != 0;
}

unsigned int MRenderer::drawAPIVersion() const {
    switch (state().draw_api) {
        case ::MHWRender::kOpenGL:
            return 2;
        case ::MHWRender::kOpenGLCoreProfile:
            return 4;
        case ::MHWRender::kDirectX11:
            return 11;
        default:
            return 0;
    }
}

// A fault takes precedence over the null check. Nothing is recorded about the object, and
// topologyChanged does not affect the result.
MStatus MRenderer::setGeometryDrawDirty(MObject obj, bool topologyChanged) {
    (void)topologyChanged;
    const MStatus::MStatusCode fault = standin::maya::take_fault("MRenderer::setGeometryDrawDirty");
    if (fault != MStatus::kSuccess)
        return fault;
    return obj.isNull() ? MStatus::kInvalidParameter : MStatus::kSuccess;
}

const char* MRenderer::className() {
    return "MRenderer";
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
