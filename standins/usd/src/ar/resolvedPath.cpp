/*
 * Writes a resolved path to a stream as its plain string.
 */
#include "pxr/usd/ar/resolvedPath.h"

#include <ostream>

PXR_NAMESPACE_OPEN_SCOPE

std::ostream& operator<<(std::ostream& os, const ArResolvedPath& p) {
    return os << p.GetPathString();
}

PXR_NAMESPACE_CLOSE_SCOPE
