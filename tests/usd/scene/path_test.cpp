/*
 * Checks how SdfPath builds, splits, orders and refuses paths, and what it reports when it
 * refuses. A test that cares about reports keeps a DiagnosticLog alive around the calls and
 * compares its lines with the full text, so even a change of wording in the library fails it.
 * Refusals show in two ways, an empty path as the result and a warning in the log, and some
 * refusals are meant to be silent. The answers for prim names are read from a text fixture, the
 * others stand in the tests as tables or literals.
 */
#include "diagnostic_log.h"

#include <pxr/base/tf/preprocessorUtilsLite.h>
#include <pxr/usd/sdf/path.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// One row of prim_names.txt, as a real OpenUSD answered it.
struct PrimNameRow {
    std::string name;
    bool isValidIdentifier;
    bool appendChildValid;
};

// Lines that do not match the pattern are skipped without notice, and a file that cannot be opened
// gives no rows. The caller has to check the number of rows to catch either.
std::vector<PrimNameRow> ReadPrimNames() {
    std::ifstream in(SCENE_FIXTURE_DIR "/prim_names.txt");
    // The line "a b": IsValidIdentifier=0 AppendChild valid=0 would give the name a b and two
    // false flags. Names may be empty or hold quotes, because the greedy group runs to the last
    // quote that still lets the rest match.
    const std::regex row("^\"(.*)\": IsValidIdentifier=([01]) AppendChild valid=([01])$");
    std::vector<PrimNameRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            // The match only points into line, which the next getline overwrites, so the row takes
            // its own copy of the name.
            rows.push_back({m[1], m[2] == "1", m[3] == "1"});
        }
    }
    return rows;
}

TEST(SdfPathTest, PrimNameValidityMatchesReference) {
    const std::vector<PrimNameRow> rows = ReadPrimNames();
    // Without this check a missing or reworded fixture would leave the loop with nothing to do and
    // the test would pass.
    ASSERT_EQ(rows.size(), 11u);
    for (const PrimNameRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SdfPath::IsValidIdentifier(row.name), row.isValidIdentifier);
        // Made anew for each row and after IsValidIdentifier has run, so it holds only what
        // building the child posts.
        DiagnosticLog log;
        const SdfPath child = SdfPath("/Looks").AppendChild(TfToken(row.name));
        EXPECT_EQ(!child.IsEmpty(), row.appendChildValid);
        // An accepted name is appended unchanged and silently; a refused one gives the empty path
        // and exactly one warning quoting the name.
        if (row.appendChildValid) {
            EXPECT_EQ(child.GetString(), "/Looks/" + row.name);
            EXPECT_THAT(log.lines, testing::IsEmpty());
        } else {
            EXPECT_THAT(log.lines, testing::ElementsAre("warning TF_DIAGNOSTIC_WARNING_TYPE: "
                                                        "Invalid prim name '" +
                                                        row.name + "'"));
        }
    }
}

TEST(SdfPathTest, ElementsOfPrimAndPropertyPaths) {
    const SdfPath prop("/Looks/eyeSG/eyeShader1.inputs:EyeColor");
    EXPECT_TRUE(prop.IsPropertyPath());
    EXPECT_TRUE(prop.IsNamespacedPropertyPath());
    EXPECT_FALSE(prop.IsPrimPath());
    // The name of a property is the whole text after the dot, namespaces included.
    EXPECT_EQ(prop.GetName(), "inputs:EyeColor");
    EXPECT_EQ(prop.GetNameToken(), TfToken("inputs:EyeColor"));
    EXPECT_EQ(prop.GetPrimPath(), SdfPath("/Looks/eyeSG/eyeShader1"));
    // The first step up drops the property and gives /Looks/eyeSG/eyeShader1, the second drops
    // that prim.
    EXPECT_EQ(prop.GetParentPath().GetParentPath(), SdfPath("/Looks/eyeSG"));

    const SdfPath prim("/Looks/eyeSG");
    EXPECT_TRUE(prim.IsPrimPath());
    EXPECT_FALSE(prim.IsRootPrimPath());
    EXPECT_TRUE(prim.GetParentPath().IsRootPrimPath());
    EXPECT_TRUE(prim.GetParentPath().GetParentPath().IsAbsoluteRootPath());
    // Going up ends in the empty path, not in the root again, so a loop over parents can stop on
    // IsEmpty.
    EXPECT_TRUE(SdfPath::AbsoluteRootPath().GetParentPath().IsEmpty());
    EXPECT_EQ(prim.AppendProperty(TfToken("outputs:surface")).GetString(),
              "/Looks/eyeSG.outputs:surface");
    EXPECT_TRUE(prim.HasPrefix(SdfPath("/Looks")));
    // Prefixes are compared by whole path elements, not by characters.
    EXPECT_FALSE(SdfPath("/LooksMore").HasPrefix(SdfPath("/Looks")));
    EXPECT_TRUE(SdfPath().IsEmpty());
    EXPECT_STREQ(SdfPath::EmptyPath().GetText(), "");
}

// The parser names the column where it stopped and the rule that failed there.
TEST(SdfPathTest, IllFormedTextGivesEmptyPathAndWarning) {
    // PXR_INTERNAL_NS is plain text here, a part of the parser library's namespace name. In the
    // next line it is a macro, which TF_PP_STRINGIZE expands first, so that name follows the
    // namespace of the USD build.
    const std::string eolf = "PXR_INTERNAL_NS_pegtl::eolf";
    const std::string parser = std::string(TF_PP_STRINGIZE(PXR_INTERNAL_NS)) + "::Sdf_PathParser::";
    // Columns count from 1. In "/ns:Mat" the parser accepts "/ns" and stops at the colon, column
    // 4, where only the end of the text (eolf) would do. "1a" fails at column 1 because no path
    // can start there. In "/A.b.c" the second dot is taken and what follows it, at column 6, is
    // not an expression.
    const struct {
        const char* text;
        const char* column;
        std::string rule;
    } rows[] = {
        {"/ns:Mat", "4", eolf},
        {"/a//b", "3", eolf},
        {"/a/1b", "3", eolf},
        {"/a.", "3", eolf},
        {"/a/b/", "5", eolf},
        {"bad path!", "4", eolf},
        {"/A.b:c:", "7", eolf},
        {"../A/..", "5", eolf},
        {"1a", "1", parser + "Path"},
        {"", "1", parser + "Path"},
        {"/A.b.c", "6", parser + "Expression"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // The name of the source is blank and the text is a single line, hence ": :1:" before the
        // column. "/a//b" gives "Ill-formed SdfPath </a//b>: :1:3: parse error matching" and the
        // rule.
        const std::string message = std::string("Ill-formed SdfPath <") + row.text +
                                    ">: :1:" + row.column + ": parse error matching " + row.rule;
        DiagnosticLog log;
        EXPECT_TRUE(SdfPath(row.text).IsEmpty());
        EXPECT_THAT(log.lines,
                    testing::ElementsAre("warning TF_DIAGNOSTIC_WARNING_TYPE: " + message));
        std::string err;
        // The same message as the constructor's warning, but handed back through err.
        EXPECT_FALSE(SdfPath::IsValidPathString(row.text, &err));
        EXPECT_EQ(err, message);
    }
    // Legal texts come back unchanged: relative parts such as "../.." are neither resolved nor
    // shortened.
    for (const char* text : {"/", "/A/B.c:d", "..", "../..", "../A.x", "../.x", ".", ".x", "A/B"}) {
        SCOPED_TRACE(text);
        DiagnosticLog log;
        EXPECT_EQ(SdfPath(text).GetString(), text);
        EXPECT_TRUE(SdfPath::IsValidPathString(text));
        EXPECT_THAT(log.lines, testing::IsEmpty());
    }
}

TEST(SdfPathTest, AppendToPropertyOrEmptyPathFails) {
    DiagnosticLog log;
    EXPECT_TRUE(SdfPath("/A.b").AppendChild(TfToken("c")).IsEmpty());
    EXPECT_TRUE(SdfPath().AppendChild(TfToken("c")).IsEmpty());
    // Refused without a warning, which is why three calls leave only two lines in the log.
    EXPECT_TRUE(SdfPath("/A").AppendProperty(TfToken("bad name")).IsEmpty());
    EXPECT_THAT(log.lines,
                testing::ElementsAre(
                    "warning TF_DIAGNOSTIC_WARNING_TYPE: Cannot append child 'c' to path '/A.b'.",
                    "warning TF_DIAGNOSTIC_WARNING_TYPE: Cannot append child 'c' to path ''."));
}

// A property cannot follow a property, whatever its name; a bad name is refused
// silently on any other path. (The host checks the empty and root paths only for
// names that no property path in the process has used yet, hence the odd names.)
TEST(SdfPathTest, AppendPropertyWarnsOnlyAboutTheTargetPath) {
    const struct {
        const char* path;
        const char* name;
        // Null where the refusal must post nothing.
        const char* warning;
    } rows[] = {
        {"/A.b", "c", "Can only append a property 'c' to a prim path (/A.b)"},
        {"/A.b", "bad name", "Can only append a property 'bad name' to a prim path (/A.b)"},
        {"", "unusedOnEmpty", "Can only append a property 'unusedOnEmpty' to a prim path ()"},
        {"/", "unusedOnRoot", "Can only append a property 'unusedOnRoot' to a prim path (/)"},
        {"", "bad name", nullptr},
        {"/", "bad name", nullptr},
        {"/A", "x.y", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.path) + " + " + row.name);
        // An empty text is ill-formed and would post a warning of its own, so the empty path is
        // made by the default constructor. The log starts afterwards and sees only AppendProperty.
        const SdfPath path = *row.path ? SdfPath(row.path) : SdfPath();
        DiagnosticLog log;
        EXPECT_TRUE(path.AppendProperty(TfToken(row.name)).IsEmpty());
        if (row.warning) {
            EXPECT_THAT(log.lines,
                        testing::ElementsAre(std::string("warning "
                                                         "TF_DIAGNOSTIC_WARNING_TYPE: ") +
                                             row.warning));
        } else {
            EXPECT_THAT(log.lines, testing::IsEmpty());
        }
    }
}

TEST(SdfPathTest, OrderingAndHashing) {
    EXPECT_LT(SdfPath("/A"), SdfPath("/A/B"));
    // A prim's descendants sort before its next sibling, so a sorted list keeps each subtree
    // together.
    EXPECT_LT(SdfPath("/A/B"), SdfPath("/B"));
    EXPECT_LT(SdfPath("/A"), SdfPath("/A.x"));
    // Equal paths must hash alike however they were built, or lookups in hashed containers would
    // miss.
    EXPECT_EQ(SdfPath("/A/B").GetHash(), SdfPath("/A").AppendChild(TfToken("B")).GetHash());
    EXPECT_EQ(SdfPath("/A/B"), SdfPath("/A").AppendChild(TfToken("B")));
}

TEST(SdfPathTest, IdentifierTokenizing) {
    EXPECT_THAT(SdfPath::TokenizeIdentifierAsTokens("info:glslfx:sourceAsset"),
                testing::ElementsAre(TfToken("info"), TfToken("glslfx"), TfToken("sourceAsset")));
    // An empty part between colons makes the whole result empty; the valid parts are not returned.
    EXPECT_THAT(SdfPath::TokenizeIdentifier("info::x"), testing::IsEmpty());
    EXPECT_TRUE(SdfPath::IsValidNamespacedIdentifier("inputs:file"));
    EXPECT_FALSE(SdfPath::IsValidNamespacedIdentifier("inputs:"));
    // Everything up to the last colon goes, not just the first namespace.
    EXPECT_EQ(SdfPath::StripNamespace("inputs:a:b"), "b");
    EXPECT_EQ(SdfPath::JoinIdentifier("inputs", "file"), "inputs:file");
}

}  // namespace
