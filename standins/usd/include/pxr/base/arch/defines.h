#ifndef PXR_BASE_ARCH_DEFINES_H
#define PXR_BASE_ARCH_DEFINES_H

#if defined(__linux__)
#define ARCH_OS_LINUX
#elif defined(__APPLE__)
#define ARCH_OS_DARWIN
#elif defined(_WIN32)
#define ARCH_OS_WINDOWS
#endif

#if defined(__clang__)
#define ARCH_COMPILER_CLANG
#elif defined(__GNUC__)
#define ARCH_COMPILER_GCC
#endif

#if defined(__x86_64__)
#define ARCH_CPU_INTEL
#elif defined(__aarch64__)
#define ARCH_CPU_ARM
#endif

#define ARCH_BITS_64
#define ARCH_HAS_GNU_STL_EXTENSIONS

#endif
