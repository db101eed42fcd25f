/*
 * Stores a value of arbitrary type behind one interface by type erasure. The constructor puts the
 * object in a heap _Holder<T>, and untyped requests such as hashing or streaming reach it through
 * _HolderBase's virtual methods. Typed access compares typeid in IsHolding and then casts the
 * holder statically, so the Unchecked methods rely on the caller having done that test. Copying a
 * value clones its holder, moving one hands it over, and a null holder means empty. Casts use
 * conversion functions registered for a pair of types.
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
    // Types without operator== can still be held; Equal then compares holder addresses, so a copy
    // does not equal its original.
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

    struct _HolderBase {
        virtual ~_HolderBase() = default;
        // The caller owns the result. Cloning a held VtArray shares its elements, so copying a
        // large array value stays cheap.
        virtual _HolderBase* Clone() const = 0;
        virtual const std::type_info& Type() const = 0;
        virtual const std::type_info& ElementType() const = 0;
        // other must hold the same type, because _Holder casts it without a check; VtValue's
        // operator== compares Type() first.
        virtual bool Equal(const _HolderBase& other) const = 0;
        virtual bool CanHash() const = 0;
        virtual size_t Hash() const = 0;
        virtual std::ostream& Stream(std::ostream& out) const = 0;
        virtual bool IsArray() const = 0;
        virtual size_t ArraySize() const = 0;
    };

    template <class T>
    struct _Holder final : _HolderBase {
        template <class U>
        explicit _Holder(U&& v) : value(std::forward<U>(v)) {}
        _HolderBase* Clone() const override { return new _Holder(value); }
        const std::type_info& Type() const override { return typeid(T); }
        const std::type_info& ElementType() const override {
            // A held VtIntArray reports int here, while a type that is not an array reports
            // itself.
            if constexpr (VtIsArray<T>::value)
                return typeid(typename T::ElementType);
            else
                return typeid(T);
        }
        bool Equal(const _HolderBase& other) const override {
            if constexpr (_HasEq<T>::value)
                return bool(value == static_cast<const _Holder&>(other).value);
            else
                return this == &other;
        }
        bool CanHash() const override { return VtIsHashable<T>(); }
        size_t Hash() const override { return VtHashValue(value); }
        std::ostream& Stream(std::ostream& out) const override { return VtStreamOut(value, out); }
        bool IsArray() const override { return VtIsArray<T>::value; }
        size_t ArraySize() const override {
            if constexpr (VtIsArray<T>::value)
                return value.size();
            else
                return 0;
        }
        T value;
    };

public:
    VtValue() = default;
    VtValue(VtValue const& other) : _holder(other._holder ? other._holder->Clone() : nullptr) {}
    VtValue(VtValue&& other) noexcept = default;

    /// Holds a copy of \p obj (a std::string for a C string).
    template <class T>
    explicit VtValue(T const& obj) : _holder(new _Holder<_Stored<T>>(_Stored<T>(obj))) {}

    ~VtValue() = default;

    VtValue& operator=(VtValue const& other) {
        // The clone is finished before reset deletes the old holder, so other may live inside this
        // value, such as an entry of a held dictionary, and a throwing copy leaves this value as
        // it was.
        if (this != &other)
            _holder.reset(other._holder ? other._holder->Clone() : nullptr);
        return *this;
    }
    VtValue& operator=(VtValue&& other) noexcept = default;
    // VtValue is excluded so that it takes the plain copy or move assignment.
    template <class T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, VtValue>::value>>
    VtValue& operator=(T const& obj) {
        return *this = VtValue(obj);
    }

    /// Moves \p obj into a new value, leaving it default-constructed.
    template <class T>
    static VtValue Take(T& obj) {
        VtValue v;
        v._holder.reset(new _Holder<T>(std::move(obj)));
        // A moved-from object may be in an unspecified state, so it is given a known one; T must
        // be default-constructible.
        obj = T();
        return v;
    }

    VtValue& Swap(VtValue& rhs) noexcept {
        _holder.swap(rhs._holder);
        return *this;
    }
    friend void swap(VtValue& lhs, VtValue& rhs) { lhs.Swap(rhs); }
    template <class T>
    void Swap(T& rhs) {
        // Swapping needs a T on both sides, so another type is first replaced by a default T.
        // Holding a string and swapping with an int of 7 leaves 7 here and 0 in rhs.
        if (!IsHolding<T>())
            *this = T();
        std::swap(_MutableRef<T>(), rhs);
    }
    // T must be exactly the held type; an empty value has no holder to reach into.
    template <class T>
    void UncheckedSwap(T& rhs) {
        std::swap(_MutableRef<T>(), rhs);
    }
    // Swaps the held T out and then empties the value, which avoids a copy. A value of another
    // type is discarded and T() is returned.
    template <class T>
    T Remove() {
        T result;
        Swap(result);
        _holder.reset();
        return result;
    }
    template <class T>
    T UncheckedRemove() {
        T result;
        UncheckedSwap(result);
        _holder.reset();
        return result;
    }
    // Edits the held object in place. Unless T is exactly the held type, the function is not
    // called and the result is false.
    template <class T, class Fn>
    bool Mutate(Fn&& mutateFn) {
        if (!IsHolding<T>())
            return false;
        std::forward<Fn>(mutateFn)(_MutableRef<T>());
        return true;
    }

    template <class T>
    bool IsHolding() const {
        // The match is exact: a base class or convertible type does not count, and a value
        // constructed from a C string holds std::string.
        return _holder && _holder->Type() == typeid(T);
    }
    bool IsArrayValued() const { return _holder && _holder->IsArray(); }
    size_t GetArraySize() const { return _holder ? _holder->ArraySize() : 0; }
    VT_API const std::type_info& GetTypeid() const;
    VT_API const std::type_info& GetElementTypeid() const;
    VT_API TfType GetType() const;
    VT_API std::string GetTypeName() const;
    bool IsEmpty() const { return !_holder; }
    /// True when the held type can be hashed (TfHash takes it); false when empty.
    bool CanHash() const { return !_holder || _holder->CanHash(); }
    size_t GetHash() const { return _holder ? _holder->Hash() : 0; }
    friend size_t hash_value(VtValue const& val) { return val.GetHash(); }

    // Skips the type test, so call IsHolding first. The reference is good until this value is
    // changed or destroyed.
    template <class T>
    T const& UncheckedGet() const& {
        return static_cast<const _Holder<T>*>(_holder.get())->value;
    }
    // A temporary gives up its value by move and returns it by value, since a reference would
    // outlive the holder.
    template <class T>
    T UncheckedGet() && {
        return std::move(static_cast<_Holder<T>*>(_holder.get())->value);
    }
    /// The held T; a coding error and a default T when the value holds something else.
    template <class T>
    T const& Get() const& {
        if (ARCH_LIKELY(IsHolding<T>()))
            return UncheckedGet<T>();
        _FailGet(typeid(T));
        // Made once per T on the first failure and never deleted, so the returned reference stays
        // valid until the program ends.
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
    // Leaves a value that already holds T alone. Without a matching cast it becomes empty, so ask
    // CanCast first if the old value matters.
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
    // Converts with To(from) under ordinary C++ rules, so double 2.7 becomes int 2.
    template <typename From, typename To>
    static void RegisterSimpleCast() {
        RegisterCast(typeid(From), typeid(To), &_SimpleCast<From, To>);
    }
    template <typename A, typename B>
    static void RegisterSimpleBidirectionalCast() {
        RegisterSimpleCast<A, B>();
        RegisterSimpleCast<B, A>();
    }

    // Two empty values are equal, and an empty one differs from a filled one. No numeric
    // conversion happens, so int 1 and double 1.0 differ.
    bool operator==(const VtValue& rhs) const {
        if (!_holder || !rhs._holder)
            return !_holder && !rhs._holder;
        return _holder->Type() == rhs._holder->Type() && _holder->Equal(*rhs._holder);
    }
    bool operator!=(const VtValue& rhs) const { return !(*this == rhs); }
    // _Stored maps a C string to std::string, so comparing with "abc" compares text, not pointers.
    // IsHolding must come first, as UncheckedGet relies on it.
    template <typename T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, VtValue>::value>>
    bool operator==(T const& rhs) const {
        using S = _Stored<T>;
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
    // new T() zero-initialises scalars, so a failed Get<int> yields 0.
    template <class T>
    static const T* _NewDefault() {
        return new T();
    }
    template <class T>
    T& _MutableRef() {
        return static_cast<_Holder<T>*>(_holder.get())->value;
    }
    // val must hold exactly From; RegisterSimpleCast ensures this by registering the function
    // under From's typeid.
    template <typename From, typename To>
    static VtValue _SimpleCast(VtValue const& val) {
        return VtValue(To(val.UncheckedGet<From>()));
    }
    VT_API void _FailGet(const std::type_info& queryType) const;
    VT_API static VtValue _PerformCast(std::type_info const& to, VtValue const& val);
    VT_API static bool _CanCast(std::type_info const& from, std::type_info const& to);

    // Null means empty. Each value owns its holder alone, so edits through _MutableRef do not
    // reach copies.
    std::unique_ptr<_HolderBase> _holder;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
