/*
 * Gives typed access to the node registry: the lookups hand back shader nodes, so callers need not
 * cast from the Ndr base types. All use goes through the single instance from GetInstance. Results
 * are const raw pointers that the caller must not delete.
 */
#ifndef PXR_USD_SDR_REGISTRY_H
#define PXR_USD_SDR_REGISTRY_H

#include "pxr/base/tf/singleton.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/registry.h"
#include "pxr/usd/sdr/api.h"
#include "pxr/usd/sdr/declare.h"
#include "pxr/usd/sdr/shaderNode.h"

PXR_NAMESPACE_OPEN_SCOPE

/// The shader registry: the node registry whose nodes are shader nodes.
class SdrRegistry : public NdrRegistry {
public:
    /// The process-wide registry; created, with every discovery plug-in run, on first use.
    SDR_API static SdrRegistry& GetInstance();

    // Identifier lookups take no version filter, whereas those by name or family do, with
    // NdrVersionFilterDefaultOnly as the default. Pass another filter there to reach versions that
    // are not the default.
    SDR_API SdrShaderNodeConstPtr GetShaderNodeByIdentifier(
        const NdrIdentifier& identifier, const NdrTokenVec& typePriority = NdrTokenVec());
    SDR_API SdrShaderNodeConstPtr GetShaderNodeByIdentifierAndType(const NdrIdentifier& identifier,
                                                                   const TfToken& nodeType);
    SDR_API SdrShaderNodeConstPtr
    GetShaderNodeByName(const std::string& name, const NdrTokenVec& typePriority = NdrTokenVec(),
                        NdrVersionFilter filter = NdrVersionFilterDefaultOnly);
    SDR_API SdrShaderNodeConstPtr
    GetShaderNodeByNameAndType(const std::string& name, const TfToken& nodeType,
                               NdrVersionFilter filter = NdrVersionFilterDefaultOnly);
    SDR_API SdrShaderNodePtrVec GetShaderNodesByIdentifier(const NdrIdentifier& identifier);
    SDR_API SdrShaderNodePtrVec GetShaderNodesByName(
        const std::string& name, NdrVersionFilter filter = NdrVersionFilterDefaultOnly);
    SDR_API SdrShaderNodePtrVec GetShaderNodesByFamily(
        const TfToken& family = TfToken(), NdrVersionFilter filter = NdrVersionFilterDefaultOnly);

protected:
    // Needed because the constructor and destructor are protected, yet TfSingleton has to create
    // and destroy the instance.
    friend class TfSingleton<SdrRegistry>;

    SdrRegistry();
    // Not public, so code that holds a reference from GetInstance cannot delete the registry.
    ~SdrRegistry();
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
