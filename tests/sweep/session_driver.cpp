// A whole session of the plug-ins on the stand-in hosts, in one process, for the fault sweep:
// load both Maya plug-ins, open a scene with two eye shaders, draw both, export the scene,
// resolve the shader through the shader registry, then a new scene and the unloads.
//
//   session_driver [--work DIR]                  the session; prints its summary
//   session_driver --list [--work DIR]           also every counted host call and who made it
//   session_driver --fail NAME OCC [--work DIR]  the same with that host call failing
//
// The summary is one fact per line, "<key> <value...>"; the last line is "end". The exit status
// is 0 whatever the session did, so a crash or a sanitizer's exit stands out.
// USD finds the discovery plug-in through PXR_PLUGINPATH_NAME, which names the module's usd
// folder.

#include "diagnostic_log.h"
#include "holdings.h"
#include "ocelon_node/reports.h"

#include <maya/MFileIO.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <pxr/usd/sdr/registry.h>
#include <pxr/usd/sdr/shaderNode.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/primRange.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/input.h>
#include <pxr/usd/usdShade/shader.h>
#include <standin/maya/faults.h>
#include <standin/maya/messages.h>
#include <standin/maya/session.h>
#include <standin/maya/viewport.h>
#include <standin/mayausd/write_job.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
PXR_NAMESPACE_USING_DIRECTIVE

namespace {

constexpr const char* kNodeType = "dolvexEyeShader";

// One line of text: newlines of a message become " | ".
std::string one_line(std::string text) {
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, " | ");
    }
    return text;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

MStatus command(const std::string& text) {
    return MGlobal::executeCommand(MString(text.c_str()), false, false);
}

std::string ok(bool good) {
    return good ? "ok" : "failed";
}

// Redirects standard error into a file for the session, where the status-check reports land.
class StderrToFile {
public:
    explicit StderrToFile(const std::string& path) {
        std::fflush(stderr);
        m_saved = dup(2);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 2);
            close(fd);
        }
    }
    ~StderrToFile() {
        std::cerr.flush();
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int m_saved = -1;
};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string node_name(const MObject& node) {
    return MFnDependencyNode(node).name().asChar();
}

std::vector<std::string> eye_names() {
    std::vector<std::string> names;
    for (const MObject& node : standin::maya::nodes_of_type(kNodeType)) {
        names.push_back(node_name(node));
    }
    return names;
}

std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        out += (out.empty() ? "" : " ") + w;
    }
    return out;
}

std::string value_text(const standin::maya::ParameterValue& v) {
    std::ostringstream out;
    if (v.texture) {
        out << "texture:" << fs::path(v.texture_path).filename().string();
    } else if (v.sampler) {
        out << "sampler:" << (v.sampler_desc ? static_cast<int>(v.sampler_desc->filter) : -1);
    } else {
        for (std::size_t i = 0; i < v.floats.size(); ++i) {
            out << (i ? "," : "") << v.floats[i];
        }
        for (std::size_t i = 0; i < v.ints.size(); ++i) {
            out << (i ? "," : "") << v.ints[i];
        }
    }
    return out.str();
}

// "draw <node> drawn <parameter>=<value>..." with every parameter the draw set, or
// "draw <node> failed <problem>".
std::string draw_line(const MObject& node) {
    const standin::maya::DrawResult r = standin::maya::draw(node);
    std::string line = "draw " + node_name(node);
    if (!r.drawn) {
        return line + " failed " + one_line(r.problem);
    }
    line += " drawn fragment=" + r.fragment;
    for (const auto& [name, value] : r.parameters) {
        if (value.set) {
            line += " " + name + "=" + value_text(value);
        }
    }
    return line;
}

// "exported <prim> <input>=<value>..." for every eye shader of the layer, and the same for the
// eye texture and readers beside it ("beside <prim> ...").
std::vector<std::string> exported_lines(const std::string& file) {
    std::vector<std::string> lines;
    const UsdStageRefPtr stage = UsdStage::Open(file);
    if (!stage) {
        return {"layer unreadable"};
    }
    const auto describe = [](const UsdShadeShader& shader) {
        std::string line = shader.GetPath().GetString();
        TfToken id;
        shader.GetShaderId(&id);
        line += " id=" + id.GetString();
        for (const UsdShadeInput& input : shader.GetInputs()) {
            line += " " + input.GetBaseName().GetString() + "=";
            VtValue value;
            if (input.GetAttr().Get(&value)) {
                std::ostringstream text;
                text << value;
                line += text.str();
            }
            SdfPathVector sources;
            input.GetAttr().GetConnections(&sources);
            for (const SdfPath& source : sources) {
                line += "<-" + source.GetString();
            }
        }
        return line;
    };
    for (const UsdPrim& prim : stage->Traverse()) {
        const UsdShadeShader shader(prim);
        TfToken id;
        if (!shader) {
            continue;
        }
        shader.GetShaderId(&id);
        lines.push_back((id == "DolvexEyeShader" ? "exported " : "beside ") + describe(shader));
    }
    return lines;
}

const char* kind_name(standin::maya::MessageKind kind) {
    switch (kind) {
        case standin::maya::MessageKind::Info:
            return "info";
        case standin::maya::MessageKind::Warning:
            return "warning";
        case standin::maya::MessageKind::Error:
            return "error";
    }
    return "?";
}

struct Options {
    bool list = false;
    std::string fail_name;
    int fail_occurrence = 0;
    std::string work = ".";
};

// Marks where each phase of the session starts in the recorded calls.
class Phases {
public:
    explicit Phases(bool on) : m_on(on) {}
    void begin(const std::string& name) {
        if (m_on) {
            m_starts.emplace_back(standin::maya::counted_call_count(), name);
        }
    }
    std::string of(std::size_t index) const {
        std::string name = "setup";
        for (const auto& [start, phase] : m_starts) {
            if (start <= index) {
                name = phase;
            }
        }
        return name;
    }

private:
    bool m_on;
    std::vector<std::pair<std::size_t, std::string>> m_starts;
};

// Prints the calls made by the plug-ins, one line per call name with its occurrences and the
// phase of each; a call through a derived function set is listed once, under the derived name.
void print_calls(const Phases& phases, std::ostream& out) {
    const std::vector<standin::maya::CountedCall> calls = standin::maya::counted_calls();
    static const std::set<std::string> plugins = {"ocelon_node.so", "ocelon_usdwriter.so",
                                                  "ocelon_ndr.so"};
    std::map<std::string, std::vector<std::string>> ours;
    std::map<std::string, int> others;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const standin::maya::CountedCall& c = calls[i];
        const bool alias = i > 0 && calls[i - 1].site == c.site && c.site != nullptr &&
                           calls[i - 1].function != c.function;
        if (alias) {
            continue;
        }
        if (plugins.count(c.caller)) {
            ours[c.function].push_back(std::to_string(c.occurrence) + "@" + phases.of(i));
        } else {
            ++others[c.function + " " + (c.caller.empty() ? "?" : c.caller)];
        }
    }
    for (const auto& [name, occurrences] : ours) {
        out << "call " << name << " " << occurrences.size() << " " << join(occurrences) << "\n";
    }
    for (const auto& [name, count] : others) {
        out << "host-call " << name << " " << count << "\n";
    }
}

int usage(const char* problem) {
    std::cerr << "session_driver: " << problem
              << "\nusage: session_driver [--list | --fail NAME OCCURRENCE] [--work DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef OCELON_OVER_REAL_USD
    // OpenUSD reads this as its libraries load, so the driver starts again with it set when the
    // caller has not (the tests set it): what the session drops is destroyed at once, not by a
    // worker thread that may still wait at exit while oneTBB's static destructors run.
    if (!std::getenv("WORK_SYNCHRONIZE_ASYNC_DESTROY_CALLS")) {
        ::setenv("WORK_SYNCHRONIZE_ASYNC_DESTROY_CALLS", "1", 1);
        ::execv("/proc/self/exe", argv);
        std::perror("session_driver: cannot restart");
        return 2;
    }
#endif
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list") {
            options.list = true;
        } else if (arg == "--fail" && i + 2 < argc) {
            options.fail_name = argv[++i];
            options.fail_occurrence = std::atoi(argv[++i]);
            if (options.fail_occurrence < 1) {
                return usage("the occurrence counts from 1");
            }
        } else if (arg == "--work" && i + 1 < argc) {
            options.work = argv[++i];
        } else {
            return usage(("unexpected argument " + arg).c_str());
        }
    }
    std::error_code ec;
    fs::create_directories(options.work, ec);
    const std::string work = fs::absolute(options.work).lexically_normal().string();
    const std::string stderr_file = work + "/stderr.txt";
    const std::string layer = work + "/session.usda";
    fs::remove(layer, ec);

    std::vector<std::string> summary;
    const auto fact = [&](const std::string& line) { summary.push_back(line); };
    Phases phases(options.list);
    DiagnosticLog diagnostics;
    {
        StderrToFile redirect(stderr_file);
        standin::maya::clear_faults();
        standin::maya::record_callers(options.list);
        if (!options.fail_name.empty()) {
            standin::maya::fail_call(options.fail_name, options.fail_occurrence);
        }

        phases.begin("load:ocelon_node");
        fact("load ocelon_node " +
             ok(standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_node.so")));
        phases.begin("load:ocelon_usdwriter");
        fact("load ocelon_usdwriter " +
             ok(standin::maya::load_plugin(OCELON_PLUGIN_DIR "/ocelon_usdwriter.so")));
        phases.begin("load:mayaUsdPlugin");
        fact("load mayaUsdPlugin " +
             ok(standin::maya::load_plugin(standin::mayausd::plugin_path())));

        phases.begin("open");
        fact("open " + ok(command("file -f -open " + quoted(OCELON_SWEEP_SCENE))));
        fact("nodes " + join(eye_names()));

        for (const MObject& node : standin::maya::nodes_of_type(kNodeType)) {
            phases.begin("draw:" + node_name(node));
            fact(draw_line(node));
        }

        phases.begin("export");
        const bool exported = command("mayaUSDExport -file " + quoted(layer));
        fact("export " + ok(exported));
        if (fs::is_regular_file(layer)) {
            for (const std::string& line : exported_lines(layer)) {
                fact(line);
            }
        }

        phases.begin("discover");
        const SdrShaderNodeConstPtr definition =
            SdrRegistry::GetInstance().GetShaderNodeByIdentifier(TfToken("DolvexEyeShader"));
        fact("discovery " +
             std::string(definition
                             ? "ok inputs=" + std::to_string(definition->GetInputNames().size())
                             : "failed"));

        phases.begin("scene");
        const bool still_open =
            fs::path(MFileIO::currentFile().asChar()) == fs::path(OCELON_SWEEP_SCENE);
        fact("scene " + std::string(still_open ? "open" : "closed") + " " + join(eye_names()));

        phases.begin("new");
        fact("new " + ok(command("file -f -new")));
        phases.begin("unload:ocelon_usdwriter");
        fact("unload ocelon_usdwriter " + ok(standin::maya::unload_plugin("ocelon_usdwriter")));
        phases.begin("unload:mayaUsdPlugin");
        fact("unload mayaUsdPlugin " + ok(standin::maya::unload_plugin("mayaUsdPlugin")));
        phases.begin("unload:ocelon_node");
        fact("unload ocelon_node " + ok(standin::maya::unload_plugin("ocelon_node")));
        phases.begin("end");
        standin::maya::record_callers(false);
        fact("left " + ocelon_sweep::holdings());
    }

    const std::string errors = read_file(stderr_file);
    for (const standin::maya::Message& m : standin::maya::messages()) {
        fact(std::string("message ") + kind_name(m.kind) + " " + one_line(m.text));
    }
    for (const std::string& r : ocelon_test::reports(errors)) {
        fact("report " + r);
    }
    for (const std::string& d : diagnostics.lines) {
        fact("usd " + one_line(d));
    }
    if (options.list) {
        print_calls(phases, std::cout);
    }
    for (const std::string& line : summary) {
        std::cout << line << "\n";
    }
    std::cout << "end" << std::endl;
    // What the session wrote to standard error, for whoever reads this run.
    std::cerr << errors;
    return 0;
}
