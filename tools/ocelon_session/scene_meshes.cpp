/*
 * Collects the scene's mesh shapes for drawing and adds their world-space points to one common
 * bounding box. For each shape it follows the shading group's surfaceShader plug to the node
 * behind it; only when that is an eye shader are the faces turned into triangles, otherwise a
 * reason is kept. The box grows before that choice, so meshes that are not drawn also count
 * towards it. Triangulation leaves points in object space and passes the world matrix along with
 * them.
 */
#include "scene_meshes.h"

#include <maya/MDagPath.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MItDag.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPoint.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace ocelon::session {
namespace {

constexpr const char* kEyeType = "dolvexEyeShader";

std::string name_of(const MObject& node) {
    return MFnDependencyNode(node).name().asChar();
}

// The eye shader of the shading group the shape's first instance is wholly assigned to, or why
// there is none.
MObject eye_of(const MFnMesh& fn, std::string& why_not) {
    MObjectArray groups;
    MIntArray faces;
    if (!fn.getConnectedShaders(0, groups, faces) || groups.length() == 0) {
        why_not = "it is in no shading group";
        return MObject();
    }
    // Each entry of `faces` is a face's index into `groups`, or -1 for a face without one, so the
    // mesh passes only with a single group and entries that are all 0.
    bool whole = groups.length() == 1;
    for (unsigned i = 0; whole && i < faces.length(); ++i) {
        whole = faces[i] == 0;
    }
    if (!whole) {
        why_not = "its faces are in several shading groups";
        return MObject();
    }
    const std::string group = name_of(groups[0]);
    const MPlug surface = MFnDependencyNode(groups[0]).findPlug("surfaceShader", true);
    const MPlug source = surface.isNull() ? MPlug() : surface.source();
    if (source.isNull()) {
        why_not = "its shading group " + group + " has no surface shader";
        return MObject();
    }
    const MObject shader = source.node();
    const MFnDependencyNode shader_fn(shader);
    if (shader_fn.typeName() != MString(kEyeType)) {
        why_not = "the surface shader of its shading group " + group + " is " + name_of(shader) +
                  ", a " + shader_fn.typeName().asChar() + ", not an eye shader";
        return MObject();
    }
    return shader;
}

using Vec = std::array<float, 3>;

Vec minus(const Vec& a, const Vec& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The mesh's faces as triangle fans, one vertex per face-vertex. A vertex's normal is the sum of
// its corners' cross products of their two edges (faces weighted by their area there), as USD
// renderers make smooth normals of a mesh without authored ones.
standin::maya::DrawMesh triangulated(const MFnMesh& fn, const MMatrix& world) {
    standin::maya::DrawMesh mesh;
    mesh.world = world;
    MFloatPointArray points;
    MIntArray counts, vertices;
    fn.getPoints(points);
    fn.getVertices(counts, vertices);
    std::vector<Vec> normals(points.length(), Vec{0.0f, 0.0f, 0.0f});
    auto point = [&](int v) {
        const MFloatPoint& p = points[static_cast<unsigned>(v)];
        return Vec{p.x, p.y, p.z};
    };
    // Offset of the current face in the flat `vertices` list: counts {4, 3} put the faces at 0 and
    // 4.
    std::size_t first = 0;
    for (unsigned face = 0; face < counts.length(); ++face) {
        const int n = counts[face];
        for (int i = 0; i < n; ++i) {
            const int v = vertices[static_cast<unsigned>(first + i)];
            // The modulo closes the polygon: in a quad, corner 0 has corner 1 as next and corner 3
            // as prev. Adding n for prev keeps the index from going negative.
            const int next = vertices[static_cast<unsigned>(first + (i + 1) % n)];
            const int prev = vertices[static_cast<unsigned>(first + (i + n - 1) % n)];
            // The edge to the next corner comes first, so counter-clockwise faces get normals
            // towards the viewer: edges (1, 0, 0) and (0, 1, 0) give (0, 0, 1). The sums are not
            // scaled to unit length here.
            const Vec c = cross(minus(point(next), point(v)), minus(point(prev), point(v)));
            for (int k = 0; k < 3; ++k) {
                normals[static_cast<std::size_t>(v)][k] += c[k];
            }
        }
        first += static_cast<std::size_t>(n);
    }

    const MString map1("map1");
    MStringArray sets;
    fn.getUVSetNames(sets);
    bool has_uvs = false;
    for (unsigned i = 0; i < sets.length(); ++i) {
        has_uvs = has_uvs || sets[i] == map1;
    }
    MFloatArray u, v;
    // Without a filled map1 set, `uvs` stays empty instead of being padded with zeros.
    has_uvs = has_uvs && fn.getUVs(u, v, &map1) && u.length() > 0;

    first = 0;
    for (unsigned face = 0; face < counts.length(); ++face) {
        const int n = counts[face];
        // Three floats make one vertex, so this is the index of the face's first new vertex; after
        // a single quad the next face starts at 4.
        const auto base = static_cast<unsigned>(mesh.points.size() / 3);
        for (int i = 0; i < n; ++i) {
            const int vertex = vertices[static_cast<unsigned>(first + i)];
            const Vec p = point(vertex);
            const Vec& normal = normals[static_cast<std::size_t>(vertex)];
            mesh.points.insert(mesh.points.end(), p.begin(), p.end());
            mesh.normals.insert(mesh.normals.end(), normal.begin(), normal.end());
            if (has_uvs) {
                int uv = -1;
                // A face may have no UVs in a set that other faces use. Its corners get 0, 0 so
                // that `uvs` keeps two floats for each vertex.
                const bool found = fn.getPolygonUVid(static_cast<int>(face), i, uv, &map1) &&
                                   uv >= 0 && static_cast<unsigned>(uv) < u.length();
                mesh.uvs.push_back(found ? u[static_cast<unsigned>(uv)] : 0.0f);
                mesh.uvs.push_back(found ? v[static_cast<unsigned>(uv)] : 0.0f);
            }
        }
        // A face of n corners gives n - 2 triangles that share its first corner: a quad at base 4
        // becomes 4 5 6 and 4 6 7.
        for (int i = 1; i + 1 < n; ++i) {
            mesh.triangles.insert(mesh.triangles.end(), {base, base + static_cast<unsigned>(i),
                                                         base + static_cast<unsigned>(i + 1)});
        }
        first += static_cast<std::size_t>(n);
    }
    return mesh;
}

}  // namespace

SceneMeshes scene_meshes() {
    SceneMeshes scene;
    bool boxed = false;
    for (MItDag it(MItDag::kDepthFirst, MFn::kMesh); !it.isDone(); it.next()) {
        MDagPath path;
        // Only instance 0 is kept, so a shape under several transforms is listed once.
        if (!it.getPath(path) || MFnDagNode(path).isIntermediateObject() ||
            path.instanceNumber() != 0) {
            continue;
        }
        MStatus status;
        const MFnMesh fn(path, &status);
        if (!status) {
            continue;
        }
        SceneMesh mesh;
        mesh.path = path.fullPathName().asChar();
        const MMatrix world = path.inclusiveMatrix();
        MFloatPointArray points;
        fn.getPoints(points);
        for (unsigned i = 0; i < points.length(); ++i) {
            const MPoint p = MPoint(points[i].x, points[i].y, points[i].z) * world;
            const Point at{p.x / p.w, p.y / p.w, p.z / p.w};
            for (int k = 0; k < 3; ++k) {
                // The first point replaces the zero defaults; otherwise a scene spanning x 5 to 7
                // would get a low of 0.
                scene.low[k] = boxed ? std::min(scene.low[k], at[k]) : at[k];
                scene.high[k] = boxed ? std::max(scene.high[k], at[k]) : at[k];
            }
            boxed = true;
        }
        mesh.eye = eye_of(fn, mesh.why_not);
        if (!mesh.eye.isNull()) {
            mesh.mesh = triangulated(fn, world);
            // A non-null eye tells the drawing code that there are triangles to draw, so a mesh
            // that yields none loses its eye and gets a reason instead.
            if (mesh.mesh.triangles.empty()) {
                mesh.eye = MObject();
                mesh.why_not = "it has no faces";
            }
        }
        scene.meshes.push_back(std::move(mesh));
    }
    return scene;
}

}  // namespace ocelon::session
