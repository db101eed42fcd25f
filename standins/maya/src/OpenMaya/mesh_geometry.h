#pragma once
// Polygon meshes as the host holds them: points, edges, faces as rings of vertices with their UV
// ids per UV set, and what the mesh node's file attributes (.vt, .ed, .fc, .uvst, .pt, .n) hold
// before they are made into one.

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin_maya_mesh {

struct UvSet {
    std::string name;
    std::vector<float> uv;  // u, v per UV
    int count() const { return static_cast<int>(uv.size() / 2); }
};

struct MeshGeometry {
    std::vector<float> points;              // x, y, z per vertex
    std::vector<std::array<int, 2>> edges;  // vertex pairs, in the mesh's edge order
    std::vector<bool> smooth;               // per edge
    std::vector<int> faceCounts;            // vertices per face
    std::vector<int> faceVertices;          // vertex ids, face after face
    std::vector<UvSet> uvSets;              // in the order of the mesh's UV sets
    std::vector<std::vector<int>> faceUvs;  // per UV set: a UV id per face-vertex, -1 for none
    std::vector<float> userNormals;         // x, y, z per face-vertex; empty when none is set
    std::vector<bool> userNormalSet;        // per face-vertex: whether userNormals holds one
    std::string currentUvSet;               // "" for the first

    int vertexCount() const { return static_cast<int>(points.size() / 3); }
    int faceCount() const { return static_cast<int>(faceCounts.size()); }
    int faceVertexCount() const { return static_cast<int>(faceVertices.size()); }
    // Index of the UV set named `name` (the current one when empty), or -1.
    int uvSetIndex(const std::string& name) const;
    // Offset of each face's first face-vertex.
    std::vector<int> faceOffsets() const;
};

// Normals per face-vertex as the host shades a mesh: user normals where set; else the faces
// around a vertex that meet across smooth edges share the normalised sum of their normals, and a
// face on the other side of a hard edge keeps its own.
std::vector<float> faceVertexNormals(const MeshGeometry& mesh);
// Each face's normal (Newell's method), normalised; zero for a degenerate face.
std::vector<float> faceNormals(const MeshGeometry& mesh);

// Each face fanned into triangles from its first vertex, as face-vertex indices.
std::vector<int> fanTriangles(const MeshGeometry& mesh);

// Checks that faces name existing vertices and UVs and that the counts add up; empty when the
// mesh is sound, else the first problem.
std::string checkMesh(const MeshGeometry& mesh);

// ---- The file attributes of a mesh node ----------------------------------------------------
// Kept sparse, as the statements give them: a file's memory is what its text holds.

// The most elements of one mesh array that the host makes a mesh of.
constexpr long kMaxMeshElements = 1L << 21;

struct FileFace {
    std::vector<int> edges;               // signed edge ids: e, or -(e + 1) for e reversed
    std::map<int, std::vector<int>> uvs;  // UV set (its .uvst index) -> UV id per edge
};

template <class T>
struct FileArray {
    std::map<long, T> items;
    long declared = 0;  // -s
    long size() const { return std::max(declared, items.empty() ? 0L : items.rbegin()->first + 1); }
};

struct FileUvSet {
    std::string name;
    bool named = false;
    FileArray<std::array<float, 2>> uv;
};

struct FileMesh {
    FileArray<std::array<float, 3>> points;   // .vt
    FileArray<std::array<int, 3>> edges;      // .ed: v0, v1, smooth
    FileArray<FileFace> faces;                // .fc
    std::map<int, FileUvSet> uvSets;          // .uvst, by index
    FileArray<std::array<float, 3>> tweaks;   // .pt
    FileArray<std::array<float, 3>> normals;  // .n, per face-vertex; 1e20 where none is locked
    std::string currentUvSet;                 // .cuvs
};

// The mesh a node's file attributes describe. Faces the file left out are skipped; `problem`
// receives the first inconsistency found (the mesh is then what could be made of the rest).
std::shared_ptr<const MeshGeometry> meshFromFile(const FileMesh& file, std::string& problem);

// Adds the tweaks (x, y, z per vertex) to the points of `mesh`.
void applyTweaks(MeshGeometry& mesh, const FileArray<std::array<float, 3>>& tweaks);

// ---- Primitives as Maya's poly creators build them ---------------------------------------

struct SphereParams {
    double radius = 1.0;
    int axisSubdivisions = 20;    // sa
    int heightSubdivisions = 20;  // sh
    double axis[3] = {0.0, 1.0, 0.0};
    int createUVs = 2;  // 0 none, 2 sawtooth at the poles
};
struct CubeParams {
    double width = 1.0, height = 1.0, depth = 1.0;
    int subdivisions[3] = {1, 1, 1};  // sw, sh, sd
    double axis[3] = {0.0, 1.0, 0.0};
    int createUVs = 3;  // 0 none, 3 normalised collectively
};
struct PlaneParams {
    double width = 1.0, height = 1.0;
    int subdivisions[2] = {10, 10};  // sw, sh
    double axis[3] = {0.0, 1.0, 0.0};
    int createUVs = 1;  // 0 none, 1 no normalisation
};

// Null with `problem` set for parameters the host does not build.
std::shared_ptr<const MeshGeometry> makeSphere(const SphereParams& p, std::string& problem);
std::shared_ptr<const MeshGeometry> makeCube(const CubeParams& p, std::string& problem);
std::shared_ptr<const MeshGeometry> makePlane(const PlaneParams& p, std::string& problem);

}  // namespace standin_maya_mesh
