/*
 * A type-erased value built from two pointers: a heap object and a table of functions that know
 * the object's real type. Construction picks the table for the stored type, and copying,
 * destroying, comparing, hashing and printing then go through it without a template argument.
 * Typed access goes the other way: it compares the requested type with the table's type before
 * casting the raw pointer, and the unchecked variants leave that test to the caller. Casts are
 * looked up by a pair of type ids, so a conversion has to be registered before it can be used.
 */
#ifndef PXR_BASE_VT_VALUE_H
#define PXR_BASE_VT_VALUE_H

#include "pxr/base/arch/demangle.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/hash.h"
#include "pxr/base/tf/staticData.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/api.h"
#include "pxr/base/vt/array.h"
#include "pxr/base/vt/hash.h"
#include "pxr/base/vt/streamOut.h"
#include "pxr/pxr.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class VtValue;

/// Holds one value of any type, with equality, hashing, streaming and casts between the
/// registered numeric, vector and array types.
class VtValue {
    // Detects at compile time whether const T has a usable operator==, so that types without one
    // can still be held.
    template <class T, class = void>
    struct _HasEq : std::false_type {};
    template <class T>
    struct _HasEq<T, std::void_t<decltype(std::declval<const T&>() == std::declval<const T&>())>>
        : std::true_type {};

    // Values made from C strings are held as std::string.
    template <class T>
    using _Stored = std::conditional_t<std::is_same<std::decay_t<T>, char*>::value ||
                                           std::is_same<std::decay_t<T>, const char*>::value,
                                       std::string, std::decay_t<T>>;

    // What a value needs of its held type. The code that makes a value makes this too, once per
    // library (a static of that library), and the value and its copies keep a pointer to it for
    // as long as they live.
    struct _TypeInfo {
        const std::type_info& typeInfo;
        // The same as typeInfo unless the held type is an array.
        const std::type_info& elementTypeInfo;
        bool isArray;
        bool isHashable;
        // Returns a new heap object that the caller owns and must release with destroy from a
        // table for the same type.
        void* (*copy)(const void*);
        void (*destroy)(void*);
        bool (*equal)(const void*, const void*);
        size_t (*hash)(const void*);
        std::ostream& (*streamOut)(const void*, std::ostream&);
        size_t (*numElements)(const void*);
    };

    template <class T>
    struct _TypeInfoImpl : _TypeInfo {
        // The base is initialised by position, so these entries must stay in the order of the
        // _TypeInfo fields. Several function pointers have different signatures, but typeInfo and
        // elementTypeInfo, or the two flags, could be exchanged without a compile error.
        _TypeInfoImpl()
            : _TypeInfo{typeid(T),         _ElementTypeid(), VtIsArray<T>::value,
                        VtIsHashable<T>(), &_Copy,           &_Destroy,
                        &_Equal,           &_Hash,           &_StreamOut,
                        &_NumElements} {}
        static const std::type_info& _ElementTypeid() {
            if constexpr (VtIsArray<T>::value)
                return typeid(typename T::ElementType);
            else
                return typeid(T);
        }
        static const T& _Obj(const void* p) { return *static_cast<const T*>(p); }
        static void* _Copy(const void* p) { return new T(_Obj(p)); }
        static void _Destroy(void* p) { delete static_cast<T*>(p); }
        // Without operator==, only the same object is equal to itself. As copying a VtValue
        // allocates a new object, a copy of such a value compares unequal to its source.
        static bool _Equal(const void* a, const void* b) {
            if constexpr (_HasEq<T>::value)
                return bool(_Obj(a) == _Obj(b));
            else
                return a == b;
        }
        static size_t _Hash(const void* p) { return VtHashValue(_Obj(p)); }
        static std::ostream& _StreamOut(const void* p, std::ostream& out) {
            return VtStreamOut(_Obj(p), out);
        }
        static size_t _NumElements(const void* p) {
            if constexpr (VtIsArray<T>::value)
                return _Obj(p).size();
            else
                return 0;
        }
    };

    // The function-local static is built on the first call for T, and C++ makes that
    // initialisation thread-safe.
    template <class T>
    static const _TypeInfo* GetTypeInfo() {
        static const _TypeInfoImpl<T> ti;
        return &ti;
    }

public:
    VtValue() = default;
    // A deep copy: the new value owns its own object, so changing one never shows in the other.
    VtValue(VtValue const& other)
        : _info(other._info), _ptr(other._info ? other._info->copy(other._ptr) : nullptr) {}
    // The source must give up both pointers, or two destructors would delete the same object.
    VtValue(VtValue&& other) noexcept : _info(other._info), _ptr(other._ptr) {
        other._info = nullptr;
        other._ptr = nullptr;
    }

    /// Holds a copy of \p obj (a std::string for a C string).
    template <class T>
    explicit VtValue(T const& obj)
        : _info(GetTypeInfo<_Stored<T>>()), _ptr(new _Stored<T>(_Stored<T>(obj))) {}

    ~VtValue() { _Clear(); }

    // The copy is made before anything changes, so if T's copy constructor throws, this value
    // keeps its content. After the swap, the old content is destroyed with the local.
    VtValue& operator=(VtValue const& other) {
        if (this != &other) {
            VtValue copy(other);
            Swap(copy);
        }
        return *this;
    }
    VtValue& operator=(VtValue&& other) noexcept {
        if (this != &other) {
            VtValue moved(std::move(other));
            Swap(moved);
        }
        return *this;
    }
    template <class T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, VtValue>::value>>
    VtValue& operator=(T const& obj) {
        // The new value is complete before the old content is released, so obj may refer to the
        // object held here.
        return *this = VtValue(obj);
    }

    /// Moves \p obj into a new value, leaving it default-constructed.
    template <class T>
    static VtValue Take(T& obj) {
        VtValue v;
        // If the allocation or T's move throws, v is destroyed with a null _ptr, which is harmless
        // because deleting null does nothing.
        v._info = GetTypeInfo<T>();
        v._ptr = new T(std::move(obj));
        // A moved-from object may be left in an unspecified state; this gives the caller a known
        // one.
        obj = T();
        return v;
    }

    VtValue& Swap(VtValue& rhs) noexcept {
        std::swap(_info, rhs._info);
        std::swap(_ptr, rhs._ptr);
        return *this;
    }
    friend void swap(VtValue& lhs, VtValue& rhs) { lhs.Swap(rhs); }
    // On a type mismatch the old content is dropped and rhs receives a default T. A value holding
    // int 3 swapped with a double of 2.5 ends up holding 2.5, and the double becomes 0.0.
    template <class T>
    void Swap(T& rhs) {
        if (!IsHolding<T>())
            *this = T();
        std::swap(_MutableRef<T>(), rhs);
    }
    // The value must already hold exactly T; an empty value would mean dereferencing null.
    template <class T>
    void UncheckedSwap(T& rhs) {
        std::swap(_MutableRef<T>(), rhs);
    }
    // Leaves the value empty. If it held another type, that content is lost and the result is T().
    template <class T>
    T Remove() {
        T result;
        Swap(result);
        _Clear();
        return result;
    }
    template <class T>
    T UncheckedRemove() {
        T result;
        UncheckedSwap(result);
        _Clear();
        return result;
    }
    // Edits the held object in place. Returns false without calling mutateFn when the value is
    // empty or holds another type.
    template <class T, class Fn>
    bool Mutate(Fn&& mutateFn) {
        if (!IsHolding<T>())
            return false;
        std::forward<Fn>(mutateFn)(_MutableRef<T>());
        return true;
    }

    template <class T>
    bool IsHolding() const {
        // Compares type ids, not table addresses, since two libraries can have separate tables for
        // one type. The match is exact: a held int is not a double.
        return _info && _info->typeInfo == typeid(T);
    }
    bool IsArrayValued() const { return _info && _info->isArray; }
    size_t GetArraySize() const { return _info ? _info->numElements(_ptr) : 0; }
    VT_API const std::type_info& GetTypeid() const;
    VT_API const std::type_info& GetElementTypeid() const;
    VT_API TfType GetType() const;
    VT_API std::string GetTypeName() const;
    bool IsEmpty() const { return !_info; }
    /// True when the held type can be hashed (TfHash takes it); false when empty.
    bool CanHash() const { return !_info || _info->isHashable; }
    size_t GetHash() const { return _info ? _info->hash(_ptr) : 0; }
    friend size_t hash_value(VtValue const& val) { return val.GetHash(); }

    // The reference points into the held object and dangles once this value is assigned to,
    // cleared or destroyed.
    template <class T>
    T const& UncheckedGet() const& {
        return *static_cast<const T*>(_ptr);
    }
    // Returns by value so that the result outlives a temporary VtValue. The value is not emptied:
    // it still holds a moved-from T.
    template <class T>
    T UncheckedGet() && {
        return std::move(*static_cast<T*>(_ptr));
    }
    /// The held T; a coding error and a default T when the value holds something else.
    template <class T>
    T const& Get() const& {
        if (ARCH_LIKELY(IsHolding<T>()))
            return UncheckedGet<T>();
        _FailGet(typeid(T));
        // Made once per T and never deleted, so the returned reference stays valid even during
        // static destruction.
        static const T* const defaultValue = _NewDefault<T>();
        return *defaultValue;
    }
    template <class T>
    T Get() && {
        if (ARCH_LIKELY(IsHolding<T>()))
            return std::move(*this).template UncheckedGet<T>();
        _FailGet(typeid(T));
        return T();
    }
    // Unlike Get, a mismatch raises no error. Returning a copy keeps the default argument's
    // temporary from dangling.
    template <class T>
    T GetWithDefault(T const& def = T()) const {
        return IsHolding<T>() ? UncheckedGet<T>() : def;
    }

    /// A copy of \p val converted to T, or an empty value when there is no such cast.
    template <class T>
    static VtValue Cast(VtValue const& val) {
        return _PerformCast(typeid(T), val);
    }
    VT_API static VtValue CastToTypeOf(VtValue const& val, VtValue const& other);
    VT_API static VtValue CastToTypeid(VtValue const& val, std::type_info const& type);
    // Replaces the content in place, so a cast that does not exist leaves this value empty and the
    // original is lost. CanCast can be asked first.
    template <typename T>
    VtValue& Cast() {
        if (!IsHolding<T>())
            *this = _PerformCast(typeid(T), *this);
        return *this;
    }
    VtValue& CastToTypeOf(VtValue const& other) {
        *this = CastToTypeOf(*this, other);
        return *this;
    }
    VtValue& CastToTypeid(std::type_info const& type) {
        *this = CastToTypeid(*this, type);
        return *this;
    }
    // Depends only on the types, not on the held data.
    template <typename T>
    bool CanCast() const {
        return _CanCast(GetTypeid(), typeid(T));
    }
    bool CanCastToTypeOf(VtValue const& other) const {
        return _CanCast(GetTypeid(), other.GetTypeid());
    }
    bool CanCastToTypeid(std::type_info const& type) const { return _CanCast(GetTypeid(), type); }

    /// Registers a conversion between two held types.
    VT_API static void RegisterCast(std::type_info const& from, std::type_info const& to,
                                    VtValue (*castFn)(VtValue const&));
    template <typename From, typename To>
    static void RegisterCast(VtValue (*castFn)(VtValue const&)) {
        RegisterCast(typeid(From), typeid(To), castFn);
    }
    template <typename From, typename To>
    static void RegisterSimpleCast() {
        RegisterCast(typeid(From), typeid(To), &_SimpleCast<From, To>);
    }
    template <typename A, typename B>
    static void RegisterSimpleBidirectionalCast() {
        RegisterSimpleCast<A, B>();
        RegisterSimpleCast<B, A>();
    }

    // Two empty values are equal; an empty and a non-empty one are not. Types are compared first
    // because equal casts both pointers to the same T, so int 1 and double 1.0 differ.
    bool operator==(const VtValue& rhs) const {
        if (!_info || !rhs._info)
            return !_info && !rhs._info;
        return _info->typeInfo == rhs._info->typeInfo && _info->equal(_ptr, rhs._ptr);
    }
    bool operator!=(const VtValue& rhs) const { return !(*this == rhs); }
    template <typename T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, VtValue>::value>>
    bool operator==(T const& rhs) const {
        using S = _Stored<T>;
        // C strings and character arrays are compared as std::string, by content and not by
        // address.
        return IsHolding<S>() && UncheckedGet<S>() == S(rhs);
    }
    template <typename T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, VtValue>::value>>
    bool operator!=(T const& rhs) const {
        return !(*this == rhs);
    }
    template <typename T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, VtValue>::value>>
    friend bool operator==(T const& lhs, VtValue const& rhs) {
        return rhs == lhs;
    }
    template <typename T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, VtValue>::value>>
    friend bool operator!=(T const& lhs, VtValue const& rhs) {
        return !(rhs == lhs);
    }

    VT_API friend std::ostream& operator<<(std::ostream& out, const VtValue& self);

private:
    template <class T>
    static const T* _NewDefault() {
        // The parentheses value-initialise, so arithmetic types come out as zero.
        return new T();
    }
    template <class T>
    T& _MutableRef() {
        return *static_cast<T*>(_ptr);
    }
    // Performs an explicit conversion, which may lose information: double 2.7 cast to int gives 2.
    // The unchecked read relies on val holding From, as the registration's key states.
    template <typename From, typename To>
    static VtValue _SimpleCast(VtValue const& val) {
        return VtValue(To(val.UncheckedGet<From>()));
    }
    VT_API void _FailGet(const std::type_info& queryType) const;
    VT_API static VtValue _PerformCast(std::type_info const& to, VtValue const& val);
    VT_API static bool _CanCast(std::type_info const& from, std::type_info const& to);

    // Resetting both pointers lets the destructor run later without deleting the object again.
    void _Clear() {
        if (_info)
            _info->destroy(_ptr);
        _info = nullptr;
        _ptr = nullptr;
    }

    // Null exactly when the value is empty; it must change together with _ptr, since its functions
    // cast that pointer to their own type.
    const _TypeInfo* _info = nullptr;
    // Owned by this value alone and released through _info->destroy.
    void* _ptr = nullptr;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
