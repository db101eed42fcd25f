/*
 * Shares ownership of an object through a count stored in its TfRefBase part. TfRefPtr holds a
 * single TfRefBase pointer and casts it to T on access. Copies raise the count through
 * Tf_RefPtr_Counter, moves hand the pointer over without touching the count, and the drop from 1
 * to 0 deletes the object. A new object already counts 1, so it should enter through
 * TfCreateRefPtr, which adopts that reference instead of adding one. Equality, order and hash go
 * by the stored address.
 */
#ifndef PXR_BASE_TF_REF_PTR_H
#define PXR_BASE_TF_REF_PTR_H

// TfRefPtr: a shared pointer to a TfRefBase object, counted in the object.

#include "pxr/base/arch/hints.h"
#include "pxr/base/tf/api.h"
#include "pxr/base/tf/diagnosticLite.h"
#include "pxr/base/tf/hash.h"
#include "pxr/base/tf/nullPtr.h"
#include "pxr/base/tf/refBase.h"
#include "pxr/pxr.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

class TfWeakBase;

// Does the counting for TfRefPtr, as a friend of TfRefBase. Null is accepted throughout and counts
// nothing.
struct Tf_RefPtr_Counter {
    static int AddRef(TfRefBase const* refBase) {
        if (!refBase)
            return 0;
        // Relaxed order is enough here: the caller already has a live object, and taking a
        // reference publishes no data. The result is the count before the increment.
        return refBase->_GetRefCount().fetch_add(1, std::memory_order_relaxed);
    }
    /// True when the last reference went.
    static bool RemoveRef(TfRefBase const* refBase) {
        if (!refBase)
            return false;
        // fetch_sub returns the old count, so 1 means that it is now 0. The acquire and release
        // order makes writes by threads that dropped their references earlier visible to the one
        // that deletes.
        return refBase->_GetRefCount().fetch_sub(1, std::memory_order_acq_rel) == 1;
    }
    /// Adds a reference unless there are none left; false then.
    static bool AddRefIfNonzero(TfRefBase const* refBase) {
        if (!refBase)
            return false;
        auto& counter = refBase->_GetRefCount();
        int prev = counter.load();
        // A failed exchange reloads prev, so the loop retries with the current count. It stops at
        // 0, because an object whose last reference went must not be revived.
        while (prev != 0 && !counter.compare_exchange_weak(prev, prev + 1)) {
        }
        return prev != 0;
    }
};

/// A fatal coding error naming the pointee type (which is being dereferenced through null).
[[noreturn]] TF_API void Tf_PostNullSmartPtrDereferenceFatalError(const TfCallContext&,
                                                                  const char*);

template <class T>
class TfRefPtr {
public:
    typedef T DataType;

    template <class U>
    struct Rebind {
        typedef TfRefPtr<U> Type;
    };

    TfRefPtr() : _refBase(nullptr) {}
    TfRefPtr(TfRefPtr<T>&& p) : _refBase(p._refBase) { p._refBase = nullptr; }
    TfRefPtr(const TfRefPtr<T>& p) : _refBase(p._refBase) { _AddRef(); }

    /// Takes a new reference to \p ptr (which already counts one for its creator).
    template <class U>
    explicit TfRefPtr(U* ptr,
                      typename std::enable_if<std::is_convertible<U*, T*>::value>::type* = nullptr)
        : _refBase(ptr) {
        _AddRef();
    }

    TfRefPtr(TfNullPtrType) : _refBase(nullptr) {}
    TfRefPtr(std::nullptr_t) : _refBase(nullptr) {}

    /// A new reference to what a weak pointer points to, or null.
    template <class U>
    TfRefPtr(const TfWeakPtr<U>& p,
             typename std::enable_if<std::is_convertible<U*, T*>::value>::type* = nullptr);

    TfRefPtr<T>& operator=(const TfRefPtr<T>& p) {
        const TfRefBase* old = _refBase;
        _refBase = p._refBase;
        // Adding before removing keeps self-assignment sound: a count of 1 goes to 2 and back to
        // 1. The other order would reach 0 and delete the object still being assigned.
        _AddRef();
        _RemoveRef(old);
        return *this;
    }
    TfRefPtr<T>& operator=(TfRefPtr<T>&& p) {
        // Without this test, moving a pointer onto itself would set it to null and drop its
        // reference.
        if (this != &p) {
            const TfRefBase* old = _refBase;
            _refBase = p._refBase;
            p._refBase = nullptr;
            _RemoveRef(old);
        }
        return *this;
    }

    ~TfRefPtr() { _RemoveRef(_refBase); }

    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    TfRefPtr(const TfRefPtr<U>& p) : _refBase(p._refBase) {
        _AddRef();
    }
    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    TfRefPtr(TfRefPtr<U>&& p) : _refBase(p._refBase) {
        p._refBase = nullptr;
    }
    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    TfRefPtr<T>& operator=(const TfRefPtr<U>& p) {
        // Converts to a temporary of this type first, then move-assigns it, so the count rises
        // once.
        return *this = TfRefPtr<T>(p);
    }
    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    TfRefPtr<T>& operator=(TfRefPtr<U>&& p) {
        return *this = TfRefPtr<T>(std::move(p));
    }

    // Here and in the operators below, the decltype admits only pointee types whose raw pointers
    // can be compared in the same way.
    template <class U>
    auto operator==(const TfRefPtr<U>& p) const
        -> decltype(std::declval<T*>() == std::declval<U*>(), bool()) {
        return _refBase == p._refBase;
    }
    template <class U>
    auto operator!=(const TfRefPtr<U>& p) const
        -> decltype(std::declval<T*>() != std::declval<U*>(), bool()) {
        return _refBase != p._refBase;
    }
    template <class U>
    auto operator<(const TfRefPtr<U>& p) const
        -> decltype(std::declval<T*>() < std::declval<U*>(), bool()) {
        return _refBase < p._refBase;
    }
    template <class U>
    auto operator>(const TfRefPtr<U>& p) const
        -> decltype(std::declval<T*>() > std::declval<U*>(), bool()) {
        return _refBase > p._refBase;
    }
    template <class U>
    auto operator<=(const TfRefPtr<U>& p) const
        -> decltype(std::declval<T*>() <= std::declval<U*>(), bool()) {
        return _refBase <= p._refBase;
    }
    template <class U>
    auto operator>=(const TfRefPtr<U>& p) const
        -> decltype(std::declval<T*>() >= std::declval<U*>(), bool()) {
        return _refBase >= p._refBase;
    }

    T* operator->() const {
        if (ARCH_UNLIKELY(!_refBase))
            Tf_PostNullSmartPtrDereferenceFatalError(TF_CALL_CONTEXT, typeid(T).name());
        return _GetData();
    }
    // Goes through operator->, so a null pointer ends in the same fatal error.
    T& operator*() const { return *operator->(); }

    using UnspecifiedBoolType = const TfRefBase*(TfRefPtr::*);
    /// True unless null.
    operator UnspecifiedBoolType() const { return _refBase ? &TfRefPtr::_refBase : nullptr; }
    bool operator!() const { return _refBase == nullptr; }

    void swap(TfRefPtr& other) { std::swap(_refBase, other._refBase); }
    // TfNullPtr becomes a null temporary that is moved in, which drops the reference held.
    void Reset() { *this = TfNullPtr; }

    // Returns the raw pointer without adding a reference, and null for a null TfRefPtr; unlike
    // operator->, it raises no error.
    friend T* get_pointer(TfRefPtr const& p) {
        return static_cast<T*>(const_cast<TfRefBase*>(p._refBase));
    }

    // The downcast requires T to be a complete type with TfRefBase as a non-virtual base.
    T* _GetData() const { return static_cast<T*>(const_cast<TfRefBase*>(_refBase)); }

private:
    // Tag that tells the adopting constructor below from the public one that adds a reference.
    struct _CreateRefPtr {};

    // Adopts the reference that creating the object counted.
    TfRefPtr(T* ptr, _CreateRefPtr) : _refBase(ptr) {}

    void _AddRef() const { Tf_RefPtr_Counter::AddRef(_refBase); }
    void _RemoveRef(const TfRefBase* ptr) const {
        // TfRefBase's destructor is protected, so the delete goes through T. It is also virtual,
        // so an object of a class derived from T is destroyed as a whole.
        if (Tf_RefPtr_Counter::RemoveRef(ptr))
            delete static_cast<T*>(const_cast<TfRefBase*>(ptr));
    }

    const TfRefBase* _refBase;

    template <class U>
    friend class TfRefPtr;
    template <class U>
    friend class TfWeakPtr;
    template <class U>
    friend TfRefPtr<U> TfCreateRefPtr(U*);
};

template <class T>
inline bool operator==(const TfRefPtr<T>& p, std::nullptr_t) {
    return !p;
}
template <class T>
inline bool operator==(std::nullptr_t, const TfRefPtr<T>& p) {
    return !p;
}
template <class T>
inline bool operator!=(const TfRefPtr<T>& p, std::nullptr_t) {
    return !(p == nullptr);
}
template <class T>
inline bool operator!=(std::nullptr_t, const TfRefPtr<T>& p) {
    return !(nullptr == p);
}

/// The first reference to a new object: TfCreateRefPtr(new T(...)).
template <typename T>
inline TfRefPtr<T> TfCreateRefPtr(T* ptr) {
    // The count stays at the 1 set by the TfRefBase constructor. With the public raw pointer
    // constructor it would be 2, and the object would outlive its last TfRefPtr.
    return TfRefPtr<T>(ptr, typename TfRefPtr<T>::_CreateRefPtr());
}

/// The type of the object pointed to; a fatal error for a null pointer.
template <class T>
const std::type_info& TfTypeid(const TfRefPtr<T>& ptr) {
    if (ARCH_UNLIKELY(!ptr))
        Tf_PostNullSmartPtrDereferenceFatalError(TF_CALL_CONTEXT, typeid(ptr).name());
    // TfRefBase has a virtual destructor, so this gives the dynamic type of the object, which may
    // be derived from T.
    return typeid(*ptr._GetData());
}

// D is a pointer type with a DataType, such as TfRefPtr<X>. The result is null when the object is
// not of that type; otherwise it holds a reference of its own, and ptr keeps its own too.
template <class D, class T>
inline TfRefPtr<typename D::DataType> TfDynamic_cast(const TfRefPtr<T>& ptr) {
    return TfRefPtr<typename D::DataType>(dynamic_cast<typename D::DataType*>(ptr._GetData()));
}

template <class D, class T>
inline TfRefPtr<typename D::DataType> TfSafeDynamic_cast(const TfRefPtr<T>& ptr) {
    return TfDynamic_cast<D>(ptr);
}

template <class D, class T>
inline TfRefPtr<typename D::DataType> TfStatic_cast(const TfRefPtr<T>& ptr) {
    // Nothing is checked at run time, so the caller must know that the object really is of the
    // target type.
    return TfRefPtr<typename D::DataType>(static_cast<typename D::DataType*>(ptr._GetData()));
}

template <class T>
inline TfRefPtr<typename T::DataType> TfConst_cast(
    const TfRefPtr<const typename T::DataType>& ptr) {
    return TfRefPtr<typename T::DataType>(const_cast<typename T::DataType*>(ptr._GetData()));
}

template <class T>
inline void swap(TfRefPtr<T>& lhs, TfRefPtr<T>& rhs) {
    lhs.swap(rhs);
}

template <class HashState, class T>
inline void TfHashAppend(HashState& h, const TfRefPtr<T>& ptr) {
    // Hashes the address, not the object, which agrees with operator==.
    h.Append(get_pointer(ptr));
}

template <class T>
inline size_t hash_value(const TfRefPtr<T>& ptr) {
    // Does not recurse, since TfHash prefers the TfHashAppend overload above to hash_value.
    return TfHash()(ptr);
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
