// ocelon_session: one whole session of the ocelon plug-ins on the stand-in hosts, as an artist
// and a pipeline run it with the real ones: load the Maya plug-ins found through the module file,
// open a scene, draw every eye shader in the viewport, export the scene to USD, and resolve the
// exported shaders through USD's shader registry; optionally keep pictures of what was drawn.

#include "definition_check.h"
#include "eye_sheet.h"
#include "material_check.h"
#include "modules.h"
#include "pictures.h"
#include "scene_meshes.h"
#include "scene_pictures.h"
#include "usd_images.h"
#include "viewport_images.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MPlug.h>
#include <maya/MRenderUtil.h>
#include <maya/MStateManager.h>
#include <maya/MString.h>
#include <standin/maya/session.h>
#include <standin/maya/viewport.h>
#include <standin/mayausd/write_job.h>

#include <pxr/base/tf/diagnosticMgr.h>
#include <pxr/base/tf/error.h>
#include <pxr/base/tf/status.h>
#include <pxr/base/tf/warning.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ocelon::session;

namespace {

// The Maya node type and the registry identifier differ in the case of their first letter, so they
// are not interchangeable: this one finds nodes in the scene, the next finds the definition and
// the exported shaders.
constexpr const char* kNodeType = "dolvexEyeShader";
constexpr const char* kIdentifier = "DolvexEyeShader";
// Environment variable that tells the two runs of this program apart. It is set just before the
// restart, and a process that finds it goes on with the session, so there is no endless chain of
// restarts.
constexpr const char* kStartedMarker = "OCELON_SESSION_MODULES_APPLIED";

// What the command line asked for. Frame numbers stay as the text that was typed, because they are
// pasted into MEL commands, and an empty string means that the option was not given.
struct Options {
    std::string scene;
    std::string output;
    std::string frame_range;  // "start end", empty for the default time only
    std::string frame;        // the frame drawn; empty for the range's start (or the scene's)
    std::string first_frame;  // the range's start
    std::string images;       // folder for pictures of the eye shaders, empty for none
};

// Prints the problem, when there is one, and then the usage text. It returns exit status 2, which
// sets a wrong command line apart from the 1 that fail() gives for a session that went wrong.
int usage(const char* problem) {
    if (problem) {
        std::cerr << "ocelon_session: " << problem << "\n";
    }
    std::cerr << "usage: ocelon_session [scene.ma] [--output file.usda] [--frame-range start end]\n"
                 "                      [--frame F] [--images dir]\n"
                 "  Without a scene, the bundled example scene is used. Maya module files are\n"
                 "  read from MAYA_MODULE_PATH (default: the module this tool belongs to).\n"
                 "  --images writes into dir <node>.viewport.png for every eye shader as the\n"
                 "  viewport drew it, <node>.usd.png for every exported eye material drawn by\n"
                 "  OpenUSD's Storm where the tool is built with it, scene.viewport.png and\n"
                 "  scene.usd.png of the scene's meshes (the Maya scene and the export), and\n"
                 "  eyes.png, a contact sheet of them (several sheets for many eyes, none over\n"
                 "  8192 pixels a side).\n"
                 "  --frame-range exports every frame from start to end; the viewport draws the\n"
                 "  frame --frame gives, else the range's start, else the scene's current time.\n";
    return 2;
}

// Accepts text that strtod reads to its very end as a finite value. "12.5" passes; "12a" stops at
// the "a", an empty string reads nothing, and "inf" and "nan" are not finite, so those are
// refused.
bool is_number(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value);
}

// Returns 1 so that main can print and leave in one statement. draw_eye_shaders calls it for the
// message alone and signals the failure with its own -1.
int fail(const std::string& message) {
    std::cerr << "ocelon_session: error: " << message << "\n";
    return 1;
}

// Goes up two levels from the running executable, so a tool at /m/bin/ocelon_session gives /m.
// When the link cannot be read the path is empty.
fs::path module_root_of_tool() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path().parent_path();
}

// Quotes text as a MEL string literal. A quote or backslash in a file name would otherwise end the
// literal early or start an escape: a"b becomes "a\"b" with its outer quotes.
std::string mel_string(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// Runs one MEL command without echoing it or recording it for undo. `result` is overwritten
// whether or not the command succeeded, so a caller that cares must look at the return value.
bool run(const std::string& command, std::string* result = nullptr) {
    MString text;
    const MStatus status = MGlobal::executeCommand(MString(command.c_str()), text, false, false);
    if (result) {
        *result = text.asChar();
    }
    return status == MStatus::kSuccess;
}

// Reads the module files and restarts the process with their environment, so that the hosts'
// libraries see their search paths from the moment they load, as under Maya.
int apply_modules_and_restart(char** argv) {
    // The tool's own module is the default only when the variable is unset; a value that is set,
    // even an empty one, is left alone.
    if (!std::getenv("MAYA_MODULE_PATH")) {
        ::setenv("MAYA_MODULE_PATH", module_root_of_tool().c_str(), 1);
    }
    std::vector<std::string> problems;
    const auto modules = apply_modules(split_path_list(std::getenv("MAYA_MODULE_PATH")), problems);
    // A module file with problems only causes a warning here. What stops the session is the lack
    // of a module named "ocelon", which is tested below.
    for (const std::string& p : problems) {
        std::cerr << "ocelon_session: warning: module file: " << p << "\n";
    }
    bool found = false;
    for (const Module& m : modules) {
        found = found || m.name == "ocelon";
        std::cout << "module   " << m.name << " " << m.version << " at " << m.root << "\n";
    }
    // Tested before the restart, so that the message can name the search path instead of a plug-in
    // failing to load later on.
    if (!found) {
        return fail("no ocelon module found on MAYA_MODULE_PATH (" +
                    std::string(std::getenv("MAYA_MODULE_PATH")) + ")");
    }
    ::setenv(kStartedMarker, "1", 1);
    // OpenUSD reads this when its libraries load: it destroys what a stage drops at once, where
    // by default a worker thread does it later, which may still be waiting at exit while oneTBB's
    // static destructors run (an abort now and then). A value already set is kept.
    ::setenv("WORK_SYNCHRONIZE_ASYNC_DESTROY_CALLS", "1", 0);
    // execv replaces the process image without running the stream destructors, so module lines
    // still in the buffer would be lost.
    std::cout.flush();
    ::execv("/proc/self/exe", argv);
    // Reached only when execv fails, since on success it does not return.
    return fail(std::string("cannot restart with the module environment: ") + std::strerror(errno));
}

// Loads a plug-in by its bare name, which leaves the choice of file to the host's search path. The
// path it was loaded from is printed afterwards, as that shows which copy was picked.
bool load_plugin(const std::string& name) {
    if (!run("loadPlugin " + mel_string(name))) {
        return false;
    }
    MObject plugin_object = MFnPlugin::findPlugin(MString(name.c_str()));
    MFnPlugin plugin(plugin_object);
    std::cout << "  loaded " << name << " from " << plugin.loadPath().asChar() << "\n";
    return true;
}

// Turns a parameter value into text for the log. The kinds are tried in a fixed order, and the
// integers are printed only when there are no floats: floats 0.5 and 1 give "0.5 1", and a value
// with neither gives an empty string.
std::string describe(const standin::maya::ParameterValue& v) {
    std::ostringstream out;
    if (v.texture) {
        out << "texture " << v.texture_path;
    } else if (v.sampler) {
        out << "sampler";
    } else if (!v.floats.empty()) {
        for (size_t i = 0; i < v.floats.size(); ++i) {
            out << (i ? " " : "") << v.floats[i];
        }
    } else {
        for (size_t i = 0; i < v.ints.size(); ++i) {
            out << (i ? " " : "") << v.ints[i];
        }
    }
    return out.str();
}

// The file the eye shader's texture names, as Maya finds it: empty when none is named or found;
// `missing` tells a name Maya does not find.
std::string texture_file(const MObject& node, bool* missing = nullptr) {
    const MFnDependencyNode fn(node);
    MStatus status;
    const MPlug plug = fn.findPlug("file", true, &status);
    // A plug that cannot be found or read gives an empty name, and an empty name skips the file
    // search. A shader without a texture is therefore neither found nor reported as missing.
    const MString name = status ? plug.asString(&status) : MString();
    MString exact;
    const bool found = status && name.length() != 0 &&
                       MRenderUtil::exactFileTextureName(name, false, MString(), fn.absoluteName(),
                                                         exact, &status);
    if (missing) {
        *missing = !found && status && name.length() != 0;
    }
    return found ? exact.asChar() : std::string();
}

// Warns about each eye shader whose texture names a file that Maya does not find: USD renderers
// would draw the eye without it.
void warn_missing_textures(const std::vector<MObject>& nodes) {
    std::string project;
    // The project folder goes into the warning because Maya looks up relative texture names from
    // it, so a wrong project is a common cause.
    run("workspace -q -rootDirectory", &project);
    for (const MObject& node : nodes) {
        bool missing = false;
        texture_file(node, &missing);
        if (missing) {
            const MFnDependencyNode fn(node);
            // Standard error is not buffered but standard output may be. Flushing first keeps the
            // warning after the lines that were printed before it when both go to the same place.
            std::cout.flush();
            std::cerr << "ocelon_session: warning: " << fn.name().asChar() << ": texture file "
                      << fn.findPlug("file", true).asString().asChar()
                      << " does not exist (project " << project << ")\n";
        }
    }
}

// The eye shader's pivot (world space) as it is now.
Point eye_pivot(const MObject& node) {
    // A null plug, as when the node lacks the attribute, skips the loop and leaves the pivot at
    // the origin.
    const MPlug plug = MFnDependencyNode(node).findPlug("eyePivot", true);
    Point pivot{0.0, 0.0, 0.0};
    for (unsigned i = 0; i < 3 && !plug.isNull(); ++i) {
        pivot[i] = plug.child(i).asDouble();
    }
    return pivot;
}

// Draws every eye shader on the preview sphere centred at its pivot, keeping the pictures in
// `pictures` and adding to `unreadable` each texture file that was found but could not be
// drawn; returns how many drew, or -1 after a failure.
int draw_eye_shaders(const std::vector<MObject>& nodes, std::vector<ViewportPicture>& pictures,
                     std::vector<std::string>& unreadable) {
    // Kept so that each node's preview settings start from the same base instead of from those of
    // the node before, and so that the base can be put back after the last node.
    const standin::maya::DrawSettings settings = standin::maya::draw_settings();
    int drawn = 0;
    for (const MObject& node : nodes) {
        const std::string name = MFnDependencyNode(node).name().asChar();
        const Point pivot = eye_pivot(node);
        standin::maya::set_draw_settings(preview_settings(settings, pivot));
        const standin::maya::DrawResult r = standin::maya::draw(node);
        if (!r.drawn) {
            fail("viewport could not draw " + name + ": " + r.problem);
            return -1;
        }
        ++drawn;
        // One picture is added per node, in the order of `nodes`. pivots_by_prim and
        // write_eye_sheet rely on this to pair pictures with eyes by index.
        pictures.push_back({name, image_of(r.picture), pivot});
        const std::string file = texture_file(node);
        // Maya found the file but the draw bound no texture, so the file exists and could not be
        // read. A name that Maya does not find gives an empty `file` here and has had its own
        // warning from warn_missing_textures.
        if (!file.empty() && r.texture_path.empty()) {
            unreadable.push_back(name + ": the viewport cannot read the texture file " + file);
        }
        std::cout << "  " << name << ": fragment graph \"" << r.fragment << "\"\n";
        // The draw may report no parameter name, and a fixed name is then printed so that the line
        // still says what is unbound.
        std::cout << "      " << (r.texture_parameter.empty() ? "eyeTexture" : r.texture_parameter)
                  << " <- " << (r.texture_path.empty() ? "(no texture bound)" : r.texture_path)
                  << "\n";
        const bool anisotropic =
            r.sampler_desc && r.sampler_desc->filter == MHWRender::MSamplerState::kAnisotropic;
        std::cout << "      "
                  << (r.sampler_parameter.empty() ? "eyeTextureSampler" : r.sampler_parameter)
                  << " <- "
                  << (r.sampler_desc ? (anisotropic ? "anisotropic sampler" : "sampler")
                                     : "(no sampler bound)")
                  << "\n";
        for (const auto& [parameter, value] : r.parameters) {
            // Textures and samplers have been printed above, and parameters that were not set are
            // left out.
            if (value.set && !value.texture && !value.sampler) {
                std::cout << "      " << parameter << " = " << describe(value) << "\n";
            }
        }
    }
    standin::maya::set_draw_settings(settings);
    return drawn;
}

// The pivot of every exported eye shader prim, as the viewport drew its node (`pictures[i]` is of
// `eyes[i]`).
std::map<std::string, Point> pivots_by_prim(const std::vector<MObject>& eyes,
                                            const std::vector<ViewportPicture>& pictures,
                                            const ExportedLayer& layer) {
    std::map<std::string, Point> pivots;
    // A node can feed several materials and has a prim in each, so one pivot may be stored under
    // several paths. An empty prim means that this material does not hold the node. Two nodes on
    // one prim would leave the later one's pivot, but main stops on that conflict before it calls
    // this.
    for (std::size_t i = 0; i < eyes.size() && i < pictures.size(); ++i) {
        for (const std::string& material : layer.materials) {
            const std::string prim = eye_prim(eyes[i], material, layer);
            if (!prim.empty()) {
                pivots[prim] = pictures[i].pivot;
            }
        }
    }
    return pivots;
}

// The warnings USD's diagnostics carry while it lives (the export's, say), printed as the
// session's own warnings as they come.
class WarningLog : public PXR_NS::TfDiagnosticMgr::Delegate {
public:
    // Registration lasts exactly as long as the object, so the scope in which it is declared
    // decides which diagnostics carry the label `what`.
    explicit WarningLog(const std::string& what) : m_what(what) {
        PXR_NS::TfDiagnosticMgr::GetInstance().AddDelegate(this);
    }
    ~WarningLog() override { PXR_NS::TfDiagnosticMgr::GetInstance().RemoveDelegate(this); }
    // The diagnostic manager holds the address of the registered object. A copy would never have
    // been added, yet its destructor would ask for its removal.
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // Errors are printed but not stored. warnings() returns warnings alone, which count_per_node
    // searches for the export's own account of a conflict.
    void IssueError(const PXR_NS::TfError& error) override { say("error", error.GetCommentary()); }
    void IssueFatalError(const PXR_NS::TfCallContext&, const std::string& message) override {
        say("fatal error", message);
    }
    // Status messages are dropped, as they would only clutter the session's output.
    void IssueStatus(const PXR_NS::TfStatus&) override {}
    void IssueWarning(const PXR_NS::TfWarning& warning) override {
        m_warnings.push_back(warning.GetCommentary());
        say("warning", warning.GetCommentary());
    }

    const std::vector<std::string>& warnings() const { return m_warnings; }

private:
    void say(const char* kind, const std::string& text) const {
        std::cout.flush();
        std::cerr << "ocelon_session: " << kind << ": " << m_what << ": " << text << "\n";
    }

    std::string m_what;
    std::vector<std::string> m_warnings;
};

}  // namespace

// Runs in two processes: the first checks the command line, applies the module files and restarts
// itself, and the second parses the same arguments again and does the five steps. Conflicts in the
// export end the session at once, while unreadable textures and mismatched inputs are collected
// and fail it only after the pictures are written. It returns 0 on success, 1 on a failed session
// and 2 on a wrong command line.
int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its values fails the count test and falls through to the branch for
        // unknown options, so a trailing "--output" is reported as "unknown option --output".
        if (arg == "--output" && i + 1 < argc) {
            options.output = argv[++i];
        } else if (arg == "--frame-range" && i + 2 < argc) {
            // These texts reach MEL commands without quotes, so they must be plain numbers before
            // they are stored.
            if (!is_number(argv[i + 1]) || !is_number(argv[i + 2])) {
                return usage("--frame-range needs two frame numbers");
            }
            // "--frame-range 1 24" gives "1 24" for the export command and "1" as the frame to
            // draw when --frame is absent.
            options.frame_range = std::string(argv[i + 1]) + " " + argv[i + 2];
            options.first_frame = argv[i + 1];
            i += 2;
        } else if (arg == "--frame" && i + 1 < argc) {
            if (!is_number(argv[i + 1])) {
                return usage("--frame needs a frame number");
            }
            options.frame = argv[++i];
        } else if (arg == "--images" && i + 1 < argc) {
            options.images = argv[++i];
            // An empty folder name is how the rest of main recognises that no pictures are wanted,
            // so accepting one here would silently ignore the option.
            if (options.images.empty()) {
                return usage("--images needs a folder");
            }
        } else if (arg == "-h" || arg == "--help") {
            return usage(nullptr);
        } else if (!arg.empty() && arg[0] == '-') {
            // Whatever starts with a dash is taken as an option, so a scene file named that way
            // has to be given with a folder, as in ./-a.ma.
            return usage(("unknown option " + arg).c_str());
        } else if (options.scene.empty()) {
            options.scene = arg;
        } else {
            return usage("more than one scene given");
        }
    }
    // This comes after the parsing, so a wrong command line is refused without a restart, and
    // before the first call into the hosts, which need the new environment.
    if (!std::getenv(kStartedMarker)) {
        return apply_modules_and_restart(argv);
    }

    if (options.scene.empty()) {
        options.scene = (module_root_of_tool() / "examples" / "eyes.ma").string();
    }
    if (!fs::is_regular_file(options.scene)) {
        return fail("scene file " + options.scene + " does not exist");
    }
    // Relative paths are resolved here against the working directory, so the MEL commands below
    // receive absolute ones and the host's current project has no say in them.
    options.scene = fs::absolute(options.scene).lexically_normal().string();
    // The default output takes the scene's name but not its folder: /a/eyes.ma is exported to
    // eyes.usda in the working directory.
    if (options.output.empty()) {
        options.output = fs::path(options.scene).stem().string() + ".usda";
    }
    options.output = fs::absolute(options.output).lexically_normal().string();
    if (!options.images.empty()) {
        options.images = fs::absolute(options.images).lexically_normal().string();
    }

    std::cout << "[1/5] loading plug-ins (MAYA_PLUG_IN_PATH="
              << (std::getenv("MAYA_PLUG_IN_PATH") ? std::getenv("MAYA_PLUG_IN_PATH") : "")
              << ")\n";
    // The plug-ins have to be loaded before the scene is opened, because the type of the eye
    // shader node must be registered when the file is read.
    for (const char* plugin : {"ocelon_node", "ocelon_usdwriter"}) {
        if (!load_plugin(plugin)) {
            return fail(std::string("cannot load the Maya plug-in ") + plugin +
                        " from MAYA_PLUG_IN_PATH");
        }
    }
    if (!run("loadPlugin " + mel_string(standin::mayausd::plugin_path()))) {
        return fail("cannot load the USD exporter of the host");
    }

    std::cout << "[2/5] opening " << options.scene << "\n";
    if (!run("file -open " + mel_string(options.scene))) {
        return fail("cannot open the scene " + options.scene);
    }
    // The order of this list is fixed from here on: the viewport pictures follow it and are
    // matched to it by index.
    const std::vector<MObject> eyes = standin::maya::nodes_of_type(kNodeType);
    std::cout << "  " << eyes.size() << " eye shader node(s)\n";
    if (eyes.empty()) {
        return fail("the scene has no " + std::string(kNodeType) + " node");
    }
    warn_missing_textures(eyes);
    // No node is in both this list and `meshless`, since that one takes only nodes that feed at
    // least one shading group. The two counts in the summary therefore never overlap. Being in
    // either list gives a warning and does not fail the session by itself.
    const std::vector<std::string> unexported = nodes_on_no_material(eyes);
    for (const std::string& name : unexported) {
        std::cout.flush();
        std::cerr << "ocelon_session: warning: " << name
                  << " is on no material (no shading group uses it): it is not exported\n";
    }
    // mayaUsd makes a material only for a shading group that exported meshes are assigned to.
    const std::vector<NodeGroups> meshless = nodes_on_no_mesh(eyes);
    for (const NodeGroups& node : meshless) {
        std::string groups;
        for (const std::string& group : node.groups) {
            groups += (groups.empty() ? "" : ", ") + group;
        }
        std::cout.flush();
        std::cerr << "ocelon_session: warning: " << node.node
                  << " is on no exported material, as no mesh is assigned to its shading group(s) "
                  << groups << ": it is not exported\n";
    }

    // With "--frame-range 1 24 --frame 5" the viewport draws frame 5 while the export still covers
    // 1 to 24. Without --frame it draws frame 1, and with neither option the time stays as the
    // scene set it.
    const std::string frame = !options.frame.empty() ? options.frame : options.first_frame;
    if (!frame.empty() && !run("currentTime " + frame)) {
        return fail("cannot go to frame " + frame);
    }
    std::string now;
    // The time is read back from the host rather than taken from the options, so it is also known
    // when no frame was given. Storm's pictures use the same value later.
    run("currentTime -q", &now);
    std::cout << "[3/5] drawing in the viewport at frame " << now << "\n";
    std::vector<ViewportPicture> viewport_pictures;
    // Textures that could not be read: the session goes on and fails at the end.
    std::vector<std::string> unreadable;
    const int drawn = draw_eye_shaders(eyes, viewport_pictures, unreadable);
    // The message has been printed by draw_eye_shaders, so only the exit status is left to give.
    if (drawn < 0) {
        return 1;
    }
    // The scene as the viewport draws it at this frame, from the camera that Storm's picture of
    // the export will share.
    ScenePictures scene;
    if (!options.images.empty()) {
        // The folder has to exist before the first picture is written. Each later step runs only
        // while `problem` is empty, so the first failure is the one reported.
        std::string problem = make_picture_folder(options.images);
        if (problem.empty()) {
            problem = write_viewport_images(viewport_pictures, options.images, std::cout);
        }
        if (problem.empty()) {
            problem = draw_scene_in_viewport(scene_meshes(), options.images, std::cout, scene);
        }
        if (!problem.empty()) {
            return fail(problem);
        }
    }

    std::cout << "[4/5] exporting to " << options.output << "\n";
    std::string export_command = "mayaUSDExport -file " + mel_string(options.output);
    if (!options.frame_range.empty()) {
        export_command += " -frameRange " + options.frame_range;
    }
    std::vector<std::string> export_warnings;
    {
        // The block ends the log's life right after the export, so that diagnostics from the
        // registry and the checks below are not labelled as the export's. The warnings are copied
        // out before that, because they belong to the log.
        WarningLog log("export");
        // The command's status is not taken as proof enough: the output must also be there as a
        // regular file, since the checks below open it.
        if (!run(export_command) || !fs::is_regular_file(options.output)) {
            return fail("the export to " + options.output + " failed");
        }
        export_warnings = log.warnings();
    }

    std::cout << "[5/5] resolving " << kIdentifier << " through the shader registry\n";
    const Definition definition = resolve_definition(kIdentifier);
    if (!definition.found) {
        return fail(std::string("the shader registry has no definition of ") + kIdentifier +
                    " (PXR_PLUGINPATH_NAME=" +
                    (std::getenv("PXR_PLUGINPATH_NAME") ? std::getenv("PXR_PLUGINPATH_NAME") : "") +
                    ")");
    }
    std::cout << "  definition " << definition.uri << " with " << definition.inputs.size()
              << " inputs\n";
    std::string problem;
    const ExportedLayer layer =
        check_exported_shaders(options.output, kIdentifier, definition, problem);
    if (!problem.empty()) {
        return fail(problem);
    }
    const std::vector<ShaderCheck>& checks = layer.shaders;
    // Nodes without a material or a mesh have only been warned about so far. When that leaves no
    // eye shader in the export there is nothing to check, and the session fails.
    if (checks.empty()) {
        return fail("no eye shader is exported to " + options.output +
                    ": the export makes a material only for a shading group with a mesh "
                    "assigned, and no eye shader is upstream of one");
    }
    int mismatches = 0;
    for (const ShaderCheck& c : checks) {
        std::cout << "  " << c.prim << ": " << c.inputs << " inputs, "
                  << (c.mismatches.empty() ? "all declared with their types" : "MISMATCH") << "\n";
        for (const std::string& m : c.mismatches) {
            std::cout << "      " << m << "\n";
            // Counts disagreeing inputs and outputs, not shaders: one shader with two mistyped
            // inputs adds 2. The failure itself waits until the pictures have been made.
            ++mismatches;
        }
    }
    // An eye shader is exported in every material it is upstream of, each time on a prim of its
    // own: the counts are compared node by node.
    const ExportCount count = count_per_node(eyes, layer, export_warnings);
    for (const NodeExport& node : count.nodes) {
        std::cout << "  " << node.node << ": ";
        // The node counts towards no material, and looking its name up in `meshless` tells which
        // of the two reasons to print.
        if (node.materials == 0) {
            const bool no_mesh =
                std::any_of(meshless.begin(), meshless.end(),
                            [&](const NodeGroups& m) { return m.node == node.node; });
            std::cout << (no_mesh ? "on shading groups without meshes" : "on no material")
                      << ", not exported\n";
            continue;
        }
        std::cout << "exported to";
        for (std::size_t i = 0; i < node.prims.size(); ++i) {
            std::cout << (i == 0 ? " " : ", ") << node.prims[i];
            // `shared_with` runs parallel to `prims`, with an empty text where no other node
            // landed on the same prim.
            if (!node.shared_with[i].empty()) {
                std::cout << " (so is " << node.shared_with[i] << ")";
            }
        }
        // A node can belong to a material and still have no prim there. It is then listed as
        // exported to "nothing", and the reason is among the problems printed next.
        std::cout << (node.prims.empty() ? " nothing" : "") << "\n";
    }
    if (!count.problems.empty()) {
        // The first problem is held back for fail(), so that the session's error line comes last.
        // With three problems, the second and third are printed as "also" before it.
        for (std::size_t i = 1; i < count.problems.size(); ++i) {
            std::cerr << "ocelon_session: also: " << count.problems[i] << "\n";
        }
        return fail(count.problems.front());
    }

    // Pictures are made also of what disagrees with the definition, and say why.
    if (!options.images.empty()) {
        // Storm draws the exported frame that the viewport drew.
        const double drawn_frame = std::strtod(now.c_str(), nullptr);
        std::vector<UsdPicture> usd_pictures;
        std::string images_problem =
            write_usd_images(options.output, layer, pivots_by_prim(eyes, viewport_pictures, layer),
                             drawn_frame, options.images, std::cout, usd_pictures);
        // The camera was set when the viewport drew the scene, so without that picture there is
        // none to share with Storm.
        if (images_problem.empty() && scene.drawn) {
            images_problem = write_usd_scene_image(options.output, scene.camera, drawn_frame,
                                                   options.images, std::cout, scene.usd);
        }
        // The sheet comes last because its cells refer to the USD pictures and to the scene's
        // picture, which the two calls above fill in.
        if (images_problem.empty()) {
            images_problem = write_eye_sheet(options.images, eyes, viewport_pictures, usd_pictures,
                                             layer, scene, std::cout);
        }
        if (!images_problem.empty()) {
            return fail(images_problem);
        }
        // A picture's `problem` does not stop the writing. It joins the viewport's unreadable
        // textures, so that one message lists them together.
        for (const UsdPicture& p : usd_pictures) {
            if (!p.problem.empty()) {
                unreadable.push_back(p.problem);
            }
        }
        if (!scene.usd.problem.empty()) {
            unreadable.push_back(scene.usd.problem);
        }
    }
    // Tested before the mismatches, so when there are both, the final error names the textures;
    // the mismatches have already been listed under their shaders.
    if (!unreadable.empty()) {
        std::string message = "texture files that cannot be read:";
        for (const std::string& u : unreadable) {
            message += "\n    " + u;
        }
        return fail(message);
    }
    if (mismatches) {
        return fail(std::to_string(mismatches) +
                    " exported input(s) or output(s) disagree with the definition");
    }

    // Reached only with no mismatch left, hence "all matching". The first number counts nodes and
    // the second counts prims, so one eye shader in two materials reads as 1 drawn and 2 exported.
    std::cout << "summary: " << drawn << " eye shader(s) drawn, " << checks.size()
              << " exported to " << options.output << ", all matching the " << kIdentifier
              << " definition";
    if (!unexported.empty()) {
        std::cout << "; " << unexported.size() << " on no material, not exported";
    }
    if (!meshless.empty()) {
        std::cout << "; " << meshless.size() << " on shading groups without meshes, not exported";
    }
    std::cout << "\n";
    return 0;
}
