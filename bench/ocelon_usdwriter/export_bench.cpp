// Export of N eye shader nodes, each in its own shading group, against the floor: the same prims
// and values authored by direct USD calls. Prints the ratio per N (goal: at most 1.15, with the
// time per node flat in N). The ratio comes from BM_Paired, which times an export and a floor
// run back to back in every iteration, so both see the same machine and heap state; BM_Export
// and BM_Floor time each side alone.

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/jobs/writeJob.h>
#include <standin/maya/session.h>
#include <standin/mayausd/write_job.h>

#include <benchmark/benchmark.h>
#include <maya/MGlobal.h>
#include <maya/MString.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/sdf/types.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/input.h>
#include <pxr/usd/usdShade/material.h>
#include <pxr/usd/usdShade/output.h>
#include <pxr/usd/usdShade/shader.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <string>
#include <vector>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

const std::string kOutput = "/tmp/ocelon_usdwriter_bench.usda";
const std::string kFloorOutput = "/tmp/ocelon_usdwriter_bench_floor.usda";

bool run(const std::string& command) {
    return MGlobal::executeCommand(MString(command.c_str())) == MStatus::kSuccess;
}

// A scene of n eye shaders, each with a texture file, an iris scale, a pupil colour and
// reference positions, in a shading group of its own.
bool make_scene(int n) {
    static int current = -1;
    if (current == n) {
        return true;
    }
    bool ok = run("file -new");
    for (int i = 0; i < n && ok; ++i) {
        const std::string eye = "eye" + std::to_string(i);
        ok = run("createNode dolvexEyeShader -n \"" + eye + "\"") &&
             run("setAttr " + eye + ".f -type \"string\" \"textures/eye.png\"") &&
             run("setAttr " + eye + ".isx 0.45") &&
             run("setAttr " + eye + ".pc -type \"float3\" 0.2 0.4 0.6") &&
             run("setAttr " + eye + ".epr 1") &&
             run("createNode shadingEngine -n \"" + eye + "SG\"") &&
             run("connectAttr " + eye + ".oc " + eye + "SG.ss");
    }
    current = ok ? n : -1;
    return ok;
}

void BM_Export(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!make_scene(n)) {
        state.SkipWithError("scene set-up failed");
        return;
    }
    const UsdMayaJobExportArgs args;
    for (auto _ : state) {
        UsdMaya_WriteJob job(args);
        if (!job.Write(kOutput, false)) {
            state.SkipWithError("export failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void author_floor(int n) {
    const UsdStageRefPtr stage = UsdStage::CreateNew(kFloorOutput);
    const SdfPath looks("/Looks");
    stage->DefinePrim(looks, TfToken("Scope"));
    const TfToken rgb("rgb"), result("result"), surface("surface");
    for (int i = 0; i < n; ++i) {
        const std::string eye = "eye" + std::to_string(i);
        const SdfPath mat = looks.AppendChild(TfToken(eye + "SG"));
        UsdShadeMaterial material = UsdShadeMaterial::Define(stage, mat);

        UsdShadeShader texture =
            UsdShadeShader::Define(stage, mat.AppendChild(TfToken("eye_texture")));
        texture.CreateIdAttr(VtValue(TfToken("UsdUVTexture")));
        UsdShadeOutput texture_rgb = texture.CreateOutput(rgb, SdfValueTypeNames->Float3);
        texture.CreateInput(TfToken("file"), SdfValueTypeNames->Asset)
            .Set(SdfAssetPath("textures/eye.png"));

        UsdShadeShader shader = UsdShadeShader::Define(stage, mat.AppendChild(TfToken(eye)));
        shader.CreateIdAttr(VtValue(TfToken("DolvexEyeShader")));
        UsdShadeOutput shader_surface = shader.CreateOutput(surface, SdfValueTypeNames->Token);
        shader.CreateInput(TfToken("EyeColor"), SdfValueTypeNames->Color3f)
            .ConnectToSource(texture_rgb);
        shader.CreateInput(TfToken("IrisScaleX"), SdfValueTypeNames->Float).Set(0.45f);
        shader.CreateInput(TfToken("PupilColor"), SdfValueTypeNames->Color3f)
            .Set(GfVec3f(0.2f, 0.4f, 0.6f));
        shader.CreateInput(TfToken("EnablePref"), SdfValueTypeNames->Int).Set(1);

        UsdShadeShader pref = UsdShadeShader::Define(stage, mat.AppendChild(TfToken("Pref")));
        pref.CreateIdAttr(VtValue(TfToken("UsdPrimvarReader_float4")));
        UsdShadeOutput pref_result = pref.CreateOutput(result, SdfValueTypeNames->Float4);
        pref.CreateInput(TfToken("varname"), SdfValueTypeNames->Token).Set(TfToken("Pref"));
        shader.CreateInput(TfToken("Pref"), SdfValueTypeNames->Float4).ConnectToSource(pref_result);

        material.CreateOutput(surface, SdfValueTypeNames->Token).ConnectToSource(shader_surface);
    }
    stage->GetRootLayer()->Save();
}

void BM_Floor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        author_floor(n);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One export and one floor run per iteration; the counters hold the median time of each side.
void BM_Paired(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!make_scene(n)) {
        state.SkipWithError("scene set-up failed");
        return;
    }
    const UsdMayaJobExportArgs args;
    std::vector<double> exports, floors;
    for (auto _ : state) {
        const double start = cpu_seconds();
        UsdMaya_WriteJob job(args);
        if (!job.Write(kOutput, false)) {
            state.SkipWithError("export failed");
            return;
        }
        const double exported = cpu_seconds();
        author_floor(n);
        exports.push_back(exported - start);
        floors.push_back(cpu_seconds() - exported);
    }
    state.counters["export_ms"] = median(exports) * 1e3;
    state.counters["floor_ms"] = median(floors) * 1e3;
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_Export)->Arg(10)->Arg(100)->Arg(1000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Arg(10)->Arg(100)->Arg(1000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired)->Arg(10)->Arg(100)->Arg(1000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Keeps the console output and, per benchmark, the least CPU time per iteration over its
// repetitions (the least disturbed by other load on the machine), and the paired medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            const double time = run.GetAdjustedCPUTime();
            const auto it = times.find(name);
            if (it == times.end() || time < it->second) {
                times[name] = time;
            }
            const auto exported = run.counters.find("export_ms");
            const auto floor = run.counters.find("floor_ms");
            if (exported != run.counters.end() && floor != run.counters.end()) {
                paired[run.run_name.args] = {exported->second.value, floor->second.value};
            }
        }
    }
    std::map<std::string, double> times;
    std::map<std::string, std::pair<double, double>> paired;  // N -> (export ms, floor ms)
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (standin::maya::load_plugin(standin::mayausd::plugin_path()) != MStatus::kSuccess ||
        standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_node.so") != MStatus::kSuccess ||
        standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_usdwriter.so") != MStatus::kSuccess) {
        std::cerr << "could not load the plug-ins\n";
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"10", "100", "1000"}) {
        const auto pair = reporter.paired.find(n);
        if (pair == reporter.paired.end()) {
            continue;
        }
        const double nodes = std::atof(n);
        const auto [exported, floor] = pair->second;
        std::printf(
            "N=%-5s export/floor = %.3f (goal <= 1.15); per node: export %.4f ms, floor %.4f ms\n",
            n, exported / floor, exported / nodes, floor / nodes);
        const auto alone = reporter.times.find(std::string("BM_Export/") + n);
        const auto floorAlone = reporter.times.find(std::string("BM_Floor/") + n);
        if (alone != reporter.times.end() && floorAlone != reporter.times.end()) {
            std::printf("        timed apart: export/floor = %.3f\n",
                        alone->second / floorAlone->second);
        }
    }
    std::remove(kOutput.c_str());
    std::remove(kFloorOutput.c_str());
    benchmark::Shutdown();
    return 0;
}
