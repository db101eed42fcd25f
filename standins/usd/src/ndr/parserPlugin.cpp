/*
 * Registers the parser plug-in base with TfType and builds the placeholder node for results that
 * cannot be parsed.
 */
#include "pxr/usd/ndr/parserPlugin.h"

#include "pxr/usd/ndr/node.h"

PXR_NAMESPACE_OPEN_SCOPE

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<NdrParserPlugin>();
}

NdrParserPlugin::NdrParserPlugin() = default;

NdrParserPlugin::~NdrParserPlugin() = default;

// The placeholder keeps the result's identifier, version, name and family, but replaces the
// context and source type with a marker token.
NdrNodeUniquePtr NdrParserPlugin::GetInvalidNode(const NdrNodeDiscoveryResult& dr) {
    // A node without properties reports itself invalid.
    return std::make_unique<NdrNode>(dr.identifier, dr.version, dr.name, dr.family,
                                     TfToken("invalid node"), TfToken("invalid node"),
                                     std::string(), std::string(), NdrPropertyUniquePtrVec());
}

PXR_NAMESPACE_CLOSE_SCOPE
