/*
 * Builds polygon meshes, from data read out of a scene file or from sphere, cube and plane
 * parameters, and derives normals, triangles and a validity check from them. A mesh is a group of
 * flat arrays that must stay in step: faceCounts cuts faceVertices into faces, smooth runs beside
 * edges, and each UV set has one id per face-vertex. The makers add points, edges and faces in a
 * fixed order, which sets their indices, and turn the points to the wanted axis last. meshFromFile
 * copes with gaps and bad faces, then ends with checkMesh. The normal functions index without
 * range checks, so they need a mesh that passes checkMesh.
 */
#include "mesh_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace standin_maya_mesh {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Set ten times below the written 1e20, so float rounding of that value cannot make it look like a
// real normal.
constexpr float kUnlockedNormal = 1e19f;  // files write 1e20 where a face-vertex has no normal

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

// Widens to double so that sums over many corners lose less precision. The index is not checked; v
// must lie within the points.
Vec3 point(const MeshGeometry& m, int v) {
    return {m.points[3 * v], m.points[3 * v + 1], m.points[3 * v + 2]};
}

// Gives one key for an edge whichever way it is walked: (5, 2) and (2, 5) both give 2 in the high
// half and 5 in the low half. The unsigned cast keeps the low half from spreading a sign bit over
// the high one.
long long edgeKey(int a, int b) {
    return (static_cast<long long>(std::min(a, b)) << 32) | static_cast<unsigned>(std::max(a, b));
}

// The rotation that takes +Y onto `axis` along the shortest arc, as a row-major 3x3 matrix that
// multiplies column vectors.
void axisRotation(const double axis[3], double r[3][3]) {
    double a[3] = {axis[0], axis[1], axis[2]};
    const double len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    // Starts from the identity, so both early returns below leave a usable rotation.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = i == j ? 1.0 : 0.0;
        }
    }
    // Written as a negated test so that a NaN length also returns here; a zero axis thus leaves
    // the mesh unturned.
    if (!(len > 1e-12)) {
        return;
    }
    for (double& c : a) {
        c /= len;
    }
    // Rodrigues' formula for the rotation about Y x a by the angle between them.
    const double k[3] = {a[2], 0.0, -a[0]};  // (0,1,0) x a
    // Both vectors have unit length, so the length of their cross product is the sine of the angle
    // and a[1] is its cosine.
    const double s = std::sqrt(k[0] * k[0] + k[2] * k[2]);
    const double c = a[1];
    // Along the Y axis the cross product vanishes and gives no direction to divide by. Pointing up
    // needs no turn, so the identity stands.
    if (s < 1e-12) {
        // Flipping Y and Z together is a true rotation; flipping Y alone would mirror the mesh and
        // turn its faces inside out.
        if (c < 0.0) {  // straight down: half a turn about X
            r[1][1] = -1.0;
            r[2][2] = -1.0;
        }
        return;
    }
    // Worked example: for axis (1, 0, 0), k is (0, 0, -1), s is 1 and c is 0. Then r[0][1] is 1
    // and r[1][1] and r[2][1] are 0, so (0, 1, 0) goes to (1, 0, 0) as wanted.
    const double u[3] = {k[0] / s, 0.0, k[2] / s};
    const double t = 1.0 - c;
    r[0][0] = c + u[0] * u[0] * t;
    r[0][1] = u[0] * u[1] * t - u[2] * s;
    r[0][2] = u[0] * u[2] * t + u[1] * s;
    r[1][0] = u[1] * u[0] * t + u[2] * s;
    r[1][1] = c + u[1] * u[1] * t;
    r[1][2] = u[1] * u[2] * t - u[0] * s;
    r[2][0] = u[2] * u[0] * t - u[1] * s;
    r[2][1] = u[2] * u[1] * t + u[0] * s;
    r[2][2] = c + u[2] * u[2] * t;
}

// Moves only points, so it has to run after the last addPoint. Edges, faces and UVs refer to
// points by index and stay valid.
void orient(MeshGeometry& m, const double axis[3]) {
    // An axis straight up, whatever its length, leaves the coordinates exactly as they were built.
    if (axis[0] == 0.0 && axis[1] > 0.0 && axis[2] == 0.0) {
        return;
    }
    double r[3][3];
    axisRotation(axis, r);
    for (size_t i = 0; i + 2 < m.points.size(); i += 3) {
        // The point is copied first because each row overwrites a coordinate that the following
        // rows still need.
        const double p[3] = {m.points[i], m.points[i + 1], m.points[i + 2]};
        for (int row = 0; row < 3; ++row) {
            m.points[i + row] =
                static_cast<float>(r[row][0] * p[0] + r[row][1] * p[1] + r[row][2] * p[2]);
        }
    }
}

void addPoint(MeshGeometry& m, double x, double y, double z) {
    m.points.push_back(static_cast<float>(x));
    m.points.push_back(static_cast<float>(y));
    m.points.push_back(static_cast<float>(z));
}

// Pushes to both arrays together, since the smooth flag is found by the edge's own index.
void addEdge(MeshGeometry& m, int a, int b, bool smooth) {
    m.edges.push_back({a, b});
    m.smooth.push_back(smooth);
}

// The order of the vertices matters: seen from the side the face looks towards, they run
// counterclockwise, which is what faceNormals turns into an outward normal.
void addFace(MeshGeometry& m, std::initializer_list<int> vertices) {
    m.faceCounts.push_back(static_cast<int>(vertices.size()));
    m.faceVertices.insert(m.faceVertices.end(), vertices);
}

void addUv(UvSet& set, double u, double v) {
    set.uv.push_back(static_cast<float>(u));
    set.uv.push_back(static_cast<float>(v));
}

// The finite test turns away infinity as well as NaN, either of which would spread into the
// points.
bool positive(double v) {
    return std::isfinite(v) && v > 0.0;
}

}  // namespace

// An empty name means the current set, and if that is empty too, the first one. A current set that
// names no existing set gives -1 and does not fall back to the first.
int MeshGeometry::uvSetIndex(const std::string& name) const {
    const std::string& wanted = name.empty() ? currentUvSet : name;
    if (wanted.empty()) {
        return uvSets.empty() ? -1 : 0;
    }
    for (size_t i = 0; i < uvSets.size(); ++i) {
        if (uvSets[i].name == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Running sum of the counts: faces of 4, 3 and 4 corners start at 0, 4 and 7.
std::vector<int> MeshGeometry::faceOffsets() const {
    std::vector<int> offsets(faceCounts.size(), 0);
    int at = 0;
    for (size_t f = 0; f < faceCounts.size(); ++f) {
        offsets[f] = at;
        at += faceCounts[f];
    }
    return offsets;
}

// Uses Newell's method, which sums over all the edges of a face, so it also gives a sensible
// normal when the corners are not quite in one plane or some lie on a line.
std::vector<float> faceNormals(const MeshGeometry& m) {
    std::vector<float> normals(3 * m.faceCounts.size(), 0.0f);
    int at = 0;
    for (size_t f = 0; f < m.faceCounts.size(); ++f) {
        const int n = m.faceCounts[f];
        Vec3 sum;
        for (int k = 0; k < n; ++k) {
            const Vec3 a = point(m, m.faceVertices[at + k]);
            const Vec3 b = point(m, m.faceVertices[at + (k + 1) % n]);
            // For a unit square (0,0), (1,0), (1,1), (0,1) in the XY plane, only the edge along
            // the top adds to z: (1 - 0) * (1 + 1) = 2. That is twice the area, pointing to +Z.
            sum.x += (a.y - b.y) * (a.z + b.z);
            sum.y += (a.z - b.z) * (a.x + b.x);
            sum.z += (a.x - b.x) * (a.y + b.y);
        }
        const double len = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
        // A face without area keeps the zero normal instead of dividing by zero.
        if (len > 0.0) {
            normals[3 * f] = static_cast<float>(sum.x / len);
            normals[3 * f + 1] = static_cast<float>(sum.y / len);
            normals[3 * f + 2] = static_cast<float>(sum.z / len);
        }
        at += n;
    }
    return normals;
}

// Gives one normal per face-vertex. Corners are joined into groups across edges that are not hard,
// the face normals in each group are added up, and the sum is scaled to unit length. Normals set
// by the user replace the result.
std::vector<float> faceVertexNormals(const MeshGeometry& m) {
    const std::vector<float> fn = faceNormals(m);
    const int corners = m.faceVertexCount();
    std::vector<int> faceOf(static_cast<size_t>(corners));
    std::vector<int> prev(static_cast<size_t>(corners));
    std::vector<int> next(static_cast<size_t>(corners));
    int at = 0;
    for (size_t f = 0; f < m.faceCounts.size(); ++f) {
        const int n = m.faceCounts[f];
        for (int k = 0; k < n; ++k) {
            faceOf[at + k] = static_cast<int>(f);
            // Adding n before the remainder keeps the index from going negative: with n = 4, k = 0
            // gives 3, the last corner.
            prev[at + k] = m.faceVertices[at + (k + n - 1) % n];
            next[at + k] = m.faceVertices[at + (k + 1) % n];
        }
        at += n;
    }
    std::unordered_map<long long, bool> smoothEdge;
    for (size_t e = 0; e < m.edges.size(); ++e) {
        smoothEdge[edgeKey(m.edges[e][0], m.edges[e][1])] = e < m.smooth.size() && m.smooth[e];
    }
    // Corners at the same vertex whose faces meet across a smooth edge share a normal.
    std::vector<int> group(static_cast<size_t>(corners));
    // Union-find: each corner starts as its own group, and a corner that points to itself is the
    // root of its group.
    std::iota(group.begin(), group.end(), 0);
    auto root = [&](int c) {
        while (group[c] != c) {
            // Points each visited corner at its grandparent, which shortens the path for later
            // lookups.
            group[c] = group[group[c]];
            c = group[c];
        }
        return c;
    };
    // Unlike edgeKey, this key keeps its order. The two ends of an edge must get different keys,
    // or corners at different vertices would be joined.
    std::unordered_map<long long, int> seenAcross;  // (vertex, neighbour) -> a corner there
    for (int c = 0; c < corners; ++c) {
        const int v = m.faceVertices[c];
        for (int w : {prev[c], next[c]}) {
            const auto smooth = smoothEdge.find(edgeKey(v, w));
            // Only an edge that is listed and hard keeps corners apart; one missing from the edge
            // list counts as smooth. Around an inner vertex, a single hard edge does not split the
            // normals, because the corners still join the other way round. It takes two.
            if (smooth != smoothEdge.end() && !smooth->second) {
                continue;
            }
            const long long key = (static_cast<long long>(v) << 32) | static_cast<unsigned>(w);
            const auto it = seenAcross.find(key);
            if (it == seenAcross.end()) {
                // The first corner seen on this side of the edge stands for the others. A border
                // edge has just that one, so nothing is joined, and where three faces share an
                // edge all three end up in one group.
                seenAcross.emplace(key, c);
            } else {
                group[root(c)] = root(it->second);
            }
        }
    }
    std::vector<double> sums(3 * static_cast<size_t>(corners), 0.0);
    for (int c = 0; c < corners; ++c) {
        const int r = root(c);
        for (int i = 0; i < 3; ++i) {
            // The normals added have unit length, so a large face weighs no more than a small one.
            sums[3 * r + i] += fn[3 * faceOf[c] + i];
        }
    }
    std::vector<float> out(3 * static_cast<size_t>(corners), 0.0f);
    for (int c = 0; c < corners; ++c) {
        // User normals are copied as they are, without scaling. The flags may be empty, so the
        // size is tested first. The corner's face has still counted towards its group's sum.
        if (c < static_cast<int>(m.userNormalSet.size()) && m.userNormalSet[c]) {
            for (int i = 0; i < 3; ++i) {
                out[3 * c + i] = m.userNormals[3 * c + i];
            }
            continue;
        }
        const int r = root(c);
        const double len = std::sqrt(sums[3 * r] * sums[3 * r] + sums[3 * r + 1] * sums[3 * r + 1] +
                                     sums[3 * r + 2] * sums[3 * r + 2]);
        for (int i = 0; i < 3; ++i) {
            // Opposed normals can cancel to nothing, in which case the corner gets a zero normal.
            out[3 * c + i] = len > 0.0 ? static_cast<float>(sums[3 * r + i] / len) : 0.0f;
        }
    }
    return out;
}

// The results are positions in faceVertices, not vertex ids, so per-corner data such as UVs and
// normals can be looked up with them. A quad starting at 8 gives 8, 9, 10 and 8, 10, 11; n corners
// give n - 2 triangles.
std::vector<int> fanTriangles(const MeshGeometry& m) {
    std::vector<int> out;
    int at = 0;
    for (int n : m.faceCounts) {
        for (int k = 1; k + 1 < n; ++k) {
            out.insert(out.end(), {at, at + k, at + k + 1});
        }
        at += n;
    }
    return out;
}

// Returns the first problem found, or an empty string when the arrays agree with each other. It
// does not test whether edges and faces match.
std::string checkMesh(const MeshGeometry& m) {
    if (m.points.size() % 3 != 0) {
        return "a point has fewer than three coordinates";
    }
    // Wider than int so that adding up the counts cannot overflow before the comparison.
    long long total = 0;
    for (size_t f = 0; f < m.faceCounts.size(); ++f) {
        if (m.faceCounts[f] < 3) {
            return "face " + std::to_string(f) + " has fewer than three vertices";
        }
        total += m.faceCounts[f];
    }
    if (total != static_cast<long long>(m.faceVertices.size())) {
        return "the face counts add up to " + std::to_string(total) + " face-vertices, not " +
               std::to_string(m.faceVertices.size());
    }
    const int vertices = m.vertexCount();
    for (size_t i = 0; i < m.faceVertices.size(); ++i) {
        if (m.faceVertices[i] < 0 || m.faceVertices[i] >= vertices) {
            return "face-vertex " + std::to_string(i) + " names vertex " +
                   std::to_string(m.faceVertices[i]) + ", past the " + std::to_string(vertices) +
                   " points";
        }
    }
    for (size_t e = 0; e < m.edges.size(); ++e) {
        for (int v : m.edges[e]) {
            if (v < 0 || v >= vertices) {
                return "edge " + std::to_string(e) + " names vertex " + std::to_string(v) +
                       ", past the " + std::to_string(vertices) + " points";
            }
        }
    }
    if (m.faceUvs.size() != m.uvSets.size()) {
        return "the UV sets and their face UVs do not match";
    }
    for (size_t s = 0; s < m.uvSets.size(); ++s) {
        if (m.faceUvs[s].size() != m.faceVertices.size()) {
            return "UV set " + m.uvSets[s].name + " does not have a UV id per face-vertex";
        }
        // Only the upper bound is tested, because -1 marks a corner that has no UV in this set.
        for (int id : m.faceUvs[s]) {
            if (id >= m.uvSets[s].count()) {
                return "UV set " + m.uvSets[s].name + " uses UV " + std::to_string(id) +
                       ", past its " + std::to_string(m.uvSets[s].count()) + " UVs";
            }
        }
    }
    return std::string();
}

// Hands back a mesh even when something is wrong, so the caller has to look at problem. Bad faces
// and oversized UV sets are left out and the rest is kept.
std::shared_ptr<const MeshGeometry> meshFromFile(const FileMesh& file, std::string& problem) {
    auto mesh = std::make_shared<MeshGeometry>();
    // Keeps the first message; later ones are often consequences of it. Text already in problem on
    // entry is kept too.
    auto fail = [&](const std::string& why) {
        if (problem.empty()) {
            problem = why;
        }
    };
    // Checked before the arrays below are allocated to these sizes. A mesh refused here is
    // returned empty.
    for (const long size : {file.points.size(), file.edges.size(), file.faces.size()}) {
        if (size > kMaxMeshElements) {
            fail("meshes of more than " + std::to_string(kMaxMeshElements) +
                 " points, edges or faces are not modelled by this host");
            return mesh;
        }
    }
    // The file's items are sparse, so every place starts at zero and a point the file does not
    // give stays at the origin.
    mesh->points.assign(3 * static_cast<size_t>(file.points.size()), 0.0f);
    for (const auto& [i, p] : file.points.items) {
        std::copy(p.begin(), p.end(), mesh->points.begin() + 3 * i);
    }
    const int vertices = mesh->vertexCount();
    const long edgeCount = file.edges.size();
    mesh->edges.assign(static_cast<size_t>(edgeCount), {0, 0});
    mesh->smooth.assign(static_cast<size_t>(edgeCount), false);
    for (const auto& [e, edge] : file.edges.items) {
        mesh->edges[static_cast<size_t>(e)] = {edge[0], edge[1]};
        // The third number of a file edge is its smooth flag; zero means hard.
        mesh->smooth[static_cast<size_t>(e)] = edge[2] != 0;
    }
    // File indices may have gaps, while uvSets has none: sets 0 and 2 land in places 0 and 1. A
    // set skipped as too large gets no entry, so the face loop ignores its UV ids.
    std::map<int, int> placeOf;  // .uvst index -> place in uvSets
    for (const auto& [index, set] : file.uvSets) {
        if (set.uv.size() > kMaxMeshElements) {
            fail("UV sets of more than " + std::to_string(kMaxMeshElements) +
                 " UVs are not modelled by this host");
            continue;
        }
        placeOf[index] = static_cast<int>(mesh->uvSets.size());
        UvSet out;
        // An unnamed set is named after its file index, so index 0 becomes "map1".
        out.name = set.named ? set.name : "map" + std::to_string(index + 1);
        out.uv.assign(2 * static_cast<size_t>(set.uv.size()), 0.0f);
        for (const auto& [i, uv] : set.uv.items) {
            out.uv[2 * static_cast<size_t>(i)] = uv[0];
            out.uv[2 * static_cast<size_t>(i) + 1] = uv[1];
        }
        mesh->uvSets.push_back(std::move(out));
    }
    // Has to follow the loop above, as it makes one id list for each set that was kept.
    mesh->faceUvs.assign(mesh->uvSets.size(), {});
    for (const auto& [f, face] : file.faces.items) {
        std::vector<int> ring;
        bool ok = face.edges.size() >= 3;
        if (!ok) {
            fail("face " + std::to_string(f) + " has fewer than three edges");
            continue;
        }
        for (size_t k = 0; ok && k < face.edges.size(); ++k) {
            const int ref = face.edges[k];
            // A negative reference means the edge is walked backwards. Edge 0 has no negative, so
            // the numbers are shifted by one: -1 is edge 0 reversed and -5 is edge 4 reversed.
            const long e = ref >= 0 ? ref : -static_cast<long>(ref) - 1;
            // Looked up in the file's items and not in mesh->edges, where an edge the file left
            // out would pass as {0, 0}.
            const auto edge = file.edges.items.find(e);
            if (edge == file.edges.items.end()) {
                fail("face " + std::to_string(f) + " uses edge " + std::to_string(e) +
                     ", which the mesh does not have");
                ok = false;
                break;
            }
            // Takes the vertex where the walk along this edge starts, which for a reversed edge is
            // its second one.
            ring.push_back(ref >= 0 ? edge->second[0] : edge->second[1]);
        }
        // Each edge ends where the next one starts.
        for (size_t k = 0; ok && k < face.edges.size(); ++k) {
            const int ref = face.edges[k];
            const auto& edge = file.edges.items.at(ref >= 0 ? ref : -static_cast<long>(ref) - 1);
            // With edges (0,1), (1,2), (0,2) and references 0, 1, -3, the starts are 0, 1, 2 and
            // the ends 1, 2, 0, so each end meets the next start and the ring closes.
            if ((ref >= 0 ? edge[1] : edge[0]) != ring[(k + 1) % ring.size()]) {
                fail("the edges of face " + std::to_string(f) + " do not form a ring");
                ok = false;
            }
        }
        for (int v : ring) {
            if (ok && (v < 0 || v >= vertices)) {
                fail("face " + std::to_string(f) + " names vertex " + std::to_string(v) +
                     ", past the " + std::to_string(vertices) + " points");
                ok = false;
            }
        }
        // Nothing has been appended yet, so a rejected face leaves the counts, vertices and UV ids
        // in step.
        if (!ok) {
            continue;
        }
        mesh->faceCounts.push_back(static_cast<int>(ring.size()));
        mesh->faceVertices.insert(mesh->faceVertices.end(), ring.begin(), ring.end());
        for (const auto& [index, place] : placeOf) {
            const auto uvs = face.uvs.find(index);
            std::vector<int>& out = mesh->faceUvs[static_cast<size_t>(place)];
            if (uvs == face.uvs.end()) {
                // A face without UVs in this set still needs one id per corner, or the ids of
                // later faces would slide out of place.
                out.insert(out.end(), ring.size(), -1);
            } else {
                out.insert(out.end(), uvs->second.begin(), uvs->second.end());
            }
        }
    }
    // User normals follow the face-vertices the file gave.
    if (!file.normals.items.empty()) {
        const size_t corners = mesh->faceVertices.size();
        mesh->userNormals.assign(3 * corners, 0.0f);
        mesh->userNormalSet.assign(corners, false);
        for (const auto& [c, n] : file.normals.items) {
            // Passes over indices beyond the last corner and normals with the unset marker. A
            // negative index turns huge in the cast and is passed over too, as is a NaN, which
            // fails every comparison.
            if (static_cast<size_t>(c) < corners && std::fabs(n[0]) < kUnlockedNormal &&
                std::fabs(n[1]) < kUnlockedNormal && std::fabs(n[2]) < kUnlockedNormal) {
                std::copy(n.begin(), n.end(), mesh->userNormals.begin() + 3 * c);
                mesh->userNormalSet[static_cast<size_t>(c)] = true;
            }
        }
    }
    mesh->currentUvSet = file.currentUvSet;
    applyTweaks(*mesh, file.tweaks);
    // Runs over the finished mesh. If an earlier step already reported a problem, fail keeps that
    // message.
    const std::string unsound = checkMesh(*mesh);
    if (!unsound.empty()) {
        fail(unsound);
    }
    return mesh;
}

// Tweaks are offsets added to the points, so applying the same ones twice moves the points twice.
// Entries past the last vertex are ignored.
void applyTweaks(MeshGeometry& mesh, const FileArray<std::array<float, 3>>& tweaks) {
    const long vertices = mesh.vertexCount();
    for (const auto& [v, t] : tweaks.items) {
        if (v < vertices) {
            for (int i = 0; i < 3; ++i) {
                mesh.points[3 * static_cast<size_t>(v) + static_cast<size_t>(i)] +=
                    t[static_cast<size_t>(i)];
            }
        }
    }
}

// Returns null and sets problem when a parameter is refused. With 4 subdivisions around and 4 in
// height it makes 14 points, 28 edges and 16 faces: 8 quads, then 4 triangles at each pole.
std::shared_ptr<const MeshGeometry> makeSphere(const SphereParams& p, std::string& problem) {
    const int a = p.axisSubdivisions;
    const int h = p.heightSubdivisions;
    if (a < 3 || h < 2 || a > 1000 || h > 1000) {
        problem = "subdivisionsAxis must be 3 to 1000 and subdivisionsHeight 2 to 1000";
        return nullptr;
    }
    if (!positive(p.radius)) {
        problem = "the radius must be greater than zero";
        return nullptr;
    }
    if (p.createUVs != 0 && p.createUVs != 2) {
        problem = "createUVs " + std::to_string(p.createUVs) +
                  " (pinched) is not modelled by this host; use 0 or 2";
        return nullptr;
    }
    auto m = std::make_shared<MeshGeometry>();
    // The poles are not rings. A height of 2 leaves a single ring, so there are no quads and the
    // triangles of both poles meet on it.
    const int rings = h - 1;
    // Rings from the bottom pole up; around each, from the angle of one step on.
    for (int i = 0; i < rings; ++i) {
        // Measured up from the bottom pole: with h = 4 and radius 1, the rings lie at y = -0.707,
        // 0 and 0.707.
        const double theta = kPi * (i + 1) / h;
        const double y = -p.radius * std::cos(theta);
        const double rho = p.radius * std::sin(theta);
        for (int j = 0; j < a; ++j) {
            const double phi = 2.0 * kPi * (j + 1) / a;
            addPoint(*m, rho * std::cos(phi), y, -rho * std::sin(phi));
        }
    }
    // The poles come after all ring points; with 3 rings of 4 they are vertices 12 and 13.
    const int bottom = rings * a;
    const int top = bottom + 1;
    addPoint(*m, 0.0, -p.radius, 0.0);
    addPoint(*m, 0.0, p.radius, 0.0);
    // Wraps around the ring, so j == a is the first vertex again and closes the last face.
    auto v = [a](int ring, int j) { return ring * a + (j % a); };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < a; ++j) {
            addEdge(*m, v(i, j), v(i, j + 1), true);
        }
    }
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < a; ++j) {
            addEdge(*m, v(i, j), v(i + 1, j), true);
        }
    }
    for (int j = 0; j < a; ++j) {
        addEdge(*m, bottom, v(0, j), true);
    }
    for (int j = 0; j < a; ++j) {
        addEdge(*m, v(rings - 1, j), top, true);
    }
    std::vector<int> uvs;
    // UVs do not wrap: each ring has a + 1 of them, so the vertex on the seam has u = 0 for the
    // first face and u = 1 for the last.
    auto uv = [a](int ring, int j) { return ring * (a + 1) + j; };
    // Each pole has one UV per triangle. With 3 rings of 4, the ring UVs are 0 to 14, the bottom
    // ones 15 to 18 and the top ones 19 to 22.
    const int bottomUv = rings * (a + 1);
    const int topUv = bottomUv + a;
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < a; ++j) {
            addFace(*m, {v(i, j), v(i, j + 1), v(i + 1, j + 1), v(i + 1, j)});
            uvs.insert(uvs.end(), {uv(i, j), uv(i, j + 1), uv(i + 1, j + 1), uv(i + 1, j)});
        }
    }
    for (int j = 0; j < a; ++j) {
        // Runs against the direction of the ring, opposite to the face above it, so that the
        // triangle faces outwards.
        addFace(*m, {v(0, j + 1), v(0, j), bottom});
        uvs.insert(uvs.end(), {uv(0, j + 1), uv(0, j), bottomUv + j});
    }
    for (int j = 0; j < a; ++j) {
        addFace(*m, {v(rings - 1, j), v(rings - 1, j + 1), top});
        uvs.insert(uvs.end(), {uv(rings - 1, j), uv(rings - 1, j + 1), topUv + j});
    }
    UvSet set;
    set.name = "map1";
    if (p.createUVs == 2) {
        // UVs must be added in the order that uv, bottomUv and topUv number them: rings first,
        // then bottom, then top.
        for (int i = 0; i < rings; ++i) {
            for (int j = 0; j <= a; ++j) {
                addUv(set, static_cast<double>(j) / a, static_cast<double>(i + 1) / h);
            }
        }
        for (int j = 0; j < a; ++j) {
            // Puts the pole's UV midway between the two ring UVs of its triangle: 0.125, 0.375 and
            // so on for a = 4.
            addUv(set, (j + 0.5) / a, 0.0);
        }
        for (int j = 0; j < a; ++j) {
            addUv(set, (j + 0.5) / a, 1.0);
        }
    } else {
        // The set stays but holds no UVs, so the ids made above would point past its end; -1 marks
        // each corner as having none.
        uvs.assign(uvs.size(), -1);
    }
    m->uvSets.push_back(std::move(set));
    m->faceUvs.push_back(std::move(uvs));
    orient(*m, p.axis);
    return m;
}

std::shared_ptr<const MeshGeometry> makeCube(const CubeParams& p, std::string& problem) {
    if (p.subdivisions[0] != 1 || p.subdivisions[1] != 1 || p.subdivisions[2] != 1) {
        problem = "subdivisions other than 1 are not modelled by this host";
        return nullptr;
    }
    if (!positive(p.width) || !positive(p.height) || !positive(p.depth)) {
        problem = "the width, height and depth must be greater than zero";
        return nullptr;
    }
    if (p.createUVs != 0 && p.createUVs != 3) {
        problem = "createUVs " + std::to_string(p.createUVs) +
                  " is not modelled by this host; use 0 or 3";
        return nullptr;
    }
    auto m = std::make_shared<MeshGeometry>();
    const double x = p.width / 2, y = p.height / 2, z = p.depth / 2;
    // Pairs of left and right corners, going round from front bottom to front top, back top and
    // back bottom. The edge, face and UV tables below all rely on this order.
    const double corners[8][3] = {{-x, -y, z}, {x, -y, z}, {-x, y, z},   {x, y, z},
                                  {-x, y, -z}, {x, y, -z}, {-x, -y, -z}, {x, -y, -z}};
    for (const auto& c : corners) {
        addPoint(*m, c[0], c[1], c[2]);
    }
    const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                              {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 0}, {7, 1}};
    for (const auto& e : edges) {
        // All edges are hard, so no corners are joined and each face keeps its own flat normal.
        addEdge(*m, e[0], e[1], false);
    }
    // In order: front, top, back, bottom, right and left, each wound to face outwards.
    addFace(*m, {0, 1, 3, 2});
    addFace(*m, {2, 3, 5, 4});
    addFace(*m, {4, 5, 7, 6});
    addFace(*m, {6, 7, 1, 0});
    addFace(*m, {1, 7, 5, 3});
    addFace(*m, {6, 0, 2, 4});
    UvSet set;
    set.name = "map1";
    // Ids per corner, in the order of the faces above. The unfolded cube needs 14 UVs for 8
    // vertices, as some are reached from two places: vertex 0 uses UV 0 on the front and UV 8 on
    // the bottom.
    std::vector<int> uvs = {0, 1, 3, 2, 2, 3,  5,  4, 4,  5, 7, 6,
                            6, 7, 9, 8, 1, 10, 11, 3, 12, 0, 2, 13};
    if (p.createUVs == 3) {
        // Front, top, back and bottom form a column between u = 0.375 and 0.625, a quarter of v
        // each; the right and left faces sit beside the front one.
        const double layout[14][2] = {{0.375, 0},   {0.625, 0},   {0.375, 0.25}, {0.625, 0.25},
                                      {0.375, 0.5}, {0.625, 0.5}, {0.375, 0.75}, {0.625, 0.75},
                                      {0.375, 1},   {0.625, 1},   {0.875, 0},    {0.875, 0.25},
                                      {0.125, 0},   {0.125, 0.25}};
        for (const auto& u : layout) {
            addUv(set, u[0], u[1]);
        }
    } else {
        uvs.assign(uvs.size(), -1);
    }
    m->uvSets.push_back(std::move(set));
    m->faceUvs.push_back(std::move(uvs));
    orient(*m, p.axis);
    return m;
}

std::shared_ptr<const MeshGeometry> makePlane(const PlaneParams& p, std::string& problem) {
    const int sw = p.subdivisions[0];
    const int sh = p.subdivisions[1];
    if (sw < 1 || sh < 1 || sw > 1000 || sh > 1000) {
        problem = "subdivisionsWidth and subdivisionsHeight must be 1 to 1000";
        return nullptr;
    }
    if (!positive(p.width) || !positive(p.height)) {
        problem = "the width and height must be greater than zero";
        return nullptr;
    }
    if (p.createUVs != 0 && p.createUVs != 1) {
        problem = "createUVs " + std::to_string(p.createUVs) +
                  " is not modelled by this host; use 0 or 1";
        return nullptr;
    }
    auto m = std::make_shared<MeshGeometry>();
    // Points per row, one more than the faces across. With 2 by 1 subdivisions, the rows are
    // points 0 to 2 and 3 to 5.
    const int row = sw + 1;
    UvSet set;
    set.name = "map1";
    for (int r = 0; r <= sh; ++r) {
        for (int c = 0; c <= sw; ++c) {
            // Rows start at +Z and move towards -Z, while columns run from -X to +X.
            addPoint(*m, -p.width / 2 + p.width * c / sw, 0.0, p.height / 2 - p.height * r / sh);
            if (p.createUVs == 1) {
                // Added in the same loop as the point, so a point and its UV share one index and
                // the faces below use the same numbers for both.
                addUv(set, static_cast<double>(c) / sw, static_cast<double>(r) / sh);
            }
        }
    }
    // Row by row: each vertex's edge to the right and the one below it; the last row's only
    // to the right. Edges on the border are hard.
    for (int r = 0; r <= sh; ++r) {
        for (int c = 0; c <= sw; ++c) {
            const int at = r * row + c;
            if (c < sw) {
                // The first and last rows are border. With a single row of faces, all the edges
                // along X are therefore hard.
                addEdge(*m, at, at + 1, r != 0 && r != sh);
            }
            if (r < sh) {
                addEdge(*m, at, at + row, c != 0 && c != sw);
            }
        }
    }
    std::vector<int> uvs;
    for (int r = 0; r < sh; ++r) {
        for (int c = 0; c < sw; ++c) {
            const int at = r * row + c;
            // Goes along +X and then towards -Z, which makes the face look up along +Y before
            // orient turns it.
            addFace(*m, {at, at + 1, at + row + 1, at + row});
            uvs.insert(uvs.end(), {at, at + 1, at + row + 1, at + row});
        }
    }
    if (p.createUVs == 0) {
        // Without UVs the set is empty, so each corner is marked as having none.
        uvs.assign(uvs.size(), -1);
    }
    m->uvSets.push_back(std::move(set));
    m->faceUvs.push_back(std::move(uvs));
    orient(*m, p.axis);
    return m;
}

}  // namespace standin_maya_mesh
