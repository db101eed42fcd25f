// Every host call that the plug-ins make in a whole session, failed once each: the session driver
// runs in a process of its own per (call, occurrence), many at a time, and each run must end
// cleanly, say what failed, and keep what did not depend on the failed call.
#include "runner.h"
#include "summary.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ocelon_sweep::Job;
using ocelon_sweep::Summary;

const std::string kDriver = OCELON_SESSION_DRIVER;
const std::string kWork = OCELON_SWEEP_WORK;

int workers() {
    if (const char* jobs = std::getenv("OCELON_SWEEP_JOBS")) {
        return std::max(1, std::atoi(jobs));
    }
    return std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
}

// One failed call as the listing gives it.
struct Fault {
    std::string function;
    int occurrence = 0;
    std::string phase;  // "load:ocelon_node", "draw:leftEye", "export", ...
};

std::vector<Fault> faults_of(const std::string& listing) {
    std::vector<Fault> faults;
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, function;
        int count = 0;
        if (!(words >> key >> function >> count) || key != "call") {
            continue;
        }
        for (std::string at; words >> at;) {
            const std::size_t sign = at.find('@');
            faults.push_back(
                {function, std::atoi(at.substr(0, sign).c_str()), at.substr(sign + 1)});
        }
    }
    return faults;
}

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// What the plug-ins' failure tables say a failed call shows: every text must be in a line of
// the summary. Rows apply to the calls of one phase (prefix), and to one occurrence or all (0).
struct Expectation {
    const char* function;
    int occurrence;
    const char* phase;
    std::vector<std::string> lines;
};

const std::vector<Expectation>& expectations() {
    static const std::vector<Expectation> table = {
        // Loading and unloading ocelon_node (tests/ocelon_node/plugin_test.cpp).
        {"MFnPlugin::registerNode", 0, "load", {"report main:119", "load ocelon_node failed"}},
        {"MDrawRegistry::registerSurfaceShadingNodeOverrideCreator",
         0,
         "load",
         {"report main:128", "load ocelon_node failed"}},
        {"MGlobal::executeCommand", 0, "load", {"report main:133"}},
        {"MGlobal::executeCommand", 0, "open", {"report main:133"}},
        {"MGlobal::executeCommand", 0, "new", {"report main:133"}},
        // The override's colour management queries: the eye is drawn without the transform.
        {"MGlobal::executeCommand", 0, "draw:", {"cannot read Maya's colour management"}},
        {"MGlobal::executeCommandStringResult",
         0,
         "draw:",
         {"cannot read Maya's colour management"}},
        {"MSceneMessage::addCallback", 1, "load", {"report main:137", "load ocelon_node failed"}},
        {"MSceneMessage::addCallback", 2, "load", {"report main:141", "load ocelon_node failed"}},
        {"MDrawRegistry::deregisterSurfaceShadingNodeOverrideCreator",
         0,
         "unload",
         {"report main:155", "unload ocelon_node failed"}},
        {"MShaderManager::clearEffectCache",
         0,
         "unload",
         {"message warning Failed to clear shader manager effect cache.", "report main:158",
          "unload ocelon_node failed"}},
        {"MFnPlugin::deregisterNode",
         0,
         "unload",
         {"report main:161", "unload ocelon_node failed"}},
        {"MMessage::removeCallback", 1, "unload", {"report main:164", "unload ocelon_node failed"}},
        {"MMessage::removeCallback", 2, "unload", {"report main:167", "unload ocelon_node failed"}},
        // The node's attributes (tests/ocelon_node/eye_shader_test.cpp): a report in eye_shader.
        {"MFnNumericAttribute::", 0, "load", {"report eye_shader:"}},
        {"MFnTypedAttribute::", 0, "load", {"report eye_shader:"}},
        {"MFnMatrixAttribute::", 0, "load", {"report eye_shader:"}},
        {"MFnAttribute::setUsedAsFilename", 0, "load", {"report eye_shader:61"}},
        {"MPxNode::",
         0,
         "load",
         {"report eye_shader:", "report main:119", "load ocelon_node failed"}},
        // The writer (tests/ocelon_usdwriter/writer_test.cpp): a main prim without a name.
        {"MFnDependencyNode::name",
         0,
         "export",
         {"usd error",
          "Failed verification: ' schema ' -- Could not define UsdShadeShader at "
          "path ''"}},
        // The writer's own reports of what it could not export.
        {"MFnDependencyNode::MFnDependencyNode", 0, "export", {"usd error"}},
        {"MFnDependencyNode::findPlug", 0, "export", {"usd error", "Could not read the plug of "}},
        {"MPlug::isConnected", 0, "export", {"usd error", "Could not read the plug of "}},
        {"MGlobal::executeCommandStringResult",
         0,
         "export",
         {"usd warning",
          "Could not evaluate the colour space of the texture file "
          "'textures/iris.png' of leftEye"}},
        {"MRenderUtil::exactFileTextureName",
         0,
         "export",
         {"usd warning", "Could not resolve the texture file 'textures/iris.png' of leftEye"}},
    };
    return table;
}

bool applies(const Expectation& e, const Fault& f) {
    const std::string function = e.function;
    const bool family = function.back() == ':';
    return (family ? starts_with(f.function, function) : f.function == function) &&
           (e.occurrence == 0 || e.occurrence == f.occurrence) && starts_with(f.phase, e.phase);
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    std::sort(words.begin(), words.end());
    return words;
}

// Whether `now` is the draw `before` with at most the texture and sampler bindings missing.
bool quietly_unbound(const std::string& before, const std::string& now) {
    const std::vector<std::string> a = words_of(before);
    const std::vector<std::string> b = words_of(now);
    std::vector<std::string> lost, gained;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(lost));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(gained));
    for (const std::string& w : lost) {
        if (!starts_with(w, "eyeTexture=") && !starts_with(w, "eyeTextureSampler=")) {
            return false;
        }
    }
    return gained.empty();
}

std::string describe(const Fault& f) {
    return f.function + " #" + std::to_string(f.occurrence) + " (" + f.phase + ")";
}

// Every problem of one run; empty when it passed.
std::vector<std::string> check(const Fault& f, const Job& run, const Summary& base) {
    std::vector<std::string> problems;
    if (run.timed_out) {
        return {"hung: killed after the time limit"};
    }
    if (run.signal != 0) {
        return {"killed by signal " + std::to_string(run.signal) + "\n" + run.err};
    }
    const std::string sanitizer = ocelon_sweep::sanitizer_report(run);
    if (!sanitizer.empty()) {
        return {"sanitizer report:\n" + sanitizer};
    }
    if (run.exit_code != 0) {
        return {"exit status " + std::to_string(run.exit_code) + "\n" + run.err};
    }
    const Summary s = Summary::parse(run.out);
    if (!s.ended) {
        return {"the session did not finish\n" + run.out};
    }

    for (const Expectation& e : expectations()) {
        if (!applies(e, f)) {
            continue;
        }
        for (const std::string& line : e.lines) {
            if (!s.has_line_containing(line)) {
                problems.push_back("expected a line with \"" + line + "\"");
            }
        }
    }

    // Whatever the failure changed is said somewhere: a message, a report, a USD diagnostic or
    // a draw that failed with its reason. The one quiet change is the shading override's, which
    // shows no messages: the failing eye drawn without its texture or sampler bound.
    const std::vector<std::string> changed = s.differences(base, /*with_draws=*/false);
    if (!changed.empty() && !s.shows_more_than(base)) {
        std::string what;
        for (const std::string& c : changed) {
            what += "\n  " + c;
        }
        problems.push_back("silent change:" + what);
    }

    // What did not depend on the failed call is still there.
    const bool node_loaded = s.value("load ocelon_node") == "ok";
    if (node_loaded && !starts_with(f.phase, "load")) {
        if (s.value("scene") != base.value("scene")) {
            problems.push_back("the scene is not open with both eye shaders: " + s.value("scene"));
        }
        if (s.value("discovery") != base.value("discovery")) {
            problems.push_back("discovery changed: " + s.value("discovery"));
        }
    }
    if (starts_with(f.phase, "draw:")) {
        const std::string drawn = f.phase.substr(5);
        for (const auto& [node, line] : base.draws) {
            if (node != drawn && s.draw(node) != line) {
                problems.push_back("the draw of " + node + " changed: " + s.draw(node));
            }
        }
        const std::string now = s.draw(drawn);
        if (!s.shows_more_than(base) && !quietly_unbound(base.draw(drawn), now)) {
            problems.push_back("the draw of " + drawn + " changed quietly: " + now);
        }
        if (s.exported != base.exported) {
            problems.push_back("a failed draw changed the export");
        }
    }
    if (f.phase == "export") {
        // The call concerned one eye: the other one's material is exported as before.
        int intact = 0;
        for (const std::string& material : base.materials()) {
            intact += s.material(material) == base.material(material) ? 1 : 0;
        }
        if (intact == 0) {
            problems.push_back("no eye was exported as before");
        }
    }
    if (!starts_with(f.phase, "load") && !starts_with(f.phase, "draw") && f.phase != "export" &&
        s.exported != base.exported) {
        problems.push_back("the export changed after a failure outside it");
    }
    // Complete unloads leave nothing behind.
    if (s.value("unload ocelon_node") == "ok" && s.value("left") != base.value("left")) {
        problems.push_back("left behind after the unloads: " + s.value("left"));
    }
    return problems;
}

TEST(FaultSweep, EveryHostCallOfTheSessionFailsCleanly) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<Job> first = {ocelon_sweep::make_job({}, kWork + "/base"),
                              ocelon_sweep::make_job({"--list"}, kWork + "/list")};
    ocelon_sweep::run_all(kDriver, first, 2, 600);
    for (const Job& run : first) {
        ASSERT_TRUE(run.exit_code == 0 && ocelon_sweep::sanitizer_report(run).empty())
            << run.out << run.err;
    }
    const Summary base = Summary::parse(first[0].out);
    ASSERT_TRUE(base.ended) << first[0].out;
    ASSERT_TRUE(base.diagnostics.empty()) << first[0].out << first[0].err;
    ASSERT_EQ(base.draws.size(), 2u) << first[0].out;
    // Where the viewport cannot draw at all (no GL), every run's draws fail as the base's do and
    // the rest is swept all the same.
    for (const auto& [node, line] : base.draws) {
        if (line.rfind("drawn ", 0) != 0) {
            std::cout << "note: the viewport does not draw " << node << " here: " << line << "\n";
        }
    }
    ASSERT_EQ(base.materials().size(), 2u) << first[0].out;
    EXPECT_EQ(base.value("scene"), "open leftEye rightEye");
    EXPECT_EQ(base.value("export"), "ok");
    // The discovery plug-in is found on the plug-in path the test passes to the driver.
    EXPECT_EQ(base.value("discovery").rfind("ok ", 0), 0u) << base.value("discovery");
    EXPECT_EQ(base.value("unload ocelon_node"), "ok");

    const std::vector<Fault> faults = faults_of(first[1].out);
    ASSERT_FALSE(faults.empty()) << first[1].out;
    // Calls of every part of the session are listed: a listing that lost its callers would
    // shrink the sweep without a word.
    std::set<std::string> phases;
    for (const Fault& f : faults) {
        phases.insert(f.phase);
    }
    for (const char* phase : {"load:ocelon_node", "load:ocelon_usdwriter", "draw:leftEye",
                              "draw:rightEye", "export", "unload:ocelon_node"}) {
        EXPECT_EQ(phases.count(phase), 1u) << phase;
    }
    std::set<std::string> calls;
    std::vector<Job> runs;
    for (std::size_t i = 0; i < faults.size(); ++i) {
        calls.insert(faults[i].function);
        // Run folders of the same depth, so exported texture paths compare equal.
        runs.push_back(ocelon_sweep::make_job(
            {"--fail", faults[i].function, std::to_string(faults[i].occurrence)},
            kWork + "/" + std::to_string(100000 + i)));
    }
    const int jobs = workers();
    ocelon_sweep::run_all(kDriver, runs, jobs, 120);

    int failed = 0;
    double slowest = 0;
    for (std::size_t i = 0; i < faults.size(); ++i) {
        slowest = std::max(slowest, runs[i].seconds);
        const std::vector<std::string> problems = check(faults[i], runs[i], base);
        if (problems.empty()) {
            continue;
        }
        ++failed;
        std::string text;
        for (const std::string& p : problems) {
            text += "\n  " + p;
        }
        ADD_FAILURE() << describe(faults[i]) << " [" << runs[i].work << "]:" << text;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "fault sweep: " << faults.size() << " (call, occurrence) pairs over "
              << calls.size() << " distinct host calls, " << failed << " failed; " << jobs
              << " workers, " << seconds << " s (slowest run " << slowest << " s)\n";
}

}  // namespace
