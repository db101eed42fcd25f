#pragma once
// Textures loaded from image files, shared by path and counted.

#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {
struct RenderAccess;

class OPENMAYARENDER_EXPORT MTexture {
public:
    const MString& name() const;
    bool hasAlpha() const;
    bool hasZeroAlpha() const;
    bool hasTransparentAlpha() const;
    unsigned int bytesPerPixel() const;
    void* resourceHandle() const;

    static const char* className();

private:
    MTexture();
    ~MTexture();
    MTexture(const MTexture&) = delete;
    MTexture& operator=(const MTexture&) = delete;
    friend struct RenderAccess;
    void* fData;
};

// What to load for acquireTexture(const MTextureArguments&).
class OPENMAYARENDER_EXPORT MTextureArguments {
public:
    MTextureArguments(const MString& filePath, int mipmapLevels = 0, bool useExposureControl = true,
                      const MString& layerName = MString(), int alphaChannelIdx = -1);
    ~MTextureArguments();

    void setContextNodeFullName(const MString& contextNodeFullName);

    static const char* className();

private:
    friend struct RenderAccess;
    MString fFilePath;
    int fMipmapLevels;
    bool fUseExposureControl;
    MString fLayerName;
    int fAlphaChannelIdx;
    MString fContextNodeFullName;
};

class OPENMAYARENDER_EXPORT MTextureManager {
public:
    // Loads the image file (or finds it already loaded) and takes a reference to it; null when
    // the path is empty or the file cannot be found or read.
    MTexture* acquireTexture(const MString& filePath, int mipmapLevels = 0,
                             bool useExposureControl = true, const MString& layerName = MString(),
                             int alphaChannelIdx = -1);
    MTexture* acquireTexture(const MString& filePath, const MString& contextNodeFullName,
                             int mipmapLevels = 0, bool useExposureControl = true,
                             const MString& layerName = MString(), int alphaChannelIdx = -1);
    MTexture* acquireTexture(const MTextureArguments& args);

    // Drops one reference; the texture is freed when none is left.
    void releaseTexture(MTexture* texture) const;

    // Folders searched for image files given by a relative path.
    MStatus addImagePath(const MString& path);

    static const char* className();

private:
    MTextureManager();
    ~MTextureManager();
    MTextureManager(const MTextureManager&) = delete;
    MTextureManager& operator=(const MTextureManager&) = delete;
    friend struct RenderAccess;
};

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
