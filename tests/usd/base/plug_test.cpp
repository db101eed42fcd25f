// The plug-in registry: plugInfo files found through PXR_PLUGINPATH_NAME, their path rules,
// lazy loading through declared types, and diagnostics for malformed files.

#include "capture.h"
#include "test_plugin.h"

#include <pxr/base/plug/plugin.h>
#include <pxr/base/plug/registry.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/base/tf/fileUtils.h>
#include <pxr/base/tf/pathUtils.h>
#include <pxr/base/tf/stringUtils.h>
#include <pxr/base/tf/type.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

// The tests share the process-wide PlugRegistry. One group looks at the plug-in found on the
// search path; the other writes plugInfo files into a temporary directory and passes them to
// RegisterPlugins. The registry keeps what it has read, so a plug-in name or root used by one test
// is taken for later tests in the same process. Registering reads only the plugInfo files, and a
// library is opened later, by Load or by asking a declared type for its factory. Errors are
// collected by a TfErrorMark and cleared once checked.
PXR_NAMESPACE_USING_DIRECTIVE
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

const std::string pluginsDir = USD_BASE_TEST_PLUGINS;

// The plug-in is looked up by name without any registration here, and everything checked comes
// from its plugInfo file. The library must not have been loaded earlier in the process, or the
// IsLoaded check fails.
TEST(PlugRegistryPlugins, FindsPluginsOnTheSearchPathThroughIncludes) {
    PlugPluginPtr plugin = PlugRegistry::GetInstance().GetPluginWithName("usd_base_test_plugin");
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->GetName(), "usd_base_test_plugin");
    EXPECT_EQ(plugin->GetPath(), std::string(USD_BASE_TEST_PLUGIN_LIB));
    EXPECT_EQ(plugin->GetResourcePath(), pluginsDir + "/testPlugin/resources");
    EXPECT_FALSE(plugin->IsResource());
    EXPECT_FALSE(plugin->IsLoaded());
    // A non-const local map, because operator[] is used on it below. The count is checked first,
    // since operator[] would insert a null value for a missing key.
    JsObject metadata = plugin->GetMetadata();
    ASSERT_TRUE(metadata.count("Types"));
    EXPECT_TRUE(metadata["Types"].GetJsObject().count("UsdBaseTestPluginImpl"));
    // An unknown name gives a null pointer, so callers have to test the result before using it.
    EXPECT_FALSE(PlugRegistry::GetInstance().GetPluginWithName("no_such_plugin"));
}

TEST(PlugRegistryPlugins, DeclaredTypesLoadTheirLibraryWhenTheFactoryIsAskedFor) {
    // The type and its base are known from the declarations alone; the plug-in is still unloaded
    // further down, after the type queries.
    TfType type = PlugRegistry::FindTypeByName("UsdBaseTestPluginImpl");
    ASSERT_FALSE(type.IsUnknown());
    TfType base = TfType::FindByName("UsdBaseTestPluginBase");
    EXPECT_TRUE(type.IsA(base));
    std::set<TfType> derived;
    PlugRegistry::GetAllDerivedTypes(base, &derived);
    // The set holds the derived type only, not the base itself.
    EXPECT_EQ(derived, std::set<TfType>{type});

    PlugPluginPtr plugin = PlugRegistry::GetInstance().GetPluginForType(type);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->GetName(), "usd_base_test_plugin");
    // Finding the plug-in of a type does not load it either, so the load seen below can only come
    // from GetFactory.
    EXPECT_FALSE(plugin->IsLoaded());
    EXPECT_TRUE(plugin->DeclaresType(type));

    // The factory is set by code in the library, so asking for it has to load the plug-in first.
    // This is the step that makes loading lazy.
    auto* factory = type.GetFactory<UsdBaseTestPluginFactoryBase>();
    EXPECT_TRUE(plugin->IsLoaded());
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->New()->Name(), "implementation");
    // Loading again is harmless and reports success.
    EXPECT_TRUE(plugin->Load());
}

// A null result has two meanings here: the unknown type is a caller's mistake and posts an error,
// while a known type without a plug-in is an ordinary answer.
TEST(PlugRegistryPlugins, PluginForUnknownType) {
    TfErrorMark mark;
    EXPECT_FALSE(PlugRegistry::GetInstance().GetPluginForType(TfType()));
    EXPECT_THAT(ErrorTexts(mark), ElementsAre("Unknown base type"));
    mark.Clear();
    // Types defined in code but declared by no plug-in have none, silently.
    EXPECT_FALSE(PlugRegistry::GetInstance().GetPluginForType(TfType::Find<int>()));
    EXPECT_TRUE(mark.IsClean());
}

TEST(PlugRegistryPlugins, FindPluginResource) {
    PlugPluginPtr plugin = PlugRegistry::GetInstance().GetPluginWithName("usd_base_test_plugin");
    ASSERT_TRUE(plugin);
    const std::string resources = pluginsDir + "/testPlugin/resources";
    EXPECT_EQ(PlugFindPluginResource(plugin, "data/present.txt"), resources + "/data/present.txt");
    // A directory counts as a present resource too, and the path comes back without a trailing
    // slash.
    EXPECT_EQ(PlugFindPluginResource(plugin, TfStringCatPaths("data", "")), resources + "/data");
    EXPECT_EQ(PlugFindPluginResource(plugin, "data/absent.txt"), "");
    // With false as the last argument the path is built but not looked for on disk, so an absent
    // file still gives a path.
    EXPECT_EQ(PlugFindPluginResource(plugin, "data/absent.txt", false),
              resources + "/data/absent.txt");
    // An empty path stays empty instead of naming the resource directory, and an absolute one is
    // returned unchanged rather than joined to it.
    EXPECT_EQ(plugin->MakeResourcePath(""), "");
    EXPECT_EQ(plugin->MakeResourcePath("/abs/x"), "/abs/x");

    TfErrorMark mark;
    // A null plug-in gives an empty path whether or not the file is looked for, and posts no
    // error.
    EXPECT_EQ(PlugFindPluginResource(PlugPluginPtr(), "data/present.txt"), "");
    EXPECT_EQ(PlugFindPluginResource(PlugPluginPtr(), "data/present.txt", false), "");
    EXPECT_TRUE(mark.IsClean());
}

// A fresh directory for plugInfo files written by a test.
class PlugInfoFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/usd_base_pluginfoXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // Links are resolved so that paths built from dir equal those the registry reports, even
        // where the temporary directory is itself reached through a link.
        dir = TfRealPath(pattern);
    }
    // Files go first, because rmdir removes only empty directories.
    void TearDown() override {
        for (const std::string& f : TfListDir(dir, true))
            if (!TfIsDir(f))
                TfDeleteFile(f);
        std::vector<std::string> dirs = TfListDir(dir, true);
        // Walked backwards so that nested directories are removed before those that hold them.
        for (auto i = dirs.rbegin(); i != dirs.rend(); ++i)
            rmdir(i->c_str());
        rmdir(dir.c_str());
    }
    // Creates the missing parent directories, accepting ones that exist, so that several files can
    // share a directory. The stream is a temporary that closes at the end of its statement, so the
    // text is on disk before the path is returned.
    std::string Write(const std::string& relPath, const std::string& text) {
        std::string path = dir + "/" + relPath;
        TfMakeDirs(TfGetPathName(path), -1, true);
        std::ofstream(path) << text;
        return path;
    }

    // Absolute and without a trailing slash; the tests add the slash themselves.
    std::string dir;
};

// The extra text goes in right after the name, so it must begin with a comma, as in ", \"Root\":
// \"r\"". The default leaves the entry with no Root.
std::string ResourcePlugin(const std::string& name, const std::string& extra = "") {
    return "{ \"Plugins\": [ { \"Type\": \"resource\", \"Name\": \"" + name + "\"" + extra +
           ", \"Info\": {} } ] }\n";
}

TEST_F(PlugInfoFiles, MalformedFilesGiveOneClearError) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // the whole text, or a prefix ending in "..."
    };
    // Each faulty entry is the first of its array, hence index 0.
    const std::string p = "Plugins[0] key ";
    const Case cases[] = {
        {"broken json", "{ \"Plugins\": [ }\n",
         "couldn't be read (line 1, col 15): Invalid value."},
        {"error after comment lines", "# one\n\n{ \"Plugins\": [], }\n",
         "couldn't be read (line 3, col 18): Missing a name for object member."},
        {"not an object", "[ 1, 2 ]\n", "did not contain a JSON object"},
        {"unknown key", "{ \"Plugins\": [], \"Extra\": 1 }\n", "has unknown key Extra"},
        {"no type", "{ \"Plugins\": [ { \"Name\": \"x\", \"Info\": {} } ] }\n",
         p + "'Type' is missing; plugin ignored"},
        {"bad type",
         "{ \"Plugins\": [ { \"Type\": \"python\", \"Name\": \"x\", \"Info\": {} } ] }\n",
         p + "'Type' doesn't hold a valid type; plugin ignored"},
        {"name not a string",
         "{ \"Plugins\": [ { \"Type\": \"resource\", \"Name\": 3, \"Info\": {} } ] }\n",
         p + "'Name' doesn't hold a string; plugin ignored"},
        {"library without path",
         "{ \"Plugins\": [ { \"Type\": \"library\", \"Name\": \"x\", \"Info\": {} } ] }\n",
         p + "'LibraryPath' is missing; plugin ignored"},
        {"no info", "{ \"Plugins\": [ { \"Type\": \"resource\", \"Name\": \"x\" } ] }\n",
         p + "'Info' is missing; plugin ignored"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a directory of its own, because a path that was already read is not read
        // again.
        std::string file = Write("case" + std::to_string(n++) + "/plugInfo.json", c.text);
        TfErrorMark mark;
        EXPECT_TRUE(PlugRegistry::GetInstance().RegisterPlugins(file).empty());
        std::vector<std::string> errors = ErrorTexts(mark);
        // The test must stop here if there is no error, since the first one is read below.
        ASSERT_EQ(errors.size(), 1u);
        // A faulty file is a runtime error, unlike the coding error for an empty text.
        EXPECT_EQ(mark.begin()->GetErrorCode(), TF_DIAGNOSTIC_RUNTIME_ERROR_TYPE);
        std::string message = errors[0];
        // The case holds only what follows the file name; the common start is put before it here.
        EXPECT_EQ(message, "Plugin info file " + file + " " + c.error);
        mark.Clear();
    }
    // Several of the rejected entries are named x, so this shows that none of them was registered
    // in part.
    EXPECT_FALSE(PlugRegistry::GetInstance().GetPluginWithName("x"));
}

TEST_F(PlugInfoFiles, AnEmptyFileIsACodingErrorAndUnreadable) {
    std::string file = Write("plugInfo.json", "");
    TfErrorMark mark;
    EXPECT_TRUE(PlugRegistry::GetInstance().RegisterPlugins(file).empty());
    EXPECT_THAT(ErrorTexts(mark),
                ElementsAre("JSON string is empty",
                            "Plugin info file " + file + " couldn't be read (line 0, col 0): "));
    EXPECT_TRUE(mark.begin()->IsCodingError());
    mark.Clear();
}

TEST_F(PlugInfoFiles, TextAfterTheTopLevelObjectIsIgnored) {
    std::string file = Write("plugInfo.json", ResourcePlugin("followed", ", \"Root\": \"r\"") +
                                                  "# not a comment line } ] {\n");
    TfErrorMark mark;
    EXPECT_EQ(PlugRegistry::GetInstance().RegisterPlugins(file).size(), 1u);
    EXPECT_TRUE(mark.IsClean());
}

// The order of the errors is not that of the file, which has Zed first and Plugins last. Plugins
// is handled before Includes, and the keys left over follow in the sorted order of the JSON
// object.
TEST_F(PlugInfoFiles, UnknownKeysAreReportedAfterPluginsAndIncludes) {
    std::string file =
        Write("plugInfo.json", "{ \"Zed\": 1, \"Includes\": 5, \"Alpha\": 2, \"Plugins\": 3 }\n");
    TfErrorMark mark;
    EXPECT_TRUE(PlugRegistry::GetInstance().RegisterPlugins(file).empty());
    const std::string f = "Plugin info file " + file;
    EXPECT_THAT(ErrorTexts(mark),
                ElementsAre(f + " key 'Plugins' doesn't hold an array",
                            f + " key 'Includes' doesn't hold an array",
                            f + " has unknown key Alpha", f + " has unknown key Zed"));
    mark.Clear();
}

// One bad entry does not stop the others: the number among the includes and the string among the
// plug-ins each give an error, and the good include is still followed.
TEST_F(PlugInfoFiles, OtherBadEntriesAreReportedAndSkipped) {
    std::string file =
        Write("plugInfo.json", "{ \"Includes\": [ 7, \"sub/\" ], \"Plugins\": [ \"nope\" ] }\n");
    // The include is relative to the directory of the file naming it, and its trailing slash
    // stands for the plugInfo.json inside.
    Write("sub/plugInfo.json", ResourcePlugin("good_after_bad"));
    TfErrorMark mark;
    PlugPluginPtrVector added = PlugRegistry::GetInstance().RegisterPlugins(file);
    EXPECT_EQ(ErrorTexts(mark).size(), 2u);
    mark.Clear();
    // Plug-ins reached through includes are part of the returned list.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->GetName(), "good_after_bad");
}

TEST_F(PlugInfoFiles, CommentLinesAreBlanked) {
    std::string file = Write("plugInfo.json", "# a comment\n   # an indented comment\n" +
                                                  ResourcePlugin("commented", ", \"Root\": \"r\""));
    TfErrorMark mark;
    PlugPluginPtrVector added = PlugRegistry::GetInstance().RegisterPlugins(file);
    EXPECT_TRUE(mark.IsClean());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_TRUE(added[0]->IsResource());
    // A resource plug-in has no library to open, so it counts as loaded as soon as it is
    // registered.
    EXPECT_TRUE(added[0]->IsLoaded());
}

// Root is taken relative to the directory of the plugInfo file, and ResourcePath relative to the
// root. For the plug-in named both, the file is in c/res, so the root .. gives c, and resources
// then gives c/resources.
TEST_F(PlugInfoFiles, RootAndResourcePathRules) {
    Write("a/plugInfo.json", ResourcePlugin("no_root"));
    Write("b/plugInfo.json", ResourcePlugin("root_only", ", \"Root\": \"sub\""));
    Write("c/res/plugInfo.json",
          ResourcePlugin("both", ", \"Root\": \"..\", \"ResourcePath\": \"resources\""));
    Write("d/plugInfo.json", ResourcePlugin("abs_resource", ", \"ResourcePath\": \"/elsewhere\""));
    TfErrorMark mark;
    // A path may name the file itself or its directory, with or without the trailing slash; all
    // these forms are used here.
    PlugRegistry::GetInstance().RegisterPlugins(std::vector<std::string>{
        dir + "/a/", dir + "/b", dir + "/c/res/plugInfo.json", dir + "/d"});
    EXPECT_TRUE(mark.IsClean());
    auto get = [](const char* name) { return PlugRegistry::GetInstance().GetPluginWithName(name); };
    // Checked together first, because the pointers are used without further tests below.
    ASSERT_TRUE(get("no_root") && get("root_only") && get("both") && get("abs_resource"));
    // Without Root: the plugInfo directory, with its trailing slash, for both.
    EXPECT_EQ(get("no_root")->GetPath(), dir + "/a/");
    EXPECT_EQ(get("no_root")->GetResourcePath(), dir + "/a/");
    // An explicit Root without ResourcePath gives the parent of the root.
    EXPECT_EQ(get("root_only")->GetPath(), dir + "/b/sub");
    // The parent of b/sub keeps its trailing slash, unlike the root itself.
    EXPECT_EQ(get("root_only")->GetResourcePath(), dir + "/b/");
    EXPECT_EQ(get("both")->GetPath(), dir + "/c");
    EXPECT_EQ(get("both")->GetResourcePath(), dir + "/c/resources");
    // An absolute resource path replaces the root instead of being joined to it.
    EXPECT_EQ(get("abs_resource")->GetResourcePath(), "/elsewhere");
}

// Includes are read in no promised order, but the paths of one call are read in turn.
TEST_F(PlugInfoFiles, IncludesWithWildcardsAndTheFirstPluginOfANameWins) {
    Write("one/x/plugInfo.json", ResourcePlugin("dup", ", \"Root\": \"first\""));
    Write("two/y/z/plugInfo.json", ResourcePlugin("deep"));
    // This file matches neither include pattern, so it is read only because its directory is
    // passed explicitly.
    Write("zz/plugInfo.json", ResourcePlugin("dup", ", \"Root\": \"second\""));
    // A single star stands for one directory level and finds one/x; the double star descends
    // further and finds two/y/z.
    std::string top =
        Write("plugInfo.json", "{ \"Includes\": [ \"one/*/\", \"two/**/plugInfo.json\" ] }\n");
    TfErrorMark mark;
    // The order matters: the top file and its includes are finished before zz is read, so the dup
    // in one/x is known first.
    PlugPluginPtrVector added =
        PlugRegistry::GetInstance().RegisterPlugins(std::vector<std::string>{top, dir + "/zz/"});
    EXPECT_TRUE(mark.IsClean());
    // Three files define plug-ins but only two are added; the second dup is dropped without an
    // error.
    EXPECT_EQ(added.size(), 2u);
    ASSERT_TRUE(PlugRegistry::GetInstance().GetPluginWithName("deep"));
    EXPECT_EQ(PlugRegistry::GetInstance().GetPluginWithName("dup")->GetPath(),
              dir + "/one/x/first");
    // A file already read is not read again.
    EXPECT_TRUE(PlugRegistry::GetInstance().RegisterPlugins(top).empty());
}

// A name and a root must both be new. The second file repeats the name with another root, and the
// third repeats the root under a new name: from again, ../a/r resolves to a/r, the root of the
// first. Neither gives an error.
TEST_F(PlugInfoFiles, APluginWithTheRootOrNameOfAKnownOneIsLeftOut) {
    std::string file = Write("a/plugInfo.json", ResourcePlugin("same_root", ", \"Root\": \"r\""));
    Write("other/plugInfo.json", ResourcePlugin("same_root", ", \"Root\": \"elsewhere\""));
    Write("again/plugInfo.json", ResourcePlugin("new_name", ", \"Root\": \"../a/r\""));
    TfErrorMark mark;
    PlugRegistry& registry = PlugRegistry::GetInstance();
    // Registered by a separate call, so that this plug-in is certain to be the known one.
    ASSERT_EQ(registry.RegisterPlugins(file).size(), 1u);
    EXPECT_TRUE(registry.RegisterPlugins(dir + "/other/").empty());
    EXPECT_TRUE(registry.RegisterPlugins(dir + "/again/").empty());
    EXPECT_TRUE(mark.IsClean());
    EXPECT_EQ(registry.GetPluginWithName("same_root")->GetPath(), dir + "/a/r");
    EXPECT_FALSE(registry.GetPluginWithName("new_name"));
}

TEST_F(PlugInfoFiles, RelativePathsAreRefused) {
    TfErrorMark mark;
    EXPECT_TRUE(PlugRegistry::GetInstance().RegisterPlugins("relative/plugInfo.json").empty());
    EXPECT_THAT(ErrorTexts(mark),
                ElementsAre("Plugin info file relative/plugInfo.json is not absolute"));
    mark.Clear();
}

// A missing library goes unnoticed at registration and shows only when the declared type is asked
// for its factory.
TEST_F(PlugInfoFiles, LibraryThatFailsToLoad) {
    std::string file =
        Write("plugInfo.json",
              "{ \"Plugins\": [ { \"Type\": \"library\", \"Name\": \"broken_lib\", "
              "\"LibraryPath\": \"libmissing.so\", \"Info\": { \"Types\": { \"UsdBaseBrokenType\": "
              "{ \"bases\": [ \"UsdBaseBrokenBase\" ] } } } } ] }\n");
    PlugRegistry::GetInstance().RegisterPlugins(file);
    PlugPluginPtr plugin = PlugRegistry::GetInstance().GetPluginWithName("broken_lib");
    ASSERT_TRUE(plugin);
    // Without a Root, the library path is relative to the directory of the plugInfo file.
    EXPECT_EQ(plugin->GetPath(), dir + "/libmissing.so");
    TfType type = TfType::FindByName("UsdBaseBrokenType");
    ASSERT_FALSE(type.IsUnknown());
    // Set after the registration, so that it collects only the errors of the load.
    TfErrorMark mark;
    // A failed load gives a null factory and one error, so callers have to check the pointer.
    EXPECT_EQ(type.GetFactory<TfType::FactoryBase>(), nullptr);
    std::vector<std::string> errors = ErrorTexts(mark);
    ASSERT_EQ(errors.size(), 1u);
    // Only the fixed parts of the message are compared, because the text between them comes from
    // the system's loader and varies.
    EXPECT_THAT(errors[0], StartsWith("Failed to load plugin 'broken_lib': "));
    EXPECT_THAT(errors[0], HasSubstr("in '" + dir + "/libmissing.so'"));
    EXPECT_TRUE(mark.begin()->IsCodingError());
    mark.Clear();
    EXPECT_FALSE(plugin->IsLoaded());
}

TEST_F(PlugInfoFiles, DependenciesLoadFirstAndCyclesFail) {
    // All plug-ins of this test name the same library, so only the order and outcome of their
    // loads differ.
    const std::string lib = USD_BASE_TEST_PLUGIN_LIB;
    // Each plug-in has a root of its own; its type is declared derived from UsdBaseAny, the
    // base its dependencies are listed under.
    auto plugin = [&](const char* name, const char* type, const char* dependsOn) {
        return std::string("{ \"Type\": \"library\", \"Name\": \"") + name + "\", \"Root\": \"" +
               name + "\", \"LibraryPath\": \"" + lib + "\", \"Info\": { \"Types\": { \"" + type +
               "\": { \"bases\": [ \"UsdBaseAny\" ] } }" +
               (dependsOn ? std::string(", \"PluginDependencies\": { \"UsdBaseAny\": [ \"") +
                                dependsOn + "\" ] }"
                          : std::string()) +
               " } }";
    };
    std::string file =
        Write("plugInfo.json",
              "{ \"Plugins\": [ " + plugin("needs_d", "UsdBaseTypeC", "UsdBaseTypeD") + ", " +
                  plugin("d", "UsdBaseTypeD", nullptr) + ", " +
                  plugin("cyc_a", "UsdBaseCycA", "UsdBaseCycB") + ", " +
                  plugin("cyc_b", "UsdBaseCycB", "UsdBaseCycA") + ", " +
                  plugin("needs_missing", "UsdBaseTypeE", "UsdBaseNoSuchType") + " ] }\n");
    TfErrorMark mark;
    // The number confirms that registration does not check dependencies: the cycle and the missing
    // type are accepted until Load.
    ASSERT_EQ(PlugRegistry::GetInstance().RegisterPlugins(file).size(), 5u);
    PlugRegistry& registry = PlugRegistry::GetInstance();
    EXPECT_TRUE(registry.GetPluginWithName("needs_d")->Load());
    // Nothing here asked for d directly; it was loaded on the way to needs_d.
    EXPECT_TRUE(registry.GetPluginWithName("d")->IsLoaded());
    EXPECT_TRUE(mark.IsClean());

    // A failed dependency is reported at every level on the way back.
    EXPECT_FALSE(registry.GetPluginWithName("cyc_a")->Load());
    // Loading cyc_a needs UsdBaseCycB and so cyc_b, which needs UsdBaseCycA and so cyc_a again,
    // which is already being loaded. The innermost error comes first, then cyc_b and cyc_a each
    // name the type they could not get.
    EXPECT_THAT(ErrorTexts(mark),
                ElementsAre("Load failed because of cyclic dependency for 'cyc_a'",
                            "Load failed: unable to load dependent plugin 'UsdBaseCycA'",
                            "Load failed: unable to load dependent plugin 'UsdBaseCycB'"));
    mark.Clear();
    EXPECT_FALSE(registry.GetPluginWithName("cyc_a")->IsLoaded());

    // No plug-in or code declares this type, so there is nothing to load, and the message names
    // the class instead of a plug-in.
    EXPECT_FALSE(registry.GetPluginWithName("needs_missing")->Load());
    EXPECT_THAT(ErrorTexts(mark),
                ElementsAre("Load failed: unknown dependent class 'UsdBaseNoSuchType'"));
    mark.Clear();
}

// The base type is looked up before the types listed under it, so the known type int does not help
// and only the base is reported.
TEST_F(PlugInfoFiles, DependenciesNeedAKnownBaseType) {
    std::string file = Write(
        "plugInfo.json",
        "{ \"Plugins\": [ { \"Type\": \"library\", \"Name\": \"unknown_base\", \"LibraryPath\": "
        "\"" +
            std::string(USD_BASE_TEST_PLUGIN_LIB) +
            "\", \"Info\": { \"PluginDependencies\": { \"UsdBaseUndeclared\": [ \"int\" ] } } } ] "
            "}\n");
    // Registration accepts the entry, and the unknown base matters only once the plug-in is
    // loaded.
    ASSERT_EQ(PlugRegistry::GetInstance().RegisterPlugins(file).size(), 1u);
    TfErrorMark mark;
    PlugPluginPtr plugin = PlugRegistry::GetInstance().GetPluginWithName("unknown_base");
    EXPECT_FALSE(plugin->Load());
    EXPECT_THAT(ErrorTexts(mark),
                ElementsAre("Load failed: unknown base class 'UsdBaseUndeclared'"));
    EXPECT_TRUE(mark.begin()->IsCodingError());
    mark.Clear();
    EXPECT_FALSE(plugin->IsLoaded());
}

}  // namespace
