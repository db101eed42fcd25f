#include "diagnostic_log.h"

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

std::vector<PrimNameRow> ReadPrimNames() {
    std::ifstream in(SCENE_FIXTURE_DIR "/prim_names.txt");
    const std::regex row("^\"(.*)\": IsValidIdentifier=([01]) AppendChild valid=([01])$");
    std::vector<PrimNameRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            rows.push_back({m[1], m[2] == "1", m[3] == "1"});
        }
    }
    return rows;
}

TEST(SdfPathTest, PrimNameValidityMatchesReference) {
    const std::vector<PrimNameRow> rows = ReadPrimNames();
    ASSERT_EQ(rows.size(), 11u);
    for (const PrimNameRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SdfPath::IsValidIdentifier(row.name), row.isValidIdentifier);
        DiagnosticLog log;
        const SdfPath child = SdfPath("/Looks").AppendChild(TfToken(row.name));
        EXPECT_EQ(!child.IsEmpty(), row.appendChildValid);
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
    EXPECT_EQ(prop.GetName(), "inputs:EyeColor");
    EXPECT_EQ(prop.GetNameToken(), TfToken("inputs:EyeColor"));
    EXPECT_EQ(prop.GetPrimPath(), SdfPath("/Looks/eyeSG/eyeShader1"));
    EXPECT_EQ(prop.GetParentPath().GetParentPath(), SdfPath("/Looks/eyeSG"));

    const SdfPath prim("/Looks/eyeSG");
    EXPECT_TRUE(prim.IsPrimPath());
    EXPECT_FALSE(prim.IsRootPrimPath());
    EXPECT_TRUE(prim.GetParentPath().IsRootPrimPath());
    EXPECT_TRUE(prim.GetParentPath().GetParentPath().IsAbsoluteRootPath());
    EXPECT_TRUE(SdfPath::AbsoluteRootPath().GetParentPath().IsEmpty());
    EXPECT_EQ(prim.AppendProperty(TfToken("outputs:surface")).GetString(),
              "/Looks/eyeSG.outputs:surface");
    EXPECT_TRUE(prim.HasPrefix(SdfPath("/Looks")));
    EXPECT_FALSE(SdfPath("/LooksMore").HasPrefix(SdfPath("/Looks")));
    EXPECT_TRUE(SdfPath().IsEmpty());
    EXPECT_STREQ(SdfPath::EmptyPath().GetText(), "");
}

TEST(SdfPathTest, IllFormedTextGivesEmptyPathAndWarning) {
    for (const char* text : {"/ns:Mat", "/a//b", "/a/1b", "/a.", "/a/b/"}) {
        SCOPED_TRACE(text);
        DiagnosticLog log;
        EXPECT_TRUE(SdfPath(text).IsEmpty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0],
                    testing::StartsWith(std::string("warning TF_DIAGNOSTIC_WARNING_TYPE: "
                                                    "Ill-formed SdfPath <") +
                                        text + ">: "));
    }
}

TEST(SdfPathTest, AppendToPropertyOrEmptyPathFails) {
    DiagnosticLog log;
    EXPECT_TRUE(SdfPath("/A.b").AppendChild(TfToken("c")).IsEmpty());
    EXPECT_TRUE(SdfPath().AppendChild(TfToken("c")).IsEmpty());
    EXPECT_TRUE(SdfPath("/A").AppendProperty(TfToken("bad name")).IsEmpty());
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(SdfPathTest, OrderingAndHashing) {
    EXPECT_LT(SdfPath("/A"), SdfPath("/A/B"));
    EXPECT_LT(SdfPath("/A/B"), SdfPath("/B"));
    EXPECT_LT(SdfPath("/A"), SdfPath("/A.x"));
    EXPECT_EQ(SdfPath("/A/B").GetHash(), SdfPath("/A").AppendChild(TfToken("B")).GetHash());
    EXPECT_EQ(SdfPath("/A/B"), SdfPath("/A").AppendChild(TfToken("B")));
}

TEST(SdfPathTest, IdentifierTokenizing) {
    EXPECT_THAT(SdfPath::TokenizeIdentifierAsTokens("info:glslfx:sourceAsset"),
                testing::ElementsAre(TfToken("info"), TfToken("glslfx"), TfToken("sourceAsset")));
    EXPECT_THAT(SdfPath::TokenizeIdentifier("info::x"), testing::IsEmpty());
    EXPECT_TRUE(SdfPath::IsValidNamespacedIdentifier("inputs:file"));
    EXPECT_FALSE(SdfPath::IsValidNamespacedIdentifier("inputs:"));
    EXPECT_EQ(SdfPath::StripNamespace("inputs:a:b"), "b");
    EXPECT_EQ(SdfPath::JoinIdentifier("inputs", "file"), "inputs:file");
}

}  // namespace
