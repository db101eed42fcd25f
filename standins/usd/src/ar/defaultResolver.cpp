/*
 * Resolves asset paths against the local file system. A path is absolute, file-relative ("./" or
 * "../") or a search path, and that class decides where it is looked for. Identifiers are made
 * first by anchoring a path to the asset that mentions it; resolving then tests for existence and
 * returns an absolute path, or an empty one if nothing is found. Search directories come from the
 * bound context and then from a process-wide fallback list guarded by a mutex.
 */
#include "pxr/usd/ar/defaultResolver.h"
#include "pxr/base/arch/systemInfo.h"
#include "pxr/base/tf/fileUtils.h"
#include "pxr/base/tf/getenv.h"
#include "pxr/base/tf/pathUtils.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/ar/asset.h"
#include "pxr/usd/ar/filesystemAsset.h"

#include <memory>
#include <mutex>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// The slash is part of the test, so ".hidden/a.usd" does not count as file-relative.
bool _IsFileRelative(const std::string& path) {
    return TfStringStartsWith(path, "./") || TfStringStartsWith(path, "../");
}

// True for "lib/a.usd", false for "/lib/a.usd" and "./a.usd".
bool _IsSearchPath(const std::string& path) {
    return !path.empty() && TfIsRelativePath(path) && !_IsFileRelative(path);
}

// Joins a relative path to the directory of an absolute anchor (a file unless it ends
// with '/').
std::string _AnchorRelativePath(const std::string& anchor, const std::string& path) {
    if (TfIsRelativePath(anchor) || !TfIsRelativePath(path))
        return path;
    // With anchor "/a/b/scene.usd" and path "../tex.png", the part before the last slash is "/a/b"
    // and the result is "/a/tex.png".
    return TfNormPath(TfStringCatPaths(TfStringGetBeforeSuffix(anchor, '/'), path));
}

// An empty anchor means the path is tested as it stands. A missing file gives an empty
// ArResolvedPath, which tests false and lets callers try the next directory.
ArResolvedPath _ResolveAnchored(const std::string& anchor, const std::string& path) {
    std::string resolved = anchor.empty() ? path : TfStringCatPaths(anchor, path);
    return TfPathExists(resolved) ? ArResolvedPath(TfAbsPath(resolved)) : ArResolvedPath();
}

// The mutex guards searchPath, which SetDefaultSearchPath may replace while other threads resolve.
struct _Fallback {
    std::mutex mutex;
    std::vector<std::string> searchPath;
};

_Fallback& _GetFallback() {
    // Allocated once and never deleted, so it stays usable while other static objects are being
    // destroyed.
    static _Fallback* fallback = [] {
        auto* f = new _Fallback;
        ArDefaultResolverContext env(TfStringSplit(TfGetenv("PXR_AR_DEFAULT_SEARCH_PATH"), ":"));
        f->searchPath = env.GetSearchPath();
        return f;
    }();
    return *fallback;
}

// Returns a copy so that the lock is not held while the caller probes the disk.
std::vector<std::string> _FallbackSearchPath() {
    _Fallback& f = _GetFallback();
    std::lock_guard<std::mutex> lock(f.mutex);
    return f.searchPath;
}

}  // namespace

ArDefaultResolver::ArDefaultResolver() {}
ArDefaultResolver::~ArDefaultResolver() {}

// Replaces the whole list instead of adding to it, with the given directories ahead of those from
// the environment. Passing {"/a"} while the variable holds "/b:/c" gives /a, /b, /c.
void ArDefaultResolver::SetDefaultSearchPath(const std::vector<std::string>& searchPath) {
    _Fallback& f = _GetFallback();
    std::vector<std::string> paths = ArDefaultResolverContext(searchPath).GetSearchPath();
    std::vector<std::string> env =
        ArDefaultResolverContext(TfStringSplit(TfGetenv("PXR_AR_DEFAULT_SEARCH_PATH"), ":"))
            .GetSearchPath();
    paths.insert(paths.end(), env.begin(), env.end());
    std::lock_guard<std::mutex> lock(f.mutex);
    f.searchPath = paths;
}

std::string ArDefaultResolver::_CreateIdentifier(const std::string& assetPath,
                                                 const ArResolvedPath& anchorAssetPath) const {
    if (assetPath.empty())
        return assetPath;
    if (!anchorAssetPath)
        return TfNormPath(assetPath);
    std::string anchored = _AnchorRelativePath(anchorAssetPath.GetPathString(), assetPath);
    // A search path is tied to the anchor's directory only if the file is found there. Otherwise
    // "lib/a.usd" stays as written, so that later resolves can still look through the search
    // directories.
    if (_IsSearchPath(assetPath) && !Resolve(anchored))
        return TfNormPath(assetPath);
    return TfNormPath(anchored);
}

std::string ArDefaultResolver::_CreateIdentifierForNewAsset(
    const std::string& assetPath, const ArResolvedPath& anchorAssetPath) const {
    if (assetPath.empty())
        return assetPath;
    // No existence test here, because a new asset need not be on disk yet; search paths are
    // therefore anchored just like file-relative ones.
    if (TfIsRelativePath(assetPath)) {
        return anchorAssetPath
                   ? TfNormPath(_AnchorRelativePath(anchorAssetPath.GetPathString(), assetPath))
                   : TfAbsPath(assetPath);
    }
    return TfNormPath(assetPath);
}

// The first hit wins, in this order: working directory, bound context, fallback list. The last two
// apply to search paths only, so "./a.usd" is tried in the working directory alone.
ArResolvedPath ArDefaultResolver::_Resolve(const std::string& assetPath) const {
    if (assetPath.empty())
        return ArResolvedPath();
    if (!TfIsRelativePath(assetPath))
        return _ResolveAnchored(std::string(), assetPath);

    if (ArResolvedPath p = _ResolveAnchored(ArchGetCwd(), assetPath))
        return p;
    if (!_IsSearchPath(assetPath))
        return ArResolvedPath();

    // Held in a local so that the context outlives the pointer taken from it.
    ArResolverContext current = GetCurrentContext();
    if (const ArDefaultResolverContext* ctx = current.Get<ArDefaultResolverContext>()) {
        for (const std::string& dir : ctx->GetSearchPath())
            if (ArResolvedPath p = _ResolveAnchored(dir, assetPath))
                return p;
    }
    for (const std::string& dir : _FallbackSearchPath())
        if (ArResolvedPath p = _ResolveAnchored(dir, assetPath))
            return p;
    return ArResolvedPath();
}

// Makes the path absolute without checking that it exists, unlike _Resolve.
ArResolvedPath ArDefaultResolver::_ResolveForNewAsset(const std::string& assetPath) const {
    return ArResolvedPath(assetPath.empty() ? assetPath : TfAbsPath(assetPath));
}

ArResolverContext ArDefaultResolver::_CreateDefaultContext() const {
    return ArResolverContext(ArDefaultResolverContext());
}

ArResolverContext ArDefaultResolver::_CreateDefaultContextForAsset(
    const std::string& assetPath) const {
    if (assetPath.empty())
        return ArResolverContext(ArDefaultResolverContext());
    // The asset's own directory becomes the single search directory: "/a/b/scene.usd" gives
    // "/a/b".
    return ArResolverContext(ArDefaultResolverContext({TfGetPathName(TfAbsPath(assetPath))}));
}

ArResolverContext ArDefaultResolver::_CreateContextFromString(const std::string& contextStr) const {
    // Empty pieces are dropped by the context's constructor, so "/a::/b" yields two directories.
    return ArResolverContext(ArDefaultResolverContext(TfStringSplit(contextStr, ":")));
}

// Must agree with _Resolve, which consults the context for search paths only.
bool ArDefaultResolver::_IsContextDependentPath(const std::string& assetPath) const {
    return _IsSearchPath(assetPath);
}

std::shared_ptr<ArAsset> ArDefaultResolver::_OpenAsset(const ArResolvedPath& resolvedPath) const {
    return ArFilesystemAsset::Open(resolvedPath);
}

PXR_NAMESPACE_CLOSE_SCOPE
