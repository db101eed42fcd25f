/*
 * Converts viewport pictures to the tool's image type and saves them as PNGs under distinct names.
 * Stems are worked out for the whole list first, so stems[i] belongs to pictures[i]; files are
 * then written in that order until one fails.
 */
#include "viewport_images.h"

#include "pictures.h"

#include <pxr/base/tf/stringUtils.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace ocelon::session {

offscreen::Image image_of(const standin::maya::Picture& picture) {
    offscreen::Image image;
    image.width = picture.width;
    image.height = picture.height;
    image.rgba.assign(picture.rgba.begin(), picture.rgba.end());
    return image;
}

std::vector<std::string> picture_stems(const std::vector<std::string>& nodes) {
    std::vector<std::string> stems;
    std::set<std::string> taken;
    for (const std::string& node : nodes) {
        const std::string base = PXR_NS::TfMakeValidIdentifier(node);
        std::string stem = base;
        // insert fails while a stem is taken, so n climbs until one is free: nodes "a:b", "a_b"
        // and "a_b_2" become a_b, a_b_2 and a_b_2_2.
        for (int n = 2; !taken.insert(stem).second; ++n) {
            stem = base + "_" + std::to_string(n);
        }
        stems.push_back(stem);
    }
    return stems;
}

std::string write_viewport_images(const std::vector<ViewportPicture>& pictures,
                                  const std::string& dir, std::ostream& out) {
    std::vector<std::string> nodes;
    for (const ViewportPicture& p : pictures) {
        nodes.push_back(p.node);
    }
    const std::vector<std::string> stems = picture_stems(nodes);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string path = (fs::path(dir) / (stems[i] + ".viewport.png")).string();
        const std::string problem = write_picture(path, pictures[i].image,
                                                  pictures[i].node + " drawn by the viewport", out);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

}  // namespace ocelon::session
