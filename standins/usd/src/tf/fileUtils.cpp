/*
 * Tests, creates, deletes, lists and walks files and directories through POSIX calls. The type
 * tests share _Stat, which either follows a symlink or examines the link itself. TfReadDir splits
 * one directory into subdirectories, files and links, and TfListDir and TfWalkDirs recurse on top
 * of it.
 */
#include "pxr/base/tf/fileUtils.h"
#include "pxr/base/tf/stringUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>

PXR_NAMESPACE_OPEN_SCOPE

namespace {
// False means st was not filled in, so callers check the result before they read st_mode.
bool _Stat(std::string const& path, bool resolveSymlinks, struct stat* st) {
    if (path.empty())
        return false;
    return (resolveSymlinks ? stat(path.c_str(), st) : lstat(path.c_str(), st)) == 0;
}
}  // namespace

// A dangling link exists when resolveSymlinks is false, but not when it is true.
bool TfPathExists(std::string const& path, bool resolveSymlinks) {
    struct stat st;
    return _Stat(path, resolveSymlinks, &st);
}

bool TfIsDir(std::string const& path, bool resolveSymlinks) {
    struct stat st;
    return _Stat(path, resolveSymlinks, &st) && S_ISDIR(st.st_mode);
}

bool TfIsFile(std::string const& path, bool resolveSymlinks) {
    struct stat st;
    return _Stat(path, resolveSymlinks, &st) && S_ISREG(st.st_mode);
}

bool TfIsLink(std::string const& path) {
    struct stat st;
    // The link must not be followed here: stat would describe its target and S_ISLNK could never
    // hold.
    return _Stat(path, false, &st) && S_ISLNK(st.st_mode);
}

bool TfIsWritable(std::string const& path) {
    return !path.empty() && access(path.c_str(), W_OK) == 0;
}

bool TfIsDirEmpty(std::string const& path) {
    DIR* dir = opendir(path.c_str());
    // A path that cannot be opened also gives false, so false does not prove that there are
    // entries.
    if (!dir)
        return false;
    bool empty = true;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    closedir(dir);
    return empty;
}

bool TfSymlink(std::string const& src, std::string const& dst) {
    return symlink(src.c_str(), dst.c_str()) == 0;
}

bool TfDeleteFile(std::string const& path) {
    return unlink(path.c_str()) == 0;
}

bool TfMakeDir(std::string const& path, int mode) {
    // The process umask still clears bits: with umask 022, mode -1 yields 0755.
    return mkdir(path.c_str(), mode == -1 ? 0777 : mode_t(mode)) == 0;
}

// Builds missing parents first: for "a/b/c" with only "a" present, the recursive call makes "a/b/"
// and this call then makes "a/b/c".
bool TfMakeDirs(std::string const& path, int mode, bool existOk) {
    if (path.empty())
        return false;
    if (TfIsDir(path, true))
        return existOk;
    // Without dropping the trailing slash, TfGetPathName("a/b/") would return "a/b/" itself and
    // the recursion would not end.
    std::string parent = TfGetPathName(path.back() == '/' ? path.substr(0, path.size() - 1) : path);
    if (!parent.empty() && parent != "/" && !TfIsDir(parent, true) &&
        !TfMakeDirs(parent, mode, true))
        return false;
    // The second test accepts a directory that someone else created after the check above.
    return TfMakeDir(path, mode) || (existOk && TfIsDir(path, true));
}

// Appends to the vectors without clearing them. A null vector means that kind of entry is skipped.
bool TfReadDir(std::string const& dirPath, std::vector<std::string>* dirnames,
               std::vector<std::string>* filenames, std::vector<std::string>* symlinknames,
               std::string* errMsg) {
    DIR* dir = opendir(dirPath.c_str());
    if (!dir) {
        if (errMsg)
            *errMsg = "opendir failed on " + dirPath;
        return false;
    }
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        std::string full = dirPath + "/" + name;
        // Links are tested first, so a link to a directory lands in symlinknames and not in
        // dirnames.
        if (TfIsLink(full)) {
            if (symlinknames)
                symlinknames->push_back(name);
        } else if (TfIsDir(full)) {
            if (dirnames)
                dirnames->push_back(name);
        } else if (filenames) {
            filenames->push_back(name);
        }
    }
    closedir(dir);
    // readdir promises no order; sorting makes listings and walks repeatable.
    for (auto* v : {dirnames, filenames, symlinknames})
        if (v)
            std::sort(v->begin(), v->end());
    return true;
}

std::vector<std::string> TfListDir(std::string const& path, bool recursive) {
    std::vector<std::string> result;
    std::vector<std::string> dirs, files, links;
    if (!TfReadDir(path, &dirs, &files, &links))
        return result;
    for (const std::string& d : dirs) {
        // Directories carry a trailing slash, and when recursive their contents follow them
        // directly.
        result.push_back(path + "/" + d + "/");
        if (recursive) {
            std::vector<std::string> sub = TfListDir(path + "/" + d, true);
            result.insert(result.end(), sub.begin(), sub.end());
        }
    }
    for (const std::string& f : files)
        result.push_back(path + "/" + f);
    for (const std::string& l : links)
        result.push_back(path + "/" + l);
    return result;
}

bool TfTouchFile(std::string const& fileName, bool create) {
    if (create) {
        // There is no O_TRUNC, so an existing file keeps its contents.
        int fd = open(fileName.c_str(), O_WRONLY | O_CREAT, 0666);
        if (fd == -1)
            return false;
        close(fd);
    }
    return utime(fileName.c_str(), nullptr) == 0;
}

void TfWalkDirs(std::string const& top, TfWalkFunction fn, bool topDown, TfWalkErrorHandler onError,
                bool followLinks) {
    std::vector<std::string> dirs, files, links;
    std::string err;
    if (!TfReadDir(top, &dirs, &files, &links, &err)) {
        if (onError)
            onError(top, err);
        return;
    }
    if (followLinks) {
        for (const std::string& l : links) {
            if (TfIsDir(top + "/" + l, true))
                dirs.push_back(l);
            else
                files.push_back(l);
        }
    } else {
        files.insert(files.end(), links.begin(), links.end());
    }
    // Top-down, fn may edit dirs to choose what is visited next, and returning false skips
    // everything below top. Bottom-up, the children are already done, so the result is ignored.
    if (topDown && !fn(top, &dirs, files))
        return;
    for (const std::string& d : dirs)
        TfWalkDirs(top + "/" + d, fn, topDown, onError, followLinks);
    if (!topDown)
        fn(top, &dirs, files);
}

PXR_NAMESPACE_CLOSE_SCOPE
