#ifndef PXR_BASE_ARCH_DEMANGLE_H
#define PXR_BASE_ARCH_DEMANGLE_H

#include "pxr/base/arch/api.h"
#include "pxr/pxr.h"

#include <string>
#include <typeinfo>

PXR_NAMESPACE_OPEN_SCOPE

/// Demangles \p typeName in place; false if it could not be demangled.  The internal
/// namespace prefix is removed.
ARCH_API bool ArchDemangle(std::string* typeName);

ARCH_API std::string ArchGetDemangled(const std::string& typeName);
ARCH_API std::string ArchGetDemangled(const char* typeName);

inline std::string ArchGetDemangled(const std::type_info& typeInfo) {
    return ArchGetDemangled(typeInfo.name());
}

template <typename T>
inline std::string ArchGetDemangled() {
    return ArchGetDemangled(typeid(T).name());
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
