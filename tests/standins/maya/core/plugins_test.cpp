// The plug-in manager: loading built libraries by path or name, entry points, unloading.
#include <maya/MFnDependencyNode.h>
#include "test_nodes.h"
#define MNoVersionString  // defined once, in test_nodes.cpp
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>

#include <standin/maya/faults.h>
#include <standin/maya/messages.h>
#include <standin/maya/session.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The directory comes from the build as a macro, so the tests load the libraries from where they
// were built.
const std::string kDir = MAYA_CORE_TEST_PLUGIN_DIR;
const std::string kPlugin = kDir + "/maya_core_test_plugin.so";

class PluginsTest : public ::testing::Test {
protected:
    void SetUp() override { standin::maya::reset_session(); }
    // Looks for text anywhere inside the messages gathered so far. A check that something was not
    // shown therefore means little unless clear_messages runs just before the step under test.
    static bool shown(const std::string& text) {
        for (auto& m : standin::maya::messages()) {
            if (m.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PluginsTest, LoadByPathCallsTheEntryPoints) {
    ASSERT_TRUE(standin::maya::load_plugin(kPlugin));
    EXPECT_TRUE(standin::maya::is_plugin_loaded("maya_core_test_plugin"));
    EXPECT_EQ(standin::maya::plugin_node_types("maya_core_test_plugin"),
              std::vector<std::string>{"coreDoubler"});
    // The plug-in prints this line from initializePlugin, so finding it proves that the entry
    // point ran and that the load path was already set by then.
    EXPECT_TRUE(shown("coreTestPlugin: load path " + kDir));

    MObject obj = MFnPlugin::findPlugin("maya_core_test_plugin");
    MFnPlugin fn(obj);
    EXPECT_EQ(fn.vendor(), "Core Tests");
    EXPECT_EQ(fn.version(), "2.5");
    EXPECT_EQ(fn.loadPath(), kDir.c_str());

    // Its node type works, and its callback runs.
    MString name;
    // The command creates the node without a name, and the lines below rely on it being called
    // coreDoubler1, the type name with the first free number.
    ASSERT_TRUE(MGlobal::executeCommand("createNode coreDoubler", name));
    ASSERT_TRUE(MGlobal::executeCommand("setAttr coreDoubler1.input 21"));
    MString out;
    ASSERT_TRUE(MGlobal::executeCommand("getAttr coreDoubler1.output", out));
    // Doubler::compute gives 2.0 * 21. The result is compared as text, so a double with no
    // fraction has to print as "42" and not "42.0".
    EXPECT_EQ(out, "42");
    EXPECT_EQ(MFnDependencyNode(standin::maya::find_node("coreDoubler1")).pluginName(),
              "maya_core_test_plugin");
    ASSERT_TRUE(MGlobal::executeCommand("file -f -new"));
    EXPECT_TRUE(shown("coreTestPlugin: after new"));

    // Loading again is a no-op.
    standin::maya::clear_messages();
    // The second load still reports success. With the messages cleared, the missing "load path"
    // line shows that initializePlugin did not run again.
    EXPECT_TRUE(standin::maya::load_plugin(kPlugin));
    EXPECT_FALSE(shown("load path"));
}

// The name works with or without the extension: the command gets it bare, and load_plugin gets it
// with .so after the unload. Neither carries a directory.
TEST_F(PluginsTest, BareNamesAreSearchedOnThePluginPath) {
    MString name;
    ASSERT_TRUE(MGlobal::executeCommand("loadPlugin maya_core_test_plugin", name));
    EXPECT_EQ(name, "maya_core_test_plugin");
    ASSERT_TRUE(MGlobal::executeCommand("unloadPlugin maya_core_test_plugin"));
    EXPECT_FALSE(standin::maya::is_plugin_loaded("maya_core_test_plugin"));
    EXPECT_TRUE(standin::maya::load_plugin("maya_core_test_plugin.so"));
}

struct BadLoad {
    const char* arg;
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter.
// Without it the struct would be shown as raw bytes.
void PrintTo(const BadLoad& c, std::ostream* os) {
    *os << case_label(c.arg);
}

class BadLoadTest : public PluginsTest, public ::testing::WithParamInterface<BadLoad> {};

// Each row goes through the loadPlugin command, which must fail, leave its message and leave no
// plug-in behind.
TEST_P(BadLoadTest, FailsWithAMessage) {
    const BadLoad& c = GetParam();
    std::string arg = c.arg;
    // Expands the DIR prefix of a row. substr(3) drops the three letters but keeps the slash, so
    // "DIR/missing.so" becomes kDir + "/missing.so". Rows without the prefix pass unchanged.
    if (arg.rfind("DIR/", 0) == 0) {
        arg = kDir + arg.substr(3);
    }
    standin::maya::clear_messages();
    EXPECT_FALSE(MGlobal::executeCommand(("loadPlugin \"" + arg + "\"").c_str()));
    EXPECT_TRUE(shown(c.message)) << standin::maya::messages().size();
    EXPECT_FALSE(standin::maya::is_plugin_loaded("maya_core_no_entry"));
}

// The rows cover a path with no library, a bare name the search does not find, a library that
// opens but has no entry points, and a file that exists but is not a library. The first and last
// share a message because both fail when the library is opened.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLoadTest,
    ::testing::Values(BadLoad{"DIR/missing.so", "Unable to dynamically load : "},
                      BadLoad{"no_such_plugin",
                              "Plug-in, \"no_such_plugin\", was not found on MAYA_PLUG_IN_PATH."},
                      BadLoad{"DIR/maya_core_no_entry.so",
                              "initializePlugin function could not be found in plug-in: "},
                      BadLoad{MAYA_CORE_TEST_SOURCE_DIR "/CMakeLists.txt",
                              "Unable to dynamically load : "}));

TEST_F(PluginsTest, FailedInitializeIsReported) {
    // The injected failure is used up by one call. registerNode fails in the first load,
    // initializePlugin returns that status before it adds its callback, and the second load below
    // meets no fault.
    standin::maya::fail_call("MFnPlugin::registerNode", 1);
    EXPECT_FALSE(standin::maya::load_plugin(kPlugin));
    EXPECT_TRUE(shown("initializePlugin function failed (maya_core_test_plugin)"));
    EXPECT_FALSE(standin::maya::is_plugin_loaded("maya_core_test_plugin"));
    // A later attempt starts afresh.
    EXPECT_TRUE(standin::maya::load_plugin(kPlugin));
    EXPECT_TRUE(standin::maya::is_plugin_loaded("maya_core_test_plugin"));
}

TEST_F(PluginsTest, UnloadTakesEverythingDown) {
    ASSERT_TRUE(standin::maya::load_plugin(kPlugin));
    ASSERT_TRUE(MGlobal::executeCommand("createNode coreDoubler -n d"));
    // In use: refused unless forced.
    EXPECT_FALSE(standin::maya::unload_plugin("maya_core_test_plugin"));
    EXPECT_TRUE(shown("is still in use by node \"d\""));
    EXPECT_TRUE(standin::maya::is_plugin_loaded("maya_core_test_plugin"));
    EXPECT_TRUE(MGlobal::executeCommand("unloadPlugin -f maya_core_test_plugin"));
    EXPECT_TRUE(shown("coreTestPlugin: unload"));
    EXPECT_FALSE(standin::maya::is_plugin_loaded("maya_core_test_plugin"));
    EXPECT_TRUE(standin::maya::find_node("d").isNull());
    EXPECT_FALSE(MGlobal::executeCommand("createNode coreDoubler"));
    // 2 is the kAfterNew message, for which the plug-in registers one callback. The count goes to
    // 0 on unload and back to 1 after the reload, so neither a leftover nor a duplicate
    // registration passes.
    EXPECT_EQ(standin::maya::scene_callback_count(2), 0);
    EXPECT_FALSE(standin::maya::unload_plugin("maya_core_test_plugin"));
    EXPECT_TRUE(shown("Plug-in \"maya_core_test_plugin\" is not loaded."));
    // And it loads again.
    ASSERT_TRUE(standin::maya::load_plugin(kPlugin));
    EXPECT_EQ(standin::maya::scene_callback_count(2), 1);
}

TEST_F(PluginsTest, FailedUninitializeKeepsThePluginLoaded) {
    ASSERT_TRUE(standin::maya::load_plugin(kPlugin));
    // deregisterNode fails once, so uninitializePlugin returns before it removes the callback. The
    // plug-in is still whole, and the second unload succeeds.
    standin::maya::fail_call("MFnPlugin::deregisterNode", 1);
    EXPECT_FALSE(standin::maya::unload_plugin("maya_core_test_plugin"));
    EXPECT_TRUE(shown("uninitializePlugin function failed (maya_core_test_plugin)"));
    EXPECT_TRUE(standin::maya::is_plugin_loaded("maya_core_test_plugin"));
    EXPECT_TRUE(standin::maya::unload_plugin("maya_core_test_plugin"));
}

TEST_F(PluginsTest, CallbacksLeftBehindGoWithTheLibrary) {
    ASSERT_TRUE(standin::maya::load_plugin(kPlugin));
    ASSERT_TRUE(standin::maya::load_plugin(kDir + "/maya_core_test_dependent.so"));
    // 6 is the kAfterOpen message, which the dependent plug-in registers for.
    EXPECT_EQ(standin::maya::scene_callback_count(6), 1);
    // The dependent does not remove its after-open callback; its code must not be called after
    // its library is closed.
    ASSERT_TRUE(standin::maya::unload_plugin("maya_core_test_dependent"));
    EXPECT_EQ(standin::maya::scene_callback_count(6), 0);
    EXPECT_EQ(standin::maya::scene_callback_count(2), 1);  // the first plug-in's stays
    std::string path = std::string(OCELON_BINARY_DIR) + "/maya_core_plugins_open.ma";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // This header line alone makes a scene that opens. The open has to succeed, or the missing
    // message below would prove nothing about the callback.
    std::fputs("//Maya ASCII 2024 scene\n", f);
    std::fclose(f);
    standin::maya::clear_messages();
    EXPECT_TRUE(MGlobal::executeCommand(("file -o \"" + path + "\"").c_str()));
    EXPECT_FALSE(shown("after open"));
}

TEST_F(PluginsTest, SecondPluginLinksSymbolsOfTheFirst) {
    ASSERT_TRUE(standin::maya::load_plugin(kPlugin));
    ASSERT_TRUE(standin::maya::load_plugin(kDir + "/maya_core_test_dependent.so"));
    // The dependent prints what core_test_plugin_marker returns, so the 42 shows that the call
    // crossed into the first library.
    EXPECT_TRUE(shown("coreTestDependent: marker 42"));
    // A library whose entry points come only from a library it links is not a plug-in of its own:
    // the dependent defines its own, the first plug-in's are not taken for them.
    EXPECT_TRUE(standin::maya::unload_plugin("maya_core_test_dependent"));
    EXPECT_TRUE(standin::maya::is_plugin_loaded("maya_core_test_plugin"));
}

}  // namespace
