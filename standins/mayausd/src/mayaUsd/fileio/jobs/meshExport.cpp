/*
 * Copies one Maya mesh into the attributes of a UsdGeomMesh that the caller has already defined.
 * Topology is read first, and the face counts and vertex indices taken from it then drive the UV
 * pass, which walks faces in the same order with one running face-vertex counter. UVs are gathered
 * per face-vertex, merged by value, and then reduced to the coarsest interpolation that loses
 * nothing. Normals and UVs are optional: when Maya cannot supply them they are left out and the
 * mesh still counts as written.
 */
#include "meshExport.h"

#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MPlug.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <pxr/base/gf/vec2f.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/vt/array.h>
#include <pxr/base/vt/types.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usdGeom/pointBased.h>
#include <pxr/usd/usdGeom/primvar.h>
#include <pxr/usd/usdGeom/primvarsAPI.h>
#include <pxr/usd/usdGeom/tokens.h>

#include <map>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Face-vertex indices into `values`, equal values merged in first-use order; -1 where a
// face-vertex has no UV.
void merge_equal_values(VtVec2fArray* values, VtIntArray* indices) {
    // Maps a UV pair to its place in unique. Values (0,0), (1,0), (0,0) with indices 0, 1, 2
    // become two values with indices 0, 1, 0.
    std::map<std::pair<float, float>, int> seen;
    VtVec2fArray unique;
    for (int& index : *indices) {
        // Leaves the -1 of a face-vertex without a UV as it is, since it refers to no value.
        if (index < 0 || static_cast<size_t>(index) >= values->size()) {
            continue;
        }
        const GfVec2f& v = (*values)[static_cast<size_t>(index)];
        // The emplace does nothing when the pair is already known, and inserted.first then points
        // at the earlier entry. Either way its second member is the merged index.
        const auto inserted =
            seen.emplace(std::make_pair(v[0], v[1]), static_cast<int>(unique.size()));
        if (inserted.second) {
            unique.push_back(v);
        }
        index = inserted.first->second;
    }
    *values = unique;
}

// Constant when every face-vertex has one index, uniform when each face has one, vertex when
// each vertex has one; faceVarying otherwise.
TfToken compress_indices(const VtIntArray& counts, const VtIntArray& vertices, int numVertices,
                         VtIntArray* indices) {
    // Differs from -1, which is a legitimate entry meaning no UV, so a slot not yet visited cannot
    // be confused with one that was assigned no UV.
    constexpr int kUnset = -2;
    VtIntArray uniform(counts.size(), kUnset);
    VtIntArray vertex(static_cast<size_t>(numVertices), kUnset);
    bool isConstant = true, isUniform = true, isVertex = true;
    // Runs over all face-vertices across the faces, so it must advance with the inner loop; the
    // indices and vertices arrays are both laid out in this order.
    size_t fv = 0;
    for (size_t face = 0; face < counts.size(); ++face) {
        for (int i = 0; i < counts[face]; ++i, ++fv) {
            const int assigned = (*indices)[fv];
            isConstant = isConstant && assigned == (*indices)[0];
            if (uniform[face] == kUnset) {
                uniform[face] = assigned;
            } else {
                isUniform = isUniform && assigned == uniform[face];
            }
            // A negative vertex index turns into a huge unsigned number, so the single bound check
            // below catches it too and rules out vertex interpolation.
            const size_t v = static_cast<size_t>(vertices[fv]);
            if (v >= vertex.size()) {
                isVertex = false;
            } else if (vertex[v] == kUnset) {
                vertex[v] = assigned;
            } else {
                isVertex = isVertex && assigned == vertex[v];
            }
        }
    }
    // Tested from coarsest to finest, because constant indices also satisfy the uniform and vertex
    // tests. For two triangles with indices 0 0 0 1 1 1 the result is uniform with indices 0 1.
    if (isConstant) {
        indices->resize(1);
        return UsdGeomTokens->constant;
    }
    if (isUniform) {
        *indices = uniform;
        return UsdGeomTokens->uniform;
    }
    if (isVertex) {
        *indices = vertex;
        return UsdGeomTokens->vertex;
    }
    return UsdGeomTokens->faceVarying;
}

void write_uvs(const MFnMesh& fn, const UsdGeomMesh& mesh, const VtIntArray& counts,
               const VtIntArray& vertices) {
    const MString set("map1");
    MStringArray sets;
    fn.getUVSetNames(sets);
    bool has = false;
    for (unsigned int i = 0; i < sets.length(); ++i) {
        has = has || sets[i] == set;
    }
    MFloatArray u, v;
    // The set must be looked for by name first, and a set that exists but holds no UVs leaves the
    // mesh without the primvar.
    if (!has || !fn.getUVs(u, v, &set) || u.length() == 0) {
        return;
    }
    VtVec2fArray values;
    // Starts with no UV everywhere; only face-vertices with a valid UV id are filled in below.
    VtIntArray indices(vertices.size(), -1);
    size_t fv = 0;
    for (size_t face = 0; face < counts.size(); ++face) {
        for (int i = 0; i < counts[face]; ++i, ++fv) {
            int uv = -1;
            if (fn.getPolygonUVid(static_cast<int>(face), i, uv, &set) && uv >= 0 &&
                static_cast<unsigned int>(uv) < u.length()) {
                // Adds one value per face-vertex, even for a UV id seen before. The duplicates go
                // away in merge_equal_values, which also joins different ids that have equal
                // coordinates.
                values.push_back(
                    GfVec2f(u[static_cast<unsigned int>(uv)], v[static_cast<unsigned int>(uv)]));
                indices[fv] = static_cast<int>(values.size()) - 1;
            }
        }
    }
    if (values.empty()) {
        return;
    }
    // Merging has to come first: compress_indices compares indices, not coordinates, and before
    // the merge each assigned face-vertex has an index of its own.
    merge_equal_values(&values, &indices);
    const TfToken interpolation = compress_indices(counts, vertices, fn.numVertices(), &indices);
    UsdGeomPrimvar st =
        UsdGeomPrimvarsAPI(mesh.GetPrim())
            .CreatePrimvar(TfToken("st"), SdfValueTypeNames->TexCoord2fArray, interpolation);
    st.Set(values);
    st.SetIndices(indices);
}

void write_normals(const MFnMesh& fn, const UsdGeomMesh& mesh, size_t faceVertices) {
    MFloatVectorArray normals;
    MIntArray counts, ids;
    // Normals are written one per face-vertex, so the id count has to match the face-vertex count
    // of the mesh.
    if (!fn.getNormals(normals) || !fn.getNormalIds(counts, ids) || ids.length() != faceVertices) {
        return;
    }
    VtVec3fArray values(faceVertices);
    for (unsigned int i = 0; i < ids.length(); ++i) {
        const int id = ids[i];
        if (id < 0 || static_cast<unsigned int>(id) >= normals.length()) {
            // One bad id drops the normals altogether; nothing has been authored at this point.
            return;
        }
        const auto& n = normals[static_cast<unsigned int>(id)];
        values[i] = GfVec3f(n.x, n.y, n.z);
    }
    mesh.CreateNormalsAttr(VtValue(values));
    // The schema object is only a handle to its prim, so setting the interpolation through a
    // temporary copy authors on the same mesh.
    UsdGeomMesh(mesh).SetNormalsInterpolation(UsdGeomTokens->faceVarying);
}

}  // namespace

bool UsdMaya_WriteMesh(const MDagPath& shape, const UsdGeomMesh& mesh, const TfToken& scheme) {
    MStatus status;
    const MFnMesh fn(shape, &status);
    if (!status) {
        return false;
    }
    MFloatPointArray mayaPoints;
    MIntArray mayaCounts, mayaVertices;
    // Both reads must succeed before anything is authored, so a false return leaves the prim
    // untouched.
    if (!fn.getPoints(mayaPoints) || !fn.getVertices(mayaCounts, mayaVertices)) {
        return false;
    }
    VtVec3fArray points(mayaPoints.length());
    for (unsigned int i = 0; i < mayaPoints.length(); ++i) {
        points[i] = GfVec3f(mayaPoints[i].x, mayaPoints[i].y, mayaPoints[i].z);
    }
    VtIntArray counts(mayaCounts.length());
    for (unsigned int i = 0; i < mayaCounts.length(); ++i) {
        counts[i] = mayaCounts[i];
    }
    VtIntArray vertices(mayaVertices.length());
    for (unsigned int i = 0; i < mayaVertices.length(); ++i) {
        vertices[i] = mayaVertices[i];
    }

    mesh.CreatePointsAttr(VtValue(points));
    VtVec3fArray extent;
    if (UsdGeomPointBased::ComputeExtent(points, &extent)) {
        mesh.CreateExtentAttr(VtValue(extent));
    }
    mesh.CreateFaceVertexCountsAttr(VtValue(counts));
    mesh.CreateFaceVertexIndicesAttr(VtValue(vertices));

    const MFnDependencyNode dep(shape.node());
    const MPlug doubleSided = dep.findPlug("doubleSided", true, &status);
    // A shape without the attribute is exported as double sided, which differs from the UsdGeom
    // fallback of false and so has to be written.
    mesh.CreateDoubleSidedAttr(VtValue(status ? doubleSided.asBool() : true));

    if (scheme != UsdGeomTokens->catmullClark) {
        mesh.CreateSubdivisionSchemeAttr(VtValue(scheme));
    }
    if (scheme == UsdGeomTokens->none) {
        // Explicit normals belong to polygonal meshes; a subdivided surface gets its normals from
        // the subdivision.
        write_normals(fn, mesh, vertices.size());
    }
    write_uvs(fn, mesh, counts, vertices);
    return true;
}

PXR_NAMESPACE_CLOSE_SCOPE
