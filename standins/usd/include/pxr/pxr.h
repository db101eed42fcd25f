/*
 * Sets the library version macros and the namespace macros that the other headers wrap their
 * declarations in. Code placed in the versioned internal namespace is reachable through pxr.
 */
#ifndef PXR_H
#define PXR_H

#define PXR_MAJOR_VERSION 0
#define PXR_MINOR_VERSION 24
#define PXR_PATCH_VERSION 11
// Minor times 100 plus patch: 24 * 100 + 11 = 2411.
#define PXR_VERSION 2411

#define PXR_USE_NAMESPACES 1
#define PXR_NS pxr
#define PXR_INTERNAL_NS pxrInternal_v0_24__pxrReserved__
#define PXR_NS_GLOBAL ::PXR_NS

namespace PXR_INTERNAL_NS {}

// The public namespace brings the versioned one in.
namespace PXR_NS {
using namespace PXR_INTERNAL_NS;
}

#define PXR_NAMESPACE_OPEN_SCOPE namespace PXR_INTERNAL_NS {
#define PXR_NAMESPACE_CLOSE_SCOPE }
#define PXR_NAMESPACE_USING_DIRECTIVE using namespace PXR_NS;

#endif
