/*
 * Saves and loads RGBA images as PNG through stb; failure gives a false return and, where the
 * caller passed a string, a message in it.
 */
#include "ocelon/offscreen.h"

// stb's functions stay private to this file, so other users of stb in the same program keep
// their own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstring>

namespace ocelon::offscreen {

bool write_png(const std::string& path, const Image& image, std::string* error) {
    const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
    // A 2 by 3 image must hold exactly 24 bytes, since stb reads height rows of width * 4 bytes
    // without knowing the buffer's length.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        if (error != nullptr) {
            *error = "image has no pixels or the wrong number of them";
        }
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        if (error != nullptr) {
            *error = "cannot write " + path;
        }
        return false;
    }
    return true;
}

bool read_png(const std::string& path, Image* image, std::string* error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files to RGBA; channels only receives the
    // file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        if (error != nullptr) {
            *error = "cannot read " + path + ": " + stbi_failure_reason();
        }
        return false;
    }
    *image = Image(width, height);
    // This needs Image to size rgba as width * height * 4, the bytes stb allocated.
    std::memcpy(image->rgba.data(), pixels, image->rgba.size());
    stbi_image_free(pixels);
    return true;
}

}  // namespace ocelon::offscreen
