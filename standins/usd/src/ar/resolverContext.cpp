/*
 * Keeps the type-erased contexts of an ArResolverContext in one list, sorted by type name with at
 * most one entry per type. The merging constructor feeds _AddUntyped, which maintains that order,
 * and both comparison operators depend on it to pair entries by index.
 */
#include "pxr/usd/ar/resolverContext.h"
#include "pxr/base/arch/demangle.h"

#include <cstring>

PXR_NAMESPACE_OPEN_SCOPE

namespace {
// Compares the text of the names, so the order does not depend on where the type_info objects lie
// in memory.
bool _TypeLess(const std::type_info& a, const std::type_info& b) {
    return std::strcmp(a.name(), b.name()) < 0;
}
}  // namespace

ArResolverContext::ArResolverContext(const std::vector<ArResolverContext>& ctxs) {
    for (const ArResolverContext& ctx : ctxs)
        for (const auto& c : ctx._contexts)
            _AddUntyped(c);
}

void ArResolverContext::_AddUntyped(std::shared_ptr<_Untyped> context) {
    auto pos = _contexts.begin();
    for (; pos != _contexts.end(); ++pos) {
        if ((*pos)->GetTypeid() == context->GetTypeid())
            return;  // the first of a type wins
        // The list is sorted, so meeting a greater type proves that this type is absent and marks
        // its insertion point.
        if (_TypeLess(context->GetTypeid(), (*pos)->GetTypeid()))
            break;
    }
    _contexts.insert(pos, std::move(context));
}

std::string ArResolverContext::GetDebugString() const {
    std::string s;
    for (const auto& c : _contexts) {
        if (!s.empty())
            s += "\n";
        s += c->GetDebugString();
    }
    return s;
}

bool ArResolverContext::operator==(const ArResolverContext& rhs) const {
    if (_contexts.size() != rhs._contexts.size())
        return false;
    for (size_t i = 0; i < _contexts.size(); ++i) {
        if (_contexts[i]->GetTypeid() != rhs._contexts[i]->GetTypeid() ||
            !_contexts[i]->Equals(*rhs._contexts[i]))
            return false;
    }
    return true;
}

bool ArResolverContext::operator<(const ArResolverContext& rhs) const {
    size_t n = std::min(_contexts.size(), rhs._contexts.size());
    for (size_t i = 0; i < n; ++i) {
        const _Untyped& a = *_contexts[i];
        const _Untyped& b = *rhs._contexts[i];
        // Types are compared before values, so differing types settle the order without calling
        // LessThan across them.
        if (a.GetTypeid() != b.GetTypeid())
            return _TypeLess(a.GetTypeid(), b.GetTypeid());
        if (a.LessThan(b))
            return true;
        if (b.LessThan(a))
            return false;
    }
    // With an equal common prefix the shorter list sorts first.
    return _contexts.size() < rhs._contexts.size();
}

PXR_NAMESPACE_CLOSE_SCOPE
