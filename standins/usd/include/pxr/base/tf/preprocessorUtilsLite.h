/*
 * Builds strings, joined tokens, argument counts and argument picks in the preprocessor, mostly by
 * passing arguments to a second macro that selects one by position.
 */
#ifndef PXR_BASE_TF_PREPROCESSOR_UTILS_LITE_H
#define PXR_BASE_TF_PREPROCESSOR_UTILS_LITE_H

// The extra level expands x first; # applied directly would quote the macro's name instead of its
// value.
#define TF_PP_STRINGIZE(x) _TF_PP_STRINGIZE_IMPL(x)
#define _TF_PP_STRINGIZE_IMPL(x) #x

#define TF_PP_CAT(a, b) _TF_PP_CAT_IMPL(a, b)
#define _TF_PP_CAT_IMPL(a, b) a##b

// Removes one pair of enclosing parentheses, if there is one.
#define TF_PP_EAT_PARENS(...) \
    TF_PP_CAT(_TF_PP_EAT_PARENS_, TF_PP_IS_TUPLE(__VA_ARGS__))(__VA_ARGS__)
#define _TF_PP_EAT_PARENS_0(...) __VA_ARGS__
#define _TF_PP_EAT_PARENS_1(...) _TF_PP_EAT_PARENS_IMPL __VA_ARGS__
#define _TF_PP_EAT_PARENS_IMPL(...) __VA_ARGS__

// The arguments push the descending numbers to the right, so the count lands on n: with (a, b), _3
// takes 32, _32 takes 3 and n is 2. It holds for 1 to 32 arguments.
#define TF_PP_VARIADIC_SIZE(...)                                                                   \
    _TF_PP_VARIADIC_SIZE_IMPL(__VA_ARGS__, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, \
                              18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, )
#define _TF_PP_VARIADIC_SIZE_IMPL(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14,     \
                                  _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, \
                                  _28, _29, _30, _31, _32, n, ...)                                 \
    n

#define TF_PP_VARIADIC_ELEM(n, ...) TF_PP_CAT(_TF_PP_VARIADIC_ELEM_, n)(__VA_ARGS__, )
#define _TF_PP_VARIADIC_ELEM_0(a, ...) a
#define _TF_PP_VARIADIC_ELEM_1(a, b, ...) b
#define _TF_PP_VARIADIC_ELEM_2(a, b, c, ...) c

// 1 when the argument starts with a parenthesis, else 0.
#define TF_PP_IS_TUPLE(x) _TF_PP_IS_TUPLE_CHECK(_TF_PP_IS_TUPLE_PROBE x)
// A parenthesised x calls this and puts 1 in second place; otherwise the appended 0 is second.
#define _TF_PP_IS_TUPLE_PROBE(...) ~, 1
#define _TF_PP_IS_TUPLE_CHECK(...) _TF_PP_IS_TUPLE_CHECK_N(__VA_ARGS__, 0, )
#define _TF_PP_IS_TUPLE_CHECK_N(x, n, ...) n

#endif
