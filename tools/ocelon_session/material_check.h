#pragma once
// Compares, material by material, the eye shaders an export wrote with the nodes that feed each
// shading group: mayaUsd exports a shading node in every material it is upstream of.

#include "definition_check.h"

#include <maya/MObject.h>

#include <string>
#include <vector>

namespace ocelon::session {

struct MaterialCount {
    std::string material;  // the material's path in the exported layer, or what stands for it
    int exported = 0;      // shaders with the identifier below it
    int nodes = 0;         // nodes of the type upstream of its shading group
};

// One entry per shading group of the open scene that has nodes of `node_type` upstream or whose
// material holds exported shaders, and one for the shaders outside every such material.
std::vector<MaterialCount> count_per_material(const std::string& node_type,
                                              const ExportedLayer& layer);

// The material the export made for the first shading group whose surface shader is `node`, or
// empty when there is none.
std::string surface_material(const MObject& node, const ExportedLayer& layer);

// The nodes of `node_type` upstream of no shading group's terminal, which the export leaves out,
// in the scene's order.
std::vector<std::string> nodes_on_no_material(const std::string& node_type);

}  // namespace ocelon::session
