/*
 * Collects shader nodes from discovery plug-ins and parses them on demand with parser plug-ins.
 * Construction sets up the parsers, then runs discovery to fill _discoveryResults. Node lookups
 * scan that list in order and pass matches to _FindOrParseNodeInCache, which fills _nodeMap. Extra
 * plug-ins must be added before the first node is stored in that map. The state is guarded by
 * _nodeMapMutex, which is recursive because locked methods call each other; the private helpers
 * lock nothing and rely on their callers.
 */
#include "pxr/usd/ndr/registry.h"

#include "pxr/base/plug/registry.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/envSetting.h"
#include "pxr/base/tf/stringUtils.h"

#include <algorithm>
#include <set>

PXR_NAMESPACE_OPEN_SCOPE

TF_DEFINE_ENV_SETTING(PXR_NDR_SKIP_DISCOVERY_PLUGIN_DISCOVERY, 0,
                      "Non-zero: no discovery plug-ins are looked for in plug-in descriptions.");
TF_DEFINE_ENV_SETTING(PXR_NDR_SKIP_PARSER_PLUGIN_DISCOVERY, 0,
                      "Non-zero: no parser plug-ins are looked for in plug-in descriptions.");
TF_DEFINE_ENV_SETTING(PXR_NDR_DISABLE_PLUGINS, "",
                      "Comma-separated type names of discovery and parser plug-ins to leave out.");

namespace {

// Type names listed in PXR_NDR_DISABLE_PLUGINS (comma separated).
std::set<std::string> disabled_plugins() {
    std::set<std::string> names;
    for (const std::string& name : TfStringSplit(TfGetEnvSetting(PXR_NDR_DISABLE_PLUGINS), ",")) {
        // Skips the empty pieces that come from an unset variable or from "A,,B". Spaces are not
        // trimmed, so "A, B" yields " B", which does not match a type named "B".
        if (!name.empty()) {
            names.insert(name);
        }
    }
    return names;
}

// Derived types of Base declared in plug-in descriptions or defined in loaded code,
// minus the disabled ones.
template <class Base>
std::vector<TfType> find_plugin_types() {
    std::set<TfType> found;
    PlugRegistry::GetInstance().GetAllDerivedTypes<Base>(&found);
    const std::set<std::string> disabled = disabled_plugins();
    std::vector<TfType> types;
    for (const TfType& type : found) {
        // The comparison is with the full registered type name and is case-sensitive.
        if (!disabled.count(type.GetTypeName())) {
            types.push_back(type);
        }
    }
    return types;
}

NdrRegistry::DiscoveryPluginRefPtrVec instantiate_discovery_plugins(
    const std::vector<TfType>& types) {
    NdrRegistry::DiscoveryPluginRefPtrVec plugins;
    for (const TfType& type : types) {
        NdrDiscoveryPluginFactoryBase* pluginFactory =
            type.GetFactory<NdrDiscoveryPluginFactoryBase>();
        // A type without a factory is reported and skipped, so one bad plug-in does not keep the
        // others from loading.
        if (!TF_VERIFY(pluginFactory)) {
            continue;
        }
        plugins.push_back(pluginFactory->New());
    }
    return plugins;
}

bool matches_version_filter(const NdrNodeDiscoveryResult& dr, NdrVersionFilter filter) {
    // Looks at the result's own default mark; version numbers are not compared to find the highest
    // one.
    return filter == NdrVersionFilterAllVersions || dr.version.IsDefault();
}

}  // namespace

// The view of the registry that discovery plug-ins get while they run. It lets them label their
// results with the source type of the parser that will later handle them.
class NdrRegistry::_DiscoveryContext : public NdrDiscoveryPluginContext {
public:
    explicit _DiscoveryContext(const NdrRegistry& registry) : _registry(registry) {}

    TfToken GetSourceType(const TfToken& discoveryType) const override {
        const NdrParserPlugin* parser = _registry._GetParserForDiscoveryType(discoveryType);
        // When no parser claims the discovery type, the plug-in gets an empty token instead of an
        // error.
        return parser ? parser->GetSourceType() : TfToken();
    }

private:
    // Held by reference, so a context must not outlive its registry; _RunDiscoveryPlugins keeps it
    // on the stack for one run.
    const NdrRegistry& _registry;
};

NdrRegistry::NdrRegistry() {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    // Parsers must exist before discovery runs, because the context answers GetSourceType by
    // searching _parserPlugins. In the other order, plug-ins that ask would get empty source
    // types.
    if (!TfGetEnvSetting(PXR_NDR_SKIP_PARSER_PLUGIN_DISCOVERY)) {
        const std::vector<TfType> types = find_plugin_types<NdrParserPlugin>();
        _InstantiateParserPlugins(std::set<TfType>(types.begin(), types.end()));
    }
    if (!TfGetEnvSetting(PXR_NDR_SKIP_DISCOVERY_PLUGIN_DISCOVERY)) {
        _discoveryPlugins = instantiate_discovery_plugins(find_plugin_types<NdrDiscoveryPlugin>());
    }
    // With discovery skipped the list is empty and this call does nothing; results can still
    // arrive through AddDiscoveryResult.
    _RunDiscoveryPlugins(_discoveryPlugins);
}

NdrRegistry::~NdrRegistry() = default;

// In the order of their type names.
void NdrRegistry::_InstantiateParserPlugins(const std::set<TfType>& parserPluginTypes) {
    std::vector<TfType> types(parserPluginTypes.begin(), parserPluginTypes.end());
    // The order decides which parser wins when two claim the same discovery type, since the search
    // takes the first match. Sorting by name makes that choice repeatable within one call. Parsers
    // from a later call are appended, so earlier ones keep precedence.
    std::sort(types.begin(), types.end(),
              [](const TfType& a, const TfType& b) { return a.GetTypeName() < b.GetTypeName(); });
    for (const TfType& type : types) {
        NdrParserPluginFactoryBase* pluginFactory = type.GetFactory<NdrParserPluginFactoryBase>();
        if (!TF_VERIFY(pluginFactory)) {
            continue;
        }
        // _parserPlugins takes ownership of the new parser here.
        _parserPlugins.emplace_back(pluginFactory->New());
    }
}

// Appends the results in plug-in order without removing duplicates. That order matters later:
// lookups try earlier results first. The caller must hold the mutex.
void NdrRegistry::_RunDiscoveryPlugins(const DiscoveryPluginRefPtrVec& plugins) {
    const _DiscoveryContext context(*this);
    for (const NdrDiscoveryPluginRefPtr& plugin : plugins) {
        if (!plugin) {
            continue;
        }
        for (NdrNodeDiscoveryResult& dr : plugin->DiscoverNodes(context)) {
            _discoveryResults.push_back(std::move(dr));
        }
    }
}

void NdrRegistry::SetExtraDiscoveryPlugins(DiscoveryPluginRefPtrVec plugins) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    // The test is for stored nodes, not for past lookups: after lookups that all failed the map is
    // still empty and plug-ins are still accepted.
    if (!_nodeMap.empty()) {
        TF_CODING_ERROR(
            "SetExtraDiscoveryPlugins() cannot be called after nodes have been parsed; "
            "ignoring.");
        return;
    }
    // Just the new plug-ins are run; running the whole list again would add the earlier results a
    // second time.
    _RunDiscoveryPlugins(plugins);
    _discoveryPlugins.insert(_discoveryPlugins.end(), plugins.begin(), plugins.end());
}

void NdrRegistry::SetExtraDiscoveryPlugins(const std::vector<TfType>& pluginTypes) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    // Checked here as well as in the overload below, so that no plug-in is instantiated only to be
    // ignored. The overload locks again, which the recursive mutex allows.
    if (!_nodeMap.empty()) {
        TF_CODING_ERROR(
            "SetExtraDiscoveryPlugins() cannot be called after nodes have been parsed; "
            "ignoring.");
        return;
    }
    SetExtraDiscoveryPlugins(instantiate_discovery_plugins(pluginTypes));
}

void NdrRegistry::SetExtraParserPlugins(const std::vector<TfType>& pluginTypes) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    if (!_nodeMap.empty()) {
        TF_CODING_ERROR(
            "SetExtraParserPlugins() cannot be called after nodes have been parsed; ignoring.");
        return;
    }
    // The set drops types given twice in this call. Discovery is not repeated, but results already
    // collected can use the new parsers, because a parser is looked up when a node is parsed.
    _InstantiateParserPlugins(std::set<TfType>(pluginTypes.begin(), pluginTypes.end()));
}

void NdrRegistry::AddDiscoveryResult(NdrNodeDiscoveryResult&& discoveryResult) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    // Unlike the plug-in setters, this is accepted after parsing has begun. The new result goes
    // last in lookup order, and if its identifier and source type are already cached, lookups
    // return the cached node.
    _discoveryResults.push_back(std::move(discoveryResult));
}

void NdrRegistry::AddDiscoveryResult(const NdrNodeDiscoveryResult& discoveryResult) {
    // Makes a copy and passes it to the moving overload, which takes the lock.
    AddDiscoveryResult(NdrNodeDiscoveryResult(discoveryResult));
}

// Joins the lists in plug-in order; a location named by two plug-ins appears twice.
NdrStringVec NdrRegistry::GetSearchURIs() const {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    NdrStringVec uris;
    for (const NdrDiscoveryPluginRefPtr& plugin : _discoveryPlugins) {
        const NdrStringVec& pluginUris = plugin->GetSearchURIs();
        uris.insert(uris.end(), pluginUris.begin(), pluginUris.end());
    }
    return uris;
}

NdrIdentifierVec NdrRegistry::GetNodeIdentifiers(const TfToken& family,
                                                 NdrVersionFilter filter) const {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    NdrIdentifierVec identifiers;
    NdrIdentifierSet seen;
    for (const NdrNodeDiscoveryResult& dr : _discoveryResults) {
        // An empty family matches all results. The insert into seen comes last, so a result that
        // fails the filter does not block a later one with the same identifier.
        if ((family.IsEmpty() || dr.family == family) && matches_version_filter(dr, filter) &&
            seen.insert(dr.identifier).second) {
            // Taken from discovery alone, without parsing, so an identifier listed here may still
            // give null from GetNodeByIdentifier.
            identifiers.push_back(dr.identifier);
        }
    }
    return identifiers;
}

NdrStringVec NdrRegistry::GetNodeNames(const TfToken& family) const {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    NdrStringVec names;
    NdrStringSet seen;
    for (const NdrNodeDiscoveryResult& dr : _discoveryResults) {
        // No version filter applies here, so a name is listed even if its results are all
        // non-default versions. Several versions sharing a name give one entry.
        if ((family.IsEmpty() || dr.family == family) && seen.insert(dr.name).second) {
            names.push_back(dr.name);
        }
    }
    return names;
}

// Returns the first parser that claims the type, or null. The pointer is borrowed from
// _parserPlugins, and the caller must hold the mutex.
NdrParserPlugin* NdrRegistry::_GetParserForDiscoveryType(const TfToken& discoveryType) const {
    for (const std::unique_ptr<NdrParserPlugin>& parser : _parserPlugins) {
        const NdrTokenVec& types = parser->GetDiscoveryTypes();
        if (std::find(types.begin(), types.end(), discoveryType) != types.end()) {
            return parser.get();
        }
    }
    return nullptr;
}

NdrNodeConstPtr NdrRegistry::_FindOrParseNodeInCache(const NdrNodeDiscoveryResult& dr) {
    // The key is identifier plus source type alone. A later result with the same pair gets the
    // node already stored, even if its name, version or location differs.
    const _NodeMapKey key(dr.identifier, dr.sourceType);
    const auto cached = _nodeMap.find(key);
    if (cached != _nodeMap.end()) {
        return cached->second.get();
    }
    NdrParserPlugin* parser = _GetParserForDiscoveryType(dr.discoveryType);
    // No parser means null without an error. None of the failures here is remembered, so each
    // later lookup tries again and may report the same error again.
    if (!parser) {
        return nullptr;
    }
    NdrNodeUniquePtr node = parser->Parse(dr);
    if (!node) {
        TF_RUNTIME_ERROR("Parser for asset @%s@ of type %s returned null", dr.resolvedUri.c_str(),
                         dr.discoveryType.GetText());
        return nullptr;
    }
    // A valid node must repeat the identity its discovery result promised, since lookups choose by
    // the result and not by the node. Invalid nodes skip the comparison, so a placeholder from
    // GetInvalidNode, whose source type differs, is still stored and returned.
    if (node->IsValid() && (node->GetIdentifier() != dr.identifier || node->GetName() != dr.name ||
                            node->GetVersion() != dr.version || node->GetFamily() != dr.family ||
                            node->GetSourceType() != dr.sourceType)) {
        TF_RUNTIME_ERROR(
            "Parsed node %s:%s:%s:%s:%s doesn't match discovery result created for asset @%s@ - "
            "%s:%s:%s:%s:%s (identifier:version:name:family:source type); discarding.",
            node->GetIdentifier().GetText(), node->GetVersion().GetString().c_str(),
            node->GetName().c_str(), node->GetFamily().GetText(), node->GetSourceType().GetText(),
            dr.resolvedUri.c_str(), dr.identifier.GetText(), dr.version.GetString().c_str(),
            dr.name.c_str(), dr.family.GetText(), dr.sourceType.GetText());
        return nullptr;
    }
    // The map owns the node and hands out a borrowed pointer. If the key was filled in the
    // meantime, for instance by a nested lookup during Parse, emplace keeps the earlier node and
    // that one is returned.
    return _nodeMap.emplace(key, std::move(node)).first->second.get();
}

NdrNodeConstPtr NdrRegistry::GetNodeByIdentifier(const NdrIdentifier& identifier,
                                                 const NdrTokenVec& typePriority) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    // Without priorities, the first result in discovery order that parses wins; a failed parse
    // moves on to the next match.
    if (typePriority.empty()) {
        for (const NdrNodeDiscoveryResult& dr : _discoveryResults) {
            if (dr.identifier == identifier) {
                if (NdrNodeConstPtr node = _FindOrParseNodeInCache(dr)) {
                    return node;
                }
            }
        }
        return nullptr;
    }
    // Type order outranks discovery order: with priorities {A, B}, a node of type A is chosen even
    // if one of type B was discovered first. Types not in the list are not tried.
    for (const TfToken& sourceType : typePriority) {
        if (NdrNodeConstPtr node = GetNodeByIdentifierAndType(identifier, sourceType)) {
            return node;
        }
    }
    return nullptr;
}

NdrNodeConstPtr NdrRegistry::GetNodeByIdentifierAndType(const NdrIdentifier& identifier,
                                                        const TfToken& sourceType) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    for (const NdrNodeDiscoveryResult& dr : _discoveryResults) {
        // Several results can share this pair, so a failed parse does not end the search.
        if (dr.identifier == identifier && dr.sourceType == sourceType) {
            if (NdrNodeConstPtr node = _FindOrParseNodeInCache(dr)) {
                return node;
            }
        }
    }
    return nullptr;
}

NdrNodeConstPtr NdrRegistry::GetNodeByName(const std::string& name, const NdrTokenVec& typePriority,
                                           NdrVersionFilter filter) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    // Follows the same two paths as GetNodeByIdentifier. Since versions may share a name, the
    // filter decides which of them can be chosen.
    if (typePriority.empty()) {
        for (const NdrNodeDiscoveryResult& dr : _discoveryResults) {
            if (dr.name == name && matches_version_filter(dr, filter)) {
                if (NdrNodeConstPtr node = _FindOrParseNodeInCache(dr)) {
                    return node;
                }
            }
        }
        return nullptr;
    }
    for (const TfToken& sourceType : typePriority) {
        if (NdrNodeConstPtr node = GetNodeByNameAndType(name, sourceType, filter)) {
            return node;
        }
    }
    return nullptr;
}

NdrNodeConstPtr NdrRegistry::GetNodeByNameAndType(const std::string& name,
                                                  const TfToken& sourceType,
                                                  NdrVersionFilter filter) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    for (const NdrNodeDiscoveryResult& dr : _discoveryResults) {
        // With all versions allowed, the earliest discovered match that parses is returned, which
        // need not be the default or the newest.
        if (dr.name == name && dr.sourceType == sourceType && matches_version_filter(dr, filter)) {
            if (NdrNodeConstPtr node = _FindOrParseNodeInCache(dr)) {
                return node;
            }
        }
    }
    return nullptr;
}

NdrNodeConstPtrVec NdrRegistry::GetNodesByIdentifier(const NdrIdentifier& identifier) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    NdrNodeConstPtrVec nodes;
    for (const NdrNodeDiscoveryResult& dr : _discoveryResults) {
        if (dr.identifier == identifier) {
            NdrNodeConstPtr node = _FindOrParseNodeInCache(dr);
            // Results with the same identifier and source type share one cached node, so the
            // pointer check keeps it from being listed twice. Failed parses are left out.
            if (node && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
                nodes.push_back(node);
            }
        }
    }
    return nodes;
}

NdrNodeConstPtrVec NdrRegistry::GetNodesByName(const std::string& name, NdrVersionFilter filter) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    NdrNodeConstPtrVec nodes;
    for (const NdrNodeDiscoveryResult& dr : _discoveryResults) {
        // Parses every match that is not cached yet, so the first call for a name can cost much
        // more than later ones.
        if (dr.name == name && matches_version_filter(dr, filter)) {
            NdrNodeConstPtr node = _FindOrParseNodeInCache(dr);
            if (node && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
                nodes.push_back(node);
            }
        }
    }
    return nodes;
}

NdrNodeConstPtrVec NdrRegistry::GetNodesByFamily(const TfToken& family, NdrVersionFilter filter) {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    NdrNodeConstPtrVec nodes;
    for (const NdrNodeDiscoveryResult& dr : _discoveryResults) {
        // An empty family together with all versions selects every result, which makes this call
        // parse the whole registry.
        if ((family.IsEmpty() || dr.family == family) && matches_version_filter(dr, filter)) {
            NdrNodeConstPtr node = _FindOrParseNodeInCache(dr);
            if (node && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
                nodes.push_back(node);
            }
        }
    }
    return nodes;
}

NdrTokenVec NdrRegistry::GetAllNodeSourceTypes() const {
    std::lock_guard<std::recursive_mutex> lock(_nodeMapMutex);
    // The set merges both sources, removes duplicates and sorts. A parser's type is listed even
    // when no node of that type was discovered, and nothing is parsed.
    std::set<TfToken> types;
    for (const std::unique_ptr<NdrParserPlugin>& parser : _parserPlugins) {
        if (!parser->GetSourceType().IsEmpty()) {
            types.insert(parser->GetSourceType());
        }
    }
    for (const NdrNodeDiscoveryResult& dr : _discoveryResults) {
        if (!dr.sourceType.IsEmpty()) {
            types.insert(dr.sourceType);
        }
    }
    return NdrTokenVec(types.begin(), types.end());
}

PXR_NAMESPACE_CLOSE_SCOPE
