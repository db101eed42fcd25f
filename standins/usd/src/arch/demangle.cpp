/*
 * Turns mangled type names into readable ones. ArchDemangle rewrites its argument only on success;
 * ArchGetDemangled falls back to tidying the name it was given.
 */
#include "pxr/base/arch/demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

PXR_NAMESPACE_OPEN_SCOPE

#define _ARCH_STR_IMPL(x) #x
#define _ARCH_STR(x) _ARCH_STR_IMPL(x)

namespace {

void _ReplaceAll(std::string* s, const std::string& from, const std::string& to) {
    for (size_t pos = s->find(from); pos != std::string::npos; pos = s->find(from, pos)) {
        s->replace(pos, from.size(), to);
        // Resuming after the inserted text keeps a replacement that contains `from` from being
        // matched again.
        pos += to.size();
    }
}

// Names as users write them: no internal namespace, std::string as "string".
void _Tidy(std::string* name) {
    _ReplaceAll(name, _ARCH_STR(PXR_INTERNAL_NS) "::", "");
    // This must precede the removal of std::__cxx11:: below, which would break up the long
    // spelling and stop it matching.
    _ReplaceAll(name,
                "std::__cxx11::basic_string<char, std::char_traits<char>, "
                "std::allocator<char> >",
                "string");
    _ReplaceAll(name, "std::__cxx11::", "std::");
    if (*name == "std::string")
        *name = "string";
}

}  // namespace

bool ArchDemangle(std::string* typeName) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free has to release it.
    std::unique_ptr<char, void (*)(void*)> result(
        abi::__cxa_demangle(typeName->c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !result)
        return false;
    *typeName = result.get();
    _Tidy(typeName);
    return true;
}

std::string ArchGetDemangled(const std::string& typeName) {
    std::string name = typeName;
    if (!ArchDemangle(&name)) {
        name = typeName;
        _Tidy(&name);
    }
    return name;
}

std::string ArchGetDemangled(const char* typeName) {
    return ArchGetDemangled(std::string(typeName ? typeName : ""));
}

PXR_NAMESPACE_CLOSE_SCOPE
