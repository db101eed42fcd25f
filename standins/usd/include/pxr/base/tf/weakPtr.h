#ifndef PXR_BASE_TF_WEAK_PTR_H
#define PXR_BASE_TF_WEAK_PTR_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/nullPtr.h"
#include "pxr/base/tf/refPtr.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/pxr.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>

PXR_NAMESPACE_OPEN_SCOPE

/// A non-owning pointer to a TfWeakBase object that knows when the object has died.
template <class T>
class TfWeakPtr {
public:
    typedef T DataType;
    template <class U>
    struct Rebind {
        typedef TfWeakPtr<U> Type;
    };

    TfWeakPtr() noexcept : _raw(nullptr), _remnant(nullptr) {}
    TfWeakPtr(TfNullPtrType) noexcept : TfWeakPtr() {}
    TfWeakPtr(std::nullptr_t) noexcept : TfWeakPtr() {}

    TfWeakPtr(const TfWeakPtr& p) : _raw(p._raw), _remnant(p._remnant) {
        if (_remnant)
            _remnant->AddRef();
    }
    TfWeakPtr(TfWeakPtr&& p) noexcept : _raw(p._raw), _remnant(p._remnant) {
        p._raw = nullptr;
        p._remnant = nullptr;
    }

    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    TfWeakPtr(const TfWeakPtr<U>& p) : _raw(p._raw), _remnant(p._remnant) {
        if (_remnant)
            _remnant->AddRef();
    }

    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    TfWeakPtr(const TfRefPtr<U>& p) : TfWeakPtr(p._GetData()) {}

    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    explicit TfWeakPtr(U* p) : _raw(p), _remnant(nullptr) {
        if (_raw)
            _remnant = static_cast<const TfWeakBase*>(_raw)->_Register();
    }

    ~TfWeakPtr() {
        if (_remnant)
            _remnant->RemoveRef();
    }

    TfWeakPtr& operator=(const TfWeakPtr& p) {
        TfWeakPtr tmp(p);
        swap(tmp);
        return *this;
    }
    TfWeakPtr& operator=(TfWeakPtr&& p) noexcept {
        TfWeakPtr tmp(std::move(p));
        swap(tmp);
        return *this;
    }

    bool IsExpired() const { return _remnant && !_remnant->IsAlive(); }
    bool IsInvalid() const { return IsExpired(); }

    T* operator->() const {
        T* p = _Get();
        if (!p)
            Tf_PostNullSmartPtrDereferenceFatalError(__func__, typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }

    explicit operator bool() const { return _Get() != nullptr; }
    bool operator!() const { return _Get() == nullptr; }

    void Reset() {
        TfWeakPtr tmp;
        swap(tmp);
    }
    void swap(TfWeakPtr& other) {
        std::swap(_raw, other._raw);
        std::swap(_remnant, other._remnant);
    }

    T* GetRawPtr() const { return _Get(); }
    const void* GetUniqueIdentifier() const { return _remnant ? (const void*)_remnant : nullptr; }
    const std::type_info& GetObjectTypeid() const {
        T* p = _Get();
        return p ? typeid(*p) : typeid(void);
    }

    template <class U>
    bool operator==(const TfWeakPtr<U>& p) const {
        return GetUniqueIdentifier() == p.GetUniqueIdentifier();
    }
    template <class U>
    bool operator!=(const TfWeakPtr<U>& p) const {
        return !(*this == p);
    }
    template <class U>
    bool operator<(const TfWeakPtr<U>& p) const {
        return GetUniqueIdentifier() < p.GetUniqueIdentifier();
    }
    template <class U>
    bool operator==(const TfRefPtr<U>& p) const {
        return _Get() == p._GetData();
    }
    template <class U>
    bool operator!=(const TfRefPtr<U>& p) const {
        return _Get() != p._GetData();
    }
    bool operator==(std::nullptr_t) const { return !_Get(); }
    bool operator!=(std::nullptr_t) const { return _Get() != nullptr; }
    bool operator==(TfNullPtrType) const { return !_Get(); }
    bool operator!=(TfNullPtrType) const { return _Get() != nullptr; }

    /// An owning pointer to the object, or null when it has died.
    operator TfRefPtr<T>() const { return TfRefPtr<T>(_Get()); }

private:
    T* _Get() const { return (_remnant && _remnant->IsAlive()) ? _raw : nullptr; }

    T* _raw;
    Tf_Remnant* _remnant;

    template <class U>
    friend class TfWeakPtr;
};

template <class T>
TfWeakPtr<T> TfCreateWeakPtr(T* p) {
    return TfWeakPtr<T>(p);
}

template <class T>
TfWeakPtr<T> TfCreateNonConstWeakPtr(const T* p) {
    return TfWeakPtr<T>(const_cast<T*>(p));
}

/// Casts take the target pointer type: TfDynamic_cast<TfWeakPtr<Derived>>(p).
template <class D, class B>
TfWeakPtr<typename D::DataType> TfDynamic_cast(const TfWeakPtr<B>& p) {
    return TfWeakPtr<typename D::DataType>(dynamic_cast<typename D::DataType*>(p.GetRawPtr()));
}
template <class D, class B>
TfWeakPtr<typename D::DataType> TfSafeDynamic_cast(const TfWeakPtr<B>& p) {
    return TfDynamic_cast<D>(p);
}
template <class D, class B>
TfWeakPtr<typename D::DataType> TfStatic_cast(const TfWeakPtr<B>& p) {
    return TfWeakPtr<typename D::DataType>(static_cast<typename D::DataType*>(p.GetRawPtr()));
}
template <class D>
TfWeakPtr<typename D::DataType> TfConst_cast(const TfWeakPtr<const typename D::DataType>& p) {
    return TfWeakPtr<typename D::DataType>(const_cast<typename D::DataType*>(p.GetRawPtr()));
}

template <class T>
T* get_pointer(const TfWeakPtr<T>& p) {
    return p.GetRawPtr();
}

template <class T, class U>
bool operator==(const TfRefPtr<T>& r, const TfWeakPtr<U>& w) {
    return w == r;
}
template <class T, class U>
bool operator!=(const TfRefPtr<T>& r, const TfWeakPtr<U>& w) {
    return w != r;
}
template <class T>
bool operator==(std::nullptr_t, const TfWeakPtr<T>& p) {
    return !p;
}
template <class T>
bool operator!=(std::nullptr_t, const TfWeakPtr<T>& p) {
    return bool(p);
}

template <class T>
size_t hash_value(const TfWeakPtr<T>& p) {
    return std::hash<const void*>()(p.GetUniqueIdentifier());
}

PXR_NAMESPACE_CLOSE_SCOPE

namespace std {
template <class T>
struct hash<PXR_NS::TfWeakPtr<T>> {
    size_t operator()(const PXR_NS::TfWeakPtr<T>& p) const {
        return std::hash<const void*>()(p.GetUniqueIdentifier());
    }
};
}  // namespace std

#endif
