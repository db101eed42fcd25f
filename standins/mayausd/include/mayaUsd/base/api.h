#pragma once
// Export macros of the mayaUsd core library.

#define MAYAUSD_CORE_PUBLIC __attribute__((visibility("default")))
#define MAYAUSD_CORE_LOCAL __attribute__((visibility("hidden")))
