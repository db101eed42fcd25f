// Diagnostic texts, types and routing (compare reference/usd/diagnostics.txt).

#include "capture.h"

#include <pxr/base/tf/diagnostic.h>
#include <pxr/base/tf/enum.h>
#include <pxr/base/tf/errorMark.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

// Posts diagnostics through the Tf macros and checks what they contain and who receives them. An
// error stays with the marks active on its thread; without a mark it goes to the delegates, and
// without a delegate to standard error, while warnings pass marks by. OnlyError and ErrorTexts
// read marks, and CapturingDelegate shows what got past them. Errors left in the last mark are
// reported when it ends, so tests clear theirs unless they check just that.
PXR_NAMESPACE_USING_DIRECTIVE
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct PostedError {
    std::string code;
    int codeValue;
    std::string text;
};

// Expects exactly one error but returns in any case: the first one, or a code value of -1 for an
// empty mark, so the end is never dereferenced. The strings are copies and outlast a Clear of the
// mark.
PostedError OnlyError(const TfErrorMark& mark) {
    size_t n = 0;
    auto it = mark.GetBegin(&n);
    EXPECT_EQ(n, 1u);
    if (it == mark.GetEnd())
        return {"", -1, ""};
    return {it->GetErrorCodeAsString(), it->GetErrorCode().GetValueAsInt(), it->GetCommentary()};
}

TEST(TfDiagnostics, VerifyTextsAndTypes) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and so convert to a plain function pointer. Each holds its
        // own TF_VERIFY, because the macro puts the source text of its condition into the message.
        bool (*post)();
        const char* text;
    };
    const Case cases[] = {
        {"with message ending in a newline",
         [] { return TF_VERIFY(1 == 2, "Could not define UsdShadeShader at path '%s'\n", "/a/b"); },
         "Failed verification: ' 1 == 2 ' -- Could not define UsdShadeShader at path '/a/b'\n"},
        {"without message", [] { return TF_VERIFY(false); }, "Failed verification: ' false '"},
        {"condition text kept as written",
         [] {
             std::string path;
             return TF_VERIFY(!path.empty(), "Could not find shader resource: %s\n",
                              "shader_def.usda");
         },
         "Failed verification: ' !path.empty() ' -- Could not find shader resource: "
         "shader_def.usda\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfErrorMark mark;
        // TF_VERIFY hands back the value of its condition besides posting the error.
        EXPECT_FALSE(c.post());
        PostedError e = OnlyError(mark);
        EXPECT_EQ(e.code, "TF_DIAGNOSTIC_CODING_ERROR_TYPE");
        EXPECT_EQ(e.codeValue, 1);
        EXPECT_EQ(e.text, c.text);
        mark.Clear();
    }
}

TEST(TfDiagnostics, PassingVerifyPostsNothing) {
    TfErrorMark mark;
    EXPECT_TRUE(TF_VERIFY(2 > 1, "never %s", "shown"));
    EXPECT_TRUE(mark.IsClean());
}

TEST(TfDiagnostics, RuntimeAndCodingErrors) {
    TfErrorMark mark;
    TF_RUNTIME_ERROR("Could not open file '%s' on a USD stage.", "");
    TF_CODING_ERROR(std::string("verbatim %s text"));
    ASSERT_EQ(ErrorTexts(mark).size(), 2u);
    auto it = mark.begin();
    EXPECT_EQ(it->GetErrorCodeAsString(), "TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE");
    EXPECT_EQ(it->GetErrorCode(), TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE);
    // The number is checked beside the name: runtime errors have 3, the coding errors of the
    // verify test 1.
    EXPECT_EQ(it->GetErrorCode().GetValueAsInt(), 3);
    EXPECT_EQ(it->GetCommentary(), "Could not open file '' on a USD stage.");
    EXPECT_EQ(it->GetSourceFileName(), __FILE__);
    EXPECT_FALSE(it->IsCodingError());
    ++it;
    EXPECT_TRUE(it->IsCodingError());
    EXPECT_EQ(it->GetCommentary(), "verbatim %s text");  // a std::string is not a format
    mark.Clear();
    EXPECT_TRUE(mark.IsClean());
}

TEST(TfDiagnostics, ErrorCarriesCallContext) {
    TfErrorMark mark;
    // The macro must stay on the very next line, or the number expected here no longer fits.
    const size_t line = __LINE__ + 1;
    TF_ERROR(TfDiagnosticInfo(42), TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE, "on line %d", 42);
    ASSERT_FALSE(mark.IsClean());
    const TfError& e = *mark.begin();
    EXPECT_EQ(e.GetSourceLineNumber(), line);
    EXPECT_EQ(e.GetCommentary(), "on line 42");
    // GetInfo gives null when the attached value has another type, so the pointer is checked
    // before it is read.
    ASSERT_NE(e.GetInfo<int>(), nullptr);
    EXPECT_EQ(*e.GetInfo<int>(), 42);
    EXPECT_EQ(TfEnum::GetDisplayName(e.GetErrorCode()), "Runtime Error");
    mark.Clear();
}

TEST(TfDiagnostics, WarningsGoToDelegatesAndNotToMarks) {
    CapturingDelegate delegate;
    TfErrorMark mark;
    TF_WARN("a warning %d", 7);
    TF_RUNTIME_ERROR("inside a mark");
    TF_WARN("warning inside a mark");
    ASSERT_EQ(delegate.seen.size(), 2u);
    EXPECT_EQ(delegate.seen[0].kind, "warning");
    EXPECT_EQ(delegate.seen[0].code, "TF_DIAGNOSTIC_WARNING_TYPE");
    EXPECT_EQ(delegate.seen[0].text, "a warning 7");
    EXPECT_EQ(delegate.seen[1].text, "warning inside a mark");
    // The mark holds the error only; the delegate did not see it.
    EXPECT_THAT(ErrorTexts(mark), ElementsAre("inside a mark"));
    EXPECT_THAT(delegate.Texts("error"), IsEmpty());
    // Clear tells whether there was anything to remove, hence true first and false the second
    // time.
    EXPECT_TRUE(mark.Clear());
    EXPECT_FALSE(mark.Clear());
}

TEST(TfDiagnostics, ErrorsWithoutMarkGoToDelegates) {
    CapturingDelegate delegate;
    TF_RUNTIME_ERROR("no mark %s", "here");
    TF_STATUS("status text");
    ASSERT_EQ(delegate.seen.size(), 2u);
    EXPECT_EQ(delegate.seen[0].kind, "error");
    EXPECT_EQ(delegate.seen[0].code, "TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE");
    EXPECT_EQ(delegate.seen[0].text, "no mark here");
    EXPECT_EQ(delegate.seen[1].kind, "status");
}

TEST(TfDiagnostics, InnerMarksLeaveErrorsToTheOuterMark) {
    CapturingDelegate delegate;
    {
        TfErrorMark outer;
        {
            TfErrorMark inner;
            TF_CODING_ERROR("first");
            EXPECT_FALSE(inner.IsClean());
        }
        // A mark sees only errors posted after it was made, so this one starts clean although
        // "first" is still pending. `inner` ended without reporting it because `outer` was active.
        // `outer` is declared before `later` and so is destroyed after it, which makes it the mark
        // that reports both.
        TfErrorMark later;
        EXPECT_TRUE(later.IsClean());
        TF_CODING_ERROR("second");
        EXPECT_THAT(ErrorTexts(later), ElementsAre("second"));
        EXPECT_THAT(ErrorTexts(outer), ElementsAre("first", "second"));
        EXPECT_THAT(delegate.Texts("error"), IsEmpty());
    }
    // The last mark going out of scope reports what nobody cleared.
    EXPECT_THAT(delegate.Texts("error"), ElementsAre("first", "second"));
}

TEST(TfDiagnostics, TransportMovesErrorsToAnotherThread) {
    TfErrorTransport transport;
    // Errors are kept per thread, so a mark on the main thread would not see this one. Transport
    // takes it out of the worker's mark, and Post places it on the calling thread. The join must
    // come before Post, so that `transport` is filled when it is read.
    std::thread([&] {
        TfErrorMark mark;
        TF_RUNTIME_ERROR("from a worker");
        transport = mark.Transport();
        EXPECT_TRUE(mark.IsClean());
    }).join();
    // Made before Post, since a mark holds only what is posted after it.
    TfErrorMark mark;
    transport.Post();
    EXPECT_THAT(ErrorTexts(mark), ElementsAre("from a worker"));
    mark.Clear();
}

TEST(TfDiagnostics, HasErrors) {
    TfErrorMark mark;
    // The macro sets the mark anew, evaluates the expression and tells whether that posted an
    // error; the value of the expression itself does not count.
    EXPECT_FALSE(TF_HAS_ERRORS(mark, TF_VERIFY(true)));
    EXPECT_TRUE(TF_HAS_ERRORS(mark, TF_VERIFY(false)));
    mark.Clear();
}

TEST(TfDiagnostics, StderrFormatWithoutDelegate) {
    ::testing::internal::CaptureStderr();
    // The next two macros must stay on consecutive lines: the error is expected at `line`, the
    // warning at line + 1.
    const int line = __LINE__ + 1;
    TF_RUNTIME_ERROR("printed %d", 1);
    TF_WARN("warned");
    std::string printed = ::testing::internal::GetCapturedStderr();
    // TestBody is the function that gtest generates around a test's body, which is why it is the
    // function named in both messages.
    std::string expected = std::string("Runtime Error: in TestBody at line ") +
                           std::to_string(line) + " of " + __FILE__ + " -- printed 1\n" +
                           "Warning: in TestBody at line " + std::to_string(line + 1) + " of " +
                           __FILE__ + " -- warned\n";
    EXPECT_EQ(printed, expected);
}

}  // namespace
