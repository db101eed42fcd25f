/*
 * Normalises paths as plain text, without resolving symbolic links, and wraps stat, fopen and the
 * TMPDIR lookup. ArchAbsPath puts the working directory in front of a relative path and lets
 * ArchNormPath clean up the join.
 */
#include "pxr/base/arch/fileSystem.h"
#include "pxr/base/arch/systemInfo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

std::string ArchNormPath(const std::string& inPath, bool) {
    if (inPath.empty())
        return ".";
    size_t leading = 0;
    while (leading < inPath.size() && inPath[leading] == '/')
        ++leading;
    // POSIX keeps exactly two leading slashes; one or three and more become one.
    std::string prefix = leading == 0 ? "" : (leading == 2 ? "//" : "/");

    std::vector<std::string> parts;
    size_t pos = leading;
    // Empty parts cover doubled and trailing slashes: "/a/./b//../c/" collects a and b, drops b at
    // "..", adds c and yields "/a/c".
    while (pos <= inPath.size()) {
        size_t next = inPath.find('/', pos);
        if (next == std::string::npos)
            next = inPath.size();
        std::string part = inPath.substr(pos, next - pos);
        if (part.empty() || part == ".") {
            // skip
        } else if (part == "..") {
            // A ".." cancels only a real name, so "a/../.." becomes ".." and "../../a" stays as it
            // is.
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (prefix.empty())
                parts.push_back(part);
            // ".." at the root is dropped.
        } else {
            parts.push_back(part);
        }
        pos = next + 1;
    }
    std::string result = prefix;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            result += '/';
        result += parts[i];
    }
    return result.empty() ? "." : result;
}

std::string ArchAbsPath(const std::string& path) {
    if (path.empty())
        return path;
    if (path[0] == '/')
        return ArchNormPath(path);
    return ArchNormPath(ArchGetCwd() + "/" + path);
}

// On failure `*time` is left untouched.
bool ArchGetModificationTime(const char* pathname, double* time) {
    struct stat st;
    if (stat(pathname, &st) != 0)
        return false;
    *time = double(st.st_mtim.tv_sec) + 1e-9 * double(st.st_mtim.tv_nsec);
    return true;
}

int64_t ArchGetFileLength(const char* fileName) {
    struct stat st;
    if (stat(fileName, &st) != 0)
        return -1;
    return int64_t(st.st_size);
}

// Measures the file as the system sees it, so output still in the stdio buffer is not counted.
int64_t ArchGetFileLength(FILE* file) {
    if (!file)
        return -1;
    struct stat st;
    if (fstat(fileno(file), &st) != 0)
        return -1;
    return int64_t(st.st_size);
}

const char* ArchGetTmpDir() {
    // Read once, so later changes to TMPDIR have no effect. The string is never freed, which keeps
    // the returned pointer valid. An empty TMPDIR counts as unset.
    static const std::string* dir = [] {
        const char* t = std::getenv("TMPDIR");
        return new std::string(t && *t ? t : "/tmp");
    }();
    return dir->c_str();
}

FILE* ArchOpenFile(char const* fileName, char const* mode) {
    return fopen(fileName, mode);
}

PXR_NAMESPACE_CLOSE_SCOPE
