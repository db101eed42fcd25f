/*
 * Provides the front of asset resolution: public ArResolver methods pass each request to an
 * underscore-named hook that a concrete resolver overrides. The base class itself keeps the stack
 * of bound contexts, one per thread, and resolvers read its top through GetCurrentContext.
 * ArGetResolver hands out the single shared resolver. ArResolverContextBinder ties a binding to a
 * scope, pushing on construction and removing on destruction.
 */
#include "pxr/usd/ar/resolver.h"
#include "pxr/base/tf/fileUtils.h"
#include "pxr/base/tf/pathUtils.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/vt/value.h"
#include "pxr/usd/ar/asset.h"
#include "pxr/usd/ar/defaultResolver.h"
#include "pxr/usd/ar/resolverContextBinder.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {
// Contexts bound on this thread, innermost last.
std::vector<ArResolverContext>& _BoundContexts() {
    // One stack per thread, so a context bound on one thread is not seen by work handed to
    // another; bind it again there.
    thread_local std::vector<ArResolverContext> contexts;
    return contexts;
}
}  // namespace

ArResolver::ArResolver() {}
ArResolver::~ArResolver() {}

std::string ArResolver::CreateIdentifier(const std::string& assetPath,
                                         const ArResolvedPath& anchorAssetPath) const {
    return _CreateIdentifier(assetPath, anchorAssetPath);
}

std::string ArResolver::CreateIdentifierForNewAsset(const std::string& assetPath,
                                                    const ArResolvedPath& anchorAssetPath) const {
    return _CreateIdentifierForNewAsset(assetPath, anchorAssetPath);
}

ArResolvedPath ArResolver::Resolve(const std::string& assetPath) const {
    return _Resolve(assetPath);
}

ArResolvedPath ArResolver::ResolveForNewAsset(const std::string& assetPath) const {
    return _ResolveForNewAsset(assetPath);
}

// Pushes even if an equal context is already bound, so each bind needs its own unbind. The VtValue
// is not used.
void ArResolver::BindContext(const ArResolverContext& context, VtValue*) {
    _BoundContexts().push_back(context);
}

void ArResolver::UnbindContext(const ArResolverContext& context, VtValue*) {
    std::vector<ArResolverContext>& bound = _BoundContexts();
    // Searches from the innermost binding, so with A, B, A bound, unbinding A removes the last one
    // and leaves A, B. A context that is not bound changes nothing.
    for (auto i = bound.rbegin(); i != bound.rend(); ++i) {
        if (*i == context) {
            // A reverse iterator's base() points one past its element, so the iterator is advanced
            // first to make base() land on the element to erase.
            bound.erase(std::next(i).base());
            return;
        }
    }
}

ArResolverContext ArResolver::CreateDefaultContext() const {
    return _CreateDefaultContext();
}

ArResolverContext ArResolver::CreateDefaultContextForAsset(const std::string& assetPath) const {
    return _CreateDefaultContextForAsset(assetPath);
}

ArResolverContext ArResolver::CreateContextFromString(const std::string& contextStr) const {
    return _CreateContextFromString(contextStr);
}

ArResolverContext ArResolver::CreateContextFromString(const std::string& uriScheme,
                                                      const std::string& contextStr) const {
    // Only the empty scheme reaches the resolver; any other scheme gives an empty context.
    return uriScheme.empty() ? _CreateContextFromString(contextStr) : ArResolverContext();
}

// Builds one context per scheme and string pair, then combines them into a single context.
ArResolverContext ArResolver::CreateContextFromStrings(
    const std::vector<std::pair<std::string, std::string>>& contextStrs) const {
    std::vector<ArResolverContext> contexts;
    for (const auto& kv : contextStrs)
        contexts.push_back(CreateContextFromString(kv.first, kv.second));
    return ArResolverContext(contexts);
}

// Does nothing, since this class keeps no cached data for a context.
void ArResolver::RefreshContext(const ArResolverContext&) {}

ArResolverContext ArResolver::GetCurrentContext() const {
    const std::vector<ArResolverContext>& bound = _BoundContexts();
    // Returns the innermost context alone and does not merge it with outer ones, so binding an
    // empty context hides whatever was bound before.
    return bound.empty() ? ArResolverContext() : bound.back();
}

bool ArResolver::IsContextDependentPath(const std::string& assetPath) const {
    return _IsContextDependentPath(assetPath);
}

std::string ArResolver::GetExtension(const std::string& assetPath) const {
    return TfGetExtension(assetPath);
}

std::shared_ptr<ArAsset> ArResolver::OpenAsset(const ArResolvedPath& resolvedPath) const {
    return _OpenAsset(resolvedPath);
}

// Tests the directory, not the file itself. A bare name such as "scene.usd" has no directory part
// and is checked against ".". whyNot may be null and is written only on failure.
bool ArResolver::CanWriteAssetToPath(const ArResolvedPath& resolvedPath,
                                     std::string* whyNot) const {
    std::string dir = TfGetPathName(resolvedPath.GetPathString());
    if (dir.empty())
        dir = ".";
    if (TfIsWritable(dir))
        return true;
    if (whyNot)
        *whyNot = "Directory " + dir + " is not writable";
    return false;
}

// This and the next three are fallbacks for resolvers that have no contexts of their own;
// ArDefaultResolver overrides them.
ArResolverContext ArResolver::_CreateDefaultContext() const {
    return ArResolverContext();
}
ArResolverContext ArResolver::_CreateDefaultContextForAsset(const std::string&) const {
    return ArResolverContext();
}
ArResolverContext ArResolver::_CreateContextFromString(const std::string&) const {
    return ArResolverContext();
}
bool ArResolver::_IsContextDependentPath(const std::string&) const {
    return false;
}

ArResolver& ArGetResolver() {
    // Created on first call and never deleted, so references to it stay valid until the process
    // ends.
    static ArResolver* resolver = new ArDefaultResolver;
    return *resolver;
}

ArResolverContextBinder::ArResolverContextBinder(const ArResolverContext& context)
    : _resolver(&ArGetResolver()), _context(context) {
    _resolver->BindContext(_context, &_bindingData);
}

// A null resolver is allowed and makes both this constructor and the destructor skip the binding.
ArResolverContextBinder::ArResolverContextBinder(ArResolver* resolver,
                                                 const ArResolverContext& context)
    : _resolver(resolver), _context(context) {
    if (_resolver)
        _resolver->BindContext(_context, &_bindingData);
}

// Must run on the thread that created the binder, because the stack it removes from belongs to
// that thread.
ArResolverContextBinder::~ArResolverContextBinder() {
    if (_resolver)
        _resolver->UnbindContext(_context, &_bindingData);
}

PXR_NAMESPACE_CLOSE_SCOPE
