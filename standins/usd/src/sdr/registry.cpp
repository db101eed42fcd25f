/*
 * Gives the Ndr registry an interface typed for shaders. Each lookup forwards to the general node
 * query and narrows what it returns with dynamic_cast, so no search or state is added here. Single
 * lookups turn a node of another class into null, while list lookups leave it out.
 */
#include "pxr/usd/sdr/registry.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Keeps the order of the input but may return fewer nodes, even none, because nodes that are not
// shader nodes are dropped. The result holds no null pointers.
SdrShaderNodePtrVec to_shader_nodes(const NdrNodeConstPtrVec& nodes) {
    SdrShaderNodePtrVec shaderNodes;
    for (NdrNodeConstPtr node : nodes) {
        if (auto shaderNode = dynamic_cast<SdrShaderNodeConstPtr>(node)) {
            shaderNodes.push_back(shaderNode);
        }
    }
    return shaderNodes;
}

}  // namespace

SdrRegistry::SdrRegistry() = default;

SdrRegistry::~SdrRegistry() = default;

// The instance is never deleted, so node pointers obtained from it are not invalidated by static
// destruction at exit.
SdrRegistry& SdrRegistry::GetInstance() {
    // Lives for the whole process, as the plug-ins it holds stay loaded.
    static SdrRegistry* const instance = new SdrRegistry;
    return *instance;
}

SdrShaderNodeConstPtr SdrRegistry::GetShaderNodeByIdentifier(const NdrIdentifier& identifier,
                                                             const NdrTokenVec& typePriority) {
    // A null result passes through dynamic_cast unchanged, so callers cannot tell a missing node
    // from one that is not a shader node.
    return dynamic_cast<SdrShaderNodeConstPtr>(GetNodeByIdentifier(identifier, typePriority));
}

SdrShaderNodeConstPtr SdrRegistry::GetShaderNodeByIdentifierAndType(const NdrIdentifier& identifier,
                                                                    const TfToken& nodeType) {
    return dynamic_cast<SdrShaderNodeConstPtr>(GetNodeByIdentifierAndType(identifier, nodeType));
}

SdrShaderNodeConstPtr SdrRegistry::GetShaderNodeByName(const std::string& name,
                                                       const NdrTokenVec& typePriority,
                                                       NdrVersionFilter filter) {
    // The cast is applied after one node has been chosen. If that node is not a shader node, no
    // other candidate is tried.
    return dynamic_cast<SdrShaderNodeConstPtr>(GetNodeByName(name, typePriority, filter));
}

SdrShaderNodeConstPtr SdrRegistry::GetShaderNodeByNameAndType(const std::string& name,
                                                              const TfToken& nodeType,
                                                              NdrVersionFilter filter) {
    return dynamic_cast<SdrShaderNodeConstPtr>(GetNodeByNameAndType(name, nodeType, filter));
}

SdrShaderNodePtrVec SdrRegistry::GetShaderNodesByIdentifier(const NdrIdentifier& identifier) {
    return to_shader_nodes(GetNodesByIdentifier(identifier));
}

SdrShaderNodePtrVec SdrRegistry::GetShaderNodesByName(const std::string& name,
                                                      NdrVersionFilter filter) {
    return to_shader_nodes(GetNodesByName(name, filter));
}

SdrShaderNodePtrVec SdrRegistry::GetShaderNodesByFamily(const TfToken& family,
                                                        NdrVersionFilter filter) {
    return to_shader_nodes(GetNodesByFamily(family, filter));
}

PXR_NAMESPACE_CLOSE_SCOPE
