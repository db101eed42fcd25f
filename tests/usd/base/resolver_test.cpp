// The default resolver: identifiers anchored to a layer, resolution of existing files only,
// and contexts bound on the current thread.

#include <pxr/base/tf/fileUtils.h>
#include <pxr/base/tf/pathUtils.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/usd/ar/defaultResolverContext.h>
#include <pxr/usd/ar/resolvedPath.h>
#include <pxr/usd/ar/resolver.h>
#include <pxr/usd/ar/resolverContext.h>
#include <pxr/usd/ar/resolverContextBinder.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

// Exercises the resolver returned by ArGetResolver against real files on disk. The fixture makes a
// temporary directory before each test and removes it afterwards, and the tests build their
// expected paths from its dir member and anchor to its layer member. They go from making
// identifiers, through resolving them, to binding a context that adds search paths for the
// lifetime of a binder object.
PXR_NAMESPACE_USING_DIRECTIVE
using ::testing::ElementsAre;

namespace {

// A fresh directory holding shaders/eye.glslfx and shaders/shader_def.usda.
class ArDefaultResolving : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/usd_base_resolverXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // Symbolic links are resolved first, for systems where /tmp is itself a link, so every
        // expected string starts from one spelling of the directory.
        dir = TfRealPath(pattern);
        ASSERT_TRUE(TfMakeDirs(dir + "/shaders"));
        for (const char* name : {"eye.glslfx", "shader_def.usda"})
            std::ofstream(dir + "/shaders/" + name) << "x\n";
        layer = ArResolvedPath(dir + "/shaders/shader_def.usda");
    }
    void TearDown() override {
        for (const char* name : {"eye.glslfx", "shader_def.usda"})
            TfDeleteFile(dir + "/shaders/" + name);
        // rmdir removes only empty directories, hence the order: files, then shaders, then the
        // directory around it.
        rmdir((dir + "/shaders").c_str());
        rmdir(dir.c_str());
    }

    std::string dir;
    ArResolvedPath layer;
};

TEST_F(ArDefaultResolving, IdentifiersAnchorToTheLayer) {
    ArResolver& r = ArGetResolver();
    struct Case {
        std::string assetPath, identifier;
    };
    // For "../shaders/./eye.glslfx" the anchor directory is dir/shaders; ".." leads back to dir,
    // "shaders" goes down again and "." disappears.
    const Case cases[] = {
        {"./eye.glslfx", dir + "/shaders/eye.glslfx"},
        {"./missing.glslfx", dir + "/shaders/missing.glslfx"},  // file-relative: always anchored
        {"../shaders/./eye.glslfx", dir + "/shaders/eye.glslfx"},
        {"/abs//path.glslfx", "/abs/path.glslfx"},
        {"eye.glslfx", dir + "/shaders/eye.glslfx"},  // search path found beside the layer
        {"missing.glslfx", "missing.glslfx"},         // search path not found: unchanged
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.CreateIdentifier(c.assetPath, layer), c.identifier) << c.assetPath;
    // With nothing to anchor to, only normalisation is left: "foo/.." cancels out and the leading
    // "./" is dropped.
    EXPECT_EQ(r.CreateIdentifier("./foo/../eye.glslfx"), "eye.glslfx");  // no anchor
    // An anchor ending in '/' is a directory.
    EXPECT_EQ(r.CreateIdentifier("./rel.glslfx", ArResolvedPath(dir + "/shaders/")),
              dir + "/shaders/rel.glslfx");
}

TEST_F(ArDefaultResolving, ResolvesOnlyExistingFiles) {
    ArResolver& r = ArGetResolver();
    EXPECT_EQ(r.Resolve(dir + "/shaders/eye.glslfx").GetPathString(), dir + "/shaders/eye.glslfx");
    EXPECT_TRUE(r.Resolve(dir + "/shaders/missing.glslfx").IsEmpty());
    EXPECT_FALSE(r.Resolve(""));
    EXPECT_EQ(r.GetExtension(layer), "usda");
}

TEST_F(ArDefaultResolving, BoundContextSearchPaths) {
    ArResolver& r = ArGetResolver();
    ArResolverContext context = r.CreateDefaultContextForAsset(layer);
    const ArDefaultResolverContext* defaultContext = context.Get<ArDefaultResolverContext>();
    ASSERT_NE(defaultContext, nullptr);
    EXPECT_THAT(defaultContext->GetSearchPath(), ElementsAre(dir + "/shaders"));
    // The trailing slash is deliberate: the context stores normalised paths, so this one equals
    // the one derived from the layer.
    EXPECT_EQ(context, ArResolverContext(ArDefaultResolverContext({dir + "/shaders/"})));

    // Holds only while the working directory of the test process has no eye.glslfx of its own.
    EXPECT_TRUE(r.Resolve("eye.glslfx").IsEmpty());
    {
        ArResolverContextBinder binder(context);
        EXPECT_EQ(r.Resolve("eye.glslfx").GetPathString(), dir + "/shaders/eye.glslfx");
        EXPECT_TRUE(r.Resolve("./eye.glslfx").IsEmpty());  // file-relative: cwd only
        EXPECT_TRUE(r.Resolve("missing.glslfx").IsEmpty());
    }
    // The binder's destructor has unbound the context at the closing brace, so the bare name is
    // unknown again.
    EXPECT_TRUE(r.Resolve("eye.glslfx").IsEmpty());
}

TEST_F(ArDefaultResolving, DefaultContextOfTheEmptyPath) {
    // An empty asset path still gives a context holding an ArDefaultResolverContext, just with no
    // search paths. A default-constructed ArResolverContext holds nothing at all.
    ArResolverContext context = ArGetResolver().CreateDefaultContextForAsset("");
    const ArDefaultResolverContext* defaultContext = context.Get<ArDefaultResolverContext>();
    ASSERT_NE(defaultContext, nullptr);
    EXPECT_TRUE(defaultContext->GetSearchPath().empty());
    EXPECT_TRUE(ArResolverContext().IsEmpty());
}

}  // namespace
