#ifndef PXR_BASE_TF_TYPE_H
#define PXR_BASE_TF_TYPE_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/pxr.h"

#include <cstddef>
#include <iosfwd>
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
    using DefinitionCallback = void (*)(TfType);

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
    /// The type of the object's dynamic C++ type; for a pointer, of the object it points to
    /// (the unknown type for null).
    template <typename T>
    static TfType const& Find(const T& obj) {
        if constexpr (std::is_pointer<T>::value)
            return obj ? Find(typeid(*obj)) : GetUnknownType();
        else
            return Find(typeid(obj));
    }
    static TfType const& Find(const std::type_info& t) { return _FindByTypeid(t); }
    static TfType const& FindByTypeid(const std::type_info& t) { return _FindByTypeid(t); }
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

    bool IsUnknown() const { return *this == TfType(); }
    bool IsRoot() const { return *this == GetRoot(); }
    TF_API bool IsEnumType() const;
    TF_API bool IsPlainOldDataType() const;
    TF_API size_t GetSizeof() const;
    typedef TfType::_TypeInfo*(TfType::*UnspecifiedBoolType);
    /// True for a known type.
    operator UnspecifiedBoolType() const { return IsUnknown() ? nullptr : &TfType::_info; }
    bool operator!() const { return !bool(*this); }

    TF_API static TfType const& Declare(const std::string& typeName);
    TF_API static TfType const& Declare(const std::string& typeName,
                                        const std::vector<TfType>& bases,
                                        DefinitionCallback definitionCallback = nullptr);
    /// Declares T by its C++ name, with the bases listed in BaseTypes (a Bases<...>).
    template <typename T, typename BaseTypes = TfType::Bases<>>
    static TfType const& Declare();

    /// Defines T with the bases listed in B (a Bases<...>), declaring them by name as needed.
    template <typename T, typename B>
    static TfType const& Define();
    template <typename T>
    static TfType const& Define();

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

    /// Converts a pointer to this type's C++ type into one to an ancestor's (or back); null
    /// when some base on the way has no C++ type defined.
    TF_API void* CastToAncestor(TfType ancestor, void* addr) const;
    const void* CastToAncestor(TfType ancestor, const void* addr) const {
        return CastToAncestor(ancestor, const_cast<void*>(addr));
    }
    TF_API void* CastFromAncestor(TfType ancestor, void* addr) const;
    const void* CastFromAncestor(TfType ancestor, const void* addr) const {
        return CastFromAncestor(ancestor, const_cast<void*>(addr));
    }

private:
    TF_API FactoryBase* _GetFactory() const;

    typedef void* (*_CastFunction)(void*, bool derivedToBase);

    friend class Tf_TypeRegistry;

    template <class HashState>
    friend void TfHashAppend(HashState& h, TfType const& type) {
        h.Append(type._info);
    }

    explicit TfType(_TypeInfo* info) : _info(info) {}

    TF_API void _AddCppCastFunc(const std::type_info& baseTypeInfo, _CastFunction) const;
    TF_API void _DefineCppType(const std::type_info&, size_t sizeofType, bool isPodType,
                               bool isEnumType) const;
    TF_API static TfType const& _DeclareImpl(const std::type_info& thisTypeInfo,
                                             const std::type_info** baseTypeInfos,
                                             size_t numBaseTypes);
    TF_API static TfType const& _DefineImpl(const std::type_info& thisTypeInfo,
                                            const std::type_info** baseTypeInfos,
                                            _CastFunction* castFunctions, size_t numBaseTypes,
                                            size_t sizeofThisType, bool isPod, bool isEnum);
    TF_API static TfType const& _FindByTypeid(const std::type_info&);

    _TypeInfo* _info;
};

TF_API std::ostream& operator<<(std::ostream& out, const TfType& t);

template <typename T>
struct TfSizeofType {
    static const size_t value = sizeof(T);
};
template <>
struct TfSizeofType<void> {
    static const size_t value = 0;
};
template <>
struct TfSizeofType<const void> {
    static const size_t value = 0;
};
template <>
struct TfSizeofType<volatile void> {
    static const size_t value = 0;
};
template <>
struct TfSizeofType<const volatile void> {
    static const size_t value = 0;
};

PXR_NAMESPACE_CLOSE_SCOPE

#include "pxr/base/tf/type_Impl.h"

#endif
