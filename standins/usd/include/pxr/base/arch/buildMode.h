#ifndef PXR_BASE_ARCH_BUILD_MODE_H
#define PXR_BASE_ARCH_BUILD_MODE_H

#include "pxr/base/arch/defines.h"
#include "pxr/pxr.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Whether this is a development build (checks such as TF_DEV_AXIOM are made).
struct ArchBuildMode {
#if defined(BUILD_OPTLEVEL_DEV) || defined(_DEBUG) || defined(DEBUG)
    enum { DEV_BUILD = 1 };
#else
    enum { DEV_BUILD = 0 };
#endif
};

#define ARCH_DEV_BUILD ArchBuildMode::DEV_BUILD

PXR_NAMESPACE_CLOSE_SCOPE

#endif
