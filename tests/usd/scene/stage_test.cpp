/*
 * Checks how a stage and its prims, attributes and time codes behave when they are authored,
 * composed, looked up and misused. Most tests build an in-memory stage, call by call or through
 * StageFromText, and read it back through handles or the exported text; a few open fixtures under
 * kFixtures. Failures are observed in three ways: a TfErrorMark opened before a call holds the
 * errors it posts, DiagnosticLog receives them when no mark is active, and calls that need the
 * data of a null or expired prim throw.
 */
#include "diagnostic_log.h"

#include <pxr/base/tf/errorMark.h>
#include <pxr/base/vt/dictionary.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/errors.h>
#include <pxr/usd/usd/inherits.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/primRange.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usd/timeCode.h>
#include <pxr/usd/usd/typed.h>
#include <pxr/usd/usdShade/shader.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// Prims in a sibling range (real ranges have no size()).
size_t count(const UsdPrimSiblingRange& range) {
    // Counts by walking the range, so the cost grows with the number of siblings; the cast turns
    // the signed distance into a size.
    return static_cast<size_t>(std::distance(range.begin(), range.end()));
}

const std::string kFixtures = SCENE_FIXTURE_DIR;

// Fills the root layer of a new in-memory stage. The text must bring its own "#usda 1.0" header. A
// parse failure is recorded but does not stop the test, so callers still assert on the prims they
// look up.
UsdStageRefPtr StageFromText(const std::string& text) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    EXPECT_TRUE(stage->GetRootLayer()->ImportFromString(text));
    return stage;
}

TEST(UsdTimeCodeTest, DefaultAndEarliest) {
    EXPECT_TRUE(UsdTimeCode::Default().IsDefault());
    EXPECT_FALSE(UsdTimeCode(1.0).IsDefault());
    EXPECT_EQ(UsdTimeCode(2.5).GetValue(), 2.5);
    EXPECT_TRUE(UsdTimeCode::EarliestTime().IsEarliestTime());
    // Default sorts before any numeric time, even before the earliest one.
    EXPECT_LT(UsdTimeCode::Default(), UsdTimeCode::EarliestTime());
    EXPECT_EQ(UsdTimeCode::Default(), UsdTimeCode::Default());
    TfErrorMark mark;
    EXPECT_TRUE(std::isnan(UsdTimeCode::Default().GetValue()));
    EXPECT_TRUE(mark.IsClean());  // a quiet NaN, reported nowhere
}

// Three attributes cover the cases: f has a default and samples, t only samples, and the one named
// d only a default.
TEST(UsdAttributeTest, TimeSamplesVersusDefault) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdPrim prim = stage->DefinePrim(SdfPath("/P"));
    UsdAttribute f = prim.CreateAttribute(TfToken("f"), SdfValueTypeNames->Float);
    UsdAttribute t = prim.CreateAttribute(TfToken("t"), SdfValueTypeNames->Token);
    UsdAttribute onlyDefault = prim.CreateAttribute(TfToken("d"), SdfValueTypeNames->Double);
    EXPECT_FALSE(f.HasAuthoredValue());
    ASSERT_TRUE(f.Set(10.0f));
    ASSERT_TRUE(f.Set(1.0f, UsdTimeCode(1.0)));
    ASSERT_TRUE(f.Set(2.0f, UsdTimeCode(2.0)));
    ASSERT_TRUE(t.Set(TfToken("a"), UsdTimeCode(1.0)));
    ASSERT_TRUE(t.Set(TfToken("b"), UsdTimeCode(2.0)));
    ASSERT_TRUE(onlyDefault.Set(3.0));

    // Once samples exist, a numeric time does not see the default of 10. Before the first sample
    // and after the last, the nearest one is held: 0.0 gives 1 and 9.0 gives 2. Between them
    // floats are interpolated: at 1.5, 1 + 0.5 * (2 - 1) = 1.5.
    const std::pair<UsdTimeCode, float> floatRows[] = {
        {UsdTimeCode::Default(), 10.0f}, {UsdTimeCode(0.0), 1.0f}, {UsdTimeCode(1.0), 1.0f},
        {UsdTimeCode(1.5), 1.5f},        {UsdTimeCode(2.0), 2.0f}, {UsdTimeCode(9.0), 2.0f},
    };
    for (const auto& row : floatRows) {
        // Starts at a value that no row expects, so a Get() that wrote nothing would be noticed.
        float value = -1;
        EXPECT_TRUE(f.Get(&value, row.first));
        EXPECT_EQ(value, row.second) << row.first;
    }
    TfToken token;
    EXPECT_TRUE(t.Get(&token, UsdTimeCode(1.5)));
    EXPECT_EQ(token, TfToken("a"));  // tokens are held, not interpolated
    EXPECT_FALSE(t.Get(&token));     // no default authored
    double d = 0;
    // With no samples, the default answers at any numeric time.
    EXPECT_TRUE(onlyDefault.Get(&d, UsdTimeCode(7.0)));
    EXPECT_EQ(d, 3.0);

    std::vector<double> times;
    EXPECT_TRUE(f.GetTimeSamples(&times));
    EXPECT_THAT(times, testing::ElementsAre(1.0, 2.0));
    EXPECT_EQ(onlyDefault.GetNumTimeSamples(), 0u);
    EXPECT_TRUE(f.HasAuthoredValue());

    // Clearing samples one at a time: the last one takes the samples' field out of the layer.
    ASSERT_TRUE(t.ClearAtTime(UsdTimeCode(1.0)));
    EXPECT_EQ(t.GetNumTimeSamples(), 1u);
    // Removing the last sample must also remove the field itself; an empty sample map left behind
    // could still count as an authored value.
    ASSERT_TRUE(t.ClearAtTime(UsdTimeCode(2.0)));
    EXPECT_EQ(t.GetNumTimeSamples(), 0u);
    EXPECT_FALSE(t.HasAuthoredValue());
    std::string text;
    ASSERT_TRUE(stage->GetRootLayer()->ExportToString(&text));
    EXPECT_EQ(text.find("t.timeSamples"), std::string::npos) << text;
    // The counterpart of the check above: the samples of f are untouched, so the missing text for
    // t is due to the clearing.
    EXPECT_NE(text.find("f.timeSamples"), std::string::npos) << text;
}

TEST(UsdAttributeTest, SetWithWrongTypeFailsAndAuthorsNothing) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdPrim prim = stage->DefinePrim(SdfPath("/P"));
    UsdAttribute f = prim.CreateAttribute(TfToken("f"), SdfValueTypeNames->Float);
    UsdAttribute t = prim.CreateAttribute(TfToken("t"), SdfValueTypeNames->Token);
    // Values are never converted, not even between numbers or from a string to a token.
    const std::pair<std::function<bool()>, std::string> rows[] = {
        {[&] { return f.Set(1.0); }, "Type mismatch for </P.f>: expected 'float', got 'double'"},
        {[&] { return f.Set(VtValue(1.0)); },
         "Type mismatch for </P.f>: expected 'float', got 'double'"},
        {[&] { return f.Set(VtValue(1)); },
         "Type mismatch for </P.f>: expected 'float', got 'int'"},
        {[&] { return t.Set(std::string("a")); },
         "Type mismatch for </P.t>: expected 'TfToken', got 'string'"},
    };
    // The lambdas capture the attributes by reference and run here, each under its own mark, so
    // the first error in the mark belongs to that row.
    for (const auto& row : rows) {
        TfErrorMark mark;
        EXPECT_FALSE(row.first());
        // Guards the next lines, which dereference mark.begin(); that is only valid when the mark
        // holds an error.
        ASSERT_FALSE(mark.IsClean()) << row.second;
        EXPECT_EQ(mark.begin()->GetCommentary(), row.second);
        EXPECT_EQ(mark.begin()->GetErrorCodeAsString(), "TF_DIAGNOSTIC_CODING_ERROR_TYPE");
        // Errors still pending when the last mark goes away are reported as unhandled, so an
        // expected error has to be cleared here.
        mark.Clear();
    }
    EXPECT_FALSE(f.HasAuthoredValue());
    EXPECT_FALSE(t.HasAuthoredValue());
}

// A null prim, and a prim removed from its stage, throw from the accessors that need the prim's
// data, and post nothing; the calls that need only the handle answer.
TEST(UsdPrimTest, NullAndExpiredPrimsThrowFromDataAccessors) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdPrim gone = stage->DefinePrim(SdfPath("/Gone"));
    // Taken while the prim exists, so that the handle outlives it and can be questioned after the
    // removal.
    const UsdAttribute goneAttr = gone.CreateAttribute(TfToken("x"), SdfValueTypeNames->Float);
    ASSERT_TRUE(stage->RemovePrim(SdfPath("/Gone")));

    // Each prim is paired with the exact text of its exception. The trailing space in the expired
    // case is part of the message.
    const std::pair<UsdPrim, std::string> prims[] = {
        {UsdPrim(), "Used null prim"},
        {gone, "Used expired prim </Gone> "},
    };
    // The results are dropped; only whether the call throws matters. With 14 calls and two prims,
    // the loop below makes 28 combinations.
    const std::pair<const char*, std::function<void(const UsdPrim&)>> calls[] = {
        {"GetStage", [](const UsdPrim& p) { p.GetStage(); }},
        {"GetTypeName", [](const UsdPrim& p) { p.GetTypeName(); }},
        {"GetSpecifier", [](const UsdPrim& p) { p.GetSpecifier(); }},
        {"IsActive", [](const UsdPrim& p) { p.IsActive(); }},
        {"IsDefined", [](const UsdPrim& p) { p.IsDefined(); }},
        {"GetChild", [](const UsdPrim& p) { p.GetChild(TfToken("c")); }},
        {"GetAttributes", [](const UsdPrim& p) { p.GetAttributes(); }},
        {"GetPropertyNames", [](const UsdPrim& p) { p.GetPropertyNames(); }},
        {"GetProperty", [](const UsdPrim& p) { p.GetProperty(TfToken("x")); }},
        {"CreateAttribute",
         [](const UsdPrim& p) { p.CreateAttribute(TfToken("y"), SdfValueTypeNames->Float); }},
        {"GetMetadata",
         [](const UsdPrim& p) {
             VtValue v;
             p.GetMetadata(TfToken("documentation"), &v);
         }},
        {"SetActive", [](const UsdPrim& p) { p.SetActive(false); }},
        {"GetDocumentation", [](const UsdPrim& p) { p.GetDocumentation(); }},
        {"IsA", [](const UsdPrim& p) { p.IsA<UsdTyped>(); }},
    };
    for (const auto& prim : prims) {
        for (const auto& call : calls) {
            SCOPED_TRACE(prim.second + ": " + call.first);
            TfErrorMark mark;
            // Written out instead of EXPECT_THROW because the message is checked too.
            try {
                call.second(prim.first);
                // Reached only when the call returns normally. It records a failure without
                // leaving the loop, so the remaining calls are still tried.
                ADD_FAILURE() << "did not throw";
            } catch (const UsdExpiredPrimAccessError& e) {
                EXPECT_EQ(std::string(e.what()), prim.second);
            }
            EXPECT_TRUE(mark.IsClean());
        }
        // The questions below can be answered from the handle alone, so they return false or an
        // invalid object and post nothing.
        TfErrorMark mark;
        EXPECT_FALSE(prim.first);
        EXPECT_FALSE(prim.first.IsPseudoRoot());
        EXPECT_FALSE(prim.first.GetAttribute(TfToken("x")));
        EXPECT_FALSE(prim.first.HasAttribute(TfToken("x")));
        EXPECT_FALSE(prim.first.GetPrim());
        EXPECT_TRUE(mark.IsClean());
    }

    EXPECT_EQ(UsdPrim().GetPath(), SdfPath());
    EXPECT_EQ(UsdPrim().GetDescription(), "null prim");
    // A range over a null prim is simply empty, so a loop over it needs no check beforehand.
    EXPECT_TRUE(UsdPrimRange(UsdPrim()).empty());
    EXPECT_EQ(gone.GetPath(), SdfPath("/Gone"));
    EXPECT_EQ(gone.GetName(), TfToken("Gone"));
    EXPECT_EQ(gone.GetDescription(), "expired prim </Gone> ");
    // An expired prim has no children left, and its parent is still there.
    EXPECT_TRUE(gone.GetChildren().empty());
    EXPECT_TRUE(gone.GetAllChildrenNames().empty());
    EXPECT_TRUE(gone.GetParent().IsPseudoRoot());
    EXPECT_FALSE(gone.GetNextSibling());
    // Attributes of a prim that is not there throw too; their names are still known.
    EXPECT_EQ(goneAttr.GetPath(), SdfPath("/Gone.x"));
    // The path came from the handle, but whether a value is authored has to be looked up on the
    // prim, so this throws.
    EXPECT_THROW(goneAttr.HasAuthoredValue(), UsdExpiredPrimAccessError);
    EXPECT_EQ(gone.GetAttribute(TfToken("x")).GetPath(), SdfPath("/Gone.x"));

    // The inherits of a prim that is not there are a coding error, not an exception.
    const std::pair<UsdPrim, std::string> inherits[] = {
        {UsdPrim(), "Invalid prim: null prim"},
        {gone, "Invalid prim: expired prim </Gone> "},
    };
    // GetInherits() itself succeeds on such prims; the error comes with an empty list, so a caller
    // that looks only at the result sees no arcs.
    for (const auto& row : inherits) {
        TfErrorMark mark;
        EXPECT_TRUE(row.first.GetInherits().GetAllDirectInherits().empty());
        ASSERT_FALSE(mark.IsClean());
        EXPECT_EQ(mark.begin()->GetCommentary(), row.second);
        mark.Clear();
    }
}

// Separates two kinds of invalid attribute: a default-constructed one has no prim, so calls that
// need data throw; one that is merely missing on an existing prim answers false or empty.
TEST(UsdAttributeTest, InvalidAttributesThrowOrAnswerByTheirPrim) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    const UsdPrim prim = stage->DefinePrim(SdfPath("/P"));
    const std::pair<const char*, std::function<void(const UsdAttribute&)>> calls[] = {
        {"GetTypeName", [](const UsdAttribute& a) { a.GetTypeName(); }},
        {"GetVariability", [](const UsdAttribute& a) { a.GetVariability(); }},
        {"Get",
         [](const UsdAttribute& a) {
             float v;
             a.Get(&v);
         }},
        {"Set", [](const UsdAttribute& a) { a.Set(1.0f); }},
        {"HasAuthoredValue", [](const UsdAttribute& a) { a.HasAuthoredValue(); }},
        {"HasValue", [](const UsdAttribute& a) { a.HasValue(); }},
        {"GetConnections",
         [](const UsdAttribute& a) {
             SdfPathVector v;
             a.GetConnections(&v);
         }},
        {"SetConnections", [](const UsdAttribute& a) { a.SetConnections({}); }},
        {"IsCustom", [](const UsdAttribute& a) { a.IsCustom(); }},
        {"GetMetadata",
         [](const UsdAttribute& a) {
             VtValue v;
             a.GetMetadata(TfToken("documentation"), &v);
         }},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.first);
        TfErrorMark mark;
        EXPECT_THROW(call.second(UsdAttribute()), UsdExpiredPrimAccessError);
        EXPECT_TRUE(mark.IsClean());
    }
    const UsdAttribute null;
    EXPECT_FALSE(null);
    EXPECT_FALSE(null.IsDefined());
    EXPECT_FALSE(null.GetPrim());
    EXPECT_EQ(null.GetPath(), SdfPath());

    // On a prim that is there, a missing attribute answers; setting it is a runtime error.
    const UsdAttribute missing = prim.GetAttribute(TfToken("missing"));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.GetPrim());
    EXPECT_EQ(missing.GetPath(), SdfPath("/P.missing"));
    EXPECT_FALSE(missing.GetTypeName());
    EXPECT_FALSE(missing.HasAuthoredValue());
    VtValue value;
    EXPECT_FALSE(missing.Get(&value));
    TfErrorMark mark;
    // Set() does not create an attribute that was never declared: with no spec and no schema there
    // is no type to write, and that is what the message says. The last check makes sure no
    // half-made property is left on the prim.
    EXPECT_FALSE(missing.Set(1.0f));
    ASSERT_FALSE(mark.IsClean());
    EXPECT_EQ(mark.begin()->GetCommentary(), "Empty typeName for </P.missing>");
    EXPECT_EQ(mark.begin()->GetErrorCodeAsString(), "TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE");
    mark.Clear();
    EXPECT_TRUE(prim.GetAuthoredPropertyNames().empty());
}

TEST(UsdAttributeTest, ConnectionsAreAuthoredAndRead) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdPrim prim = stage->DefinePrim(SdfPath("/P"));
    UsdAttribute a = prim.CreateAttribute(TfToken("a"), SdfValueTypeNames->Float);
    EXPECT_FALSE(a.HasAuthoredConnections());
    // Filled with a stale path first, to show that the list is emptied even when the call returns
    // false.
    SdfPathVector sources{SdfPath("/Stale.x")};
    EXPECT_FALSE(a.GetConnections(&sources));  // no opinion: false, and the list emptied
    EXPECT_THAT(sources, testing::IsEmpty());
    ASSERT_TRUE(a.SetConnections({SdfPath("/Q.x")}));
    // Added after the explicit list just set, so the order is /Q.x, then /R.y. Neither source
    // exists on the stage; a connection stores only the path.
    ASSERT_TRUE(a.AddConnection(SdfPath("/R.y")));
    EXPECT_TRUE(a.GetConnections(&sources));
    EXPECT_THAT(sources, testing::ElementsAre(SdfPath("/Q.x"), SdfPath("/R.y")));
    EXPECT_TRUE(a.HasAuthoredConnections());
    // An explicit empty list is itself an opinion. GetConnections() therefore returns true with
    // nothing in it, unlike the unauthored case above, and the layer writes it as None.
    ASSERT_TRUE(a.SetConnections({}));
    EXPECT_TRUE(a.GetConnections(&sources));
    EXPECT_THAT(sources, testing::IsEmpty());
    std::string text;
    stage->GetRootLayer()->ExportToString(&text);
    EXPECT_THAT(text, testing::HasSubstr("float a.connect = None\n"));
}

TEST(UsdStageTest, RootPrimTraversalMatchesReference) {
    UsdStageRefPtr stage = UsdStage::Open(kFixtures + "/traversal/defs.usda");
    ASSERT_TRUE(stage);
    std::string visited;
    // Uses the default predicate, so only active, defined, non-abstract root prims appear, and
    // nested ones do not.
    for (const UsdPrim& prim : stage->GetPseudoRoot().GetChildren()) {
        // The line format is the format of traversal.txt, compared as one string; a change to the
        // wording or the spacing has to be made in both.
        visited += "visited " + prim.GetPath().GetString() +
                   " type=" + prim.GetTypeName().GetString() +
                   " shader=" + (UsdShadeShader(prim) ? "1" : "0") + "\n";
    }
    std::ifstream in(kFixtures + "/traversal.txt");
    std::stringstream expected;
    // A file that cannot be read leaves this empty, which then fails against the prims visited.
    expected << in.rdbuf();
    EXPECT_EQ(visited, expected.str());
}

TEST(UsdStageTest, PrimStateAndPredicates) {
    UsdStageRefPtr stage = UsdStage::Open(kFixtures + "/traversal/defs.usda");
    ASSERT_TRUE(stage);
    const UsdPrim inactive = stage->GetPrimAtPath(SdfPath("/Inactive"));
    const UsdPrim abstract = stage->GetPrimAtPath(SdfPath("/AbstractShader"));
    const UsdPrim over = stage->GetPrimAtPath(SdfPath("/OnlyOver"));
    const UsdPrim nested = stage->GetPrimAtPath(SdfPath("/Group/NestedShader"));
    // GetPrimAtPath() finds prims whatever their state, so the inactive, abstract and undefined
    // ones are valid here although default traversal skips them.
    ASSERT_TRUE(inactive && abstract && over && nested);
    EXPECT_FALSE(inactive.IsActive());
    EXPECT_TRUE(abstract.IsAbstract());
    EXPECT_TRUE(abstract.IsDefined());
    EXPECT_EQ(abstract.GetSpecifier(), SdfSpecifierClass);
    EXPECT_FALSE(over.IsDefined());
    EXPECT_EQ(over.GetSpecifier(), SdfSpecifierOver);
    EXPECT_EQ(nested.GetParent().GetPath(), SdfPath("/Group"));
    // Five root prims pass the default predicate (First, Group, Mat, Xf, Second); with Inactive,
    // AbstractShader and OnlyOver that makes eight.
    EXPECT_EQ(count(stage->GetPseudoRoot().GetAllChildren()), 8u);
    EXPECT_FALSE(stage->GetPrimAtPath(SdfPath("/Missing")));

    std::vector<std::string> traversed;
    // Depth first: a prim comes before its children, and the children before the prim's next
    // sibling.
    for (const UsdPrim& prim : stage->Traverse()) {
        traversed.push_back(prim.GetPath().GetString());
    }
    EXPECT_THAT(traversed, testing::ElementsAre("/First", "/Group", "/Group/NestedShader", "/Mat",
                                                "/Xf", "/Second"));

    // The opinion goes to the stage's layer in memory and is not saved to the fixture. The
    // activated prim joins the five others, giving the six counted below.
    ASSERT_TRUE(inactive.SetActive(true));
    EXPECT_TRUE(inactive.IsActive());
    EXPECT_EQ(count(stage->GetPseudoRoot().GetChildren()), 6u);
}

TEST(UsdStageTest, DefinePrimAuthorsDefsAndChecksPaths) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdPrim prim = stage->DefinePrim(SdfPath("/A/B/C"), TfToken("Shader"));
    ASSERT_TRUE(prim);
    EXPECT_TRUE(prim.IsDefined());
    EXPECT_EQ(prim.GetTypeName(), TfToken("Shader"));
    // Missing ancestors are defined as well, but without a type; only the last prim gets the type
    // asked for.
    EXPECT_TRUE(prim.GetParent().IsDefined());
    EXPECT_TRUE(prim.GetParent().GetTypeName().IsEmpty());
    EXPECT_TRUE(prim.IsA<UsdShadeShader>());
    EXPECT_TRUE(prim.IsA<UsdTyped>());

    // An override alone does not define a prim. Defining the same path afterwards changes the
    // existing spec and gives it a type.
    UsdPrim over = stage->OverridePrim(SdfPath("/O"));
    ASSERT_TRUE(over);
    EXPECT_FALSE(over.IsDefined());
    EXPECT_TRUE(stage->DefinePrim(SdfPath("/O"), TfToken("Scope")).IsDefined());
    EXPECT_EQ(stage->GetPrimAtPath(SdfPath("/O")).GetTypeName(), TfToken("Scope"));

    const std::pair<SdfPath, std::string> bad[] = {
        {SdfPath(), "Path must be an absolute path: <>"},
        {SdfPath("A/B"), "Path must be an absolute path: <A/B>"},
        {SdfPath("/A.prop"), "Path must be a prim path: </A.prop>"},
    };
    for (const auto& row : bad) {
        TfErrorMark mark;
        // A rejected path gives an invalid prim and one coding error that quotes the path; the
        // assertion must hold before the mark is read.
        EXPECT_FALSE(stage->DefinePrim(row.first));
        ASSERT_FALSE(mark.IsClean());
        EXPECT_EQ(mark.begin()->GetCommentary(), row.second);
        EXPECT_EQ(mark.begin()->GetErrorCodeAsString(), "TF_DIAGNOSTIC_CODING_ERROR_TYPE");
        mark.Clear();
    }
    // The root path is accepted even though there is nothing to define; the result is the
    // pseudo-root.
    EXPECT_TRUE(stage->DefinePrim(SdfPath::AbsoluteRootPath()).IsPseudoRoot());
}

// A class and a prim that inherits it overlap in one attribute and one dictionary key, which shows
// what is merged, what is overridden and what is only brought in.
TEST(UsdStageTest, InheritsComposeClassOpinions) {
    UsdStageRefPtr stage = StageFromText(
        "#usda 1.0\n"
        "class \"Reader\" (\n"
        "    sdrMetadata = {\n"
        "        token role = \"primvar\"\n"
        "        token shared = \"class\"\n"
        "    }\n"
        ")\n"
        "{\n"
        "    uniform token info:implementationSource = \"sourceAsset\"\n"
        "    float inputs:fallback = 1\n"
        "    string inputs:varname = \"\" (\n"
        "        connectability = \"interfaceOnly\"\n"
        "    )\n"
        "    def Shader \"Child\"\n"
        "    {\n"
        "        float inputs:inner = 5\n"
        "    }\n"
        "}\n"
        "def Shader \"Reader_float\" (\n"
        "    inherits = </Reader>\n"
        "    sdrMetadata = {\n"
        "        token shared = \"local\"\n"
        "    }\n"
        ")\n"
        "{\n"
        "    float inputs:fallback = 2\n"
        "    float outputs:result\n"
        "}\n");
    const UsdPrim prim = stage->GetPrimAtPath(SdfPath("/Reader_float"));
    ASSERT_TRUE(prim);
    // The names of both specs are merged: inputs:fallback is in both but is listed once, and the
    // two that only the class has appear as if they were local.
    EXPECT_THAT(
        prim.GetAuthoredPropertyNames(),
        testing::ElementsAre(TfToken("info:implementationSource"), TfToken("inputs:fallback"),
                             TfToken("inputs:varname"), TfToken("outputs:result")));
    float fallback = 0;
    EXPECT_TRUE(prim.GetAttribute(TfToken("inputs:fallback")).Get(&fallback));
    EXPECT_EQ(fallback, 2.0f);  // the local opinion is stronger
    TfToken impl;
    EXPECT_TRUE(prim.GetAttribute(TfToken("info:implementationSource")).Get(&impl));
    EXPECT_EQ(impl, TfToken("sourceAsset"));
    // Metadata is inherited along with the attribute, though the prim has no spec of its own for
    // it.
    TfToken connectability;
    EXPECT_TRUE(prim.GetAttribute(TfToken("inputs:varname"))
                    .GetMetadata(TfToken("connectability"), &connectability));
    EXPECT_EQ(connectability, TfToken("interfaceOnly"));

    // Dictionaries are merged key by key, not replaced whole: role comes from the class, while
    // shared takes the local value.
    VtDictionary sdr;
    ASSERT_TRUE(prim.GetMetadata(TfToken("sdrMetadata"), &sdr));
    EXPECT_EQ(sdr["role"], VtValue(TfToken("primvar")));
    EXPECT_EQ(sdr["shared"], VtValue(TfToken("local")));

    // The children of the class appear below the inheriting prim, at that prim's own path.
    const UsdPrim child = stage->GetPrimAtPath(SdfPath("/Reader_float/Child"));
    ASSERT_TRUE(child);
    EXPECT_TRUE(child.HasAttribute(TfToken("inputs:inner")));
    // The class is missing from this list because it is abstract, and the default predicate leaves
    // abstract prims out.
    EXPECT_THAT(stage->GetPseudoRoot().GetChildrenNames(),
                testing::ElementsAre(TfToken("Reader_float")));

    // Authoring on the inheriting prim leaves the class alone.
    ASSERT_TRUE(prim.GetAttribute(TfToken("inputs:varname")).Set(std::string("st")));
    std::string varname;
    EXPECT_TRUE(stage->GetPrimAtPath(SdfPath("/Reader"))
                    .GetAttribute(TfToken("inputs:varname"))
                    .Get(&varname));
    EXPECT_EQ(varname, "");
}

// An inherit of the prim itself, of an ancestor or of a descendant, directly or through the
// inherits of classes it brings in, is a cycle: the arc is ignored and the rest composes.
TEST(UsdStageTest, InheritCyclesAreIgnored) {
    const UsdStageRefPtr stage = UsdStage::Open(kFixtures + "/inherit_cycles.usda");
    ASSERT_TRUE(stage);
    std::vector<std::string> prims;
    // TraverseAll() applies no predicate, so classes are visited too. Each line is the path, a
    // colon and the composed property names; a prim with none ends at the colon.
    for (const UsdPrim& prim : stage->TraverseAll()) {
        std::string line = prim.GetPath().GetString() + ":";
        for (const TfToken& name : prim.GetAuthoredPropertyNames()) {
            line += " " + name.GetString();
        }
        prims.push_back(line);
    }
    EXPECT_THAT(prims,
                testing::ElementsAre("/Base: base", "/Base/Child: own",
                                     "/Self:", "/Self/K:", "/Outer:", "/Outer/Inner: inner",
                                     "/Outer/Inner/Leaf:", "/A:", "/A/c: b", "/A/c/c: c",
                                     "/B:", "/B/c: b", "/B/c/c: c", "/C:", "/C/c: c", "/C/c/c: b"));
}

// Prims and attributes looked up after a change see the layer as it is now: after prims are
// removed, defined again, or replaced by importing other content.
TEST(UsdStageTest, HandlesFollowTheLayerAsItChanges) {
    UsdStageRefPtr stage = StageFromText(
        "#usda 1.0\n"
        "class \"Base\"\n"
        "{\n"
        "    float inputs:shared = 1\n"
        "}\n"
        "def Shader \"A\" (\n"
        "    inherits = </Base>\n"
        ")\n"
        "{\n"
        "    def Shader \"Child\"\n"
        "    {\n"
        "    }\n"
        "}\n");
    // These handles are kept through the changes below; they follow the prim at their path instead
    // of holding a copy of its state.
    const UsdPrim a = stage->GetPrimAtPath(SdfPath("/A"));
    const UsdPrim child = stage->GetPrimAtPath(SdfPath("/A/Child"));
    ASSERT_TRUE(a && child && a.GetAttribute(TfToken("inputs:shared")));

    // Removing the class takes its opinions from the prim that inherits it.
    ASSERT_TRUE(stage->RemovePrim(SdfPath("/Base")));
    EXPECT_TRUE(a);
    EXPECT_FALSE(a.HasAttribute(TfToken("inputs:shared")));

    // Removing a prim takes its subtree with it, so the handle to the child expires together with
    // its parent's.
    ASSERT_TRUE(stage->RemovePrim(SdfPath("/A")));
    EXPECT_FALSE(a);
    EXPECT_FALSE(child);
    EXPECT_FALSE(stage->GetPrimAtPath(SdfPath("/A/Child")));

    // Defined again, the same path is a prim again, without the removed child.
    ASSERT_TRUE(stage->DefinePrim(SdfPath("/A"), TfToken("Shader")));
    EXPECT_TRUE(stage->GetPrimAtPath(SdfPath("/A")));
    EXPECT_FALSE(stage->GetPrimAtPath(SdfPath("/A/Child")));

    // Importing replaces the whole layer: /A disappears, and /B picks up the new class value 3,
    // not the earlier 1.
    ASSERT_TRUE(
        stage->GetRootLayer()->ImportFromString("#usda 1.0\n"
                                                "class \"Base\"\n"
                                                "{\n"
                                                "    float inputs:shared = 3\n"
                                                "}\n"
                                                "def Shader \"B\" (\n"
                                                "    inherits = </Base>\n"
                                                ")\n"
                                                "{\n"
                                                "}\n"));
    EXPECT_FALSE(stage->GetPrimAtPath(SdfPath("/A")));
    const UsdAttribute imported =
        stage->GetPrimAtPath(SdfPath("/B")).GetAttribute(TfToken("inputs:shared"));
    float value = 0;
    ASSERT_TRUE(imported.Get(&value));
    EXPECT_EQ(value, 3.0f);
}

TEST(UsdStageTest, OpenReportsMissingFiles) {
    const std::pair<std::string, std::string> rows[] = {
        {"/nonexistent/dir/shader_def.usda",
         "error TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE: Failed to open layer "
         "@/nonexistent/dir/shader_def.usda@"},
        {"", "error TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE: Failed to open layer @@"},
    };
    for (const auto& row : rows) {
        // No TfErrorMark is active here, so an error reaches the log as soon as it is posted. The
        // log lives for one row, and the matcher requires exactly one line in it.
        DiagnosticLog log;
        EXPECT_FALSE(UsdStage::Open(row.first));
        EXPECT_THAT(log.lines, testing::ElementsAre(row.second));
    }
}

TEST(UsdStageTest, DefaultPrimAndTimeCodesAreLayerMetadata) {
    UsdStageRefPtr stage = UsdStage::CreateInMemory();
    UsdPrim looks = stage->DefinePrim(SdfPath("/Looks"));
    stage->SetDefaultPrim(looks);
    stage->SetStartTimeCode(1);
    stage->SetEndTimeCode(24);
    EXPECT_EQ(stage->GetDefaultPrim(), looks);
    std::string text;
    stage->GetRootLayer()->ExportToString(&text);
    // Compares the complete text, so any extra metadata would fail. The fields are written in
    // alphabetical order, which puts endTimeCode before startTimeCode although the start was set
    // first, and whole numbers are written without a decimal point.
    EXPECT_EQ(text,
              "#usda 1.0\n(\n    defaultPrim = \"Looks\"\n    endTimeCode = 24\n"
              "    startTimeCode = 1\n)\n\ndef \"Looks\"\n{\n}\n\n");
}

}  // namespace
