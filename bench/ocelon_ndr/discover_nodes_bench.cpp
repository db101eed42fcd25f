// One DiscoverNodes call of the installed plug-in against the floor: opening its definition
// on a stage and collecting UsdShadeShaderDefUtils' results for the root shaders. Prints the
// ratio of the two (goal: at most 1.05).
#include <pxr/base/plug/registry.h>
#include <pxr/base/tf/type.h>
#include <pxr/usd/ar/resolver.h>
#include <pxr/usd/ar/resolverContextBinder.h>
#include <pxr/usd/ndr/discoveryPlugin.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/shader.h>
#include <pxr/usd/usdShade/shaderDefUtils.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// The adjacent literals join into one path at compile time, so OCELON_USD_PLUGIN_DIR has to expand
// to a string literal. The floor opens this path directly and does no plug-in resource lookup.
const std::string kDefinition =
    OCELON_USD_PLUGIN_DIR "/ocelon_ndr/resources/eye_shader/shader_def.usda";

// Exists only to fill the argument of DiscoverNodes, which ignores its context, so the empty
// source type returned here never reaches a result.
class NoContext : public NdrDiscoveryPluginContext {
public:
    TfToken GetSourceType(const TfToken&) const override { return TfToken(); }
};

// Registration has to come before the lookup by type name, because the type is found through the
// plug-in's metadata. The static runs this once, so later callers share one instance, and a
// missing factory yields a null pointer that callers test for.
NdrDiscoveryPluginRefPtr plugin() {
    static const NdrDiscoveryPluginRefPtr instance = [] {
        PlugRegistry::GetInstance().RegisterPlugins(OCELON_USD_PLUGIN_DIR "/ocelon_ndr");
        auto* factory = TfType::FindByName("OcelonNdr").GetFactory<NdrDiscoveryPluginFactoryBase>();
        return factory ? factory->New() : NdrDiscoveryPluginRefPtr();
    }();
    return instance;
}

void BM_DiscoverNodes(benchmark::State& state) {
    const NdrDiscoveryPluginRefPtr discovery = plugin();
    if (!discovery) {
        state.SkipWithError("OcelonNdr not found");
        return;
    }
    const NoContext context;
    for (auto _ : state) {
        // The vector is built and destroyed inside the iteration, here as in the floor, so both
        // sides pay for allocating and freeing their results.
        NdrNodeDiscoveryResultVec results = discovery->DiscoverNodes(context);
        benchmark::DoNotOptimize(results);
    }
}

// Repeats the steps of DiscoverNodes in the same order: make the context, open the stage, bind the
// context, then collect from the root prims. The stage is a local of the loop body, so its
// reference is dropped before the next iteration opens the file again.
void BM_ShaderDefUtilsFloor(benchmark::State& state) {
    for (auto _ : state) {
        NdrNodeDiscoveryResultVec results;
        const ArResolverContext context = ArGetResolver().CreateDefaultContextForAsset(kDefinition);
        const UsdStageRefPtr stage = UsdStage::Open(kDefinition, context, UsdStage::LoadAll);
        const ArResolverContextBinder binder(context);
        for (const UsdPrim& prim : stage->GetPseudoRoot().GetChildren()) {
            // The shader converts to false for a prim that is not a shader, so such root prims add
            // nothing.
            if (const UsdShadeShader shader{prim}) {
                const NdrNodeDiscoveryResultVec found =
                    UsdShadeShaderDefUtils::GetNodeDiscoveryResults(shader, kDefinition);
                results.insert(results.end(), found.begin(), found.end());
            }
        }
        benchmark::DoNotOptimize(results);
    }
}

// With aggregates only, the reporter receives the mean, median and similar rows instead of the ten
// single runs; RatioReporter depends on the median row being among them.
BENCHMARK(BM_DiscoverNodes)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_ShaderDefUtilsFloor)->Repetitions(10)->ReportAggregatesOnly(true);

// Console output plus the median real time of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                // The function name carries no aggregate suffix, so the key is the plain name that
                // main looks up. Both benchmarks use the same time unit, which lets the ratio be
                // taken directly.
                m_median[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_median;
};

}  // namespace

int main(int argc, char** argv) {
    // Register and load the plug-in, and make one call, before timing.
    if (const NdrDiscoveryPluginRefPtr discovery = plugin()) {
        discovery->DiscoverNodes(NoContext());
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto discover = reporter.m_median.find("BM_DiscoverNodes");
    const auto floor = reporter.m_median.find("BM_ShaderDefUtilsFloor");
    // A command-line filter can leave out either benchmark; then its median is missing and no
    // ratio is printed. Medians of 2.1 and 2.0 would print 1.050.
    if (discover != reporter.m_median.end() && floor != reporter.m_median.end() &&
        floor->second > 0) {
        std::printf("DiscoverNodes / floor = %.3f (goal <= 1.05)\n",
                    discover->second / floor->second);
    }
    benchmark::Shutdown();
    return 0;
}
