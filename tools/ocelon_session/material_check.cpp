#include "material_check.h"

#include <mayaUsd/utils/util.h>

#include <maya/MDagPath.h>
#include <maya/MFn.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MItDag.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <pxr/base/tf/stringUtils.h>
#include <standin/maya/session.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ocelon::session {
namespace {

// The shading group's terminals, which the export walks upstream from, the surface first.
const char* const kTerminals[] = {"surfaceShader", "volumeShader", "displacementShader"};

std::string name_of(const MObject& node) {
    return MFnDependencyNode(node).name().asChar();
}

// Collects the names of the nodes at or upstream of `node`, through every incoming connection.
void collect_upstream(const MObject& node, std::set<std::string>& visited,
                      std::set<std::string>& found) {
    MStatus status;
    const MFnDependencyNode fn(node, &status);
    if (!status || !visited.insert(fn.name().asChar()).second) {
        return;
    }
    found.insert(fn.name().asChar());
    MPlugArray plugs;
    fn.getConnections(plugs);
    for (unsigned int i = 0; i < plugs.length(); ++i) {
        if (!plugs[i].isDestination()) {
            continue;
        }
        const MPlug source = plugs[i].source();
        if (!source.isNull() && !source.node().hasFn(MFn::kShadingEngine)) {
            collect_upstream(source.node(), visited, found);
        }
    }
}

// The material path the export gave the shading group: the group's own name, or, for a group
// that kept the name Maya made for it, its surface shader's name followed by "SG".
std::string material_for(const MFnDependencyNode& group, const ExportedLayer& layer) {
    // Names are sanitized in the way the export makes prim names, as in ns:eyeSG becoming
    // ns_eyeSG; the raw Maya name would not match.
    std::vector<std::string> names{PXR_NS::UsdMayaUtil::SanitizeName(group.name().asChar())};
    MStatus status;
    const MPlug surface = group.findPlug("surfaceShader", true, &status);
    const MPlug source = status ? surface.source() : MPlug();
    if (!source.isNull()) {
        names.push_back(PXR_NS::UsdMayaUtil::SanitizeName(name_of(source.node()) + "SG"));
    }
    // The outer loop runs over the names, so a material with the group's own name wins over one
    // named after the surface shader, wherever they stand in the layer.
    for (const std::string& name : names) {
        for (const std::string& material : layer.materials) {
            // Matches the whole last path element: eyeSG fits /mtl/eyeSG, where the character
            // before it at index 4 is a slash, but not /mtl/left_eyeSG. The size test comes first
            // to keep the subtraction from wrapping below zero.
            if (material.size() > name.size() &&
                material.compare(material.size() - name.size(), name.size(), name) == 0 &&
                material[material.size() - name.size() - 1] == '/') {
                return material;
            }
        }
    }
    return std::string();
}

// The shading groups that a mesh the export writes (one that is not an intermediate object)
// is assigned to, in some faces or whole: mayaUsd makes materials only for those.
std::set<std::string> groups_with_meshes() {
    std::set<std::string> groups;
    for (MItDag it(MItDag::kDepthFirst, MFn::kMesh); !it.isDone(); it.next()) {
        MDagPath path;
        if (!it.getPath(path) || MFnDagNode(path).isIntermediateObject()) {
            continue;
        }
        MStatus status;
        const MFnMesh fn(path, &status);
        MObjectArray assigned;
        MIntArray faces;
        if (!status || !fn.getConnectedShaders(path.instanceNumber(), assigned, faces)) {
            continue;
        }
        for (unsigned int i = 0; i < assigned.length(); ++i) {
            groups.insert(name_of(assigned[i]));
        }
    }
    return groups;
}

// A shading group the export wrote a material for (or should have), and what feeds it.
struct Group {
    std::string name;
    std::string material;             // empty when the layer has none for it
    bool meshes = false;              // whether an exported mesh is assigned to it
    std::set<std::string> upstream;   // nodes upstream of its terminals
    std::vector<std::string> direct;  // the nodes on its terminals, in kTerminals' order
};

std::vector<Group> shading_groups(const ExportedLayer& layer) {
    std::vector<Group> groups;
    const std::set<std::string> with_meshes = groups_with_meshes();
    for (const MObject& object : standin::maya::nodes_of_type("shadingEngine")) {
        MStatus status;
        const MFnDependencyNode fn(object, &status);
        if (!status || fn.isDefaultNode()) {
            continue;  // the export writes no material for the default groups
        }
        Group group{fn.name().asChar(),
                    material_for(fn, layer),
                    with_meshes.count(fn.name().asChar()) > 0,
                    {},
                    {}};
        std::set<std::string> visited;
        for (const char* terminal : kTerminals) {
            const MPlug plug = fn.findPlug(terminal, true, &status);
            const MPlug source = status ? plug.source() : MPlug();
            group.direct.push_back(source.isNull() ? std::string() : name_of(source.node()));
            if (!source.isNull()) {
                collect_upstream(source.node(), visited, group.upstream);
            }
        }
        groups.push_back(group);
    }
    return groups;
}

bool has_eye_prim(const ExportedLayer& layer, const std::string& path) {
    return std::any_of(layer.shaders.begin(), layer.shaders.end(),
                       [&](const ShaderCheck& c) { return c.prim == path; });
}

std::string prim_of(const std::string& node, const std::string& material,
                    const ExportedLayer& layer) {
    const std::string path = material + "/" + PXR_NS::TfMakeValidIdentifier(node);
    for (const std::string& candidate : {path, path + "_shader"}) {
        if (has_eye_prim(layer, candidate)) {
            return candidate;
        }
    }
    return std::string();
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

}  // namespace

ExportCount count_per_node(const std::vector<MObject>& eyes, const ExportedLayer& layer,
                           const std::vector<std::string>& export_warnings) {
    ExportCount count;
    const std::vector<Group> groups = shading_groups(layer);
    std::map<std::string, std::vector<std::string>> nodes_on;   // prim path -> nodes
    std::map<std::string, std::vector<std::string>> groups_on;  // material path -> groups
    std::vector<std::string> missing;
    std::set<std::string> accounted;
    for (const Group& group : groups) {
        if (!group.material.empty()) {
            groups_on[group.material].push_back(group.name);
        }
    }
    for (const MObject& eye : eyes) {
        NodeExport exported{name_of(eye), {}, {}, 0};
        for (const Group& group : groups) {
            // A group without meshes has no material to be exported to, unless the export made one.
            if (group.upstream.count(exported.node) == 0 ||
                (!group.meshes && group.material.empty())) {
                continue;
            }
            ++exported.materials;
            if (group.material.empty()) {
                missing.push_back(exported.node + " is not exported: its shading group " +
                                  group.name + " has no material in the export");
                continue;
            }
            std::string prim = prim_of(exported.node, group.material, layer);
            if (prim.empty()) {
                missing.push_back(exported.node + " is not exported to " + group.material);
                continue;
            }
            std::vector<std::string>& on = nodes_on[prim];
            if (std::find(on.begin(), on.end(), exported.node) == on.end()) {
                on.push_back(exported.node);
            }
            if (std::find(exported.prims.begin(), exported.prims.end(), prim) ==
                exported.prims.end()) {
                exported.prims.push_back(prim);
            }
            accounted.insert(prim);
        }
        count.nodes.push_back(exported);
    }
    for (NodeExport& exported : count.nodes) {
        for (const std::string& prim : exported.prims) {
            std::vector<std::string> others;
            for (const std::string& node : nodes_on[prim]) {
                if (node != exported.node) {
                    others.push_back(node);
                }
            }
            exported.shared_with.push_back(listed(others));
        }
    }

    // Two nodes on one prim: one of them is lost. The export's own words where it said so.
    for (const auto& [prim, nodes] : nodes_on) {
        if (nodes.size() < 2) {
            continue;
        }
        const auto said = std::find_if(
            export_warnings.begin(), export_warnings.end(),
            [&](const std::string& w) { return w.find("<" + prim + ">") != std::string::npos; });
        count.problems.push_back(said != export_warnings.end()
                                     ? *said
                                     : "the eye shaders " + listed(nodes) +
                                           " are both exported to <" + prim +
                                           ">: the layer holds one of them");
    }
    // Two shading groups on one material: its slots are those of one of them.
    for (const auto& [material, names] : groups_on) {
        if (names.size() > 1) {
            count.problems.push_back("the shading groups " + listed(names) +
                                     " are both exported to <" + material +
                                     ">: the material keeps the shaders of only one of them");
        }
    }
    count.problems.insert(count.problems.end(), missing.begin(), missing.end());
    for (const ShaderCheck& c : layer.shaders) {
        if (accounted.count(c.prim) == 0) {
            count.problems.push_back(c.prim + " is exported for no eye shader node of the scene");
        }
    }
    return count;
}

std::vector<std::string> eye_materials(const std::vector<MObject>& nodes,
                                       const ExportedLayer& layer) {
    const std::vector<Group> groups = shading_groups(layer);
    std::vector<std::string> materials;
    for (const MObject& node : nodes) {
        const std::string name = name_of(node);
        std::string material;
        // The surface slot first, then the others, in kTerminals' order.
        for (std::size_t slot = 0; slot < std::size(kTerminals) && material.empty(); ++slot) {
            for (const Group& group : groups) {
                if (!group.material.empty() && group.direct[slot] == name) {
                    material = group.material;
                    break;
                }
            }
        }
        materials.push_back(material);
    }
    return materials;
}

std::string eye_prim(const MObject& node, const std::string& material, const ExportedLayer& layer) {
    return prim_of(name_of(node), material, layer);
}

std::vector<std::string> nodes_on_no_material(const std::vector<MObject>& nodes) {
    std::set<std::string> upstream;
    for (const Group& group : shading_groups(ExportedLayer())) {
        upstream.insert(group.upstream.begin(), group.upstream.end());
    }
    std::vector<std::string> out;
    for (const MObject& node : nodes) {
        if (upstream.count(name_of(node)) == 0) {
            out.push_back(name_of(node));
        }
    }
    return out;
}

std::vector<NodeGroups> nodes_on_no_mesh(const std::vector<MObject>& nodes) {
    const std::vector<Group> groups = shading_groups(ExportedLayer());
    std::vector<NodeGroups> out;
    for (const MObject& node : nodes) {
        NodeGroups found{name_of(node), {}};
        bool exported = false;
        for (const Group& group : groups) {
            if (group.upstream.count(found.node) != 0) {
                exported = exported || group.meshes;
                found.groups.push_back(group.name);
            }
        }
        if (!exported && !found.groups.empty()) {
            out.push_back(found);
        }
    }
    return out;
}

}  // namespace ocelon::session
