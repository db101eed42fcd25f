#pragma once
// The Maya scene's meshes as the viewport draws them: each mesh shape with the eye shader of its
// shading group, triangulated with its map1 UVs and smooth normals.

#include "picture_camera.h"

#include <maya/MObject.h>
#include <standin/maya/viewport.h>

#include <string>
#include <vector>

namespace ocelon::session {

struct SceneMesh {
    std::string path;  // the shape's full DAG path (its first instance)
    // The surface shader of its shading group when that is an eye shader; null otherwise, and
    // `why_not` says why the viewport does not draw it with an eye.
    MObject eye;
    std::string why_not;
    // The triangles drawn: one vertex per face-vertex (UVs unwelded), smooth vertex normals,
    // object space with the path's inclusive matrix as its world. Only for meshes with an eye.
    standin::maya::DrawMesh mesh;
};

struct SceneMeshes {
    std::vector<SceneMesh> meshes;  // every mesh that is not an intermediate object, DAG order
    // The world bounding box of all their points; meaningful only with meshes.
    Point low{0.0, 0.0, 0.0};
    Point high{0.0, 0.0, 0.0};
};

// The scene's meshes as they are now.
SceneMeshes scene_meshes();

}  // namespace ocelon::session
