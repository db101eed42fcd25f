// updateShader between graph builds and file changes has nothing to do; it should cost about
// as much as an empty virtual call (goal: at most twice as much).
#include <benchmark/benchmark.h>

#include <maya/MGlobal.h>
#include <maya/MPxSurfaceShadingNodeOverride.h>
#include <maya/MShaderManager.h>
#include <maya/MViewport2Renderer.h>

#include <standin/maya/session.h>
#include <standin/maya/viewport.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// The baseline: an override whose updateShader does nothing.
class IdleOverride : public MHWRender::MPxSurfaceShadingNodeOverride {
public:
    explicit IdleOverride(const MObject& obj) : MPxSurfaceShadingNodeOverride(obj) {}
    MString fragmentName() const override { return "surface"; }
    void updateShader(MHWRender::MShaderInstance&,
                      const MHWRender::MAttributeParameterMappingList&) override {}
};

// Both benchmarks pass the same shader instance and the same mappings, which stay empty, so the
// calls differ only in the override they reach.
struct Scene {
    MObject node;
    MHWRender::MPxShadingNodeOverride* eye_override = nullptr;
    MHWRender::MShaderInstance* shader = nullptr;
    MHWRender::MAttributeParameterMappingList mappings;
};

// The order matters: the plug-in supplies the node type, the draw comes before the override is
// fetched and leaves it bound, and only then are later updates idle. The set-up runs once,
// whichever benchmark asks first.
Scene& scene() {
    static Scene* s = [] {
        auto* s = new Scene;
        if (!standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_node.so")) {
            std::fprintf(stderr, "ocelon_node did not load\n");
            std::abort();
        }
        MGlobal::executeCommand("createNode dolvexEyeShader -n eye1");
        s->node = standin::maya::find_node("eye1");
        standin::maya::draw(s->node);  // binds once; later updates have nothing to do
        s->eye_override = standin::maya::override_for(s->node);
        s->shader = MHWRender::MRenderer::theRenderer()->getShaderManager()->getFragmentShader(
            "surface", "outSurfaceFinal", true);
        // Stopping here lets both benchmarks dereference the pointers without a test inside the
        // timed loop.
        if (s->eye_override == nullptr || s->shader == nullptr) {
            std::fprintf(stderr, "no override or shader instance to update\n");
            std::abort();
        }
        return s;
    }();
    return *s;
}

void BM_IdleUpdateShader(benchmark::State& state) {
    Scene& s = scene();
    MHWRender::MPxShadingNodeOverride* target = s.eye_override;
    for (auto _ : state) {
        // The compiler must assume the pointer may have changed, so it cannot settle the call's
        // target in advance or move the lookup out of the loop.
        benchmark::DoNotOptimize(target);
        target->updateShader(*s.shader, s.mappings);
    }
}
BENCHMARK(BM_IdleUpdateShader);

void BM_EmptyVirtualCall(benchmark::State& state) {
    Scene& s = scene();
    IdleOverride idle(s.node);
    // The object's type is visible here, so without DoNotOptimize in the loop the compiler could
    // resolve the empty call and remove it, leaving a baseline of nothing. Calling through the
    // base pointer matches the other benchmark.
    MHWRender::MPxShadingNodeOverride* target = &idle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(target);
        target->updateShader(*s.shader, s.mappings);
    }
}
BENCHMARK(BM_EmptyVirtualCall);

// Keeps the time per iteration of each run while reporting as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Keyed by the full benchmark name; another run with the same name replaces the
            // earlier time.
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto idle = reporter.m_times.find("BM_IdleUpdateShader");
    const auto baseline = reporter.m_times.find("BM_EmptyVirtualCall");
    // Either entry is absent when a filter skipped its benchmark, and a zero baseline cannot be
    // divided by. Times of 3 ns and 2 ns would print 1.50 and "met".
    if (idle != reporter.m_times.end() && baseline != reporter.m_times.end() &&
        baseline->second > 0.0) {
        const double ratio = idle->second / baseline->second;
        std::printf("idle updateShader / empty virtual call: %.2f (goal: at most 2) %s\n", ratio,
                    ratio <= 2.0 ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}
