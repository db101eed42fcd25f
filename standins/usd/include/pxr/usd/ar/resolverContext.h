/*
 * Stores context objects of unrelated types behind one value type. Each object is copied into a
 * _Typed holder, which is kept through a shared pointer to its _Untyped base and found again by
 * its type_info. Copying an ArResolverContext copies only the pointers, so copies share their
 * holders. A context type needs a copy constructor, operator<, operator== and a hash_value
 * overload.
 */
#ifndef PXR_USD_AR_RESOLVER_CONTEXT_H
#define PXR_USD_AR_RESOLVER_CONTEXT_H

#include "pxr/base/arch/demangle.h"
#include "pxr/base/tf/hash.h"
#include "pxr/pxr.h"
#include "pxr/usd/ar/api.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// True for types declared with AR_DECLARE_RESOLVER_CONTEXT.
template <class T>
struct ArIsContextObject {
    // The default refuses a type; AR_DECLARE_RESOLVER_CONTEXT specializes this to true.
    static const bool value = false;
};

/// Debug text of a context object; types may overload it.
template <class Context>
std::string ArGetDebugString(const Context& context) {
    (void)context;
    // Gives only the type's name, not its contents, so a type with useful state should overload
    // this function.
    return ArchGetDemangled<Context>();
}

/// A set of context objects, at most one of each type, that a resolver uses while bound.
class ArResolverContext {
public:
    ArResolverContext() = default;

    // Takes part in overload resolution only if every argument type is declared as a context
    // object; other types are rejected at the call, not deep inside _Typed.
    template <class... Objects,
              typename std::enable_if<(ArIsContextObject<Objects>::value && ...)>::type* = nullptr>
    ArResolverContext(const Objects&... objs) {
        (_Add(objs), ...);
    }
    AR_API explicit ArResolverContext(const std::vector<ArResolverContext>& ctxs);

    bool IsEmpty() const { return _contexts.empty(); }

    template <class ContextObj>
    const ContextObj* Get() const {
        // The match is on the exact type, so asking for a base class does not find a derived
        // context.
        for (const auto& c : _contexts)
            if (c->GetTypeid() == typeid(ContextObj))
                return static_cast<const ContextObj*>(c->Get());
        // The context holds no object of this type; callers must check before dereferencing.
        return nullptr;
    }

    AR_API std::string GetDebugString() const;

    AR_API bool operator==(const ArResolverContext& rhs) const;
    bool operator!=(const ArResolverContext& rhs) const { return !(*this == rhs); }
    AR_API bool operator<(const ArResolverContext& rhs) const;

    friend size_t hash_value(const ArResolverContext& context) {
        // Entries are sorted by type name, so the order in which objects were passed does not
        // change the hash. An empty context hashes to 0.
        size_t h = 0;
        for (const auto& c : context._contexts)
            h = TfHash::Combine(h, c->Hash());
        return h;
    }

private:
    // The type-erased interface. LessThan and Equals require rhs to hold the same type, so compare
    // GetTypeid first.
    struct _Untyped {
        virtual ~_Untyped() = default;
        virtual const std::type_info& GetTypeid() const = 0;
        virtual bool LessThan(const _Untyped& rhs) const = 0;
        virtual bool Equals(const _Untyped& rhs) const = 0;
        virtual size_t Hash() const = 0;
        virtual std::string GetDebugString() const = 0;
        virtual const void* Get() const = 0;
    };
    template <class Context>
    struct _Typed final : _Untyped {
        explicit _Typed(const Context& c) : context(c) {}
        const std::type_info& GetTypeid() const override { return typeid(Context); }
        bool LessThan(const _Untyped& rhs) const override {
            // The cast is unchecked; it is valid only when rhs is a _Typed of the same Context.
            return context < static_cast<const _Typed&>(rhs).context;
        }
        bool Equals(const _Untyped& rhs) const override {
            return context == static_cast<const _Typed&>(rhs).context;
        }
        // hash_value is found by argument-dependent lookup in the namespace of Context.
        size_t Hash() const override { return hash_value(context); }
        std::string GetDebugString() const override { return ArGetDebugString(context); }
        // The address loses its type here; ArResolverContext::Get restores it after matching the
        // type_info.
        const void* Get() const override { return &context; }
        Context context;
    };

    template <class Object>
    void _Add(const Object& obj) {
        _AddUntyped(std::make_shared<_Typed<Object>>(obj));
    }
    // Has to keep _contexts sorted and limited to one entry per type, as the hash relies on that
    // order.
    AR_API void _AddUntyped(std::shared_ptr<_Untyped> context);

    // Sorted by type name; one entry per type.
    std::vector<std::shared_ptr<_Untyped>> _contexts;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
