/*
 * Keeps one process-wide table of schemas, filled by registration and read by identifier, by type
 * or by prim type name. Lookups first make the type registry run its functions, then read under a
 * single mutex. The joined property list of a prim type is built on first request and cached; a
 * new registration drops the cached lists but keeps them alive, since callers hold references into
 * them.
 */
#include "usd/schemaDefs.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/usd/usd/schemaBase.h"

#include <map>
#include <memory>
#include <mutex>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

using _Properties = std::vector<Usd_SchemaProperty>;

struct _Registry {
    std::mutex mutex;
    std::map<TfToken, TfType> byIdentifier;
    // Only types recorded with at least one property have an entry here.
    std::map<TfType, _Properties> own;
    // The properties of each prim type name, own and inherited; entries are never freed, so
    // that what was handed out stays valid after a registration replaces them.
    std::map<TfToken, std::shared_ptr<const _Properties>> byPrimType;
    std::vector<std::shared_ptr<const _Properties>> retired;
};

_Registry& _Get() {
    // Never deleted, so it can still be used while other statics are being destroyed at exit.
    static _Registry* registry = new _Registry;
    return *registry;
}

// Makes sure the registry functions that record schemas have run.
void _EnsureRegistered() {
    // Must run before the mutex is taken: the registry functions it sets off call
    // Usd_RegisterSchema, which locks the same non-recursive mutex.
    static const bool subscribed = !TfType::Find<UsdSchemaBase>().IsUnknown();
    (void)subscribed;
}

// The properties of a type and its ancestors (the type first); the nearest definition of a
// name wins.
std::shared_ptr<const _Properties> _Collect(const _Registry& r,
                                            const std::vector<TfType>& lineage) {
    auto props = std::make_shared<_Properties>();
    // If a class and its base both define a name, the class comes first in the lineage and the
    // base's entry is skipped.
    for (const TfType& t : lineage) {
        const auto own = r.own.find(t);
        if (own == r.own.end()) {
            continue;
        }
        for (const Usd_SchemaProperty& p : own->second) {
            bool known = false;
            for (const Usd_SchemaProperty& q : *props) {
                known = known || q.name == p.name;
            }
            if (!known) {
                props->push_back(p);
            }
        }
    }
    return props;
}

}  // namespace

void Usd_RegisterSchema(const TfType& type, const TfToken& identifier,
                        std::vector<Usd_SchemaProperty> properties) {
    if (!TF_VERIFY(!type.IsUnknown() && !identifier.IsEmpty())) {
        return;
    }
    type.AddAlias(TfType::Declare("UsdSchemaBase"), identifier.GetString());
    _Registry& r = _Get();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.byIdentifier[identifier] = type;
    // An empty list leaves properties recorded earlier for the type in place.
    if (!properties.empty()) {
        r.own[type] = std::move(properties);
    }
    // Any cached list may include the type just changed, so none is kept for lookup.
    for (auto& entry : r.byPrimType) {
        r.retired.push_back(std::move(entry.second));
    }
    r.byPrimType.clear();
}

TfType Usd_FindSchemaType(const TfToken& identifier) {
    if (identifier.IsEmpty()) {
        return TfType();
    }
    _EnsureRegistered();
    _Registry& r = _Get();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto it = r.byIdentifier.find(identifier);
    return it == r.byIdentifier.end() ? TfType() : it->second;
}

TfToken Usd_SchemaIdentifier(const TfType& type) {
    _EnsureRegistered();
    _Registry& r = _Get();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A type recorded under two identifiers yields the one that sorts first in the map.
    for (const auto& entry : r.byIdentifier) {
        if (entry.second == type) {
            return entry.first;
        }
    }
    return TfToken();
}

const std::vector<Usd_SchemaProperty>& Usd_GetSchemaProperties(const TfToken& primTypeName) {
    static const _Properties none;
    if (primTypeName.IsEmpty()) {
        return none;
    }
    _EnsureRegistered();
    _Registry& r = _Get();
    TfType type;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        const auto cached = r.byPrimType.find(primTypeName);
        if (cached != r.byPrimType.end()) {
            return *cached->second;
        }
        const auto it = r.byIdentifier.find(primTypeName);
        if (it == r.byIdentifier.end()) {
            // This miss is not cached, so a schema registered later is found.
            return none;
        }
        type = it->second;
    }
    // The type registry is not asked while the lock is held: its registry functions take it.
    std::vector<TfType> lineage;
    type.GetAllAncestorTypes(&lineage);
    std::lock_guard<std::mutex> lock(r.mutex);
    // Looked up again because another thread may have built the list while the lock was released.
    auto it = r.byPrimType.find(primTypeName);
    if (it == r.byPrimType.end()) {
        it = r.byPrimType.emplace(primTypeName, _Collect(r, lineage)).first;
    }
    return *it->second;
}

const Usd_SchemaProperty* Usd_FindSchemaProperty(const TfToken& primTypeName,
                                                 const TfToken& propName) {
    for (const Usd_SchemaProperty& p : Usd_GetSchemaProperties(primTypeName)) {
        if (p.name == propName) {
            return &p;
        }
    }
    return nullptr;
}

PXR_NAMESPACE_CLOSE_SCOPE
