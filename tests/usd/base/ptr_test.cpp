// TfRefPtr and TfWeakPtr: counts, conversions, casts, expiry.

#include <pxr/base/tf/declarePtrs.h>
#include <pxr/base/tf/refBase.h>
#include <pxr/base/tf/refPtr.h>
#include <pxr/base/tf/weakBase.h>
#include <pxr/base/tf/weakPtr.h>

#include <gtest/gtest.h>

// The tests follow one object through strong and weak pointers. Its destructor adds to a counter
// owned by the test, which shows when and how often objects die, and the virtual Value tells a
// leaf (2) from a plain node (1) behind any pointer type.
PXR_NAMESPACE_OPEN_SCOPE

TF_DECLARE_WEAK_AND_REF_PTRS(UsdBaseTestNode);

class UsdBaseTestNode : public TfRefBase, public TfWeakBase {
public:
    explicit UsdBaseTestNode(int* deaths) : _deaths(deaths) {}
    ~UsdBaseTestNode() override { ++*_deaths; }
    virtual int Value() const { return 1; }

private:
    // Borrowed from the test and written in the destructor, so the counter must outlive the node.
    // The tests declare it before their pointers, which are then destroyed first.
    int* _deaths;
};

class UsdBaseTestLeaf : public UsdBaseTestNode {
public:
    using UsdBaseTestNode::UsdBaseTestNode;
    int Value() const override { return 2; }
};

PXR_NAMESPACE_CLOSE_SCOPE

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

TEST(TfPtrs, CountsStartAtOneAndDeleteAtZero) {
    int deaths = 0;
    {
        // TfCreateRefPtr takes over the count of 1 that a new object starts with, without adding
        // to it.
        UsdBaseTestNodeRefPtr a = TfCreateRefPtr(new UsdBaseTestNode(&deaths));
        EXPECT_EQ(a->GetCurrentCount(), 1u);
        EXPECT_TRUE(a->IsUnique());
        {
            UsdBaseTestNodeRefPtr b = a;
            EXPECT_EQ(a->GetCurrentCount(), 2u);
            EXPECT_EQ(a, b);
        }
        EXPECT_EQ(a->GetCurrentCount(), 1u);
        // A move hands over the reference, so the count stays 1 and the source becomes null.
        UsdBaseTestNodeRefPtr moved = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(moved->GetCurrentCount(), 1u);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
    UsdBaseTestNodeRefPtr null;
    EXPECT_FALSE(null);
    EXPECT_TRUE(null == nullptr);
    EXPECT_TRUE(UsdBaseTestNodeRefPtr(TfNullPtr) == nullptr);
}

TEST(TfPtrs, ConversionsAndCasts) {
    int deaths = 0;
    TfRefPtr<UsdBaseTestLeaf> leaf = TfCreateRefPtr(new UsdBaseTestLeaf(&deaths));
    UsdBaseTestNodeRefPtr node = leaf;  // derived to base
    EXPECT_EQ(node->Value(), 2);
    // Both pointers share one count although their types differ.
    EXPECT_EQ(leaf->GetCurrentCount(), 2u);

    TfRefPtr<UsdBaseTestLeaf> back = TfDynamic_cast<TfRefPtr<UsdBaseTestLeaf>>(node);
    EXPECT_EQ(back, leaf);
    EXPECT_EQ(TfStatic_cast<TfRefPtr<UsdBaseTestLeaf>>(node), leaf);

    UsdBaseTestNodeRefPtr plain = TfCreateRefPtr(new UsdBaseTestNode(&deaths));
    // A failed cast gives a null pointer, not an exception.
    EXPECT_FALSE(TfDynamic_cast<TfRefPtr<UsdBaseTestLeaf>>(plain));

    UsdBaseTestNodePtr weak = leaf;
    EXPECT_EQ(TfDynamic_cast<TfWeakPtr<UsdBaseTestLeaf>>(weak)->Value(), 2);
    UsdBaseTestNodeConstPtr constWeak = weak;
    EXPECT_EQ(constWeak->Value(), 2);
}

TEST(TfPtrs, WeakPointersExpire) {
    int deaths = 0;
    UsdBaseTestNodeRefPtr strong = TfCreateRefPtr(new UsdBaseTestNode(&deaths));
    UsdBaseTestNodePtr weak = strong;
    UsdBaseTestNodePtr copy = weak;
    EXPECT_TRUE(weak);
    EXPECT_FALSE(weak.IsExpired());
    EXPECT_EQ(weak, copy);
    // A weak pointer made from the raw address equals one made from the strong pointer.
    EXPECT_EQ(weak, TfCreateWeakPtr(get_pointer(strong)));
    EXPECT_EQ(strong->GetCurrentCount(), 1u);  // weak pointers do not own

    // This was the only owner, so the node dies here, and each weak pointer sees it, the copy
    // included.
    strong.Reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(weak);
    EXPECT_TRUE(weak.IsExpired());
    EXPECT_TRUE(copy.IsExpired());
    EXPECT_TRUE(weak == nullptr);
    EXPECT_FALSE(UsdBaseTestNodePtr().IsExpired());  // null, not expired
}

}  // namespace
