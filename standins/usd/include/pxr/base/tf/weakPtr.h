/*
 * Pairs a raw pointer with a counted reference to the object's Tf_Remnant, which outlives the
 * object and records its death. Access goes through _FetchPointer, which checks the remnant first,
 * so an expired pointer reads as null. Identity, order and hash use the remnant's address instead
 * and do not change when the object dies. The weak pointer never keeps the object itself alive.
 */
#ifndef PXR_BASE_TF_WEAK_PTR_H
#define PXR_BASE_TF_WEAK_PTR_H

// TfWeakPtr: a pointer to a TfWeakBase object that becomes null when the object is destroyed.

#include "pxr/base/tf/diagnosticLite.h"
#include "pxr/base/tf/hash.h"
#include "pxr/base/tf/nullPtr.h"
#include "pxr/base/tf/refPtr.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/pxr.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>

PXR_NAMESPACE_OPEN_SCOPE

template <class T>
class TfWeakPtr {
public:
    typedef T DataType;
    typedef T element_type;

    template <class U>
    struct Rebind {
        typedef TfWeakPtr<U> Type;
    };

    TfWeakPtr() : _rawPtr(0) {}
    TfWeakPtr(TfNullPtrType) : _rawPtr(0) {}
    TfWeakPtr(std::nullptr_t) : _rawPtr(nullptr) {}
    TfWeakPtr(TfWeakPtr const& p) = default;
    // Moving a plain pointer only copies it, so the source is cleared by hand.
    TfWeakPtr(TfWeakPtr&& p) noexcept : _rawPtr(p._rawPtr), _remnant(std::move(p._remnant)) {
        p._rawPtr = nullptr;
    }

    template <class U>
    TfWeakPtr(TfRefPtr<U> const& p,
              typename std::enable_if<std::is_convertible<U*, T*>::value>::type* = 0)
        : _rawPtr(get_pointer(p)) {
        // Reads the object to reach its remnant, so p must point to a live object or be null.
        if (_rawPtr)
            _remnant = Tf_WeakBaseAccess::GetRemnant(_rawPtr->__GetTfWeakBase__());
    }

    template <class U>
    explicit TfWeakPtr(U* p, typename std::enable_if<std::is_convertible<U*, T*>::value>::type* = 0)
        : _rawPtr(p) {
        if (_rawPtr)
            _remnant = Tf_WeakBaseAccess::GetRemnant(_rawPtr->__GetTfWeakBase__());
    }

    // Shares the source's remnant, so the converted pointer compares equal to the source. If the
    // source has expired, the raw pointer becomes null but the identity is kept.
    template <class U>
    TfWeakPtr(TfWeakPtr<U> const& p,
              typename std::enable_if<std::is_convertible<U*, T*>::value>::type* = 0)
        : _rawPtr(static_cast<T*>(get_pointer(p))), _remnant(p._remnant) {}

    TfWeakPtr& operator=(TfWeakPtr const& p) = default;
    TfWeakPtr& operator=(TfWeakPtr&& p) noexcept {
        _rawPtr = p._rawPtr;
        _remnant = std::move(p._remnant);
        p._rawPtr = nullptr;
        return *this;
    }

    /// True if this pointed to an object that has since been destroyed.
    bool IsExpired() const { return IsInvalid(); }
    // A pointer that was never set has no remnant, so it tests false as a bool and yet is not
    // invalid.
    bool IsInvalid() const { return _remnant && !_remnant->_IsAlive(); }

    void const* GetUniqueIdentifier() const { return _remnant ? get_pointer(_remnant) : nullptr; }

    T* operator->() const {
        T* p = _FetchPointer();
        if (ARCH_UNLIKELY(!p))
            Tf_PostNullSmartPtrDereferenceFatalError(TF_CALL_CONTEXT, typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }

    using UnspecifiedBoolType = T* (TfWeakPtr::*)(void) const;
    /// True while the object lives.
    operator UnspecifiedBoolType() const {
        // A member function pointer works in conditions but, unlike bool, does not convert to an
        // integer.
        return _FetchPointer() ? &TfWeakPtr::_FetchPointer : nullptr;
    }
    bool operator!() const { return !bool(*this); }

    void Reset() { *this = TfNullPtr; }

    template <class U>
    bool operator==(TfWeakPtr<U> const& p) const {
        // Two expired pointers to different objects stay unequal, and an expired pointer differs
        // from a default-constructed one, although both equal nullptr.
        return GetUniqueIdentifier() == p.GetUniqueIdentifier();
    }
    template <class U>
    bool operator!=(TfWeakPtr<U> const& p) const {
        return !(*this == p);
    }
    template <class U>
    bool operator<(TfWeakPtr<U> const& p) const {
        return std::less<void const*>()(GetUniqueIdentifier(), p.GetUniqueIdentifier());
    }
    template <class U>
    bool operator==(TfRefPtr<U> const& p) const {
        // Compares live addresses rather than remnants, so an expired pointer equals a null
        // TfRefPtr.
        return _FetchPointer() == get_pointer(p);
    }
    template <class U>
    bool operator!=(TfRefPtr<U> const& p) const {
        return !(*this == p);
    }
    template <class U>
    friend bool operator==(const TfRefPtr<U>& p1, TfWeakPtr const& p2) {
        return p2 == p1;
    }
    template <class U>
    friend bool operator!=(const TfRefPtr<U>& p1, TfWeakPtr const& p2) {
        return !(p1 == p2);
    }

    friend T* get_pointer(TfWeakPtr const& p) { return p._FetchPointer(); }

private:
    // The result is a plain pointer that holds no reference, so it is good only while something
    // else keeps the object alive.
    T* _FetchPointer() const { return _remnant && _remnant->_IsAlive() ? _rawPtr : nullptr; }

    T* _rawPtr;
    // Holding this reference keeps the remnant's address from being reused, which keeps
    // comparisons and hashes valid after the object is gone.
    TfRefPtr<Tf_Remnant> _remnant;

    template <class U>
    friend class TfWeakPtr;
};

template <class T>
inline bool operator==(TfWeakPtr<T> const& p, std::nullptr_t) {
    // Tests whether the object is alive, so this turns true once it is destroyed.
    return !p;
}
template <class T>
inline bool operator==(std::nullptr_t, TfWeakPtr<T> const& p) {
    return !p;
}
template <class T>
inline bool operator!=(TfWeakPtr<T> const& p, std::nullptr_t) {
    return !(p == nullptr);
}
template <class T>
inline bool operator!=(std::nullptr_t, TfWeakPtr<T> const& p) {
    return !(nullptr == p);
}

template <class U>
TfWeakPtr<U> TfCreateWeakPtr(U* p) {
    return TfWeakPtr<U>(p);
}

template <class U>
TfWeakPtr<U> TfCreateNonConstWeakPtr(U const* p) {
    return TfWeakPtr<U>(const_cast<U*>(p));
}

// Casts take the pointer type to make: TfDynamic_cast<FooPtr>(basePtr).
template <class ToPtr, class T>
ToPtr TfDynamic_cast(TfWeakPtr<T> const& p) {
    // A failed cast or an expired p passes null on, so a TfWeakPtr made here has no remnant and
    // does not report itself as expired.
    return ToPtr(dynamic_cast<typename ToPtr::DataType*>(get_pointer(p)));
}

template <class ToPtr, class T>
ToPtr TfSafeDynamic_cast(TfWeakPtr<T> const& p) {
    return TfDynamic_cast<ToPtr>(p);
}

template <class ToPtr, class T>
ToPtr TfStatic_cast(TfWeakPtr<T> const& p) {
    return ToPtr(static_cast<typename ToPtr::DataType*>(get_pointer(p)));
}

template <class ToPtr, class T>
ToPtr TfConst_cast(TfWeakPtr<T> const& p) {
    return ToPtr(const_cast<typename ToPtr::DataType*>(get_pointer(p)));
}

template <class T>
template <class U>
TfRefPtr<T>::TfRefPtr(const TfWeakPtr<U>& p,
                      typename std::enable_if<std::is_convertible<U*, T*>::value>::type*)
    : _refBase(get_pointer(p)) {
    // For an expired p, _refBase is already null at this point.
    _AddRef();
}

template <class HashState, class T>
inline void TfHashAppend(HashState& h, TfWeakPtr<T> const& ptr) {
    // Uses the same identifier as operator==, so equal pointers hash alike, and a hashed key keeps
    // its bucket after its object dies.
    h.Append(ptr.GetUniqueIdentifier());
}

template <class T>
inline size_t hash_value(TfWeakPtr<T> const& ptr) {
    return TfHash()(ptr);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
