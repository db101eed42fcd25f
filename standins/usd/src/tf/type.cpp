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
    explicit _TypeInfo(const std::string& n) : name(n), self(this) {}

    std::string name;
    TfType self;
    const std::type_info* typeInfo = nullptr;
    std::string mangledName;
    size_t sizeofType = 0;
    bool isPod = false;
    bool isEnum = false;
    std::vector<_TypeInfo*> bases;
    std::vector<_TypeInfo*> derived;
    std::map<std::string, _TypeInfo*> aliasToDerived;
    std::map<_TypeInfo*, std::vector<std::string>> derivedToAliases;
    std::vector<std::pair<_TypeInfo*, _CastFunction>> castFuncs;
    FactoryBase* factory = nullptr;  // owned; never freed, its code may live in a plug-in
    DefinitionCallback definitionCallback = nullptr;
};

// All types; nothing is ever removed or freed.
struct Tf_TypeRegistry {
    std::recursive_mutex mutex;
    std::unordered_map<std::string, TfType::_TypeInfo*> byName;
    std::unordered_map<std::string, TfType::_TypeInfo*> byMangledName;
    TfType::_TypeInfo* unknown;
    TfType::_TypeInfo* root;

    Tf_TypeRegistry()
        : unknown(new TfType::_TypeInfo("TfType::_Unknown")),
          root(new TfType::_TypeInfo("TfType::_Root")) {}

    static Tf_TypeRegistry& Get() {
        static Tf_TypeRegistry* registry = new Tf_TypeRegistry;
        return *registry;
    }

    // The registry after the TfType registry functions have run (re-entry from one of them
    // returns at once).
    static Tf_TypeRegistry& GetSubscribed() {
        Tf_TypeRegistry& r = Get();
        Tf_SubscribeOnce<TfType>();
        return r;
    }

    static bool IsA(const TfType::_TypeInfo* info, const TfType::_TypeInfo* query) {
        if (info == query)
            return true;
        for (const TfType::_TypeInfo* b : info->bases)
            if (IsA(b, query))
                return true;
        return false;
    }

    static void Unlink(std::vector<TfType::_TypeInfo*>* v, TfType::_TypeInfo* info) {
        v->erase(std::remove(v->begin(), v->end(), info), v->end());
    }
};

namespace {

template <class V>
std::string _JoinNames(const V& types) {
    std::vector<std::string> names;
    for (const auto& t : types)
        names.push_back(t.GetTypeName());
    return "(" + TfStringJoin(names, ", ") + ")";
}
}  // namespace

TfType::FactoryBase::~FactoryBase() {}

TfType::TfType() : _info(Tf_TypeRegistry::Get().unknown) {}

TfType const& TfType::GetUnknownType() {
    return Tf_TypeRegistry::Get().unknown->self;
}
TfType const& TfType::GetRoot() {
    return Tf_TypeRegistry::Get().root->self;
}

TfType const& TfType::Find(const std::type_info& t) {
    return FindByTypeid(t);
}

TfType const& TfType::FindByTypeid(const std::type_info& t) {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    auto i = r.byMangledName.find(t.name());
    if (i != r.byMangledName.end())
        return i->second->self;
    // A type declared by name whose C++ type has not been defined yet.
    auto n = r.byName.find(GetCanonicalTypeName(t));
    if (n != r.byName.end() && !n->second->typeInfo)
        return n->second->self;
    return r.unknown->self;
}

TfType const& TfType::FindByName(const std::string& name) {
    Tf_TypeRegistry::GetSubscribed();
    return GetRoot().FindDerivedByName(name);
}

TfType const& TfType::FindDerivedByName(const std::string& name) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    if (IsUnknown())
        return r.unknown->self;
    auto a = _info->aliasToDerived.find(name);
    if (a != _info->aliasToDerived.end())
        return a->second->self;
    auto i = r.byName.find(name);
    if (i != r.byName.end() && Tf_TypeRegistry::IsA(i->second, _info))
        return i->second->self;
    return r.unknown->self;
}

const std::string& TfType::GetTypeName() const {
    return _info->name;
}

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

std::vector<TfType> TfType::GetBaseTypes() const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    std::vector<TfType> result;
    for (_TypeInfo* b : _info->bases)
        result.push_back(b->self);
    return result;
}

size_t TfType::GetNBaseTypes(TfType* out, size_t maxBases) const {
    std::vector<TfType> bases = GetBaseTypes();
    for (size_t i = 0; i < bases.size() && i < maxBases; ++i)
        out[i] = bases[i];
    return bases.size();
}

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
        if (std::find(result->begin(), result->end(), t->self) != result->end())
            continue;
        result->push_back(t->self);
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
    if (*this == queryType || queryType.IsRoot())
        return true;
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    return Tf_TypeRegistry::IsA(_info, queryType._info);
}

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
    auto i = r.byName.find(typeName);
    if (i != r.byName.end())
        return i->second->self;
    return Declare(typeName, std::vector<TfType>());
}

TfType const& TfType::Declare(const std::string& typeName, const std::vector<TfType>& bases,
                              DefinitionCallback definitionCallback) {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::string error;
    _TypeInfo* info = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        if (typeName.empty()) {
            error = "Cannot declare a TfType with an empty name";
        } else {
            auto i = r.byName.find(typeName);
            if (i == r.byName.end()) {
                info = new _TypeInfo(typeName);
                r.byName[typeName] = info;
            } else {
                info = i->second;
            }
            std::vector<_TypeInfo*> newBases;
            for (const TfType& b : bases) {
                if (b.IsUnknown() || b._info == info || Tf_TypeRegistry::IsA(b._info, info)) {
                    error = TfStringPrintf("TfType '%s' cannot have '%s' as a base type",
                                           typeName.c_str(), b.GetTypeName().c_str());
                    newBases.clear();
                    break;
                }
                newBases.push_back(b._info);
            }
            std::vector<_TypeInfo*>& current = info->bases;
            bool onlyRoot = current.empty() || (current.size() == 1 && current[0] == r.root);
            if (error.empty() && !newBases.empty()) {
                if (onlyRoot) {
                    for (_TypeInfo* b : current)
                        Tf_TypeRegistry::Unlink(&b->derived, info);
                    current.clear();
                }
                bool prefix = current.size() <= newBases.size() &&
                              std::equal(current.begin(), current.end(), newBases.begin());
                bool subset = std::all_of(newBases.begin(), newBases.end(), [&](_TypeInfo* b) {
                    return std::find(current.begin(), current.end(), b) != current.end();
                });
                if (prefix) {
                    for (size_t k = current.size(); k < newBases.size(); ++k) {
                        current.push_back(newBases[k]);
                        newBases[k]->derived.push_back(info);
                    }
                } else if (!subset) {
                    std::vector<TfType> was, now;
                    for (_TypeInfo* b : current)
                        was.push_back(b->self);
                    for (_TypeInfo* b : newBases)
                        now.push_back(b->self);
                    error = TfStringPrintf(
                        "TfType '%s' was previously declared to have base types %s, but is "
                        "now declared with base types %s; keeping the first",
                        typeName.c_str(), _JoinNames(was).c_str(), _JoinNames(now).c_str());
                }
            }
            if (current.empty()) {
                current.push_back(r.root);
                r.root->derived.push_back(info);
            }
            if (definitionCallback) {
                if (info->definitionCallback && info->definitionCallback != definitionCallback)
                    error = TfStringPrintf(
                        "TfType '%s' already has a definition callback; cannot set another",
                        typeName.c_str());
                else
                    info->definitionCallback = definitionCallback;
            }
        }
    }
    if (!error.empty())
        TF_CODING_ERROR("%s", error.c_str());
    return info ? info->self : r.unknown->self;
}

void TfType::_DefineCppType(const std::type_info& typeInfo, size_t sizeofType, bool isPodType,
                            bool isEnumType) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    bool conflict = false;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        if (IsUnknown() || IsRoot())
            return;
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

void TfType::_AddCppCastFunc(const std::type_info& baseTypeInfo, _CastFunction func) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    _TypeInfo* base = nullptr;
    auto i = r.byMangledName.find(baseTypeInfo.name());
    if (i != r.byMangledName.end()) {
        base = i->second;
    } else {
        auto n = r.byName.find(GetCanonicalTypeName(baseTypeInfo));
        if (n != r.byName.end())
            base = n->second;
    }
    if (!base)
        return;
    for (auto& c : _info->castFuncs) {
        if (c.first == base) {
            c.second = func;
            return;
        }
    }
    _info->castFuncs.emplace_back(base, func);
}

void* TfType::CastToAncestor(TfType ancestor, void* addr) const {
    if (!addr || IsUnknown() || ancestor.IsUnknown())
        return nullptr;
    if (*this == ancestor)
        return addr;
    std::vector<std::pair<_TypeInfo*, _CastFunction>> casts;
    {
        Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        casts = _info->castFuncs;
    }
    for (auto& c : casts)
        if (void* p = c.first->self.CastToAncestor(ancestor, c.second(addr, true)))
            return p;
    return nullptr;
}

void* TfType::CastFromAncestor(TfType ancestor, void* addr) const {
    if (!addr || IsUnknown() || ancestor.IsUnknown())
        return nullptr;
    if (*this == ancestor)
        return addr;
    std::vector<std::pair<_TypeInfo*, _CastFunction>> casts;
    {
        Tf_TypeRegistry& r = Tf_TypeRegistry::Get();
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        casts = _info->castFuncs;
    }
    for (auto& c : casts)
        if (void* p = c.first->self.CastFromAncestor(ancestor, addr))
            return c.second(p, false);
    return nullptr;
}

void TfType::AddAlias(TfType base, const std::string& name) const {
    Tf_TypeRegistry& r = Tf_TypeRegistry::GetSubscribed();
    std::string error;
    {
        std::lock_guard<std::recursive_mutex> lock(r.mutex);
        auto i = base._info->aliasToDerived.find(name);
        if (i != base._info->aliasToDerived.end()) {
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
    if (callback)
        callback(*this);
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    return _info->factory;
}

std::ostream& operator<<(std::ostream& out, const TfType& t) {
    return out << t.GetTypeName();
}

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
