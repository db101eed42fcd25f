// String and path utilities the plug-ins and the scene libraries rely on.

#include <pxr/base/tf/pathUtils.h>
#include <pxr/base/tf/stringUtils.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Pins down the exact results of the Tf path and string helpers, mostly at their edges: empty
// input, repeated separators, parent steps above the start and text of unusual length. Each test
// calls pure functions on literals, so the tests share no state and can run in any order.
PXR_NAMESPACE_USING_DIRECTIVE
using ::testing::ElementsAre;

namespace {

TEST(TfStrings, CatPaths) {
    // Rows of reference/usd/string_cat_paths.txt, then further normalisation cases.
    struct Case {
        const char *a, *b, *result;
    };
    // The two parts are joined with a slash and the result is normalised: "foo/bar" and "../jive"
    // give "foo/bar/../jive", then "foo/jive". "/" and "x" give "//x", which stays because exactly
    // two leading slashes are preserved.
    const Case cases[] = {
        {"", "", "/"},
        {"", "foo", "/foo"},
        {"eye_shader", "", "eye_shader"},
        {"eye_shader", "shader_def.usda", "eye_shader/shader_def.usda"},
        {"foo/bar", "../jive", "foo/jive"},
        {"/a/b", "/c", "/a/b/c"},
        {"/", "x", "//x"},
        {"a/", "./b/", "a/b"},
        {"foo/bar", "jive", "foo/bar/jive"},
        {"a", "../..", ".."},
        {".", "x", "x"},
        {"x", "/", "x"},
        {"shaders", "", "shaders"},
        {"/res", "../../x", "/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfStringCatPaths(c.a, c.b), c.result) << '"' << c.a << "\", \"" << c.b << '"';
}

TEST(TfStrings, NormPathAndPathParts) {
    EXPECT_EQ(TfNormPath(""), ".");
    EXPECT_EQ(TfNormPath("///a//b/./c/"), "/a/b/c");
    // "a/.." cancels out, but the other ".." steps climb above a relative start and must be kept.
    // In the absolute case below, the parent of the root is the root.
    EXPECT_EQ(TfNormPath("../a/../../b"), "../../b");
    EXPECT_EQ(TfNormPath("/.."), "/");
    // The directory part keeps its final slash, so it and the base name concatenate back to the
    // input.
    EXPECT_EQ(TfGetPathName("/a/b/c.x"), "/a/b/");
    EXPECT_EQ(TfGetPathName("c.x"), "");
    EXPECT_EQ(TfGetBaseName("/a/b/c.x"), "c.x");
    EXPECT_EQ(TfGetExtension("/a/b/shader_def.usda"), "usda");
    // The dot in "b.d" belongs to a directory, and a leading dot marks a hidden file, so neither
    // starts an extension.
    EXPECT_EQ(TfGetExtension("/a/b.d/.hidden"), "");
    EXPECT_EQ(TfGetExtension("noext"), "");
    EXPECT_TRUE(TfIsRelativePath("a/b"));
    EXPECT_FALSE(TfIsRelativePath("/a"));
}

TEST(TfStrings, SplitTokenizeJoin) {
    // Splitting keeps empty fields, so three commas make four of them, while tokenizing below
    // drops them. An empty input has no fields rather than one empty field.
    EXPECT_THAT(TfStringSplit("a,,b,", ","), ElementsAre("a", "", "b", ""));
    EXPECT_TRUE(TfStringSplit("", ",").empty());
    EXPECT_THAT(TfStringTokenize("  a  b\tc "), ElementsAre("a", "b", "c"));
    EXPECT_THAT(TfStringTokenize("info:glslfx:sourceAsset", ":"),
                ElementsAre("info", "glslfx", "sourceAsset"));
    EXPECT_EQ(TfStringJoin(std::vector<std::string>{"a", "b", "c"}, "|"), "a|b|c");
    EXPECT_EQ(TfStringJoin(std::vector<std::string>{}, "|"), "");
}

TEST(TfStrings, PrefixesAndPrintf) {
    EXPECT_TRUE(TfStringStartsWith("info:id", "info:"));
    EXPECT_FALSE(TfStringStartsWith("in", "info:"));
    EXPECT_TRUE(TfStringEndsWith("info:glslfx:sourceAsset", ":sourceAsset"));
    EXPECT_FALSE(TfStringEndsWith("Asset", ":sourceAsset"));
    EXPECT_EQ(TfStringPrintf("%s <%d> %.1f", "x", 3, 0.5), "x <3> 0.5");
    // A result of 1001 characters has to come out whole, however large a buffer the formatting
    // starts with.
    std::string longText(1000, 'z');
    EXPECT_EQ(TfStringPrintf("%s!", longText.c_str()), longText + "!");
    EXPECT_EQ(TfStringTrim("  a b \n"), "a b");
    EXPECT_EQ(TfStringReplace("a.b.c", ".", "::"), "a::b::c");
}

TEST(TfStrings, DictionaryLessThanOrder) {
    std::vector<std::string> names = {"inputs:b", "file10",   "Zeta",  "_x",  "file2",
                                      "alpha",    "inputs:A", "ALPHA", "beta"};
    // Letters compare without regard to case and digit runs compare as numbers, so "file2"
    // precedes "file10". Case only breaks ties, which puts "ALPHA" before "alpha".
    std::sort(names.begin(), names.end(), TfDictionaryLessThan());
    EXPECT_THAT(names, ElementsAre("_x", "ALPHA", "alpha", "beta", "file2", "file10", "inputs:A",
                                   "inputs:b", "Zeta"));
}

TEST(TfStrings, StringifyShortestNumbers) {
    struct Case {
        double value;
        const char* text;
    };
    // The pairs sit on both sides of the switch to exponent form: 1e14 is written out and 1e15 is
    // not, 0.000001 is written out and 1e-7 is not.
    const Case cases[] = {{0.5, "0.5"},           {1.0, "1"},      {0.0, "0"},
                          {1e-7, "1e-7"},         {1e15, "1e15"},  {1e14, "100000000000000"},
                          {0.000001, "0.000001"}, {-2.25, "-2.25"}};
    for (const Case& c : cases)
        EXPECT_EQ(TfStringify(c.value), c.text);
    // Floats need the shortest digits for their own precision; widened to double, 0.18f would show
    // as 0.18000000715...
    EXPECT_EQ(TfStringify(0.18f), "0.18");
    EXPECT_EQ(TfStringify(123456.79f), "123456.79");
    EXPECT_EQ(TfStringify(true), "true");
}

}  // namespace
