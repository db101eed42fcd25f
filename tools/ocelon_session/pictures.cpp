/*
 * Prepares the folder that picture files go into and writes single PNGs there. Both functions hand
 * back failure as text and success as an empty string, so a caller tests empty() and passes the
 * text on.
 */
#include "pictures.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ocelon::session {

std::string make_picture_folder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A successful call above is not taken as proof: a path that exists but is no directory
    // becomes an error too.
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

}  // namespace ocelon::session
