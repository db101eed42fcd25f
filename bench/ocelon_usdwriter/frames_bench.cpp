// Export over a frame range of N eye shaders whose pupils are keyed, each in its own shading
// group with a mesh (a still triangle, written once): every frame of every eye is read in a context
// at its time. The time per eye and frame should stay flat as N grows (a change of time costs what
// was evaluated since the last one); the counter "per_eye_frame" gives it.

#include <standin/maya/session.h>
#include <standin/mayausd/write_job.h>

#include "export_plugins.h"
#include "scene_mesh.h"

#include <benchmark/benchmark.h>
#include <maya/MGlobal.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr int kFrames = 24;
const std::string kOutput = "/tmp/ocelon_usdwriter_frames_bench.usda";
const std::string kEyeId = "info:id = \"DolvexEyeShader\"";

bool run(const std::string& command) {
    return MGlobal::executeCommand(MString(command.c_str())) == MStatus::kSuccess;
}

bool make_scene(int n) {
    bool ok = run("file -new");
    for (int i = 0; i < n && ok; ++i) {
        const std::string eye = "eye" + std::to_string(i);
        ok = run("createNode animCurveTU -n \"" + eye + "_pupil\"") &&
             run("setAttr " + eye + "_pupil.wgt 0") &&
             run("setAttr -s 3 \"" + eye + "_pupil.ktv[0:2]\" 1 0.1 12 0.3 24 0.15") &&
             run("createNode dolvexEyeShader -n \"" + eye + "\"") &&
             run("setAttr " + eye + ".isx 0.45") &&
             run("createNode shadingEngine -n \"" + eye + "SG\"") &&
             run("connectAttr " + eye + "_pupil.o " + eye + ".psx") &&
             run("connectAttr " + eye + ".oc " + eye + "SG.ss") &&
             add_triangle_mesh(eye + "Ball", eye + "SG");
    }
    return ok;
}

void BM_ExportFrames(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!make_scene(n)) {
        state.SkipWithError("could not make the scene");
        return;
    }
    const std::string command =
        "mayaUSDExport -file \"" + kOutput + "\" -frameRange 1 " + std::to_string(kFrames);
    for (auto _ : state) {
        if (!run(command)) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    state.counters["per_eye_frame"] = benchmark::Counter(
        static_cast<double>(n) * kFrames,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExportFrames)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!load_export_plugins()) {
        return 1;
    }
    // The timing stands for the eyes' export only if every eye is exported.
    {
        constexpr int kEyes = 10;
        if (!make_scene(kEyes) || !run("mayaUSDExport -file \"" + kOutput + "\" -frameRange 1 2")) {
            std::cerr << "could not export the scene\n";
            return 1;
        }
        std::ifstream in(kOutput);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        int eyes = 0;
        for (auto at = text.find(kEyeId); at != std::string::npos; at = text.find(kEyeId, at + 1)) {
            ++eyes;
        }
        if (eyes != kEyes) {
            std::cerr << "the export holds " << eyes << " of " << kEyes << " eye shaders: see "
                      << kOutput << "\n";
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
