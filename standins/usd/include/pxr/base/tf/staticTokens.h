/*
 * Turns a macro sequence into a struct with one TfToken member per entry, a constructor that fills
 * them, and a TfStaticData object named by the key. The public macros split this between a header,
 * which declares the struct and an extern object, and one source file, which defines both. The
 * private macro does it all within a source file, in an unnamed namespace. Both public macros need
 * the same sequence: an entry only in the definition does not compile, and one only in the
 * declaration stays an empty token that allTokens lacks.
 */
#ifndef PXR_BASE_TF_STATIC_TOKENS_H
#define PXR_BASE_TF_STATIC_TOKENS_H

// Token tables.  A sequence lists its tokens as (name), whose text is the name, or
// ((name, "text")):
//     TF_DEFINE_PRIVATE_TOKENS(_tokens, (surface) ((infoId, "info:id")));
// and each token is read as _tokens->surface.  The member allTokens lists them in order.

#include "pxr/base/tf/preprocessorUtilsLite.h"
#include "pxr/base/tf/staticData.h"
#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"

#include <vector>

// TF_PP_IS_TUPLE picks the _0 or _1 form: (surface) gives member surface with text "surface",
// ((infoId, "info:id")) gives member infoId with text "info:id". A walk takes two macros because a
// macro name is not expanded again inside its own expansion, so A leaves B in front of the next
// element and B leaves A. The name left after the last element is joined with _END, and both _END
// macros are empty, so odd and even lengths end alike. Members are constructed before the
// constructor body runs, so allTokens can take push_back there although it is declared last.
PXR_NAMESPACE_OPEN_SCOPE

#define _TF_TOKEN_NAME(elem) TF_PP_CAT(_TF_TOKEN_NAME_, TF_PP_IS_TUPLE(elem))(elem)
#define _TF_TOKEN_NAME_0(elem) elem
#define _TF_TOKEN_NAME_1(elem) _TF_TOKEN_TUPLE_FIRST elem
#define _TF_TOKEN_TUPLE_FIRST(a, ...) a

#define _TF_TOKEN_TEXT(elem) TF_PP_CAT(_TF_TOKEN_TEXT_, TF_PP_IS_TUPLE(elem))(elem)
#define _TF_TOKEN_TEXT_0(elem) #elem
#define _TF_TOKEN_TEXT_1(elem) _TF_TOKEN_TUPLE_SECOND elem
#define _TF_TOKEN_TUPLE_SECOND(a, b, ...) b

// Member declarations: walks the sequence by alternating between two macros.
#define _TF_TOKEN_DECL_A(elem)    \
    TfToken _TF_TOKEN_NAME(elem); \
    _TF_TOKEN_DECL_B
#define _TF_TOKEN_DECL_B(elem)    \
    TfToken _TF_TOKEN_NAME(elem); \
    _TF_TOKEN_DECL_A
#define _TF_TOKEN_DECL_A_END
#define _TF_TOKEN_DECL_B_END
#define _TF_TOKEN_DECLARE_MEMBERS(seq) TF_PP_CAT(_TF_TOKEN_DECL_A seq, _END)

// Member initialisation, in the constructor body.
#define _TF_TOKEN_INIT_A(elem)                                               \
    _TF_TOKEN_NAME(elem) = TfToken(_TF_TOKEN_TEXT(elem), TfToken::Immortal); \
    allTokens.push_back(_TF_TOKEN_NAME(elem));                               \
    _TF_TOKEN_INIT_B
#define _TF_TOKEN_INIT_B(elem)                                               \
    _TF_TOKEN_NAME(elem) = TfToken(_TF_TOKEN_TEXT(elem), TfToken::Immortal); \
    allTokens.push_back(_TF_TOKEN_NAME(elem));                               \
    _TF_TOKEN_INIT_A
#define _TF_TOKEN_INIT_A_END
#define _TF_TOKEN_INIT_B_END
#define _TF_TOKEN_INIT_MEMBERS(seq) TF_PP_CAT(_TF_TOKEN_INIT_A seq, _END)

#define _TF_TOKENS_STRUCT_NAME(key) TF_PP_CAT(key, _StaticTokenType)

#define TF_DECLARE_PUBLIC_TOKENS(...) \
    TF_PP_CAT(_TF_DECLARE_PUBLIC_TOKENS_, TF_PP_VARIADIC_SIZE(__VA_ARGS__))(__VA_ARGS__)
#define _TF_DECLARE_PUBLIC_TOKENS_2(key, seq) _TF_DECLARE_PUBLIC_TOKENS_3(key, , seq)
#define _TF_DECLARE_PUBLIC_TOKENS_3(key, eiapi, seq) \
    struct _TF_TOKENS_STRUCT_NAME(key) {             \
        eiapi _TF_TOKENS_STRUCT_NAME(key)();         \
        eiapi ~_TF_TOKENS_STRUCT_NAME(key)();        \
        _TF_TOKEN_DECLARE_MEMBERS(seq)               \
        std::vector<TfToken> allTokens;              \
    };                                               \
    extern eiapi TfStaticData<_TF_TOKENS_STRUCT_NAME(key)> key

#define TF_DEFINE_PUBLIC_TOKENS(key, seq)                                              \
    _TF_TOKENS_STRUCT_NAME(key)::_TF_TOKENS_STRUCT_NAME(key)(){_TF_TOKEN_INIT_MEMBERS( \
        seq)} _TF_TOKENS_STRUCT_NAME(key)::~_TF_TOKENS_STRUCT_NAME(key)() = default;   \
    TfStaticData<_TF_TOKENS_STRUCT_NAME(key)> key

#define TF_DEFINE_PRIVATE_TOKENS(key, seq)                         \
    namespace {                                                    \
    struct _TF_TOKENS_STRUCT_NAME_PRIVATE(key) {                   \
        _TF_TOKENS_STRUCT_NAME_PRIVATE(key)                        \
        (){_TF_TOKEN_INIT_MEMBERS(seq)} _TF_TOKEN_DECLARE_MEMBERS( \
            seq) std::vector<TfToken> allTokens;                   \
    };                                                             \
    }                                                              \
    static TfStaticData<_TF_TOKENS_STRUCT_NAME_PRIVATE(key)> key

#define _TF_TOKENS_STRUCT_NAME_PRIVATE(key) TF_PP_CAT(key, _PrivateStaticTokenType)

PXR_NAMESPACE_CLOSE_SCOPE

#endif
