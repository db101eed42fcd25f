// Tokens: interning, ordering, static token tables.

#include <pxr/base/tf/staticTokens.h>
#include <pxr/base/tf/token.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>

// Checks TfToken as an interned string, and the token tables that the Tf macros generate. The
// tables are set up at namespace scope inside the library namespace; the tests then read them
// through pointer-like objects and compare their members with tokens made from plain text.
PXR_NAMESPACE_OPEN_SCOPE

#define USD_BASE_TEST_TOKENS (surface)((infoId, "info:id"))(result)

TF_DECLARE_PUBLIC_TOKENS(UsdBaseTestTokens, USD_BASE_TEST_TOKENS);
// Must receive the same sequence as the declaration above. The pair form gives a member name and a
// separate text, needed because "info:id" is not a C++ identifier.
TF_DEFINE_PUBLIC_TOKENS(UsdBaseTestTokens, USD_BASE_TEST_TOKENS);

TF_DEFINE_PRIVATE_TOKENS(_tokens, (varname)((outputsSurface, "outputs:surface")));

PXR_NAMESPACE_CLOSE_SCOPE

PXR_NAMESPACE_USING_DIRECTIVE
using ::testing::ElementsAre;

namespace {

TEST(TfTokens, InternedAndPointerEqual) {
    TfToken a("surface");
    // Assembled at run time, so the equal pointers below come from interning and not from a shared
    // literal.
    TfToken b(std::string("surf") + "ace");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetText(), b.GetText());  // one representation
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_NE(a, TfToken("Surface"));
    EXPECT_EQ(a, "surface");
    EXPECT_EQ(a, std::string("surface"));
    const std::string& s = a;
    EXPECT_EQ(s, "surface");
    EXPECT_EQ(a.size(), 7u);
}

TEST(TfTokens, EmptyAndFind) {
    TfToken empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(TfToken("").IsEmpty());
    EXPECT_EQ(empty, TfToken(std::string()));
    EXPECT_STREQ(empty.GetText(), "");
    // Find looks up without creating, so this holds only as long as nothing in the process makes a
    // token with that text.
    EXPECT_TRUE(TfToken::Find("usd_base_never_made_token").IsEmpty());
    TfToken made("usd_base_made_token");
    EXPECT_EQ(TfToken::Find("usd_base_made_token"), made);
}

TEST(TfTokens, OrderAndHashing) {
    // Tokens sort by their text, which puts the empty token first.
    std::set<TfToken> ordered = {TfToken("b"), TfToken(), TfToken("a")};
    EXPECT_THAT(ordered, ElementsAre(TfToken(), TfToken("a"), TfToken("b")));
    std::unordered_set<TfToken, TfToken::HashFunctor> hashed = {TfToken("x"), TfToken("x")};
    EXPECT_EQ(hashed.size(), 1u);
}

TEST(TfTokens, StaticTokenTables) {
    EXPECT_EQ(UsdBaseTestTokens->surface, TfToken("surface"));
    EXPECT_EQ(UsdBaseTestTokens->infoId, TfToken("info:id"));
    // allTokens follows the order of the macro sequence and holds the texts, not the member names.
    EXPECT_THAT(UsdBaseTestTokens->allTokens,
                ElementsAre(TfToken("surface"), TfToken("info:id"), TfToken("result")));
    EXPECT_EQ(_tokens->varname.GetString(), "varname");
    EXPECT_EQ(_tokens->outputsSurface.GetString(), "outputs:surface");
    EXPECT_EQ(_tokens->allTokens.size(), 2u);
}

}  // namespace
