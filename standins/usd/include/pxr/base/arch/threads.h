#ifndef PXR_BASE_ARCH_THREADS_H
#define PXR_BASE_ARCH_THREADS_H

#include "pxr/base/arch/api.h"
#include "pxr/pxr.h"

#include <thread>

PXR_NAMESPACE_OPEN_SCOPE

/// True on the thread that loaded the arch library (the program's main thread).
ARCH_API bool ArchIsMainThread();
ARCH_API std::thread::id ArchGetMainThreadId();

PXR_NAMESPACE_CLOSE_SCOPE

#endif
