// Drawing an eye at 512 x 512 in the viewport through its fragment graph, against drawing the
// same sphere at the same size with a one-line constant-colour program: a one-fragment graph
// drawn by a trivial override of a node type of its own, so that the viewport, mesh, camera,
// light, framebuffer and readback are the same and only the program differs. BM_Paired draws
// both back to back in every iteration and prints the ratio of their median wall times (goal:
// at most 3).

#include <benchmark/benchmark.h>

#include <maya/MDrawRegistry.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnPlugin.h>
#include <maya/MFragmentManager.h>
#include <maya/MGlobal.h>
#include <maya/MPxNode.h>
#include <maya/MPxSurfaceShadingNodeOverride.h>
#include <maya/MViewport2Renderer.h>

#include <standin/maya/session.h>
#include <standin/maya/viewport.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Side of the square picture. The draw settings, the size check in draw_checked and the centre
// pixel index in scene() all depend on it.
constexpr int kSize = 512;
const char* const kConstantType = "benchConstantShader";
// Links the node type to its override: the same string goes into the node's classification and
// into the override's registration, and the viewport pairs the two by it.
const char* const kConstantClass = "drawdb/shader/surface/benchConstantShader";

// It has no properties, so nothing is bound per draw for its parameters. The red value, 0.5, is
// above the blue, 0.3, and scene() relies on that to recognise the colour in the picture.
const char* const kConstantFragment = R"(<fragment uiName="benchConstant" name="benchConstant"
    type="plumbing" class="ShadeFragment" version="1.0" feature_level="0">
  <description><![CDATA[A constant colour.]]></description>
  <properties></properties>
  <values></values>
  <outputs><float4 name="outSurfaceFinal"/></outputs>
  <implementation>
    <implementation render="OGSRenderer" language="GLSL" lang_version="3.0">
      <function_name val="benchConstant"/>
      <source><![CDATA[vec4 benchConstant() { return vec4(0.5, 0.4, 0.3, 1.0); }]]></source>
    </implementation>
  </implementation>
</fragment>)";

// The graph refers to benchConstant by name, so that fragment must be registered first. It passes
// the fragment's output on under the same name, outSurfaceFinal.
const char* const kConstantGraph = R"(<fragment_graph name="benchConstantGraph"
    ref="benchConstantGraph" class="FragmentGraph" version="1.0" feature_level="0">
  <fragments><fragment_ref name="c" ref="benchConstant"/></fragments>
  <connections></connections>
  <properties></properties>
  <values></values>
  <outputs><float4 name="outSurfaceFinal" ref="c.outSurfaceFinal"/></outputs>
</fragment_graph>)";

// Has no compute method: the node is there to be classified and drawn, and its colour comes from
// the fragment rather than from outColor.
class ConstantNode : public MPxNode {
public:
    static void* creator() { return new ConstantNode(); }
    static MStatus initialize() {
        MFnNumericAttribute numeric;
        MStatus status;
        const MObject out = numeric.createColor("outColor", "oc", &status);
        numeric.setWritable(false);
        // The attribute is added only if it was created; otherwise the creation error is returned
        // and registration of the node fails with it.
        return status ? addAttribute(out) : status;
    }
};

class ConstantOverride : public MHWRender::MPxSurfaceShadingNodeOverride {
public:
    static MHWRender::MPxSurfaceShadingNodeOverride* creator(const MObject& obj) {
        return new ConstantOverride(obj);
    }
    explicit ConstantOverride(const MObject& obj) : MPxSurfaceShadingNodeOverride(obj) {}
    MHWRender::DrawAPI supportedDrawAPIs() const override { return MHWRender::kAllDevices; }
    // Must equal the name under which scene() registers kConstantGraph, since the viewport looks
    // the graph up by this string.
    MString fragmentName() const override { return "benchConstantGraph"; }
};

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "draw_bench: %s\n", message.c_str());
    std::exit(1);
}

struct Scene {
    MObject eye;
    MObject constant;
};

// Draws once and checks that a picture of the bench's size came back.
standin::maya::DrawResult draw_checked(const MObject& node) {
    standin::maya::DrawResult r = standin::maya::draw(node);
    // A failed or wrongly sized draw ends the process, so no benchmark can report the time of a
    // draw that produced no proper picture. The check itself is a few comparisons and is timed
    // with both nodes.
    if (!r.drawn || r.picture.width != kSize || r.picture.height != kSize) {
        die("no " + std::to_string(kSize) + " x " + std::to_string(kSize) + " picture of " +
            MFnDependencyNode(node).name().asChar() + ": " + r.problem);
    }
    return r;
}

// Builds everything on the first call and returns the same Scene afterwards. The object is never
// deleted, so its handles are not destroyed during static destruction at exit. The plug-in is
// loaded before the file is opened so that its node types are known when the file creates them.
Scene& scene() {
    static Scene* s = [] {
        auto* s = new Scene;
        if (!standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_node.so")) {
            die("ocelon_node did not load");
        }
        if (!MGlobal::executeCommand("file -open \"" OCELON_SOURCE_DIR "/examples/eyes.ma\"")) {
            die("cannot open the example scene");
        }
        s->eye = standin::maya::find_node("leftEyeShader");

        MHWRender::MFragmentManager* fragments =
            MHWRender::MRenderer::theRenderer()->getFragmentManager();
        // Each call returns the name it registered, so comparing names catches a failure as well
        // as a registration under another name. The fragment goes first because the graph refers
        // to it.
        if (fragments->addShadeFragmentFromBuffer(kConstantFragment, false) != "benchConstant" ||
            fragments->addFragmentGraphFromBuffer(kConstantGraph) != "benchConstantGraph") {
            die("cannot register the constant-colour fragments");
        }
        // Gives "shader/surface:drawdb/shader/surface/benchConstantShader": the colon separates
        // two classifications, the first making the node a surface shader, the second selecting
        // the override.
        const MString classification = MString("shader/surface:") + kConstantClass;
        MObject plugin_object = standin::maya::create_plugin_object("draw_bench");
        MFnPlugin plugin(plugin_object);
        // The || chain runs its steps in order and stops at the first failure. The node is created
        // last, when both its type and its override creator are registered.
        if (!plugin.registerNode(kConstantType, MTypeId(0x7f0f01), ConstantNode::creator,
                                 ConstantNode::initialize, MPxNode::kDependNode, &classification) ||
            !MHWRender::MDrawRegistry::registerSurfaceShadingNodeOverrideCreator(
                kConstantClass, "draw_bench", ConstantOverride::creator) ||
            !MGlobal::executeCommand(MString("createNode ") + kConstantType + " -n constant1")) {
            die("cannot make the constant-colour node");
        }
        s->constant = standin::maya::find_node("constant1");

        // The size must be set before the first draw below, because draw_checked rejects pictures
        // of another size.
        standin::maya::DrawSettings settings;
        settings.width = kSize;
        settings.height = kSize;
        standin::maya::set_draw_settings(settings);
        // The first draws make the overrides and build the programs, as the viewport's first
        // refresh does; the benchmarks time the refreshes after it.
        if (draw_checked(s->eye).texture_path.empty()) {
            die("the eye drew without its texture");
        }
        const standin::maya::DrawResult constant = draw_checked(s->constant);
        // Four bytes per pixel, row by row: row 256, column 256 is pixel 256 * 512 + 256 = 131328,
        // at byte 525312.
        const unsigned char* centre = &constant.picture.rgba[(kSize / 2 * kSize + kSize / 2) * 4];
        // The fragment name shows that the override was used, and red above blue shows that its
        // colour reached the picture; black or grey at the centre would fail. Comparing channels
        // avoids depending on exact byte values.
        if (constant.fragment != "benchConstantGraph" || centre[0] <= centre[2]) {
            die("the constant-colour node did not draw its colour");
        }
        return s;
    }();
    return *s;
}

void BM_DrawEye(benchmark::State& state) {
    // Fetching the node before the loop keeps the scene set-up out of the timed iterations.
    const MObject node = scene().eye;
    for (auto _ : state) {
        draw_checked(node);
    }
}
// Wall time counts the waiting for the picture as well, which CPU time of the calling thread would
// leave out.
BENCHMARK(BM_DrawEye)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawConstant(benchmark::State& state) {
    const MObject node = scene().constant;
    for (auto _ : state) {
        draw_checked(node);
    }
}
BENCHMARK(BM_DrawConstant)->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes its values by copy, so sorting leaves the caller's order alone. For 4, 1, 3 it returns 3;
// for 4, 1, 3, 2 the middle pair gives (2 + 3) / 2 = 2.5; an empty list gives 0 without indexing.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.empty()           ? 0.0
           : values.size() % 2 != 0 ? values[mid]
                                    : (values[mid - 1] + values[mid]) / 2;
}

// Carries the result from BM_Paired to main. The library may call the benchmark several times
// while it settles on an iteration count, and the last call's value stays; 0 means there is no
// ratio.
double g_ratio = 0.0;

// One draw of each per iteration; the counters hold the median wall time of each.
void BM_Paired(benchmark::State& state) {
    const Scene& s = scene();
    using clock = std::chrono::steady_clock;
    std::vector<double> eyes, constants;
    for (auto _ : state) {
        const clock::time_point start = clock::now();
        draw_checked(s.eye);
        // One reading ends the eye's interval and starts the constant's, so the two draws are
        // timed back to back.
        const clock::time_point eye_done = clock::now();
        draw_checked(s.constant);
        eyes.push_back(std::chrono::duration<double>(eye_done - start).count());
        constants.push_back(std::chrono::duration<double>(clock::now() - eye_done).count());
    }
    const double eye = median(eyes);
    const double constant = median(constants);
    state.counters["eye_ms"] = eye * 1e3;
    state.counters["constant_ms"] = constant * 1e3;
    // Medians of 6 ms and 2.5 ms give 2.4. A zero denominator gives 0, which main takes as nothing
    // to print.
    g_ratio = constant > 0.0 ? eye / constant : 0.0;
    state.counters["ratio"] = g_ratio;
}
// Two seconds of running collects more pairs, which steadies the two medians.
BENCHMARK(BM_Paired)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_ratio > 0.0) {
        std::printf("eye draw / constant-colour draw at %d x %d: %.2f (goal: at most 3) %s\n",
                    kSize, kSize, g_ratio, g_ratio <= 3.0 ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}
