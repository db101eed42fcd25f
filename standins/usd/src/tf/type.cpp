/*
 * Keeps a process-wide graph of runtime types and answers queries on it by name, by std::type_info
 * and by ancestry. A TfType is a handle to a _TypeInfo record, and the records live in one
 * registry guarded by a single mutex. Declaring links a named record to its bases; defining then
 * attaches the C++ type, its size and the casts to its bases, which the pointer casts later walk
 * step by step. Lookups that depend on registration run the TfType registry functions first and
 * take the lock afterwards. Errors found under the lock are posted once it is released.
 */
#include "pxr/base/tf/type.h"
#include "pxr/base/arch/demangle.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/stringUtils.h"
#include "tf/subscribeOnce.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <ostream>
#include <unordered_map>

PXR_NAMESPACE_OPEN_SCOPE

struct TfType::_TypeInfo {
    // self wraps this record directly. The default TfType constructor would call
    // Tf_TypeRegistry::Get(), which is still running when the registry's constructor makes its
    // unknown and root records.
    explicit _TypeInfo(const std::string& n) : name(n), self(this) {}

    std::string name;
    // Lookups return references to this handle, which stay valid because records are not freed.
    TfType self;
    // Null until _DefineCppType runs, so it also tells a defined type from one that is only
    // declared.
    const std::type_info* typeInfo = nullptr;
    // Empty until the C++ type is defined; StepToward compares it with the keys in the castFuncs
    // of derived types.
    std::string mangledName;
    size_t sizeofType = 0;
    bool isPod = false;
    bool isEnum = false;
    // Direct bases in declaration order, which decides the route a cast takes when several bases
    // lead to the ancestor. SetBases keeps this list and the derived lists of the bases in step.
    std::vector<_TypeInfo*> bases;
    std::vector<_TypeInfo*> derived;
    // Alias names that apply under this type. AddAlias writes this map and the reverse one below
    // together.
    std::map<std::string, _TypeInfo*> aliasToDerived;
    std::map<_TypeInfo*, std::vector<std::string>> derivedToAliases;
    // Keyed by the base's mangled C++ type name.
    std::vector<std::pair<std::string, _CastFunction>> castFuncs;
    FactoryBase* factory = nullptr;  // owned; never freed, its code may live in a plug-in
    // Called by _GetFactory before it reads factory, which gives the callback the chance to set
    // one.
    DefinitionCallback definitionCallback = nullptr;
};

// All types; nothing is ever removed or freed.
class Tf_TypeRegistry {
public:
    // Recursive, so code that runs while it is held, such as the cast functions, can call back
    // into TfType on the same thread without deadlock.
    std::recursive_mutex mutex;
    std::unordered_map<std::string, TfType::_TypeInfo*> byName;
    // Filled only by _DefineCppType. A type known by name alone is absent here, so _FindByTypeid
    // falls back to byName.
    std::unordered_map<std::string, TfType::_TypeInfo*> byMangledName;
    // unknown and root are kept out of both maps, so a lookup in either map cannot return them.
    TfType::_TypeInfo* unknown;
    TfType::_TypeInfo* root;

    Tf_TypeRegistry()
        : unknown(new TfType::_TypeInfo("TfType::_Unknown")),
          root(new TfType::_TypeInfo("TfType::_Root")) {}

    // Allocated once and deliberately not destroyed, so handles held by static objects still work
    // while the process shuts down. The static initialization is thread-safe.
    static Tf_TypeRegistry& Get() {
        static Tf_TypeRegistry* registry = new Tf_TypeRegistry;
        return *registry;
    }

    // The registry after the TfType registry functions have run (re-entry from one of them
    // returns at once).
    static Tf_TypeRegistry& GetSubscribed() {
        Tf_TypeRegistry& r = Get();
        // Callers reach this before they lock the mutex, so they do not hold it while waiting for
        // registry functions to run.
        Tf_SubscribeOnce<TfType>();
        return r;
    }

    // Every known type is a root, whether or not it lists the root among its bases.
    bool IsA(const TfType::_TypeInfo* info, const TfType::_TypeInfo* query) const {
        if (info == query || (query == root && info != unknown))
            return true;
        // Depth-first walk up the bases. It ends because Declare refuses a base that already
        // derives from the type, which keeps the graph free of cycles.
        for (const TfType::_TypeInfo* b : info->bases)
            if (IsA(b, query))
                return true;
        return false;
    }

    // The direct base of \p info on the way to \p ancestor and the cast to it, found by the
    // base's current C++ type: none for a base that is only declared.
    std::pair<TfType::_TypeInfo*, TfType::_CastFunction> StepToward(
        const TfType::_TypeInfo* info, const TfType::_TypeInfo* ancestor) const {
        // The first base in declaration order that reaches the ancestor decides the step; later
        // bases are not tried, even when this one has no cast.
        for (TfType::_TypeInfo* base : info->bases) {
            if (!IsA(base, ancestor))
                continue;
            // castFuncs may already hold an entry for a base whose C++ type is not defined yet.
            // Until it is, the base has no mangled name to match.
            if (base->typeInfo)
                for (const auto& c : info->castFuncs)
                    if (c.first == base->mangledName)
                        return {base, c.second};
            return {base, nullptr};
        }
        return {nullptr, nullptr};
    }

    static void Unlink(std::vector<TfType::_TypeInfo*>* v, TfType::_TypeInfo* info) {
        v->erase(std::remove(v->begin(), v->end(), info), v->end());
    }

    // The caller must hold the mutex. A new record has no bases and no C++ type; later
    // declarations and definitions fill in the same record, so handles given out early see them.
    TfType::_TypeInfo* FindOrAdd(const std::string& name) {
        auto i = byName.find(name);
        if (i != byName.end())
            return i->second;
        TfType::_TypeInfo* info = new TfType::_TypeInfo(name);
        byName[name] = info;
        return info;
    }

    // The caller must hold the mutex. Old links go first, so a base found in both the old and the
    // new list ends up with one derived entry for info, not two.
    static void SetBases(TfType::_TypeInfo* info, const std::vector<TfType::_TypeInfo*>& bases) {
        for (TfType::_TypeInfo* b : info->bases)
            Unlink(&b->derived, info);
        info->bases = bases;
        for (TfType::_TypeInfo* b : bases)
            b->derived.push_back(info);
    }
};

namespace {

// Formats types for messages: A and B give "(A, B)", an empty list gives "()".
template <class V>
std::string _JoinNames(const V& types) {
    std::vector<std::string> names;
    for (const auto& t : types)
        names.push_back(t.GetTypeName());
    return "(" + TfStringJoin(names, ", ") + ")";
}
}  // namespace

TfType::FactoryBase::~FactoryBase() {}

// A default handle points at the unknown record rather than at null, so the methods can read _info
// without a null check. Get() is enough here: making a handle does not run the registry functions.
TfType::TfType() : _info(Tf_TypeRegistry::Get().unknown) {}

TfType const& TfType::GetUnknownType() {
    return Tf_TypeRegistry::Get().unknown->self;
}
TfType const& TfType::GetRoot() {
    return Tf_TypeRegistry::Get().root->self;
}

TfType const& TfType::_FindByTypeid(const std::type_info& t) {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    auto i = r.byMangledName.find(t.name());
    if (i != r.byMangledName.end())
        return i->second->self;
    // A type declared by name whose C++ type has not been defined yet.
    auto n = r.byName.find(GetCanonicalTypeName(t));
    // A record of this name that is already tied to another mangled C++ type is no match, and the
    // result is then the unknown type.
    if (n != r.byName.end() && !n->second->typeInfo)
        return n->second->self;
    return r.unknown->self;
}

// Searching from the root lets any declared name qualify. Of the aliases, only those set under the
// root are seen here; others need FindDerivedByName on their own base.
TfType const& TfType::FindByName(const std::string& name) {
    Tf_TypeRegistry::GetSubscribed();
    return GetRoot().FindDerivedByName(name);
}

TfType const& TfType::FindDerivedByName(const std::string& name) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    if (IsUnknown())
        return r.unknown->self;
    // An alias under this type wins over a real type of the same name.
    auto a = _info->aliasToDerived.find(name);
    if (a != _info->aliasToDerived.end())
        return a->second->self;
    auto i = r.byName.find(name);
    // IsA holds for the type itself too, so a type can be found by its own name.
    if (i != r.byName.end() && r.IsA(i->second, _info))
        return i->second->self;
    return r.unknown->self;
}

// Takes no lock, since the name is set when the record is made and does not change afterwards.
const std::string& TfType::GetTypeName() const {
    return _info->name;
}

// typeid(void) is the answer for a type without a C++ type: unknown, root or declared only.
const std::type_info& TfType::GetTypeid() const {
    return _info->typeInfo ? *_info->typeInfo : typeid(void);
}

std::string TfType::GetCanonicalTypeName(const std::type_info& t) {
    return ArchGetDemangled(t);
}

std::vector<std::string> TfType::GetAliases(TfType derivedType) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    auto i = _info->derivedToAliases.find(derivedType._info);
    return i == _info->derivedToAliases.end() ? std::vector<std::string>() : i->second;
}

// Copies the list under the lock, so the caller can iterate while another thread's Declare
// replaces the bases.
std::vector<TfType> TfType::GetBaseTypes() const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    std::vector<TfType> result;
    for (_TypeInfo* b : _info->bases)
        result.push_back(b->self);
    return result;
}

// Returns the full number of bases even when fewer fit: with 3 bases and maxBases 2, it writes 2
// and returns 3, so the caller can tell that out was too small.
size_t TfType::GetNBaseTypes(TfType* out, size_t maxBases) const {
    std::vector<TfType> bases = GetBaseTypes();
    for (size_t i = 0; i < bases.size() && i < maxBases; ++i)
        out[i] = bases[i];
    return bases.size();
}

// Derived links come from the declarations of other types, so the registry functions must run
// first. A type declared by name alone has no bases and is in no derived list.
std::vector<TfType> TfType::GetDirectlyDerivedTypes() const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    std::vector<TfType> result;
    for (_TypeInfo* d : _info->derived)
        result.push_back(d->self);
    return result;
}

void TfType::GetAllDerivedTypes(std::set<TfType>* result) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    std::vector<_TypeInfo*> stack(_info->derived.begin(), _info->derived.end());
    while (!stack.empty()) {
        _TypeInfo* t = stack.back();
        stack.pop_back();
        // The result set doubles as the visited set: a type reached through two bases is expanded
        // once. A type already in *result on entry is skipped, and its descendants are not
        // followed from it.
        if (result->insert(t->self).second)
            stack.insert(stack.end(), t->derived.begin(), t->derived.end());
    }
}

void TfType::GetAllAncestorTypes(std::vector<TfType>* result) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    // Depth first, each type once, the type itself first.
    std::vector<_TypeInfo*> stack{_info};
    while (!stack.empty()) {
        _TypeInfo* t = stack.back();
        stack.pop_back();
        // Entries the caller left in *result count as visited, so the walk does not go through
        // them.
        if (std::find(result->begin(), result->end(), t->self) != result->end())
            continue;
        result->push_back(t->self);
        // Pushed in reverse so that the first base is popped first. If D has bases B and C, both
        // derived from A, the order is D, B, A, anything above A, then C; the second visit to A is
        // dropped.
        stack.insert(stack.end(), t->bases.rbegin(), t->bases.rend());
    }
}

bool TfType::IsA(TfType queryType) const {
    if (queryType.IsUnknown()) {
        TF_RUNTIME_ERROR(
            "IsA() was given an Unknown base type.  This probably means the attempt to look up "
            "the base type failed.  (Note: to explicitly check if a type is unknown, use "
            "IsUnknown() instead.)");
        return false;
    }
    if (IsUnknown())
        return false;
    // Settled from the handles alone, without taking the lock.
    if (*this == queryType || queryType.IsRoot())
        return true;
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    return r.IsA(_info, queryType._info);
}

// The enum and plain-data flags stay false and the size stays 0 until the C++ type is defined.
bool TfType::IsEnumType() const {
    return _info->isEnum;
}
bool TfType::IsPlainOldDataType() const {
    return _info->isPod;
}
size_t TfType::GetSizeof() const {
    return _info->sizeofType;
}

TfType const& TfType::Declare(const std::string& typeName) {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    // Declared by name alone, a type has no bases yet; it is still a root.
    return r.FindOrAdd(typeName)->self;
}

TfType const& TfType::Declare(const std::string& typeName, const std::vector<TfType>& bases,
                              DefinitionCallback definitionCallback) {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::vector<std::string> errors;
    _TypeInfo* info = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        info = r.FindOrAdd(typeName);
        std::vector<_TypeInfo*> newBases;
        // On a first declaration a refused base does not stop the others from being linked. The
        // IsA test keeps cycles out: once B derives from A, declaring A with base B is an error.
        for (const TfType& b : bases) {
            if (b.IsUnknown()) {
                errors.push_back("Specified base type is unknown, skipping.");
            } else if (b._info == info || r.IsA(b._info, info)) {
                errors.push_back(TfStringPrintf("TfType '%s' cannot have '%s' as a base type",
                                                typeName.c_str(), b.GetTypeName().c_str()));
            } else {
                newBases.push_back(b._info);
            }
        }
        std::vector<_TypeInfo*>& current = info->bases;
        if (current.empty()) {
            // The first declaration with bases; none at all means the root.
            if (newBases.empty())
                newBases.push_back(r.root);
            r.SetBases(info, newBases);
        } else if (!bases.empty() && current != newBases) {
            // A lone root base records that the type was declared without bases, and that choice
            // is final.
            if (current.size() == 1 && current[0] == r.root) {
                errors.push_back(TfStringPrintf(
                    "Type '%s' has been declared to have 0 bases, and therefore inherits directly "
                    "from the root type.  Cannot add bases.",
                    typeName.c_str()));
            } else {
                // Later declarations may add bases, but keep the earlier ones in their order.
                std::vector<_TypeInfo*> kept;
                // kept holds the earlier bases in their new order. With (A, B) before, (A, C, B)
                // keeps (A, B) and is accepted, while (B, C, A) keeps (B, A) and is reported as a
                // changed order.
                for (_TypeInfo* b : newBases)
                    if (std::find(current.begin(), current.end(), b) != current.end())
                        kept.push_back(b);
                std::vector<TfType> was, now;
                for (_TypeInfo* b : current)
                    was.push_back(b->self);
                for (_TypeInfo* b : newBases)
                    now.push_back(b->self);
                for (_TypeInfo* b : current) {
                    if (std::find(newBases.begin(), newBases.end(), b) == newBases.end())
                        errors.push_back(TfStringPrintf(
                            "TfType '%s' was previously declared to have '%s' as a base, but a "
                            "subsequent declaration does not include this as a base.  The newly "
                            "given bases were: %s.  If this is a type declared in a plugin, "
                            "check that the plugin metadata is correct.",
                            typeName.c_str(), b->name.c_str(), _JoinNames(now).c_str()));
                }
                if (errors.empty() && kept != current)
                    errors.push_back(TfStringPrintf(
                        "Specified base type order differs for %s: had %s, now %s.  If this is "
                        "a type declared in a plugin, check that the plugin metadata is correct.",
                        typeName.c_str(), _JoinNames(was).c_str(), _JoinNames(now).c_str()));
                // Any error so far, a skipped unknown base included, leaves the earlier bases in
                // place.
                if (errors.empty())
                    r.SetBases(info, newBases);
            }
        }
        // Giving the same callback again is accepted, a different one is an error, and a null one
        // leaves the stored callback alone.
        if (definitionCallback) {
            if (info->definitionCallback && info->definitionCallback != definitionCallback)
                errors.push_back(TfStringPrintf(
                    "TfType '%s' already has a definition callback; cannot set another",
                    typeName.c_str()));
            else
                info->definitionCallback = definitionCallback;
        }
    }
    // The lock is released by now, so reporting an error does not hold up other threads that need
    // the registry.
    for (const std::string& error : errors)
        TF_CODING_ERROR("%s", error.c_str());
    return info->self;
}

TfType const& TfType::_DeclareImpl(const std::type_info& thisTypeInfo,
                                   const std::type_info** baseTypeInfos, size_t numBaseTypes) {
    std::vector<TfType> bases;
    // Bases are declared by name only, which lets a type be declared before its bases are defined.
    for (size_t i = 0; i < numBaseTypes; ++i)
        bases.push_back(Declare(GetCanonicalTypeName(*baseTypeInfos[i])));
    return Declare(GetCanonicalTypeName(thisTypeInfo), bases);
}

// The record must exist before the C++ type and the casts can be attached. castFunctions[i]
// belongs to baseTypeInfos[i], and that base need not be defined yet.
TfType const& TfType::_DefineImpl(const std::type_info& thisTypeInfo,
                                  const std::type_info** baseTypeInfos,
                                  _CastFunction* castFunctions, size_t numBaseTypes,
                                  size_t sizeofThisType, bool isPod, bool isEnum) {
    TfType const& t = _DeclareImpl(thisTypeInfo, baseTypeInfos, numBaseTypes);
    t._DefineCppType(thisTypeInfo, sizeofThisType, isPod, isEnum);
    for (size_t i = 0; i < numBaseTypes; ++i)
        t._AddCppCastFunc(*baseTypeInfos[i], castFunctions[i]);
    return t;
}

void TfType::_DefineCppType(const std::type_info& typeInfo, size_t sizeofType, bool isPodType,
                            bool isEnumType) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    bool conflict = false;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        // unknown and root cannot be given a C++ type; the call is ignored without an error.
        if (IsUnknown() || IsRoot())
            return;
        // Compares names, not type_info addresses, because a reloaded library can bring the same
        // type at a new address.
        if (_info->typeInfo && _info->mangledName != typeInfo.name()) {
            conflict = true;
        } else {
            // Defining again with the same type (a reloaded library) refreshes the record.
            _info->typeInfo = &typeInfo;
            _info->mangledName = typeInfo.name();
            _info->sizeofType = sizeofType;
            _info->isPod = isPodType;
            _info->isEnum = isEnumType;
            r.byMangledName[_info->mangledName] = _info;
        }
    }
    if (conflict)
        TF_CODING_ERROR("TfType '%s' already has a defined C++ type; cannot redefine",
                        GetTypeName().c_str());
}

// Keeps one cast per base. Registering again replaces the function, so the entry follows a library
// that was loaded anew.
void TfType::_AddCppCastFunc(const std::type_info& baseTypeInfo, _CastFunction func) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    const std::string key = baseTypeInfo.name();
    for (auto& c : _info->castFuncs) {
        if (c.first == key) {
            c.second = func;
            return;
        }
    }
    _info->castFuncs.emplace_back(key, func);
}

// Applies one cast per level, from derived to base, and gives null if the types are unrelated or a
// step has no cast. The root has no C++ type, so casting another type to it gives null as well;
// casting a type to itself returns addr unchanged.
void* TfType::CastToAncestor(TfType ancestor, void* addr) const {
    if (!addr || IsUnknown() || ancestor.IsUnknown())
        return nullptr;
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    for (const _TypeInfo* t = _info; t != ancestor._info;) {
        auto step = r.StepToward(t, ancestor._info);
        if (!step.second)
            return nullptr;
        addr = step.second(addr, true);
        t = step.first;
    }
    return addr;
}

// The route can only be found upwards, from this type to the ancestor, so the casts are collected
// first and then applied backwards. For D derived from B derived from A, path holds D-B, B-A, and
// the address goes from A to B, then from B to D.
void* TfType::CastFromAncestor(TfType ancestor, void* addr) const {
    if (!addr || IsUnknown() || ancestor.IsUnknown())
        return nullptr;
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    std::vector<_CastFunction> path;
    for (const _TypeInfo* t = _info; t != ancestor._info;) {
        auto step = r.StepToward(t, ancestor._info);
        if (!step.second)
            return nullptr;
        path.push_back(step.second);
        t = step.first;
    }
    // false asks each function for the base-to-derived direction; CastToAncestor passes true.
    for (auto i = path.rbegin(); i != path.rend(); ++i)
        addr = (*i)(addr, false);
    return addr;
}

void TfType::AddAlias(TfType base, const std::string& name) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::string error;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        auto i = base._info->aliasToDerived.find(name);
        if (i != base._info->aliasToDerived.end()) {
            // Repeating an alias for the same type is harmless and adds no second entry to
            // derivedToAliases.
            if (i->second != _info)
                error = TfStringPrintf(
                    "Cannot set alias '%s' under '%s', because it is already set to '%s', not "
                    "'%s'.",
                    name.c_str(), base.GetTypeName().c_str(), i->second->name.c_str(),
                    GetTypeName().c_str());
        } else {
            base._info->aliasToDerived[name] = _info;
            base._info->derivedToAliases[_info].push_back(name);
        }
    }
    if (!error.empty())
        TF_CODING_ERROR("%s", error.c_str());
}

// A factory can be set once per type. The registry takes ownership only on success; on an error
// the unique_ptr still owns the factory and destroys it on return.
void TfType::SetFactory(std::unique_ptr<FactoryBase> factory) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    const char* error = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        if (IsUnknown() || IsRoot())
            error = "Cannot set factory of %s\n";
        else if (_info->factory)
            error = "Cannot change the factory of %s\n";
        else
            _info->factory = factory.release();
    }
    if (error)
        TF_CODING_ERROR(error, GetTypeName().c_str());
}

// Null means that the type cannot be manufactured or that no factory has been set, even after the
// callback ran.
TfType::FactoryBase* TfType::_GetFactory() const {
    if (IsUnknown() || IsRoot()) {
        TF_CODING_ERROR("Cannot manufacture type %s", GetTypeName().c_str());
        return nullptr;
    }
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    DefinitionCallback callback;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        callback = _info->definitionCallback;
    }
    // Called without the lock, because the callback is outside code that may define types or call
    // SetFactory. It runs on each request, so it has to tolerate repeated calls, and factory is
    // read only after it returns.
    if (callback)
        callback(*this);
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    return _info->factory;
}

std::ostream& operator<<(std::ostream& out, const TfType& t) {
    return out << t.GetTypeName();
}

// char, signed char and unsigned char are three distinct C++ types, and so are long and long long
// even where their sizes agree, so each needs its own definition.
TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<bool>();
    TfType::Define<char>();
    TfType::Define<signed char>();
    TfType::Define<unsigned char>();
    TfType::Define<short>();
    TfType::Define<unsigned short>();
    TfType::Define<int>();
    TfType::Define<unsigned int>();
    TfType::Define<long>();
    TfType::Define<unsigned long>();
    TfType::Define<long long>();
    TfType::Define<unsigned long long>();
    TfType::Define<float>();
    TfType::Define<double>();
    TfType::Define<std::string>();
}

PXR_NAMESPACE_CLOSE_SCOPE
