#pragma once
// The Viewport 2.0 renderer and the draw APIs it can run on.

#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

namespace MHWRender {

// Drawing back ends; a set of them is a bitwise combination.
enum DrawAPI {
    kNone = 0,
    kOpenGL = 1 << 0,
    kDirectX11 = 1 << 1,
    kOpenGLCoreProfile = 1 << 2,
    kAllDevices = kOpenGL | kDirectX11 | kOpenGLCoreProfile
};

inline DrawAPI operator|(DrawAPI a, DrawAPI b) {
    return static_cast<DrawAPI>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace MHWRender

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {
struct RenderAccess;

class OPENMAYARENDER_EXPORT MRenderer {
public:
    // The renderer, or null when Viewport 2.0 is not available (batch mode, no device).
    static MRenderer* theRenderer(bool initializeRenderer = true);

    MFragmentManager* getFragmentManager() const;
    const MShaderManager* getShaderManager() const;
    MTextureManager* getTextureManager() const;

    ::MHWRender::DrawAPI drawAPI() const;
    bool drawAPIIsOpenGL() const;
    unsigned int drawAPIVersion() const;

    static MStatus setGeometryDrawDirty(MObject obj, bool topologyChanged = true);

    static const char* className();

private:
    MRenderer();
    ~MRenderer();
    MRenderer(const MRenderer&) = delete;
    MRenderer& operator=(const MRenderer&) = delete;
    friend struct RenderAccess;
};

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
