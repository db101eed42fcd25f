/*
 * Wraps compiler builtins that tell the optimiser about likely branches and guaranteed conditions.
 */
#ifndef PXR_BASE_ARCH_HINTS_H
#define PXR_BASE_ARCH_HINTS_H

#define ARCH_LIKELY(x) (__builtin_expect((bool)(x), true))
#define ARCH_UNLIKELY(x) (__builtin_expect((bool)(x), false))
/* If x is false at run time, the behaviour is undefined. */
#define ARCH_GUARANTEE_TO_COMPILER(x) \
    do {                              \
        if (!(x))                     \
            __builtin_unreachable();  \
    } while (0)

#endif
