/*
 * Wraps process-level services of POSIX and the dynamic loader: threads, formatting, environment,
 * error text, libraries and paths. Two pieces of state are shared: the main thread's id, recorded
 * at load time, and a program name that can be replaced while running. Most wrappers keep the
 * underlying call's failure rules, while those returning strings turn a null result into an empty
 * string.
 */
#include "pxr/base/arch/attributes.h"
#include "pxr/base/arch/env.h"
#include "pxr/base/arch/errno.h"
#include "pxr/base/arch/library.h"
#include "pxr/base/arch/stackTrace.h"
#include "pxr/base/arch/symbols.h"
#include "pxr/base/arch/systemInfo.h"
#include "pxr/base/arch/threads.h"
#include "pxr/base/arch/vsnprintf.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {
// Pointers only: constant-initialised, so ordinary static initialisation, which runs after the
// load-time constructors, does not reset them.
std::thread::id* _mainThreadId = nullptr;
std::atomic<const std::string*> _programName(nullptr);
}  // namespace

// Whichever thread runs the load-time constructors counts as the main thread from then on.
ARCH_CONSTRUCTOR(Arch_InitMainThread, 0, void) {
    _mainThreadId = new std::thread::id(std::this_thread::get_id());
}

bool ArchIsMainThread() {
    return _mainThreadId && std::this_thread::get_id() == *_mainThreadId;
}
std::thread::id ArchGetMainThreadId() {
    // Before the constructor has run this gives the default id, which belongs to no running
    // thread.
    return _mainThreadId ? *_mainThreadId : std::thread::id();
}

int ArchVsnprintf(char* str, size_t size, const char* format, va_list ap) {
    return vsnprintf(str, size, format, ap);
}

std::string ArchVStringPrintf(const char* fmt, va_list ap) {
    va_list copy;
    // The first vsnprintf uses up `ap`, so a second pass needs its own copy.
    va_copy(copy, ap);
    char buffer[512];
    int needed = vsnprintf(buffer, sizeof(buffer), fmt, ap);
    std::string result;
    if (needed < 0) {
        va_end(copy);
        return result;
    }
    // `needed` leaves out the terminator: 511 characters fit the 512-byte buffer, while 512 need
    // the second pass with 513 bytes.
    if (size_t(needed) < sizeof(buffer)) {
        result.assign(buffer, size_t(needed));
    } else {
        std::vector<char> big(size_t(needed) + 1);
        vsnprintf(big.data(), big.size(), fmt, copy);
        result.assign(big.data(), size_t(needed));
    }
    va_end(copy);
    return result;
}

std::string ArchStringPrintf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = ArchVStringPrintf(fmt, ap);
    va_end(ap);
    return s;
}

bool ArchHasEnv(const std::string& name) {
    return std::getenv(name.c_str()) != nullptr;
}
// Unset and empty variables look alike here; ArchHasEnv tells them apart.
std::string ArchGetEnv(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? std::string(v) : std::string();
}
bool ArchSetEnv(const std::string& name, const std::string& value, bool overwrite) {
    // Without `overwrite`, an existing variable keeps its value and the call still reports
    // success.
    return setenv(name.c_str(), value.c_str(), overwrite ? 1 : 0) == 0;
}
bool ArchRemoveEnv(const std::string& name) {
    return unsetenv(name.c_str()) == 0;
}

std::string ArchStrerror() {
    return ArchStrerror(errno);
}
std::string ArchStrerror(int errorCode) {
    char buf[256];
#if (_POSIX_C_SOURCE >= 200112L) && !_GNU_SOURCE
    strerror_r(errorCode, buf, sizeof(buf));
    return buf;
#else
    // The GNU variant returns the message, which may not be in `buf` at all, so its return value
    // must be used. The POSIX variant fills `buf` instead.
    return strerror_r(errorCode, buf, sizeof(buf));
#endif
}

void* ArchLibraryOpen(const std::string& filename, int flag) {
    // Discards any earlier error, so that ArchLibraryError afterwards speaks of this open.
    dlerror();
    return dlopen(filename.c_str(), flag);
}
std::string ArchLibraryError() {
    // dlerror also clears the error, so asking twice in a row gives an empty string the second
    // time.
    const char* e = dlerror();
    return e ? std::string(e) : std::string();
}
int ArchLibraryClose(void* handle) {
    return dlclose(handle);
}
void* ArchLibraryGetSymbolAddress(void* handle, const char* name) {
    return dlsym(handle, name);
}

bool ArchGetAddressInfo(void* address, std::string* objectPath, void** baseAddress,
                        std::string* symbolName, void** symbolAddress) {
    Dl_info info;
    // dladdr returns 0 on failure, and the outputs are then untouched. Each output pointer may be
    // null.
    if (!dladdr(address, &info))
        return false;
    if (objectPath)
        *objectPath = info.dli_fname ? info.dli_fname : "";
    if (baseAddress)
        *baseAddress = info.dli_fbase;
    // An address can lie in a known object yet match no symbol; the name is then empty and the
    // call still succeeds.
    if (symbolName)
        *symbolName = info.dli_sname ? info.dli_sname : "";
    if (symbolAddress)
        *symbolAddress = info.dli_saddr;
    return true;
}

std::string ArchGetCwd() {
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        // ERANGE means the buffer was too small, so it is doubled and tried again; other errors
        // give ".".
        if (errno != ERANGE)
            return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

std::string ArchGetExecutablePath() {
    std::vector<char> buf(4096);
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return std::string();
    // readlink writes no terminator, so the length must come from `n`.
    return std::string(buf.data(), size_t(n));
}

int ArchGetPageSize() {
    return int(sysconf(_SC_PAGESIZE));
}

const char* ArchGetProgramNameForErrors() {
    // A name that was set wins, even an empty one; otherwise the executable's base name is worked
    // out once and kept.
    if (const std::string* name = _programName.load())
        return name->c_str();
    static const std::string* executableName = [] {
        std::string path = ArchGetExecutablePath();
        size_t slash = path.rfind('/');
        return new std::string(slash == std::string::npos ? path : path.substr(slash + 1));
    }();
    return executableName->c_str();
}

// Names set earlier are kept, as callers may still hold them.
void ArchSetProgramNameForErrors(const char* progName) {
    _programName.store(new std::string(progName ? progName : ""));
}

PXR_NAMESPACE_CLOSE_SCOPE
