#ifndef PXR_BASE_TF_TYPE_H
#define PXR_BASE_TF_TYPE_H

#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// Run-time type information: named types with base types, the C++ type they stand for,
/// aliases and a factory.  Types may be declared by name (as plug-ins do) before their code is
/// loaded, and defined later by that code.
class TfType {
    struct _TypeInfo;

public:
    /// Called before the factory of a declared type is returned (loads the type's plug-in).
    typedef void (*DefinitionCallback)(TfType);

    /// Base of the factories attached to types.
    class FactoryBase {
    public:
        TF_API virtual ~FactoryBase();
    };

    /// A list of base types for Define.
    template <class... Args>
    struct Bases {};

    TF_API TfType();

    bool operator==(const TfType& t) const { return _info == t._info; }
    bool operator!=(const TfType& t) const { return _info != t._info; }
    /// An arbitrary but stable order, for use in sets.
    bool operator<(const TfType& t) const { return _info < t._info; }
    bool operator>(const TfType& t) const { return _info > t._info; }
    bool operator<=(const TfType& t) const { return _info <= t._info; }
    bool operator>=(const TfType& t) const { return _info >= t._info; }

    template <typename T>
    static TfType const& Find() {
        return Find(typeid(T));
    }
    /// The type of the object's dynamic C++ type.
    template <typename T>
    static TfType const& Find(const T& obj) {
        return Find(typeid(obj));
    }
    TF_API static TfType const& Find(const std::type_info& t);
    TF_API static TfType const& FindByTypeid(const std::type_info& t);
    /// The type with this name or alias (aliases under the root).
    TF_API static TfType const& FindByName(const std::string& name);
    /// A type derived from this one with this name, or with this alias under this type.
    TF_API TfType const& FindDerivedByName(const std::string& name) const;
    template <typename BASE>
    static TfType const& FindDerivedByName(const std::string& name) {
        return TfType::Find<BASE>().FindDerivedByName(name);
    }

    TF_API static TfType const& GetUnknownType();
    TF_API static TfType const& GetRoot();

    TF_API const std::string& GetTypeName() const;
    /// The C++ type, or typeid(void) when it has not been defined.
    TF_API const std::type_info& GetTypeid() const;
    TF_API static std::string GetCanonicalTypeName(const std::type_info&);
    TF_API std::vector<std::string> GetAliases(TfType derivedType) const;
    TF_API std::vector<TfType> GetBaseTypes() const;
    TF_API size_t GetNBaseTypes(TfType* out, size_t maxBases) const;
    TF_API std::vector<TfType> GetDirectlyDerivedTypes() const;
    TF_API void GetAllDerivedTypes(std::set<TfType>* result) const;
    TF_API void GetAllAncestorTypes(std::vector<TfType>* result) const;

    TF_API bool IsA(TfType queryType) const;
    template <typename T>
    bool IsA() const {
        return IsA(Find<T>());
    }

    bool IsUnknown() const { return *this == GetUnknownType(); }
    bool IsRoot() const { return *this == GetRoot(); }
    TF_API bool IsEnumType() const;
    TF_API bool IsPlainOldDataType() const;
    TF_API size_t GetSizeof() const;
    explicit operator bool() const { return !IsUnknown(); }

    TF_API static TfType const& Declare(const std::string& typeName);
    TF_API static TfType const& Declare(const std::string& typeName,
                                        const std::vector<TfType>& bases,
                                        DefinitionCallback definitionCallback = nullptr);
    template <typename T>
    static TfType const& Declare() {
        return Declare(GetCanonicalTypeName(typeid(T)));
    }

    /// Defines T with the bases listed in B (a Bases<...>), declaring them as needed.
    template <typename T, typename B>
    static TfType const& Define() {
        return _DefineWithBases<T>(B());
    }
    template <typename T>
    static TfType const& Define() {
        return _DefineWithBases<T>(Bases<>());
    }

    TF_API void AddAlias(TfType base, const std::string& name) const;
    const TfType& Alias(TfType base, const std::string& name) const {
        AddAlias(base, name);
        return *this;
    }

    TF_API void SetFactory(std::unique_ptr<FactoryBase> factory) const;
    template <class T>
    void SetFactory(std::unique_ptr<T>& factory) const {
        SetFactory(std::unique_ptr<FactoryBase>(std::move(factory)));
    }
    template <class T>
    void SetFactory() const {
        SetFactory(std::unique_ptr<FactoryBase>(new T));
    }
    const TfType& Factory(std::unique_ptr<FactoryBase> factory) const {
        SetFactory(std::move(factory));
        return *this;
    }
    template <class T>
    const TfType& Factory(std::unique_ptr<T>& factory) const {
        SetFactory(std::unique_ptr<FactoryBase>(std::move(factory)));
        return *this;
    }
    template <class T>
    const TfType& Factory() const {
        SetFactory(std::unique_ptr<FactoryBase>(new T));
        return *this;
    }

    /// The factory, after running the type's definition callback; null if there is none.
    template <class T>
    T* GetFactory() const {
        return dynamic_cast<T*>(_GetFactory());
    }

    /// Converts a pointer to this type's C++ type into one to an ancestor's (or back).
    TF_API void* CastToAncestor(TfType ancestor, void* addr) const;
    TF_API void* CastFromAncestor(TfType ancestor, void* addr) const;

    size_t GetHash() const { return std::hash<const void*>()(_info); }
    friend size_t hash_value(const TfType& t) { return t.GetHash(); }

    typedef void* (*_CastFunction)(void*, bool derivedToBase);
    TF_API void _DefineCppType(const std::type_info& typeInfo, size_t sizeofType, bool isPodType,
                               bool isEnumType) const;
    TF_API void _AddCppCastFunc(const std::type_info& baseTypeInfo, _CastFunction func) const;

private:
    explicit TfType(_TypeInfo* info) : _info(info) {}

    template <class Derived, class Base>
    static void* _CastToBase(void* p, bool derivedToBase) {
        if (derivedToBase)
            return static_cast<Base*>(static_cast<Derived*>(p));
        return static_cast<Derived*>(static_cast<Base*>(p));
    }

    template <typename T, typename... B>
    static TfType const& _DefineWithBases(Bases<B...>) {
        std::vector<TfType> bases{Declare(GetCanonicalTypeName(typeid(B)))...};
        TfType const& t = Declare(GetCanonicalTypeName(typeid(T)), bases);
        t._DefineCppType(typeid(T), _SizeOf<T>(), std::is_pod<T>::value, std::is_enum<T>::value);
        (t._AddCppCastFunc(typeid(B), &_CastToBase<T, B>), ...);
        return t;
    }
    template <typename T>
    static constexpr size_t _SizeOf() {
        if constexpr (std::is_void<T>::value)
            return 0;
        else
            return sizeof(T);
    }

    TF_API FactoryBase* _GetFactory() const;

    _TypeInfo* _info;

    friend struct Tf_TypeRegistry;
};

TF_API std::ostream& operator<<(std::ostream& out, const TfType& t);

PXR_NAMESPACE_CLOSE_SCOPE

namespace std {
template <>
struct hash<PXR_NS::TfType> {
    size_t operator()(const PXR_NS::TfType& t) const { return t.GetHash(); }
};
}  // namespace std

#endif
