#pragma once
// Compares, node by node, the eye shaders an export wrote with the nodes that feed the scene's
// shading groups: mayaUsd exports a shading node in every material it is upstream of, and each
// such node must be found there on a prim of its own.

#include "definition_check.h"

#include <maya/MObject.h>

#include <string>
#include <vector>

namespace ocelon::session {

// What the export made of one eye shader node.
struct NodeExport {
    std::string node;                      // its name in the scene
    std::vector<std::string> prims;        // its shaders in the layer, one per material it feeds
    std::vector<std::string> shared_with;  // by prim: the other nodes exported there, if any
    int materials = 0;                     // the shading groups it is upstream of
};

struct ExportCount {
    std::vector<NodeExport> nodes;      // one per node of `eyes`, in that order
    std::vector<std::string> problems;  // why the counts do not match; empty when they do
};

// Matches the exported eye shaders of `layer` with the nodes `eyes`: each node must be exported
// once into the material of every shading group it is upstream of, and no two nodes, nor two
// shading groups, on one prim. A problem about a prim that an export warning in
// `export_warnings` names is given as that warning.
ExportCount count_per_node(const std::vector<MObject>& eyes, const ExportedLayer& layer,
                           const std::vector<std::string>& export_warnings);

// For each of `nodes`, the material the export made for a shading group that it feeds: one whose
// surface shader it is, else one whose displacement or volume shader it is; empty when there is
// none.
std::vector<std::string> eye_materials(const std::vector<MObject>& nodes,
                                       const ExportedLayer& layer);

// The prim the eye shader `node` is exported to in `material`, as the layer has it: its name made
// an identifier, or that name with "_shader" (a node named like one of the writer's fixed prims);
// empty when the layer has neither.
std::string eye_prim(const MObject& node, const std::string& material, const ExportedLayer& layer);

// The names of those of `nodes` upstream of no shading group's terminal, which the export leaves
// out, in the order given.
std::vector<std::string> nodes_on_no_material(const std::vector<MObject>& nodes);

struct NodeGroups {
    std::string node;
    std::vector<std::string> groups;
};

// Those of `nodes` upstream of shading groups none of which has an exported mesh assigned, with
// those groups: mayaUsd makes no material for such a group, so the export leaves them out.
std::vector<NodeGroups> nodes_on_no_mesh(const std::vector<MObject>& nodes);

}  // namespace ocelon::session
