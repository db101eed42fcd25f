// The texture manager: image files decoded once per file and shared by reference count.

#include "viewport_state.h"

#include <standin/maya/faults.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO_WARNINGS
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace standin::maya::render {
namespace {

namespace fs = std::filesystem;

// The file a texture path names: as given, or relative to a registered image folder.
std::string find_image(const std::string& path) {
    // An empty path must stop here, because joining it to an image folder would only name the
    // folder itself.
    if (path.empty())
        return std::string();
    std::error_code ec;
    // The path as given is tried first, then each image folder in the order it was registered, so
    // an earlier folder hides a file of the same name in a later one. An absolute path has just
    // the one candidate.
    std::vector<fs::path> candidates{fs::path(path)};
    if (!fs::path(path).is_absolute()) {
        for (const std::string& folder : state().image_paths)
            candidates.push_back(fs::path(folder) / path);
    }
    for (const fs::path& candidate : candidates) {
        if (fs::is_regular_file(candidate, ec)) {
            // The canonical form resolves links and dot segments, so different spellings of one
            // file share a cache key. The error code overloads keep file system failures from
            // throwing; a candidate that fails is skipped and the next one tried.
            const fs::path canonical = fs::canonical(candidate, ec);
            if (!ec)
                return canonical.string();
        }
    }
    return std::string();
}

TextureData* find_loaded(const std::string& canonical) {
    for (TextureData* t : state().textures) {
        if (t->path == canonical)
            return t;
    }
    return nullptr;
}

// The entry leaves the list first, so no lookup can find it half destroyed. GL resources go while
// the data is still alive, and the pixels go back through stb_image, which allocated them. The
// handle must go as well, since it points at the deleted data.
void free_texture(TextureData* data, MHWRender::MTexture* texture) {
    auto& list = state().textures;
    list.erase(std::remove(list.begin(), list.end(), data), list.end());
    release_gl_texture(*data);
    stbi_image_free(data->pixels);
    delete data;
    MHWRender::RenderAccess::delete_texture(texture);
}

}  // namespace

// Compares addresses without reading through the handle, so a pointer that is not in the list
// gives null. RenderAccess::texture_data is quicker but needs a live handle.
TextureData* texture_data(const MHWRender::MTexture* texture) {
    if (!texture)
        return nullptr;
    for (TextureData* t : state().textures) {
        if (t->handle == texture)
            return t;
    }
    return nullptr;
}

void add_texture_reference(MHWRender::MTexture* texture) {
    if (TextureData* data = texture_data(texture))
        ++data->references;
}

// Returns a handle carrying one reference for the caller, to be given back through release, or
// null if the file is not found or cannot be decoded.
MHWRender::MTexture* acquire(const std::string& path, int mipmap_levels) {
    // Logged before the lookup, so failed and repeated requests appear too, with the path as it
    // was asked for. The texture_loads counter below rises only when a file is really decoded.
    state().texture_requests.push_back(path);
    const std::string canonical = find_image(path);
    if (canonical.empty())
        return nullptr;
    // A texture already loaded keeps the mipmap count of its first request; the count passed now
    // has no effect.
    if (TextureData* loaded = find_loaded(canonical)) {
        ++loaded->references;
        return loaded->handle;
    }
    int width = 0, height = 0, channels = 0;
    // The final 0 asks stb_image to keep the file's own channel count, with 8 bits per channel.
    // That is why the channel count can serve as bytes per pixel.
    unsigned char* pixels = stbi_load(canonical.c_str(), &width, &height, &channels, 0);
    if (!pixels)
        return nullptr;
    ++state().texture_loads;
    auto* data = new TextureData();
    data->path = canonical;
    data->name = canonical.c_str();
    data->width = width;
    data->height = height;
    data->channels = channels;
    // The full chain halves the longer side down to 1. For 256 by 64, log2 of 256 is 8, so there
    // are 9 levels; 300 is rounded down to the same 9.
    const int full_chain =
        1 + static_cast<int>(std::floor(std::log2(static_cast<double>(std::max(width, height)))));
    // Zero or a negative number asks for the full chain, and larger requests are capped. With a
    // full chain of 9, a request for 0 gives 9, 4 gives 4 and 20 gives 9.
    data->mipmap_levels = mipmap_levels <= 0 ? full_chain : std::min(mipmap_levels, full_chain);
    data->references = 1;
    data->pixels = pixels;
    // Only two and four channel images carry alpha, stored last in each pixel: for four channels,
    // pixel 2 has its alpha at 2 * 4 + 3 = 11. An alpha of 0 sets both flags, one of 1 to 254 only
    // the transparent flag, and 255 neither.
    if (channels == 2 || channels == 4) {
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        for (size_t i = 0; i < count; ++i) {
            const unsigned char a = pixels[i * channels + channels - 1];
            data->zero_alpha |= a == 0;
            data->transparent_alpha |= a < 255;
        }
    }
    // Data and handle point at each other from here on: the list finds data by its handle, and the
    // MTexture methods reach the data through the handle.
    data->handle = MHWRender::RenderAccess::new_texture(data);
    state().textures.push_back(data);
    return data->handle;
}

void release(MHWRender::MTexture* texture) {
    TextureData* data = texture_data(texture);
    if (!data)
        return;
    // After two acquires the count is 2. The first release brings it to 1 and returns here; the
    // second reaches 0 and frees everything, which makes the handle invalid for all holders.
    if (--data->references > 0)
        return;
    free_texture(data, texture);
}

}  // namespace standin::maya::render

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {

using standin::maya::render::state;
using standin::maya::render::TextureData;

MTexture* RenderAccess::new_texture(TextureData* data) {
    auto* texture = new MTexture();
    texture->fData = data;
    return texture;
}

void RenderAccess::delete_texture(MTexture* texture) {
    delete texture;
}

TextureData* RenderAccess::texture_data(const MTexture& texture) {
    return static_cast<TextureData*>(texture.fData);
}

// The null lasts only until new_texture attaches the data. The accessors below read through it
// without a check, so a handle is usable only once that is done.
MTexture::MTexture() : fData(nullptr) {}
MTexture::~MTexture() = default;

// This is the canonical path of the file, which may differ from the path passed to acquireTexture.
const MString& MTexture::name() const {
    return RenderAccess::texture_data(*this)->name;
}

bool MTexture::hasAlpha() const {
    const int c = RenderAccess::texture_data(*this)->channels;
    return c == 2 || c == 4;
}

bool MTexture::hasZeroAlpha() const {
    return RenderAccess::texture_data(*this)->zero_alpha;
}

bool MTexture::hasTransparentAlpha() const {
    return RenderAccess::texture_data(*this)->transparent_alpha;
}

unsigned int MTexture::bytesPerPixel() const {
    return static_cast<unsigned int>(RenderAccess::texture_data(*this)->channels);
}

// Points at the decoded pixels in main memory, which the texture owns. The caller must not free
// them, nor use them after the last release.
void* MTexture::resourceHandle() const {
    return RenderAccess::texture_data(*this)->pixels;
}

const char* MTexture::className() {
    return "MTexture";
}

MTextureArguments::MTextureArguments(const MString& filePath, int mipmapLevels,
                                     bool useExposureControl, const MString& layerName,
                                     int alphaChannelIdx)
    : fFilePath(filePath),
      fMipmapLevels(mipmapLevels),
      fUseExposureControl(useExposureControl),
      fLayerName(layerName),
      fAlphaChannelIdx(alphaChannelIdx) {}

MTextureArguments::~MTextureArguments() = default;

void MTextureArguments::setContextNodeFullName(const MString& contextNodeFullName) {
    fContextNodeFullName = contextNodeFullName;
}

const char* MTextureArguments::className() {
    return "MTextureArguments";
}

MTextureManager::MTextureManager() = default;
MTextureManager::~MTextureManager() = default;

MTexture* MTextureManager::acquireTexture(const MString& filePath, int mipmapLevels,
                                          bool useExposureControl, const MString& layerName,
                                          int alphaChannelIdx) {
    (void)useExposureControl;
    (void)layerName;
    (void)alphaChannelIdx;
    return standin::maya::render::acquire(filePath.asChar(), mipmapLevels);
}

MTexture* MTextureManager::acquireTexture(const MString& filePath,
                                          const MString& contextNodeFullName, int mipmapLevels,
                                          bool useExposureControl, const MString& layerName,
                                          int alphaChannelIdx) {
    (void)contextNodeFullName;
    // The second argument is now an integer, so this reaches the overload above. The context node
    // does not affect which file is found.
    return acquireTexture(filePath, mipmapLevels, useExposureControl, layerName, alphaChannelIdx);
}

// Goes straight to acquire with the path and mipmap count; the other arguments stored in the
// object play no part in the load.
MTexture* MTextureManager::acquireTexture(const MTextureArguments& args) {
    return standin::maya::render::acquire(RenderAccess::file_path(args).asChar(),
                                          RenderAccess::mipmap_levels(args));
}

void MTextureManager::releaseTexture(MTexture* texture) const {
    standin::maya::render::release(texture);
}

MStatus MTextureManager::addImagePath(const MString& path) {
    const MStatus::MStatusCode fault = standin::maya::take_fault("MTextureManager::addImagePath");
    if (fault != MStatus::kSuccess)
        return fault;
    std::error_code ec;
    // The folder must exist at the time of the call. The error code form makes an unreadable path
    // count as not a directory instead of throwing.
    if (path.length() == 0 || !std::filesystem::is_directory(path.asChar(), ec)) {
        return MStatus::kInvalidParameter;
    }
    // The path is kept as given, and a repeated folder is stored again. It affects later lookups
    // only; textures already loaded stay as they are.
    state().image_paths.push_back(path.asChar());
    return MStatus::kSuccess;
}

const char* MTextureManager::className() {
    return "MTextureManager";
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
