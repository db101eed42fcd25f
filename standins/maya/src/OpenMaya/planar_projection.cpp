/*
 * Turns component lists into face selections and rewrites one UV set in a copy of a mesh so that
 * the selected faces carry projected coordinates. The parser knows no mesh and checks only the
 * text, so projectPlanar tests the ranges against the face count. It then works in passes: mark
 * the UVs and vertices in use, number them, and rewrite the face indices. The input mesh stays
 * unchanged, and failures come back as false or null with a message.
 */
#include "planar_projection.h"

#include <cmath>
#include <cstdlib>

namespace standin_maya_mesh {

// `all` overrides the ranges. These include both ends and may overlap or come in any order; with
// no ranges and `all` unset, no face is contained.
bool FaceComponents::contains(long face) const {
    if (all) {
        return true;
    }
    for (const auto& [first, last] : ranges) {
        if (face >= first && face <= last) {
            return true;
        }
    }
    return false;
}

namespace {

bool parseIndex(const std::string& text, long& value) {
    // Digits only, so signs and spaces are refused. The limit of nine digits caps the value at
    // 999999999, which fits a 32-bit long, so strtol cannot overflow. `value` is left alone on
    // failure.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 9) {
        return false;
    }
    value = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

// One item: "f[a:b]", "f[a]" or "f[*]".
bool parseItem(const std::string& item, FaceComponents& faces, std::string& error) {
    const size_t open = item.find('[');
    // The search for '[' has to come first: it rejects an empty item before back() is called,
    // which is undefined on an empty string.
    if (open == std::string::npos || item.back() != ']') {
        error = "\"" + item + "\" is not a component";
        return false;
    }
    const std::string kind = item.substr(0, open);
    if (kind != "f") {
        error = "\"" + item + "\": only faces (f[...]) are projected by this host";
        return false;
    }
    // Drops the opening part and the final bracket: for "f[3:7]" `open` is 1 and the size 6, so
    // three characters, "3:7", remain.
    const std::string range = item.substr(open + 1, item.size() - open - 2);
    if (range == "*") {
        faces.all = true;
        return true;
    }
    const size_t colon = range.find(':');
    long first = 0;
    long last = 0;
    // A single index is parsed into both ends, so "f[12]" becomes 12 to 12. An open range such as
    // "f[3:]" fails because parseIndex refuses an empty string.
    const bool ok = colon == std::string::npos ? parseIndex(range, first) && parseIndex(range, last)
                                               : parseIndex(range.substr(0, colon), first) &&
                                                     parseIndex(range.substr(colon + 1), last);
    if (!ok || last < first) {
        error = "\"" + item + "\" is not a face range";
        return false;
    }
    faces.ranges.emplace_back(first, last);
    return true;
}

}  // namespace

bool parseFaceComponents(const std::vector<std::string>& values, FaceComponents& faces,
                         std::string& error) {
    long count = 0;
    if (values.empty() || !parseIndex(values[0], count)) {
        error = "a component list starts with its number of items";
        return false;
    }
    // The count does not include itself: "2", "f[0]", "f[3:5]" are three values for a count of 2.
    // A lone "0" is valid and selects nothing.
    if (static_cast<size_t>(count) + 1 != values.size()) {
        error = "the component list names " + std::to_string(count) + " items, " +
                std::to_string(values.size() - 1) + " given";
        return false;
    }
    // Items collect in a local object, so the caller's selection is replaced as a whole on success
    // and untouched on error.
    FaceComponents parsed;
    for (size_t i = 1; i < values.size(); ++i) {
        if (!parseItem(values[i], parsed, error)) {
            return false;
        }
    }
    faces = std::move(parsed);
    return true;
}

std::shared_ptr<const MeshGeometry> projectPlanar(const MeshGeometry& mesh,
                                                  const PlanarProjection& p,
                                                  const FaceComponents& faces,
                                                  std::string& problem) {
    for (int i = 0; i < 2; ++i) {
        // The size must be above zero because it is a divisor below. The image scale may be zero
        // or negative, as it only multiplies.
        if (!(std::isfinite(p.size[i]) && p.size[i] > 0.0) || !std::isfinite(p.imageScale[i]) ||
            !std::isfinite(p.imageCenter[i])) {
            problem =
                "the projection's size and the image's centre and scale must be finite, "
                "the size positive";
            return nullptr;
        }
    }
    const int faceCount = mesh.faceCount();
    if (!faces.all) {
        for (const auto& range : faces.ranges) {
            // With 10 faces the highest index allowed is 9. The loops below visit only existing
            // faces, so without this test an excess range would be ignored silently.
            if (range.second >= faceCount) {
                problem = "the component list names face " + std::to_string(range.second) +
                          ", past the " + std::to_string(faceCount) + " faces of the mesh";
                return nullptr;
            }
        }
    }
    auto out = std::make_shared<MeshGeometry>(mesh);
    int set = mesh.uvSetIndex(p.uvSet);
    if (set < 0 && p.uvSet.empty() && mesh.uvSets.empty()) {
        // A mesh without UVs gets the default set.
        out->uvSets.push_back(UvSet{"map1", {}});
        // One entry per face corner, with -1 for a corner that has no UV. Faces left out of the
        // projection stay at -1.
        out->faceUvs.assign(1, std::vector<int>(mesh.faceVertices.size(), -1));
        set = 0;
    } else if (set < 0) {
        problem = "the mesh has no UV set named \"" + p.uvSet + "\"";
        return nullptr;
    }
    // These references are taken after the default set is added, since push_back can move the
    // elements.
    UvSet& uvSet = out->uvSets[static_cast<size_t>(set)];
    std::vector<int>& ids = out->faceUvs[static_cast<size_t>(set)];
    const std::vector<int> offsets = mesh.faceOffsets();

    // UVs the faces left out still use keep their order; the projected faces' follow, one per
    // vertex in vertex order.
    std::vector<int> keptId(static_cast<size_t>(uvSet.count()), -1);
    // In both tables -1 means unused and 0 means in use but not yet numbered; the numbering loops
    // replace the 0 with the final index.
    std::vector<int> vertexId(static_cast<size_t>(mesh.vertexCount()), -1);
    for (int f = 0; f < faceCount; ++f) {
        const bool projected = faces.contains(f);
        for (int k = 0; k < mesh.faceCounts[static_cast<size_t>(f)]; ++k) {
            const size_t fv = static_cast<size_t>(offsets[static_cast<size_t>(f)] + k);
            if (projected) {
                vertexId[static_cast<size_t>(mesh.faceVertices[fv])] = 0;
            } else if (ids[fv] >= 0) {
                keptId[static_cast<size_t>(ids[fv])] = 0;
            }
        }
    }
    std::vector<float> uv;
    // Closes the gaps left by dropped UVs: if only old UVs 1 and 3 are kept, they become 0 and 1,
    // and the first projected vertex then gets 2.
    for (size_t i = 0; i < keptId.size(); ++i) {
        if (keptId[i] == 0) {
            keptId[i] = static_cast<int>(uv.size() / 2);
            uv.push_back(uvSet.uv[2 * i]);
            uv.push_back(uvSet.uv[2 * i + 1]);
        }
    }
    const auto& m = p.toPlane;
    for (size_t v = 0; v < vertexId.size(); ++v) {
        if (vertexId[v] != 0) {
            continue;
        }
        vertexId[v] = static_cast<int>(uv.size() / 2);
        const double x = mesh.points[3 * v];
        const double y = mesh.points[3 * v + 1];
        const double z = mesh.points[3 * v + 2];
        // Points are row vectors, so the translation sits in the fourth row. The depth is not
        // computed because the projection discards it.
        const double px = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
        const double py = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
        // With centre 0.5, scale 1 and size 4, a point at px = 2 lands on 0.5 + 2 / 4 = 1, the
        // edge of the image.
        uv.push_back(static_cast<float>(p.imageCenter[0] + p.imageScale[0] * px / p.size[0]));
        uv.push_back(static_cast<float>(p.imageCenter[1] + p.imageScale[1] * py / p.size[1]));
    }
    // Runs only once the numbering is complete. A vertex shared by projected and other faces gets
    // the new UV on the projected corners alone.
    for (int f = 0; f < faceCount; ++f) {
        const bool projected = faces.contains(f);
        for (int k = 0; k < mesh.faceCounts[static_cast<size_t>(f)]; ++k) {
            const size_t fv = static_cast<size_t>(offsets[static_cast<size_t>(f)] + k);
            if (projected) {
                ids[fv] = vertexId[static_cast<size_t>(mesh.faceVertices[fv])];
            } else if (ids[fv] >= 0) {
                ids[fv] = keptId[static_cast<size_t>(ids[fv])];
            }
        }
    }
    // Replaced last, because the kept values were copied out of the old array above.
    uvSet.uv = std::move(uv);
    return out;
}

}  // namespace standin_maya_mesh
