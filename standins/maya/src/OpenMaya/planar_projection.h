#pragma once
// Planar UV projection as the polyPlanarProj node applies it: the chosen faces' UVs in one UV
// set replaced by the orthogonal projection of their points onto a plane, and the face component
// lists (componentList) that choose them.

#include "mesh_geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace standin_maya_mesh {

struct PlanarProjection {
    // Takes a mesh point (a row vector) into the plane's frame: the plane's centre at the
    // origin, its width along x, its height along y, the projection along z.
    double toPlane[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double size[2] = {1.0, 1.0};         // ps: the plane's width and height
    double imageCenter[2] = {0.5, 0.5};  // ic: the UV the plane's centre maps to
    double imageScale[2] = {1.0, 1.0};   // is: the UV extent the plane's size maps to
    std::string uvSet;                   // uvs: empty for the mesh's current set
};

// The faces a component list names: `all` for f[*], else inclusive ranges.
struct FaceComponents {
    bool all = false;
    std::vector<std::pair<long, long>> ranges;
    bool contains(long face) const;
};

// Parses a componentList's values as scene files write them: a count, then that many items
// such as "f[0:399]", "f[12]" or "f[*]". False with `error` for other components or bad text.
bool parseFaceComponents(const std::vector<std::string>& values, FaceComponents& faces,
                         std::string& error);

// `mesh` with the UVs of the faces in `faces` projected. Faces left out keep their UVs; the
// projected faces get one new UV per vertex they use. Null with `problem` set when the UV set
// is missing or the projection size is not positive.
std::shared_ptr<const MeshGeometry> projectPlanar(const MeshGeometry& mesh,
                                                  const PlanarProjection& projection,
                                                  const FaceComponents& faces,
                                                  std::string& problem);

}  // namespace standin_maya_mesh
