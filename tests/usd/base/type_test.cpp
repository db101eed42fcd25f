// TfType: registration through TF_REGISTRY_FUNCTION(TfType), bases, names, factories.

#include "capture.h"

#include <pxr/base/tf/diagnostic.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/base/tf/registryManager.h>
#include <pxr/base/tf/type.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

// Builds a small class hierarchy, registers it with TfType and checks what can then be asked of
// it: names, bases, derived types, factories, aliases and pointer casts. The registry function
// supplies the definitions, so the tests start with lookups and need no set-up of their own. The
// registry is shared by the whole process and nothing is unregistered, so types and aliases added
// in one test stay visible to later ones. Expected errors are caught in a TfErrorMark and cleared.
PXR_NAMESPACE_OPEN_SCOPE

// Inside the library namespace: its TfType name has no namespace prefix.
class UsdBaseTestShape {
public:
    virtual ~UsdBaseTestShape() = default;
    virtual std::string Kind() const { return "shape"; }
};
class UsdBaseTestCircle : public UsdBaseTestShape {
public:
    std::string Kind() const override { return "circle"; }
};
// Registered without a factory, to show that the one of its base is not inherited.
class UsdBaseTestDisc : public UsdBaseTestCircle {};
class UsdBaseTestLabel {};
// Has two unrelated bases, so IsA and the casts must follow more than the first one.
class UsdBaseTestLabelledDisc : public UsdBaseTestDisc, public UsdBaseTestLabel {};
// A base named only in Bases<>: declared by name, never defined.
class UsdBaseTestTag {};
// Pairs a defined base with one that is only declared, so that one cast can succeed and the other
// fail on the same object.
class UsdBaseTestTaggedLabel : public UsdBaseTestLabel, public UsdBaseTestTag {};

// The interface that GetFactory is asked for: callers get a shape from New() without naming its
// concrete class.
class UsdBaseTestShapeFactory : public TfType::FactoryBase {
public:
    virtual std::unique_ptr<UsdBaseTestShape> New() const = 0;
};

template <class T>
class UsdBaseTestShapeFactoryImpl : public UsdBaseTestShapeFactory {
public:
    std::unique_ptr<UsdBaseTestShape> New() const override { return std::make_unique<T>(); }
};

// The registry manager runs this body when TfType subscribes to its key, or at load if it has
// already done so.
TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<UsdBaseTestShape>();
    TfType::Define<UsdBaseTestCircle, TfType::Bases<UsdBaseTestShape>>()
        .SetFactory<UsdBaseTestShapeFactoryImpl<UsdBaseTestCircle>>();
    TfType::Define<UsdBaseTestDisc, TfType::Bases<UsdBaseTestCircle>>();
    TfType::Define<UsdBaseTestLabel>();
    TfType::Define<UsdBaseTestLabelledDisc, TfType::Bases<UsdBaseTestDisc, UsdBaseTestLabel>>();
    // UsdBaseTestTag has no Define of its own, so being listed here leaves it declared by name
    // only.
    TfType::Define<UsdBaseTestTaggedLabel, TfType::Bases<UsdBaseTestLabel, UsdBaseTestTag>>();
}

PXR_NAMESPACE_CLOSE_SCOPE

PXR_NAMESPACE_USING_DIRECTIVE
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Never reset, so the counts of 0 and then 1 expected below hold for the first use in a process
// only.
int callbackRuns = 0;
void CountingCallback(TfType) {
    ++callbackRuns;
}

// Turns types into names, so that expected results can be written as text and do not depend on how
// TfType values are ordered.
std::set<std::string> Names(const std::set<TfType>& types) {
    std::set<std::string> names;
    for (const TfType& t : types)
        names.insert(t.GetTypeName());
    return names;
}

TEST(TfTypes, RegistryFunctionsDefineTypes) {
    TfType circle = TfType::Find<UsdBaseTestCircle>();
    ASSERT_FALSE(circle.IsUnknown());
    EXPECT_EQ(circle.GetTypeName(), "UsdBaseTestCircle");
    EXPECT_EQ(TfType::FindByName("UsdBaseTestCircle"), circle);
    EXPECT_TRUE(circle.GetTypeid() == typeid(UsdBaseTestCircle));
    EXPECT_THAT(circle.GetBaseTypes(), ElementsAre(TfType::Find<UsdBaseTestShape>()));
    // A type defined without bases is placed directly under the root type.
    EXPECT_THAT(TfType::Find<UsdBaseTestShape>().GetBaseTypes(), ElementsAre(TfType::GetRoot()));
    EXPECT_TRUE(TfType::Find<UsdBaseTestLabelledDisc>().IsA<UsdBaseTestShape>());
    EXPECT_TRUE(TfType::Find<UsdBaseTestLabelledDisc>().IsA<UsdBaseTestLabel>());
    EXPECT_TRUE(circle.IsA(TfType::GetRoot()));
    EXPECT_TRUE(circle.IsA(circle));
    EXPECT_FALSE(TfType::Find<UsdBaseTestShape>().IsA<UsdBaseTestCircle>());
    EXPECT_EQ(TfType::Find(UsdBaseTestDisc()), TfType::Find<UsdBaseTestDisc>());

    std::set<TfType> derived;
    // Collects descendants at every depth and leaves out the starting type; the direct query below
    // stops at the circle.
    TfType::Find<UsdBaseTestShape>().GetAllDerivedTypes(&derived);
    EXPECT_EQ(Names(derived), (std::set<std::string>{"UsdBaseTestCircle", "UsdBaseTestDisc",
                                                     "UsdBaseTestLabelledDisc"}));
    EXPECT_THAT(TfType::Find<UsdBaseTestShape>().GetDirectlyDerivedTypes(), ElementsAre(circle));
}

TEST(TfTypes, UnknownTypes) {
    TfType unknown = TfType::FindByName("UsdBaseNoSuchType");
    EXPECT_TRUE(unknown.IsUnknown());
    EXPECT_FALSE(bool(unknown));
    EXPECT_TRUE(TfType().IsUnknown());
    EXPECT_FALSE(unknown.IsA(TfType::Find<UsdBaseTestShape>()));

    // An unknown type asking IsA just gets false, as above. An unknown type as the argument also
    // gives false, but posts a runtime error.
    TfErrorMark mark;
    EXPECT_FALSE(TfType::Find<UsdBaseTestCircle>().IsA(unknown));
    EXPECT_THAT(ErrorTexts(mark),
                ElementsAre("IsA() was given an Unknown base type.  This probably means the "
                            "attempt to look up the base type failed.  (Note: to explicitly "
                            "check if a type is unknown, use IsUnknown() instead.)"));
    EXPECT_EQ(mark.begin()->GetErrorCode(), TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE);
    // Cleared between steps so that the next check sees only its own message.
    mark.Clear();
    EXPECT_EQ(unknown.GetFactory<UsdBaseTestShapeFactory>(), nullptr);
    EXPECT_THAT(ErrorTexts(mark), ElementsAre(::testing::StartsWith("Cannot manufacture type ")));
    mark.Clear();
}

TEST(TfTypes, Factories) {
    TfType circle = TfType::Find<UsdBaseTestCircle>();
    auto* factory = circle.GetFactory<UsdBaseTestShapeFactory>();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->New()->Kind(), "circle");
    EXPECT_EQ(TfType::Find<UsdBaseTestDisc>().GetFactory<UsdBaseTestShapeFactory>(), nullptr);

    TfErrorMark mark;
    // A factory can be set only once. The second call posts an error and leaves the first in
    // place, which the pointer comparison at the end confirms.
    circle.SetFactory<UsdBaseTestShapeFactoryImpl<UsdBaseTestDisc>>();
    EXPECT_THAT(ErrorTexts(mark), ElementsAre("Cannot change the factory of UsdBaseTestCircle\n"));
    mark.Clear();
    EXPECT_EQ(circle.GetFactory<UsdBaseTestShapeFactory>(), factory);
}

TEST(TfTypes, DeclaredBeforeDefinedRunsItsCallback) {
    TfType base = TfType::Declare("UsdBaseDeclaredBase");
    TfType declared =
        TfType::Declare("UsdBaseDeclared", std::vector<TfType>{base}, &CountingCallback);
    EXPECT_TRUE(declared.IsA(base));
    EXPECT_TRUE(TfType::FindByName("UsdBaseDeclared") == declared);
    // typeid(void) marks a type that is declared but has no C++ type attached.
    EXPECT_TRUE(declared.GetTypeid() == typeid(void));
    EXPECT_EQ(callbackRuns, 0);
    // Asking for a factory is what triggers the pending definition callback; the queries above
    // leave it alone. The callback only counts, so there is still no factory to return.
    EXPECT_EQ(declared.GetFactory<UsdBaseTestShapeFactory>(), nullptr);
    EXPECT_EQ(callbackRuns, 1);
    // Declaring again with the same bases keeps the type as it is.
    EXPECT_EQ(TfType::Declare("UsdBaseDeclared", std::vector<TfType>{base}), declared);
    EXPECT_THAT(declared.GetBaseTypes(), ElementsAre(base));
}

TEST(TfTypes, Aliases) {
    TfType shape = TfType::Find<UsdBaseTestShape>();
    TfType disc = TfType::Find<UsdBaseTestDisc>();
    // An alias is found only through the base it was added under. "Puck" is known to the shape but
    // not to FindByName, which searches from the root; "RoundThing" is added under the root and is
    // found there.
    disc.AddAlias(shape, "Puck");
    EXPECT_EQ(shape.FindDerivedByName("Puck"), disc);
    EXPECT_EQ(TfType::FindDerivedByName<UsdBaseTestShape>("UsdBaseTestDisc"), disc);
    EXPECT_THAT(shape.GetAliases(disc), ElementsAre("Puck"));
    EXPECT_TRUE(TfType::FindByName("Puck").IsUnknown());  // aliases live under their base
    TfType::Find<UsdBaseTestCircle>().AddAlias(TfType::GetRoot(), "RoundThing");
    EXPECT_EQ(TfType::FindByName("RoundThing"), TfType::Find<UsdBaseTestCircle>());
    // The circle exists under that name but does not derive from the label, so the search from
    // there comes back unknown.
    EXPECT_TRUE(
        TfType::Find<UsdBaseTestLabel>().FindDerivedByName("UsdBaseTestCircle").IsUnknown());
}

TEST(TfTypes, CastToAncestor) {
    UsdBaseTestLabelledDisc object;
    TfType t = TfType::Find<UsdBaseTestLabelledDisc>();
    // Casts work on untyped addresses, so each result is compared with what static_cast gives for
    // the same object, and then cast back to the start.
    void* label = t.CastToAncestor(TfType::Find<UsdBaseTestLabel>(), &object);
    EXPECT_EQ(label, static_cast<UsdBaseTestLabel*>(&object));
    EXPECT_EQ(t.CastFromAncestor(TfType::Find<UsdBaseTestLabel>(), label), &object);
    void* shape = t.CastToAncestor(TfType::Find<UsdBaseTestShape>(), &object);
    EXPECT_EQ(shape, static_cast<UsdBaseTestShape*>(&object));
    EXPECT_EQ(t.CastFromAncestor(TfType::Find<UsdBaseTestShape>(), shape), &object);
    // The target must be an ancestor. Here it is a descendant, so the result is null even though
    // the object really is of that type.
    EXPECT_EQ(TfType::Find<UsdBaseTestShape>().CastToAncestor(t, shape), nullptr);
}

TEST(TfTypes, CastToADeclaredOnlyBaseFindsNoCast) {
    UsdBaseTestTaggedLabel object;
    TfType t = TfType::Find<UsdBaseTestTaggedLabel>();
    TfType tag = TfType::Find<UsdBaseTestTag>();
    ASSERT_FALSE(tag.IsUnknown());
    EXPECT_TRUE(t.IsA(tag));
    EXPECT_TRUE(tag.GetTypeid() == typeid(void));
    TfErrorMark mark;
    // The compiler makes this conversion, so the address is valid and the null result below can
    // come only from the missing cast function.
    UsdBaseTestTag* tagPart = &object;
    EXPECT_EQ(t.CastToAncestor(tag, &object), nullptr);
    EXPECT_EQ(t.CastFromAncestor(tag, tagPart), nullptr);
    // The defined base next to it still casts.
    EXPECT_EQ(t.CastToAncestor(TfType::Find<UsdBaseTestLabel>(), &object),
              static_cast<UsdBaseTestLabel*>(&object));
    // Covers all the casts since the mark was set: a cast that cannot be found returns null
    // without posting an error.
    EXPECT_TRUE(mark.IsClean());
}

}  // namespace
