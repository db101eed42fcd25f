/*
 * Fulfils the USD picture interface without a renderer: both writers put one line in `out` naming
 * the folder, leave the caller's pictures untouched and return an empty string, the value for
 * success, so the session carries on without them.
 */
#include "usd_images.h"

namespace ocelon::session {

bool draws_usd_images() {
    return false;
}

std::string write_usd_images(const std::string&, const ExportedLayer&,
                             const std::map<std::string, Point>&, double, const std::string& dir,
                             std::ostream& out, std::vector<UsdPicture>&) {
    out << "  no USD pictures in " << dir
        << ": this ocelon_session is built without OpenUSD imaging (Storm)\n";
    return {};
}

std::string write_usd_scene_image(const std::string&, const PictureCamera&, double,
                                  const std::string& dir, std::ostream& out, UsdPicture&) {
    out << "  no USD picture of the scene in " << dir
        << ": this ocelon_session is built without OpenUSD imaging (Storm)\n";
    return {};
}

}  // namespace ocelon::session
