// Loading and unloading both Maya plug-ins many times, with a scene opened and drawn in between:
// nothing the plug-ins register or the viewport holds for them may pile up. Leaks are the
// sanitizer build's to find (LeakSanitizer at exit); the heap as a whole is no measure here, as
// the GL driver under the viewport keeps caches that grow by steps.
#include "holdings.h"

#include <maya/MGlobal.h>
#include <maya/MString.h>
#include <standin/maya/messages.h>
#include <standin/maya/session.h>
#include <standin/maya/viewport.h>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

namespace {

const std::string kScene = OCELON_SOURCE_DIR "/tests/sweep/fixtures/eyes.ma";

bool run(const std::string& command) {
    return MGlobal::executeCommand(MString(command.c_str()), false, false) == MStatus::kSuccess;
}

// One cycle; false with a message on the first step that fails.
::testing::AssertionResult cycle() {
    for (const char* plugin :
         {OCELON_PLUGIN_DIR "/ocelon_node.so", OCELON_PLUGIN_DIR "/ocelon_usdwriter.so"}) {
        if (!standin::maya::load_plugin(plugin)) {
            return ::testing::AssertionFailure() << "cannot load " << plugin;
        }
    }
    if (!run("file -f -open \"" + kScene + "\"")) {
        return ::testing::AssertionFailure() << "cannot open " << kScene;
    }
    int drawn = 0;
    for (const MObject& node : standin::maya::nodes_of_type("dolvexEyeShader")) {
        const standin::maya::DrawResult r = standin::maya::draw(node);
        if (!r.drawn) {
            return ::testing::AssertionFailure() << "draw failed: " << r.problem;
        }
        ++drawn;
    }
    if (drawn != 2) {
        return ::testing::AssertionFailure() << drawn << " eye shaders drawn";
    }
    if (!run("file -f -new")) {
        return ::testing::AssertionFailure() << "no new scene";
    }
    for (const char* plugin : {"ocelon_usdwriter", "ocelon_node"}) {
        if (!standin::maya::unload_plugin(plugin)) {
            return ::testing::AssertionFailure() << "cannot unload " << plugin;
        }
    }
    if (!standin::maya::messages().empty()) {
        return ::testing::AssertionFailure() << "shown: " << standin::maya::messages()[0].text;
    }
    // The host's own logs of what happened grow with every command; they are not the plug-ins'.
    standin::maya::clear_command_log();
    standin::maya::clear_messages();
    standin::maya::clear_fragment_files_read();
    standin::maya::clear_texture_requests();
    return ::testing::AssertionSuccess();
}

TEST(LoadCycles, AThousandLoadsAndUnloadsWithAScenePileNothingUp) {
    constexpr int kCycles = 1000;
    const auto started = std::chrono::steady_clock::now();
    const std::string before = ocelon_sweep::holdings();
    for (int i = 1; i <= kCycles; ++i) {
        ASSERT_TRUE(cycle()) << "cycle " << i;
        ASSERT_EQ(ocelon_sweep::holdings(), before) << "after cycle " << i;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "load cycles: " << kCycles << " in " << seconds << " s\n";
}

}  // namespace
