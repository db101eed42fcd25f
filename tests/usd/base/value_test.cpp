// VtValue, VtArray and VtDictionary as the scene libraries and writers use them.

#include "capture.h"

#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/tf/diagnosticLite.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/base/tf/token.h>
#include <pxr/base/vt/array.h>
#include <pxr/base/vt/dictionary.h>
#include <pxr/base/vt/types.h>
#include <pxr/base/vt/value.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

// Checks the Vt containers from the caller's side: which type a VtValue holds, how it converts,
// compares and prints, when arrays share storage, and how dictionaries nest and combine. Values
// are built in place in each test, and the error mark is used where a failed access should, or
// should not, report something.
PXR_NAMESPACE_USING_DIRECTIVE
using ::testing::ElementsAre;

namespace {

// Returns the text that the operator<< of the type writes to a fresh stream with default
// formatting.
template <class T>
std::string Streamed(const T& v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

TEST(VtValues, HoldsGetsAndCompares) {
    VtValue empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty, VtValue());

    VtValue f(0.5f);
    EXPECT_TRUE(f.IsHolding<float>());
    EXPECT_FALSE(f.IsHolding<double>());
    EXPECT_EQ(f.Get<float>(), 0.5f);
    EXPECT_EQ(f, 0.5f);
    EXPECT_NE(f, VtValue(0.5));  // a double is another value
    // Equal values must hash equally, or lookups in hashed containers would miss them.
    EXPECT_EQ(f.GetHash(), VtValue(0.5f).GetHash());

    VtValue s("text");  // string literals are held as std::string
    EXPECT_TRUE(s.IsHolding<std::string>());
    EXPECT_EQ(s.UncheckedGet<std::string>(), "text");

    VtValue token(TfToken("surface"));
    EXPECT_EQ(token.Get<TfToken>(), TfToken("surface"));
    EXPECT_FALSE(VtValue(GfVec3f(1, 2, 3)).IsArrayValued());
    EXPECT_TRUE(VtValue(VtFloatArray{1, 2}).IsArrayValued());
    EXPECT_EQ(VtValue(VtFloatArray{1, 2}).GetArraySize(), 2u);
}

TEST(VtValues, WrongGetPostsACodingError) {
    TfErrorMark mark;
    VtValue f(1.0f);
    // Get does not convert: the value holds 1.0f, yet asking for an int gives the fallback 0 and
    // one coding error. GetWithDefault below handles the same mismatch silently, with the caller's
    // fallback.
    EXPECT_EQ(f.Get<int>(), 0);
    ASSERT_EQ(ErrorTexts(mark).size(), 1u);
    EXPECT_TRUE(mark.begin()->IsCodingError());
    mark.Clear();
    EXPECT_EQ(f.GetWithDefault<int>(7), 7);
    EXPECT_TRUE(mark.IsClean());
}

TEST(VtValues, Casts) {
    EXPECT_EQ(VtValue::Cast<float>(VtValue(2)), VtValue(2.0f));
    EXPECT_EQ(VtValue::Cast<double>(VtValue(0.25f)), VtValue(0.25));
    // When no conversion is registered between two types, the result is an empty value, so callers
    // have to test IsEmpty before using it.
    EXPECT_TRUE(VtValue::Cast<GfMatrix4d>(VtValue(1.0f)).IsEmpty());
    VtValue v(3);
    EXPECT_TRUE(v.CanCast<double>());
    // The member form converts the value in place and returns it, unlike the static form, which
    // leaves its argument alone.
    EXPECT_EQ(v.Cast<double>().Get<double>(), 3.0);
    EXPECT_EQ(VtValue::Cast<GfVec3d>(VtValue(GfVec3f(1, 2, 3))), VtValue(GfVec3d(1, 2, 3)));
    // An unsigned char ends at 255, so 300 gives an empty value instead of wrapping round to 44.
    EXPECT_TRUE(VtValue::Cast<unsigned char>(VtValue(300)).IsEmpty());  // out of range
}

TEST(VtValues, Streaming) {
    EXPECT_EQ(Streamed(VtValue(true)), "1");
    EXPECT_EQ(Streamed(VtValue(0.18f)), "0.18");
    EXPECT_EQ(Streamed(VtValue(1.0)), "1");
    EXPECT_EQ(Streamed(VtValue(GfVec3f(0.5f, 1, 0))), "(0.5, 1, 0)");
    EXPECT_EQ(Streamed(VtValue(VtIntArray{1, 2, 3})), "[1, 2, 3]");
    EXPECT_EQ(Streamed(VtValue(TfToken("tok"))), "tok");
    // Characters as numbers, enum values by name.
    EXPECT_EQ(Streamed(VtValue('a')), "97");
    EXPECT_EQ(Streamed(VtValue((unsigned char)65)), "65");
    EXPECT_EQ(Streamed(VtValue(TF_DIAGNOSTIC_WARNING_TYPE)), "TF_DIAGNOSTIC_WARNING_TYPE");
    // The single number fills the diagonal, which makes this the identity matrix.
    EXPECT_EQ(Streamed(GfMatrix4d(1.0)),
              "( (1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1) )");
}

TEST(VtValues, Arrays) {
    VtFloatArray a(3, 1.5f);
    a.push_back(2);
    EXPECT_THAT(a, ElementsAre(1.5f, 1.5f, 1.5f, 2.0f));
    VtFloatArray b = a;
    // Copies share their elements until one is changed.
    EXPECT_TRUE(b.IsIdentical(a));
    // The non-const operator[] first gives the array its own copy of shared elements, so the write
    // does not reach the other array, whose first element stays 1.5.
    b[0] = 0;
    EXPECT_FALSE(b.IsIdentical(a));
    EXPECT_EQ(a[0], 1.5f);
    EXPECT_NE(a, b);
    a.resize(1);
    EXPECT_EQ(a, VtFloatArray{1.5f});
    EXPECT_TRUE(VtFloatArray().empty());
}

TEST(VtValues, Dictionaries) {
    VtDictionary inner;
    inner["swizzle"] = VtValue(TfToken("x"));
    VtDictionary d;
    d["role"] = VtValue(std::string("texture"));
    d["nested"] = VtValue(inner);
    EXPECT_TRUE(VtDictionaryIsHolding<std::string>(d, "role"));
    EXPECT_EQ(VtDictionaryGet<std::string>(d, "role"), "texture");
    // VtDefault names the fallback argument, returned here because the key is absent.
    EXPECT_EQ(VtDictionaryGet<int>(d, "missing", VtDefault = 4), 4);
    // The path is split at the colon: "nested" finds the inner dictionary and "swizzle" the value
    // in it. The result is a pointer, null when a part is not found.
    ASSERT_NE(d.GetValueAtPath("nested:swizzle"), nullptr);
    EXPECT_EQ(*d.GetValueAtPath("nested:swizzle"), VtValue(TfToken("x")));
    EXPECT_EQ(d.GetValueAtPath("nested:none"), nullptr);

    VtDictionary weak;
    weak["role"] = VtValue(std::string("weak"));
    weak["extra"] = VtValue(1);
    // The first dictionary is the stronger: "role" stays "texture", and "extra" is filled in from
    // the weaker one.
    VtDictionary over = VtDictionaryOver(d, weak);
    EXPECT_EQ(VtDictionaryGet<std::string>(over, "role"), "texture");
    EXPECT_EQ(VtDictionaryGet<int>(over, "extra"), 1);
    std::vector<std::string> keys;
    for (const auto& kv : over)
        keys.push_back(kv.first);
    // Iteration is in key order, not insertion order.
    EXPECT_THAT(keys, ElementsAre("extra", "nested", "role"));
}

}  // namespace
