#ifndef PXR_BASE_ARCH_ATTRIBUTES_H
#define PXR_BASE_ARCH_ATTRIBUTES_H

#include "pxr/base/arch/export.h"
#include "pxr/pxr.h"

PXR_NAMESPACE_OPEN_SCOPE

#define ARCH_PRINTF_FUNCTION(_fmt, _firstArg) __attribute__((format(printf, _fmt, _firstArg)))
#define ARCH_SCANF_FUNCTION(_fmt, _firstArg) __attribute__((format(scanf, _fmt, _firstArg)))
#define ARCH_NOINLINE __attribute__((noinline))
#define ARCH_UNUSED_ARG __attribute__((unused))
#define ARCH_UNUSED_FUNCTION __attribute__((unused))
#define ARCH_USED_FUNCTION __attribute__((used))

// A function the loader runs when the library (or program) is loaded; lower priorities run
// first, all of them before the library's ordinary static initialisers.  The extra arguments
// only make the name unique in the original scheme and are not used.
#define ARCH_CONSTRUCTOR(_name, _priority, ...) \
    __attribute__((used, constructor((_priority) + 101))) static void _name()

// A function the loader runs when the library is unloaded (or at exit).
#define ARCH_DESTRUCTOR(_name, _priority, ...) \
    __attribute__((used, destructor((_priority) + 101))) static void _name()

// One instance of T per shared library: the hidden template gives each library its own copy.
template <class T>
struct ARCH_HIDDEN Arch_PerLibInit {
    Arch_PerLibInit() { (void)&init; }
    static T init;
};
template <class T>
T Arch_PerLibInit<T>::init;

#define _ARCH_CAT_NOEXPAND(a, b) a##b
#define _ARCH_CAT(a, b) _ARCH_CAT_NOEXPAND(a, b)
#define _ARCH_ENSURE_PER_LIB_INIT(T, prefix) static Arch_PerLibInit<T> _ARCH_CAT(prefix, __LINE__)

PXR_NAMESPACE_CLOSE_SCOPE

#endif
