#include "material_check.h"

#include <mayaUsd/utils/util.h>

#include <maya/MFn.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <standin/maya/session.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace ocelon::session {
namespace {

// The shading group's terminals, which the export walks upstream from.
const char* const kTerminals[] = {"surfaceShader", "volumeShader", "displacementShader"};

std::string name_of(const MObject& node) {
    return MFnDependencyNode(node).name().asChar();
}

// Collects the nodes of `node_type` at or upstream of `node`, through every incoming connection.
void collect_upstream(const MObject& node, const std::string& node_type,
                      std::set<std::string>& visited, std::set<std::string>& found) {
    MStatus status;
    const MFnDependencyNode fn(node, &status);
    if (!status || !visited.insert(fn.name().asChar()).second) {
        return;
    }
    if (fn.typeName().asChar() == node_type) {
        found.insert(fn.name().asChar());
    }
    MPlugArray plugs;
    fn.getConnections(plugs);
    for (unsigned int i = 0; i < plugs.length(); ++i) {
        if (!plugs[i].isDestination()) {
            continue;
        }
        const MPlug source = plugs[i].source();
        if (!source.isNull() && !source.node().hasFn(MFn::kShadingEngine)) {
            collect_upstream(source.node(), node_type, visited, found);
        }
    }
}

// The material path the export gave the shading group: the group's own name, or, for a group
// that kept the name Maya made for it, its surface shader's name followed by "SG".
std::string material_for(const MFnDependencyNode& group, const ExportedLayer& layer) {
    std::vector<std::string> names{PXR_NS::UsdMayaUtil::SanitizeName(group.name().asChar())};
    MStatus status;
    const MPlug surface = group.findPlug("surfaceShader", true, &status);
    const MPlug source = status ? surface.source() : MPlug();
    if (!source.isNull()) {
        names.push_back(PXR_NS::UsdMayaUtil::SanitizeName(name_of(source.node()) + "SG"));
    }
    for (const std::string& name : names) {
        for (const std::string& material : layer.materials) {
            if (material.size() > name.size() &&
                material.compare(material.size() - name.size(), name.size(), name) == 0 &&
                material[material.size() - name.size() - 1] == '/') {
                return material;
            }
        }
    }
    return std::string();
}

}  // namespace

std::vector<MaterialCount> count_per_material(const std::string& node_type,
                                              const ExportedLayer& layer) {
    std::vector<MaterialCount> counts;
    std::set<std::string> matched;
    for (const MObject& group : standin::maya::nodes_of_type("shadingEngine")) {
        MStatus status;
        const MFnDependencyNode fn(group, &status);
        if (!status || fn.isDefaultNode()) {
            continue;  // the export writes no material for the default groups
        }
        std::set<std::string> visited, found;
        for (const char* terminal : kTerminals) {
            const MPlug plug = fn.findPlug(terminal, true, &status);
            const MPlug source = status ? plug.source() : MPlug();
            if (!source.isNull()) {
                collect_upstream(source.node(), node_type, visited, found);
            }
        }
        MaterialCount count;
        count.material = material_for(fn, layer);
        count.nodes = static_cast<int>(found.size());
        if (!count.material.empty()) {
            matched.insert(count.material);
            count.exported = static_cast<int>(
                std::count_if(layer.shaders.begin(), layer.shaders.end(),
                              [&](const ShaderCheck& c) { return c.material == count.material; }));
        } else {
            count.material = "(no material for " + std::string(fn.name().asChar()) + ")";
        }
        if (count.nodes != 0 || count.exported != 0) {
            counts.push_back(count);
        }
    }
    MaterialCount outside{"(outside the shading groups' materials)", 0, 0};
    for (const ShaderCheck& c : layer.shaders) {
        outside.exported += matched.count(c.material) == 0 ? 1 : 0;
    }
    if (outside.exported != 0) {
        counts.push_back(outside);
    }
    return counts;
}

std::string surface_material(const MObject& node, const ExportedLayer& layer) {
    const std::string name = name_of(node);
    for (const MObject& group : standin::maya::nodes_of_type("shadingEngine")) {
        MStatus status;
        const MFnDependencyNode fn(group, &status);
        if (!status || fn.isDefaultNode()) {
            continue;
        }
        const MPlug plug = fn.findPlug("surfaceShader", true, &status);
        const MPlug source = status ? plug.source() : MPlug();
        if (!source.isNull() && name_of(source.node()) == name) {
            const std::string material = material_for(fn, layer);
            if (!material.empty()) {
                return material;
            }
        }
    }
    return std::string();
}

}  // namespace ocelon::session

namespace ocelon::session {

std::vector<std::string> nodes_on_no_material(const std::string& node_type) {
    std::set<std::string> visited, found;
    for (const MObject& group : standin::maya::nodes_of_type("shadingEngine")) {
        MStatus status;
        const MFnDependencyNode fn(group, &status);
        if (!status || fn.isDefaultNode()) {
            continue;
        }
        for (const char* terminal : kTerminals) {
            const MPlug plug = fn.findPlug(terminal, true, &status);
            const MPlug source = status ? plug.source() : MPlug();
            if (!source.isNull()) {
                collect_upstream(source.node(), node_type, visited, found);
            }
        }
    }
    std::vector<std::string> out;
    for (const MObject& node : standin::maya::nodes_of_type(node_type)) {
        if (found.count(name_of(node)) == 0) {
            out.push_back(name_of(node));
        }
    }
    return out;
}

}  // namespace ocelon::session
