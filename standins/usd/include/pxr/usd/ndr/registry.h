/*
 * Declares the registry that joins discovery and parsing. Discovery plug-ins fill a list of
 * results, a parser is picked by discovery type, and the parsed node is cached and returned as a
 * raw pointer. Plug-ins have to be added before the first node is parsed. Queries for identifiers
 * and names are const, while node lookups are not, because they may parse and add to the cache.
 */
#ifndef PXR_USD_NDR_REGISTRY_H
#define PXR_USD_NDR_REGISTRY_H

#include "pxr/base/tf/type.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/api.h"
#include "pxr/usd/ndr/declare.h"
#include "pxr/usd/ndr/discoveryPlugin.h"
#include "pxr/usd/ndr/node.h"
#include "pxr/usd/ndr/nodeDiscoveryResult.h"
#include "pxr/usd/ndr/parserPlugin.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

PXR_NAMESPACE_OPEN_SCOPE

/// The node definition registry: gathers discovery results from the discovery
/// plug-ins and parses them into nodes on demand.
class NdrRegistry : public TfWeakBase {
public:
    using DiscoveryPluginRefPtrVec = NdrDiscoveryPluginRefPtrVector;

    /// Adds discovery plug-ins and runs them. Must come before any node is parsed.
    NDR_API void SetExtraDiscoveryPlugins(DiscoveryPluginRefPtrVec plugins);
    // Takes types in place of instances; the plug-in objects are made through the factories
    // registered with TfType.
    NDR_API void SetExtraDiscoveryPlugins(const std::vector<TfType>& pluginTypes);

    /// Adds parser plug-ins. Must come before any node is parsed.
    NDR_API void SetExtraParserPlugins(const std::vector<TfType>& pluginTypes);

    /// Adds one discovery result as if a discovery plug-in had found it.
    NDR_API void AddDiscoveryResult(NdrNodeDiscoveryResult&& discoveryResult);
    NDR_API void AddDiscoveryResult(const NdrNodeDiscoveryResult& discoveryResult);

    NDR_API NdrStringVec GetSearchURIs() const;

    // An empty family places no limit on the family. The default filter lists only default
    // versions, so ask for all versions to see the rest.
    NDR_API NdrIdentifierVec
    GetNodeIdentifiers(const TfToken& family = TfToken(),
                       NdrVersionFilter filter = NdrVersionFilterDefaultOnly) const;
    NDR_API NdrStringVec GetNodeNames(const TfToken& family = TfToken()) const;

    // typePriority lists source types from most to least preferred; an empty list states no
    // preference.
    NDR_API NdrNodeConstPtr GetNodeByIdentifier(const NdrIdentifier& identifier,
                                                const NdrTokenVec& typePriority = NdrTokenVec());
    // Names the source type exactly, which matters when one identifier has nodes of several source
    // types.
    NDR_API NdrNodeConstPtr GetNodeByIdentifierAndType(const NdrIdentifier& identifier,
                                                       const TfToken& sourceType);
    NDR_API NdrNodeConstPtr GetNodeByName(const std::string& name,
                                          const NdrTokenVec& typePriority = NdrTokenVec(),
                                          NdrVersionFilter filter = NdrVersionFilterDefaultOnly);
    NDR_API NdrNodeConstPtr
    GetNodeByNameAndType(const std::string& name, const TfToken& sourceType,
                         NdrVersionFilter filter = NdrVersionFilterDefaultOnly);

    // Can return several nodes for one identifier, one for each source type.
    NDR_API NdrNodeConstPtrVec GetNodesByIdentifier(const NdrIdentifier& identifier);
    NDR_API NdrNodeConstPtrVec
    GetNodesByName(const std::string& name, NdrVersionFilter filter = NdrVersionFilterDefaultOnly);
    NDR_API NdrNodeConstPtrVec GetNodesByFamily(
        const TfToken& family = TfToken(), NdrVersionFilter filter = NdrVersionFilterDefaultOnly);

    /// Source types of the nodes that have been parsed and of the parser plug-ins.
    NDR_API NdrTokenVec GetAllNodeSourceTypes() const;

protected:
    NdrRegistry(const NdrRegistry&) = delete;
    NdrRegistry& operator=(const NdrRegistry&) = delete;

    // Protected, so instances are made and destroyed only through a derived class or a friend.
    NDR_API NdrRegistry();
    NDR_API ~NdrRegistry();

private:
    // Nested and a friend, so it can reach the private parser lookup when a discovery plug-in asks
    // for a source type.
    class _DiscoveryContext;
    friend class _DiscoveryContext;
    using _NodeMapKey = std::pair<NdrIdentifier, TfToken>;

    void _RunDiscoveryPlugins(const DiscoveryPluginRefPtrVec& discoveryPlugins);
    // The set holds each type once, so a parser type listed twice yields one entry.
    void _InstantiateParserPlugins(const std::set<TfType>& parserPluginTypes);
    // The node stays owned by _nodeMap, so callers get a pointer they must not delete.
    NdrNodeConstPtr _FindOrParseNodeInCache(const NdrNodeDiscoveryResult& dr);
    NdrParserPlugin* _GetParserForDiscoveryType(const TfToken& discoveryType) const;

    // Mutable so that const queries can lock it, and recursive so that a method holding it can
    // call another that locks it again.
    mutable std::recursive_mutex _nodeMapMutex;
    DiscoveryPluginRefPtrVec _discoveryPlugins;
    std::vector<std::unique_ptr<NdrParserPlugin>> _parserPlugins;
    std::vector<NdrNodeDiscoveryResult> _discoveryResults;
    // Keyed by identifier and source type, so one identifier can have a node per source type.
    // Nodes live on the heap, so pointers already handed out stay valid as the map grows. Declared
    // after _parserPlugins, so the nodes are destroyed before the parsers.
    std::map<_NodeMapKey, NdrNodeUniquePtr> _nodeMap;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
