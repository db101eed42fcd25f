#ifndef PXR_BASE_ARCH_ARCH_H
#define PXR_BASE_ARCH_ARCH_H

#include "pxr/base/arch/attributes.h"
#include "pxr/base/arch/defines.h"
#include "pxr/base/arch/demangle.h"
#include "pxr/base/arch/env.h"
#include "pxr/base/arch/export.h"
#include "pxr/base/arch/fileSystem.h"
#include "pxr/base/arch/functionLite.h"
#include "pxr/base/arch/hints.h"
#include "pxr/base/arch/library.h"
#include "pxr/base/arch/systemInfo.h"
#include "pxr/base/arch/threads.h"
#include "pxr/base/arch/vsnprintf.h"

#endif
