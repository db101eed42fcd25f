/*
 * Normalizes and resolves paths, takes them apart, and expands glob patterns. TfRealPath can
 * resolve a path whose tail does not exist: TfFindLongestAccessiblePrefix finds the part that
 * does, realpath resolves that part, and the tail is added back.
 */
#include "pxr/base/tf/pathUtils.h"
#include "pxr/base/arch/fileSystem.h"
#include "pxr/base/tf/fileUtils.h"
#include "pxr/base/tf/stringUtils.h"

#include <glob.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

std::string TfNormPath(std::string const& inPath, bool stripDriveSpecifier) {
    return ArchNormPath(inPath, stripDriveSpecifier);
}

std::string TfAbsPath(std::string const& path) {
    return ArchAbsPath(path);
}

std::string TfRealPath(std::string const& path, bool allowInaccessibleSuffix, std::string* error) {
    if (path.empty())
        return std::string();
    if (allowInaccessibleSuffix) {
        // For "/a/b/c" where only "/a" exists, split is 2: "/a" is resolved and "/b/c" is appended
        // to the result.
        std::string::size_type split = TfFindLongestAccessiblePrefix(path, error);
        // Nothing is accessible, so there are no links to resolve and making the path absolute is
        // enough.
        if (split == 0)
            return TfAbsPath(path);
        std::string prefix = TfRealPath(path.substr(0, split), false, error);
        if (prefix.empty())
            return std::string();
        return TfAbsPath(prefix + path.substr(split));
    }
    char buf[PATH_MAX];
    if (!realpath(path.c_str(), buf)) {
        if (error)
            *error = "realpath failed";
        return std::string();
    }
    return buf;
}

// Tests ever longer prefixes that end just before a slash, and returns the length of the last one
// found. The result is 0 if even the first fails.
std::string::size_type TfFindLongestAccessiblePrefix(std::string const& path, std::string*) {
    std::string::size_type best = 0;
    for (std::string::size_type pos = 0; pos <= path.size();) {
        // Searching from pos + 1 steps over a leading slash, so the first prefix of "/a/b" is "/a"
        // and not an empty string.
        std::string::size_type next = path.find('/', pos + 1);
        if (next == std::string::npos)
            next = path.size();
        struct stat st;
        if (lstat(path.substr(0, next).c_str(), &st) != 0)
            break;
        best = next;
        if (next == path.size())
            break;
        pos = next;
    }
    return best;
}

std::string TfGetExtension(std::string const& path) {
    std::string base = TfGetBaseName(path);
    size_t dot = base.rfind('.');
    // A dot in first place marks a hidden file, so ".profile" has no extension, while "a.tar.gz"
    // gives "gz".
    if (dot == std::string::npos || dot == 0)
        return std::string();
    return base.substr(dot + 1);
}

std::string TfReadLink(std::string const& path) {
    std::vector<char> buf(PATH_MAX);
    ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
    // readlink writes no terminating NUL, so the string is built from the returned length.
    return n <= 0 ? std::string() : std::string(buf.data(), size_t(n));
}

bool TfIsRelativePath(std::string const& path) {
    return path.empty() || path[0] != '/';
}

std::vector<std::string> TfGlob(std::vector<std::string> const& paths, unsigned int flags) {
    std::vector<std::string> result;
    for (const std::string& p : paths) {
        glob_t g;
        if (glob(p.c_str(), int(flags), nullptr, &g) == 0) {
            for (size_t i = 0; i < g.gl_pathc; ++i)
                result.push_back(g.gl_pathv[i]);
        }
        // The matches were copied into result above, because this releases the strings in
        // gl_pathv.
        globfree(&g);
    }
    return result;
}

std::vector<std::string> TfGlob(std::string const& path, unsigned int flags) {
    return TfGlob(std::vector<std::string>{path}, flags);
}

PXR_NAMESPACE_CLOSE_SCOPE
