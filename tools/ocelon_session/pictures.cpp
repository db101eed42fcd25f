/*
 * Prepares the folder for pictures, writes images into it as PNGs, and makes a text picture for
 * when there is nothing to draw. Failures come back as a message and success as an empty string,
 * so callers can pass the result straight on.
 */
#include "pictures.h"

#include "text.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ocelon::session {

std::string make_picture_folder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A path that exists but is no folder need not make create_directories set an error, so it is
    // tested here.
    if (!ec && !fs::is_directory(dir, ec)) {
        ec = std::make_error_code(std::errc::not_a_directory);
    }
    return ec ? "cannot create the picture folder " + dir + ": " + ec.message() : std::string();
}

std::string write_picture(const std::string& path, const offscreen::Image& image,
                          const std::string& what, std::ostream& out) {
    std::string error;
    if (!offscreen::write_png(path, image, &error)) {
        // The PNG writer names the file when the file is the problem.
        return error.find(path) != std::string::npos
                   ? error
                   : "cannot write the picture " + path + ": " + error;
    }
    out << "  wrote " << path << " (" << what << ", " << image.width << "x" << image.height
        << ")\n";
    return {};
}

offscreen::Image note_picture(int size, const std::vector<std::string>& lines) {
    offscreen::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.set_pixel(x, y, {26, 26, 26, 255});
        }
    }
    constexpr int kScale = 1;
    const int margin = 8;
    int y = margin;
    for (const std::string& line : lines) {
        draw_text(image, margin, y, fit_text(line, size - 2 * margin, kScale), kScale,
                  {230, 200, 120, 255});
        // At scale 1 a line steps 10 + 4 pixels, so lines start at 8, 22, 36; draw_text clips
        // those past the bottom edge.
        y += text_height(kScale) + 4;
    }
    return image;
}

}  // namespace ocelon::session
