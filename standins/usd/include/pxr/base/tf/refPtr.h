#ifndef PXR_BASE_TF_REF_PTR_H
#define PXR_BASE_TF_REF_PTR_H

#include "pxr/base/tf/api.h"
#include "pxr/base/tf/nullPtr.h"
#include "pxr/base/tf/refBase.h"
#include "pxr/pxr.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

[[noreturn]] TF_API void Tf_PostNullSmartPtrDereferenceFatalError(const char* function,
                                                                  const char* typeName);

struct Tf_RefPtr_Counter {
    static void AddRef(const TfRefBase* p) {
        if (p)
            p->_refCount._refCount.fetch_add(1, std::memory_order_relaxed);
    }
    /// True when the count dropped to zero.
    static bool RemoveRef(const TfRefBase* p) {
        return p && p->_refCount._refCount.fetch_sub(1, std::memory_order_acq_rel) == 1;
    }
};

template <class T>
class TfWeakPtr;
template <class T>
class TfRefPtr;
template <class T>
TfRefPtr<T> TfCreateRefPtr(T* ptr);

/// An owning pointer to a TfRefBase object: adds a reference on copy, deletes the object when
/// the last reference goes.
template <class T>
class TfRefPtr {
public:
    typedef T DataType;
    template <class U>
    struct Rebind {
        typedef TfRefPtr<U> Type;
    };

    TfRefPtr() noexcept : _refBase(nullptr) {}
    TfRefPtr(TfNullPtrType) noexcept : _refBase(nullptr) {}
    TfRefPtr(std::nullptr_t) noexcept : _refBase(nullptr) {}

    TfRefPtr(const TfRefPtr& p) : _refBase(p._refBase) { Tf_RefPtr_Counter::AddRef(_Base()); }
    TfRefPtr(TfRefPtr&& p) noexcept : _refBase(p._refBase) { p._refBase = nullptr; }

    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    TfRefPtr(const TfRefPtr<U>& p) : _refBase(p._refBase) {
        Tf_RefPtr_Counter::AddRef(_Base());
    }
    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    TfRefPtr(TfRefPtr<U>&& p) : _refBase(p._refBase) {
        p._refBase = nullptr;
    }

    /// Adds a reference to \p ptr (use TfCreateRefPtr for a fresh object).
    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    explicit TfRefPtr(U* ptr) : _refBase(ptr) {
        Tf_RefPtr_Counter::AddRef(_Base());
    }

    ~TfRefPtr() { _Release(_refBase); }

    TfRefPtr& operator=(const TfRefPtr& p) {
        T* old = _refBase;
        _refBase = p._refBase;
        Tf_RefPtr_Counter::AddRef(_Base());
        _Release(old);
        return *this;
    }
    TfRefPtr& operator=(TfRefPtr&& p) noexcept {
        if (this != &p) {
            T* old = _refBase;
            _refBase = p._refBase;
            p._refBase = nullptr;
            _Release(old);
        }
        return *this;
    }
    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    TfRefPtr& operator=(const TfRefPtr<U>& p) {
        return *this = TfRefPtr(p);
    }
    TfRefPtr& operator=(TfNullPtrType) {
        Reset();
        return *this;
    }
    TfRefPtr& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    T* operator->() const {
        if (!_refBase)
            Tf_PostNullSmartPtrDereferenceFatalError(__func__, typeid(T).name());
        return _refBase;
    }
    T& operator*() const { return *operator->(); }

    explicit operator bool() const { return _refBase != nullptr; }
    bool operator!() const { return _refBase == nullptr; }

    void Reset() {
        T* old = _refBase;
        _refBase = nullptr;
        _Release(old);
    }
    void swap(TfRefPtr& other) { std::swap(_refBase, other._refBase); }

    template <class U>
    bool operator==(const TfRefPtr<U>& p) const {
        return _refBase == p._refBase;
    }
    template <class U>
    bool operator!=(const TfRefPtr<U>& p) const {
        return _refBase != p._refBase;
    }
    template <class U>
    bool operator<(const TfRefPtr<U>& p) const {
        return _refBase < p._refBase;
    }
    bool operator==(std::nullptr_t) const { return !_refBase; }
    bool operator!=(std::nullptr_t) const { return _refBase; }
    bool operator==(TfNullPtrType) const { return !_refBase; }
    bool operator!=(TfNullPtrType) const { return _refBase; }

    const std::type_info& GetObjectTypeid() const {
        return _refBase ? typeid(*_refBase) : typeid(void);
    }
    const void* GetUniqueIdentifier() const { return _refBase; }

    // Raw access for the casts and smart-pointer helpers.
    T* _GetData() const { return _refBase; }

private:
    struct _AdoptTag {};
    TfRefPtr(T* ptr, _AdoptTag) : _refBase(ptr) {}

    const TfRefBase* _Base() const { return _refBase; }
    static void _Release(T* p) {
        if (Tf_RefPtr_Counter::RemoveRef(p))
            delete p;
    }

    T* _refBase;

    template <class U>
    friend class TfRefPtr;
    template <class U>
    friend class TfWeakPtr;
    template <class U>
    friend TfRefPtr<U> TfCreateRefPtr(U*);
    template <class D, class B>
    friend TfRefPtr<typename D::DataType> TfDynamic_cast(const TfRefPtr<B>&);
    template <class D, class B>
    friend TfRefPtr<typename D::DataType> TfStatic_cast(const TfRefPtr<B>&);
    template <class D>
    friend TfRefPtr<typename D::DataType> TfConst_cast(const TfRefPtr<const typename D::DataType>&);
};

/// Takes ownership of a fresh object, whose count is already 1.
template <class T>
TfRefPtr<T> TfCreateRefPtr(T* ptr) {
    return TfRefPtr<T>(ptr, typename TfRefPtr<T>::_AdoptTag());
}

/// Casts take the target pointer type: TfDynamic_cast<TfRefPtr<Derived>>(p).
template <class D, class B>
TfRefPtr<typename D::DataType> TfDynamic_cast(const TfRefPtr<B>& p) {
    return TfRefPtr<typename D::DataType>(dynamic_cast<typename D::DataType*>(p._refBase));
}
template <class D, class B>
TfRefPtr<typename D::DataType> TfSafeDynamic_cast(const TfRefPtr<B>& p) {
    return TfDynamic_cast<D>(p);
}
template <class D, class B>
TfRefPtr<typename D::DataType> TfStatic_cast(const TfRefPtr<B>& p) {
    return TfRefPtr<typename D::DataType>(static_cast<typename D::DataType*>(p._refBase));
}
template <class D>
TfRefPtr<typename D::DataType> TfConst_cast(const TfRefPtr<const typename D::DataType>& p) {
    return TfRefPtr<typename D::DataType>(const_cast<typename D::DataType*>(p._refBase));
}

template <class T>
T* get_pointer(const TfRefPtr<T>& p) {
    return p._GetData();
}

template <class T>
size_t hash_value(const TfRefPtr<T>& p) {
    return std::hash<const void*>()(p.GetUniqueIdentifier());
}

template <class T>
bool operator==(std::nullptr_t, const TfRefPtr<T>& p) {
    return !p;
}
template <class T>
bool operator!=(std::nullptr_t, const TfRefPtr<T>& p) {
    return bool(p);
}

PXR_NAMESPACE_CLOSE_SCOPE

namespace std {
template <class T>
struct hash<PXR_NS::TfRefPtr<T>> {
    size_t operator()(const PXR_NS::TfRefPtr<T>& p) const {
        return std::hash<const void*>()(p.GetUniqueIdentifier());
    }
};
}  // namespace std

#endif
