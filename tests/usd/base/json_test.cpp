// JsParseString: the first JSON value of a text, where and why parsing fails, and how the
// values read.

#include "capture.h"

#include <pxr/base/js/json.h>
#include <pxr/base/js/value.h>
#include <pxr/base/tf/errorMark.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

// The tests give literal texts to JsParseString, or build a JsValue directly, and check the value
// and the diagnostics. Malformed text gives a null value and fills the JsParseError, while an
// empty text or a getter for the wrong type posts Tf errors. A TfErrorMark collects those, and
// ErrorTexts turns them into strings. Tests that provoke such errors clear the mark before it goes
// out of scope, so that the errors are not passed on to the test output.
PXR_NAMESPACE_USING_DIRECTIVE
using ::testing::ElementsAre;

namespace {

TEST(JsParse, FailuresGiveTheLineColumnAndReason) {
    struct Case {
        // A std::string rather than a char pointer, so that one row can carry a NUL byte inside
        // its six bytes.
        std::string text;
        unsigned line, column;
        std::string reason;
    };
    // The column counts from 0 on the first line, from the newline after that.
    const Case cases[] = {
        {"{ \"Plugins\": [ }", 1, 15, "Invalid value."},
        {"\n\n  {\n \"x\": [1,\n  }", 5, 3, "Invalid value."},
        {"   \n  ", 2, 3, "The document is empty."},
        {"{\"a\" 1}", 1, 5, "Missing a colon after a name of object member."},
        {"{\"a\":1,}", 1, 7, "Missing a name for object member."},
        {"{\"a\":1 \"b\":2}", 1, 7, "Missing a comma or '}' after an object member."},
        {"[1 2]", 1, 3, "Missing a comma or ']' after an array element."},
        {"[1,]", 1, 3, "Invalid value."},
        {"{\"a\":tru}", 1, 8, "Invalid value."},
        {"\"abc", 1, 4, "Missing a closing quotation mark in string."},
        {"\"a\\q\"", 1, 2, "Invalid escape character in string."},
        {"[\"\\u12G4\"]", 1, 2, "Incorrect hex digit after \\u escape in string."},
        {"\"\\uD800\"", 1, 1, "The surrogate pair in string is invalid."},
        {"\"a\tb\"", 1, 2, "Invalid encoding in string."},
        {"1.", 1, 2, "Miss fraction part in number."},
        {"[1e+]", 1, 4, "Miss exponent in number."},
        {"[1e308, 1e309]", 1, 8, "Number too big to be stored in double."},
        // A broken token where a separator or name is awaited is reported where it starts.
        {"[1 tru]", 1, 3, "Missing a comma or ']' after an array element."},
        {"[truefalse]", 1, 5, "Missing a comma or ']' after an array element."},
        {"[1 1.]", 1, 3, "Missing a comma or ']' after an array element."},
        {"{\"a\" tru}", 1, 5, "Missing a colon after a name of object member."},
        {"{\"a\"", 1, 4, "Missing a colon after a name of object member."},
        {"{nul}", 1, 1, "Missing a name for object member."},
        {"{", 1, 1, "Missing a name for object member."},
        {"{\"a\":1 \"b\\q\"}", 1, 7, "Missing a comma or '}' after an object member."},
        {"{\"a\\q\":1}", 1, 3, "Invalid escape character in string."},
        {"[1,", 1, 3, "Invalid value."},
        {"-x", 1, 1, "Invalid value."},
        {"\xEF\xBB\xBF{}", 1, 0, "Invalid value."},
        // Surrogate errors are reported at the escape of the high half.
        {"[\"\\uD800\\u0041\"]", 1, 2, "The surrogate pair in string is invalid."},
        {"[\"\\uD800\\uD800\"]", 1, 2, "The surrogate pair in string is invalid."},
        {"[\"\\uD800x\"]", 1, 2, "The surrogate pair in string is invalid."},
        {"[\"\\uD800\\x\"]", 1, 2, "The surrogate pair in string is invalid."},
        {"[\"\\uD800\\u00G0\"]", 1, 2, "Incorrect hex digit after \\u escape in string."},
        {"[\"\\uDC00\"]", 1, 2, "The surrogate pair in string is invalid."},
        // A NUL byte ends the text.
        {std::string("\"ab\0c\"", 6), 1, 3, "Missing a closing quotation mark in string."},
        // The text of a broken string never changes the reason.
        {"[\"surrogate\tx\"]", 1, 11, "Invalid encoding in string."},
        {"\"exponent\t\"", 1, 9, "Invalid encoding in string."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new error for each case, so that no position or reason is left over from the case
        // before.
        JsParseError error;
        EXPECT_TRUE(JsParseString(c.text, &error).IsNull());
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(error.reason, c.reason);
    }
}

// An empty text is refused before any parsing, unlike a text of blanks, which fails with a
// position and a reason.
TEST(JsParse, AnEmptyTextIsACodingError) {
    TfErrorMark mark;
    JsParseError error;
    EXPECT_TRUE(JsParseString("", &error).IsNull());
    EXPECT_THAT(ErrorTexts(mark), ElementsAre("JSON string is empty"));
    EXPECT_TRUE(mark.begin()->IsCodingError());
    mark.Clear();
    EXPECT_EQ(error.line, 0u);
    EXPECT_EQ(error.reason, "");
}

TEST(JsParse, TextAfterTheFirstValueIsIgnored) {
    JsParseError error;
    JsValue value = JsParseString("{\"a\": 1, \"a\": 2} trailing ] {", &error);
    // The check has to stop the test here, because at() would throw on an object without the key.
    ASSERT_TRUE(value.IsObject());
    // Of repeated keys the first is kept.
    EXPECT_EQ(value.GetJsObject().at("a").GetInt(), 1);
    // A leading zero is a whole number by itself, so 0 is the value and 123 is text after it.
    EXPECT_EQ(JsParseString("0123").GetInt(), 0);
}

TEST(JsParse, NumbersAndStrings) {
    // The value is kept in a variable because the reference taken from it must not outlive it.
    JsValue array =
        JsParseString("[5, -1, 18446744073709551615, 18446744073709551616, 1.0, \"\\u00e9\\n\"]");
    const JsArray& a = array.GetJsArray();
    ASSERT_EQ(a.size(), 6u);
    // Non-negative integers are held unsigned, negative ones signed, larger ones as reals.
    EXPECT_TRUE(a[0].IsUInt64());
    EXPECT_EQ(a[0].GetInt(), 5);
    EXPECT_TRUE(a[1].IsInt());
    EXPECT_FALSE(a[1].IsUInt64());
    // This is 2^64 - 1, the largest unsigned 64-bit integer. The next element is one larger, no
    // longer fits and becomes a real.
    EXPECT_EQ(a[2].GetUInt64(), 18446744073709551615ull);
    EXPECT_TRUE(a[3].IsReal());
    // The fraction part decides the type, even though the value is whole.
    EXPECT_TRUE(a[4].IsReal());
    // U+00E9 becomes the two UTF-8 bytes C3 A9, and the escaped n a newline.
    EXPECT_EQ(a[5].GetString(), "\xc3\xa9\n");
    // The surrogate halves join to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which takes four
    // bytes in UTF-8.
    EXPECT_EQ(JsParseString("\"\\uD83D\\uDE00\"").GetString(), "\xf0\x9f\x98\x80");
    // Equality compares the held type as well as the number: the parsed 5 is unsigned, JsValue(5)
    // is an int.
    EXPECT_NE(a[0], JsValue(5));
    EXPECT_EQ(a[0], JsValue(uint64_t(5)));
}

// A getter for the wrong type does not throw. It posts an error and returns an empty value of the
// type asked for: 0, an empty object or false.
TEST(JsValues, AskingForAnotherTypeIsACodingError) {
    TfErrorMark mark;
    EXPECT_EQ(JsValue(2.5).GetInt(), 0);
    EXPECT_TRUE(JsValue(std::string("x")).GetJsObject().empty());
    EXPECT_FALSE(JsValue().GetBool());
    EXPECT_THAT(ErrorTexts(mark), ElementsAre("Attempt to get int from value holding real",
                                              "Attempt to get object from value holding string",
                                              "Attempt to get bool from value holding null"));
    mark.Clear();
    // Integers read as reals.
    EXPECT_EQ(JsValue(7).GetReal(), 7.0);
    EXPECT_TRUE(mark.IsClean());
    EXPECT_EQ(JsValue(JsObject()).GetTypeName(), "object");
}

}  // namespace
