/*
 * Expands the C++ types given to TfType::Declare and Define into arrays of type_info pointers and
 * cast functions, then hands them to the non-template _DeclareImpl and _DefineImpl. Declare passes
 * only the bases; Define adds casts, size and type traits.
 */
#ifndef PXR_BASE_TF_TYPE_IMPL_H
#define PXR_BASE_TF_TYPE_IMPL_H

// Template parts of TfType: the C++ types and casts that Declare and Define pass on.

#include <type_traits>
#include <typeinfo>

PXR_NAMESPACE_OPEN_SCOPE

template <class DERIVED, class BASE>
inline void* Tf_CastToParent(void* addr, bool derivedToBase);

template <typename TypeVector>
struct Tf_BaseTypeInfos;

// An array of length zero is not allowed, so an empty base list is a null pointer with a count of
// 0.
template <>
struct Tf_BaseTypeInfos<TfType::Bases<>> {
    static const size_t NumBases = 0;
    std::type_info const** baseTypeInfos = nullptr;
};

template <typename... Bases>
struct Tf_BaseTypeInfos<TfType::Bases<Bases...>> {
    static const size_t NumBases = sizeof...(Bases);
    std::type_info const* baseTypeInfos[NumBases] = {&typeid(Bases)...};
};

template <class Derived, typename TypeVector>
struct Tf_TypeCastFunctions;

template <class Derived>
struct Tf_TypeCastFunctions<Derived, TfType::Bases<>> {
    using CastFunction = void* (*)(void*, bool);
    CastFunction* castFunctions = nullptr;
};

template <class Derived, typename... Bases>
struct Tf_TypeCastFunctions<Derived, TfType::Bases<Bases...>> {
    using CastFunction = void* (*)(void*, bool);
    // Follows the same pack order as baseTypeInfos, so entry i converts to and from base i.
    CastFunction castFunctions[sizeof...(Bases)] = {&Tf_CastToParent<Derived, Bases>...};
};

template <class T, class BaseTypes>
TfType const& TfType::Declare() {
    Tf_BaseTypeInfos<BaseTypes> bases;
    return _DeclareImpl(typeid(T), bases.baseTypeInfos, bases.NumBases);
}

template <typename T, typename BaseTypes>
TfType const& TfType::Define() {
    // These arrays are locals, so the pointers passed on are valid only during the call.
    Tf_BaseTypeInfos<BaseTypes> bases;
    Tf_TypeCastFunctions<T, BaseTypes> casts;
    return _DefineImpl(typeid(T), bases.baseTypeInfos, casts.castFunctions, bases.NumBases,
                       TfSizeofType<T>::value, std::is_pod_v<T>, std::is_enum_v<T>);
}

template <typename T>
TfType const& TfType::Define() {
    return Define<T, Bases<>>();
}

// Converts between pointers to a class and to one of its direct bases.
template <class DERIVED, class BASE>
inline void* Tf_CastToParent(void* addr, bool derivedToBase) {
    // A void* must return to its exact original type before the class cast, which may shift the
    // address when there are several bases.
    if (derivedToBase)
        return static_cast<BASE*>(static_cast<DERIVED*>(addr));
    return static_cast<DERIVED*>(static_cast<BASE*>(addr));
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
