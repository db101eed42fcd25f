// Plug-ins: MFnPlugin and the manager that loads libraries and calls their entry points.
#include "host.h"

#define MNoVersionString  // the version symbols belong to plug-ins, not the host
#include <maya/MFnPlugin.h>

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

// Loads plug-in libraries, calls their entry points and gives plug-in code the function set
// through which it names itself and adds node types. loadPlugin turns a path or bare name into a
// file, opens it, finds both entry points and calls the first with an object wrapping a Plugin
// record. The plug-in builds an MFnPlugin on that object, and its registrations go to the type
// registry and are noted on the record. Unloading runs the other way: nodes go first, then types
// and callbacks, and the library last. The session's pluginInInit tells the constructor whose
// entry point is running.
OPENMAYA_MAJOR_NAMESPACE_OPEN

using detail::Plugin;
using detail::pluginOf;
using detail::report;
using detail::session;

MFnPlugin::MFnPlugin() = default;

// Binds the function set to a plug-in record. When either check fails, m_object stays as
// default-built and the reason goes to ReturnStatus.
MFnPlugin::MFnPlugin(MObject& object, const char* vendor, const char* version,
                     const char* requiredApiVersion, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnPlugin::MFnPlugin");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    auto p = pluginOf(object);
    if (!p) {
        report(ReturnStatus, MStatus::kInvalidParameter);
        return;
    }
    m_object = object;
    // unloadPlugin sets pluginInInit too, but loaded is still true then, so an MFnPlugin built
    // inside uninitializePlugin leaves the stored vendor and version alone.
    if (session().pluginInInit == p.get() && !p->loaded) {
        // The identity given while the plug-in initializes is the one the host keeps.
        p->vendor = vendor != nullptr ? vendor : "Unknown";
        p->version = version != nullptr ? version : "Unknown";
        p->apiVersion = requiredApiVersion != nullptr ? requiredApiVersion : "Any";
    }
    report(ReturnStatus, MStatus::kSuccess);
}

// Delegates to the overload above so that both apply the same checks; the cast only lets a const
// object reach it.
MFnPlugin::MFnPlugin(const MObject& object, const char* vendor, const char* version,
                     const char* requiredApiVersion, MStatus* ReturnStatus)
    : MFnPlugin(const_cast<MObject&>(object), vendor, version, requiredApiVersion, ReturnStatus) {}

MFnPlugin::~MFnPlugin() = default;
MFn::Type MFnPlugin::type() const {
    return MFn::kPlugin;
}
const char* MFnPlugin::className() {
    return "MFnPlugin";
}

namespace {

// Shared entry check of the methods below. It reports to rs on each path and returns null unless
// m_object leads to a record, so callers only test the pointer. The shared_ptr also keeps the
// record alive for the length of the call.
std::shared_ptr<Plugin> begin(const MFnPlugin* fn, const MObject& o, const char* method,
                              MStatus* rs) {
    auto code = detail::fault(fn, "MFnPlugin", method);
    if (code != MStatus::kSuccess) {
        report(rs, code);
        return nullptr;
    }
    auto p = pluginOf(o);
    report(rs, p ? MStatus::kSuccess : MStatus::kInvalidParameter);
    return p;
}

}  // namespace

// The getters return a default MString when begin fails, so only ReturnStatus tells a failure from
// a value that is really empty.
MString MFnPlugin::vendor(MStatus* ReturnStatus) const {
    auto p = begin(this, m_object, "vendor", ReturnStatus);
    return p ? MString(p->vendor.c_str()) : MString();
}
MString MFnPlugin::version(MStatus* ReturnStatus) const {
    auto p = begin(this, m_object, "version", ReturnStatus);
    return p ? MString(p->version.c_str()) : MString();
}
MString MFnPlugin::apiVersion(MStatus* ReturnStatus) const {
    auto p = begin(this, m_object, "apiVersion", ReturnStatus);
    return p ? MString(p->apiVersion.c_str()) : MString();
}
MString MFnPlugin::name(MStatus* ReturnStatus) const {
    auto p = begin(this, m_object, "name", ReturnStatus);
    return p ? MString(p->name.c_str()) : MString();
}
MString MFnPlugin::loadPath(MStatus* ReturnStatus) const {
    auto p = begin(this, m_object, "loadPath", ReturnStatus);
    return p ? MString(p->loadPath.c_str()) : MString();
}
// The second argument is ignored. Set the name before registering nodes: registerNode copies the
// current name into each type, and deregisterNode and unloadPlugin match types by that copy.
MStatus MFnPlugin::setName(const MString& newName, bool) {
    MStatus s;
    auto p = begin(this, m_object, "setName", &s);
    if (!p) {
        return s;
    }
    if (newName.length() == 0) {
        return MStatus::kInvalidParameter;
    }
    p->name = newName.asChar();
    return MStatus::kSuccess;
}
MStatus MFnPlugin::setVersion(const MString& newVersion) {
    MStatus s;
    auto p = begin(this, m_object, "setVersion", &s);
    if (!p) {
        return s;
    }
    p->version = newVersion.asChar();
    return MStatus::kSuccess;
}

// Fills in a NodeType and hands it to registerType, which checks for clashes and runs initFunction
// before returning. The function pointers lead into the plug-in's library, so the type must be
// gone before that library is closed.
MStatus MFnPlugin::registerNode(const MString& typeName, const MTypeId& typeId,
                                MCreatorFunction creatorFunction, MInitializeFunction initFunction,
                                MPxNode::Type type, const MString* classification) {
    MStatus s;
    auto p = begin(this, m_object, "registerNode", &s);
    if (!p) {
        return s;
    }
    auto t = std::make_shared<detail::NodeType>();
    t->name = typeName.asChar();
    t->id = detail::Access::typeId(typeId);
    t->creator = creatorFunction;
    t->initialize = initFunction;
    t->pxType = type;
    t->classification = classification != nullptr ? classification->asChar() : "";
    t->apiType = MFn::kPluginDependNode;
    // This name is the ownership mark: unloadPlugin uses it to find the nodes that depend on the
    // plug-in.
    t->plugin = p->name;
    std::string error;
    s = detail::registerType(t, &error);
    if (!s) {
        detail::showError(error);
        return s;
    }
    // Noted only after success, so removeTypesOf later takes out only types this plug-in really
    // added, not one whose id clashed with another's.
    p->typeIds.push_back(t->id);
    return MStatus::kSuccess;
}

// Removes a type only if this plug-in owns it. An unknown id and an id owned by another plug-in or
// by the host get the same error.
MStatus MFnPlugin::deregisterNode(const MTypeId& typeId) {
    MStatus s;
    auto p = begin(this, m_object, "deregisterNode", &s);
    if (!p) {
        return s;
    }
    unsigned int id = detail::Access::typeId(typeId);
    detail::NodeType* t = session().typeById(id);
    if (t == nullptr || t->plugin != p->name) {
        detail::showError("Cannot deregister node type with id " + std::to_string(id) +
                          ": it is not registered by plug-in \"" + p->name + "\".");
        return MStatus::kFailure;
    }
    std::string error;
    // This fails while nodes of the type exist; the id then stays in typeIds, so a later unload
    // can still remove it.
    s = detail::deregisterType(id, &error);
    if (!s) {
        detail::showError(error);
        return s;
    }
    p->typeIds.erase(std::remove(p->typeIds.begin(), p->typeIds.end(), id), p->typeIds.end());
    return MStatus::kSuccess;
}

// Finds loaded plug-ins only. A plug-in that looks itself up inside initializePlugin gets a null
// object, because loaded is set after that function returns.
MObject MFnPlugin::findPlugin(const MString& pluginName) {
    for (auto& p : session().plugins) {
        if (p->loaded && p->name == pluginName.asChar()) {
            return detail::Access::wrap(p);
        }
    }
    return MObject();
}

// ---------------------------------------------------------------------------------------------

namespace detail {

namespace {

using EntryPoint = MStatus (*)(MObject);

namespace fs = std::filesystem;

// Resolves symbolic links so that two spellings of one file compare equal. If the path cannot be
// resolved, it comes back unchanged.
std::string realPath(const std::string& path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) != nullptr ? std::string(buf) : path;
}

// The file name without its directory and ".so" is the plug-in's key: "/a/b/foo.so" and "foo" both
// give "foo". A file called just ".so" keeps its name, since the size must exceed 3.
std::string pluginNameOf(const std::string& path) {
    std::string file = fs::path(path).filename().string();
    if (file.size() > 3 && file.compare(file.size() - 3, 3, ".so") == 0) {
        file.resize(file.size() - 3);
    }
    return file;
}

// The library to load for a path or a bare name (searched on MAYA_PLUG_IN_PATH).
bool resolve(const std::string& arg, std::string* path, std::string* error) {
    // The error_code overload makes an unreadable path count as absent instead of throwing. A
    // directory does not count either.
    auto exists = [](const fs::path& p) {
        std::error_code ec;
        return fs::is_regular_file(p, ec);
    };
    // A slash means a path, and the search list is not used. The result is true even if no such
    // file exists; dlopen then fails and supplies the message.
    if (arg.find('/') != std::string::npos) {
        fs::path p = fs::absolute(fs::path(arg)).lexically_normal();
        if (!exists(p) && exists(p.string() + ".so")) {
            p = p.string() + ".so";
        }
        *path = p.string();
        return true;
    }
    const char* env = std::getenv("MAYA_PLUG_IN_PATH");
    std::string dirs = env != nullptr ? env : "";
    size_t pos = 0;
    // With "a:b" the pieces start at 0 and 2, and the missing second colon ends the loop. Using <=
    // lets an empty list or a trailing colon through as one empty piece, which is skipped below.
    while (pos <= dirs.size()) {
        size_t next = dirs.find(':', pos);
        std::string dir =
            dirs.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (!dir.empty()) {
            // Both spellings are tried in one directory before the next, so an earlier directory
            // wins even if only its ".so" form exists.
            for (const std::string& file : {arg, arg + ".so"}) {
                fs::path p = fs::absolute(fs::path(dir) / file).lexically_normal();
                if (exists(p)) {
                    *path = p.string();
                    return true;
                }
            }
        }
        if (next == std::string::npos) {
            break;
        }
        pos = next + 1;
    }
    *error = "Plug-in, \"" + arg + "\", was not found on MAYA_PLUG_IN_PATH.";
    return false;
}

// An entry point defined by the library itself (not by one of the libraries it links).
EntryPoint findEntry(void* handle, const std::string& libPath, const char* cName,
                     const char* mangled) {
    std::string lib = realPath(libPath);
    // The plain C name is tried first, then the C++ one, for plug-ins that declare the function
    // without extern "C".
    for (const char* symbol : {cName, mangled}) {
        void* p = dlsym(handle, symbol);
        Dl_info info;
        // dlsym on a handle also searches the libraries it depends on, so a symbol found there
        // must be rejected by comparing the file that defines it.
        if (p != nullptr && dladdr(p, &info) != 0 && info.dli_fname != nullptr &&
            realPath(info.dli_fname) == lib) {
            return reinterpret_cast<EntryPoint>(p);
        }
    }
    return nullptr;
}

// Itanium C++ ABI names. The API namespace is spelled out in them, so they must change together
// with the namespace plug-ins are compiled against.
const char* kInitMangled = "_Z16initializePluginN8Autodesk4Maya16OpenMaya202400007MObjectE";
const char* kUninitMangled = "_Z18uninitializePluginN8Autodesk4Maya16OpenMaya202400007MObjectE";

// quiet silences the message only; the caller still returns its failure status.
void report(bool quiet, const std::string& text) {
    if (!quiet) {
        showError(text);
    }
}

// deregisterType refuses a type that still has nodes, and that refusal is dropped here. This is
// why unloadPlugin and unloadAllPlugins delete the nodes first.
void removeTypesOf(Plugin& p) {
    std::string error;
    for (unsigned int id : std::vector<unsigned int>(p.typeIds)) {
        deregisterType(id, &error);
    }
    p.typeIds.clear();
}

}  // namespace

// Loads and initializes one plug-in. name may be null and is written only on success.
MStatus loadPlugin(const std::string& pathOrName, std::string* name, bool quiet) {
    Session& s = session();
    std::string path;
    std::string error;
    if (!resolve(pathOrName, &path, &error)) {
        report(quiet, error);
        return MStatus::kFailure;
    }
    std::string pluginName = pluginNameOf(path);
    // Loading twice succeeds without running initializePlugin again. The match is by name alone,
    // so "/y/foo.so" counts as loaded once "/x/foo.so" is.
    if (Plugin* loaded = s.pluginByName(pluginName); loaded != nullptr && loaded->loaded) {
        if (name != nullptr) {
            *name = pluginName;
        }
        return MStatus::kSuccess;
    }
    // RTLD_NOW makes an unresolved function fail here rather than in the middle of a later call.
    // RTLD_GLOBAL offers the library's symbols to those loaded after it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        report(quiet, "Unable to dynamically load : " + path + "\n" + (why ? why : ""));
        return MStatus::kFailure;
    }
    EntryPoint init = findEntry(handle, path, "initializePlugin", kInitMangled);
    EntryPoint uninit = findEntry(handle, path, "uninitializePlugin", kUninitMangled);
    // Both entry points are required before either is called, so a library lacking its
    // uninitializer is closed before it can register anything.
    if (init == nullptr || uninit == nullptr) {
        dlclose(handle);
        report(quiet, std::string(init == nullptr ? "initializePlugin" : "uninitializePlugin") +
                          " function could not be found in plug-in: " + path);
        return MStatus::kFailure;
    }
    auto p = std::make_shared<Plugin>();
    p->name = pluginName;
    p->path = path;
    p->loadPath = fs::path(path).parent_path().string();
    p->handle = handle;
    // Drop the record of an earlier failed attempt; its registrations go with it.
    for (auto it = s.plugins.begin(); it != s.plugins.end();) {
        if ((*it)->name == pluginName && !(*it)->loaded) {
            removeTypesOf(**it);
            it = s.plugins.erase(it);
        } else {
            ++it;
        }
    }
    s.plugins.push_back(p);
    // Saved and restored rather than reset to null, so a plug-in that loads another from its own
    // entry point is current again afterwards.
    Plugin* saved = s.pluginInInit;
    s.pluginInInit = p.get();
    MStatus status = init(Access::wrap(p));
    s.pluginInInit = saved;
    if (!status) {
        // What the plug-in registered stays; its library stays mapped, since callbacks it
        // installed may still point into it.
        report(quiet, "initializePlugin function failed (" + pluginName + ")");
        return status;
    }
    // Set only now: until here the record is listed but counts as a failed attempt, which the next
    // load of the same name would drop.
    p->loaded = true;
    if (name != nullptr) {
        *name = pluginName;
    }
    return MStatus::kSuccess;
}

// Unloads by name or path. Without force, a single node of the plug-in's types is enough to
// refuse; with force, those nodes are deleted first.
MStatus unloadPlugin(const std::string& nameOrPath, bool force) {
    Session& s = session();
    std::string pluginName = pluginNameOf(nameOrPath);
    std::shared_ptr<Plugin> p;
    // Copying the shared_ptr keeps the record usable after it is erased from the session's list
    // further down.
    for (auto& candidate : s.plugins) {
        if (candidate->loaded && candidate->name == pluginName) {
            p = candidate;
        }
    }
    if (!p) {
        showError("Plug-in \"" + pluginName + "\" is not loaded.");
        return MStatus::kFailure;
    }
    // The nodes are gathered first because deleteNode erases from s.nodes, which would upset a
    // loop running over it.
    std::vector<std::shared_ptr<Node>> inUse;
    for (auto& n : s.nodes) {
        if (n->type && n->type->plugin == p->name) {
            inUse.push_back(n);
        }
    }
    if (!inUse.empty() && !force) {
        showError("Plug-in \"" + p->name + "\" is still in use by node \"" + inUse[0]->name +
                  "\" and cannot be unloaded.");
        return MStatus::kFailure;
    }
    // Deleting a parent also deletes its children, so a later entry may already be dead;
    // deleteNode returns at once for those.
    for (auto& n : inUse) {
        deleteNode(n);
    }
    if (p->handle == nullptr) {
        // Plug-in code linked into the process: nothing to call or close.
        removeTypesOf(*p);
        s.plugins.erase(std::remove(s.plugins.begin(), s.plugins.end(), p), s.plugins.end());
        p->loaded = false;
        return MStatus::kSuccess;
    }
    EntryPoint uninit = findEntry(p->handle, p->path, "uninitializePlugin", kUninitMangled);
    Plugin* saved = s.pluginInInit;
    s.pluginInInit = p.get();
    MStatus status = uninit != nullptr ? uninit(Access::wrap(p)) : MStatus(MStatus::kFailure);
    s.pluginInInit = saved;
    // On failure, or with no entry point found, the plug-in stays listed, loaded and mapped.
    if (!status) {
        showError("uninitializePlugin function failed (" + p->name + ")");
        return status;
    }
    // Whatever the plug-in left behind must not outlive its code.
    removeTypesOf(*p);
    // Needs the open handle to tell which callbacks belong to the library, so it has to come
    // before dlclose.
    removeCallbacksInLibrary(p->handle);
    p->loaded = false;
    s.plugins.erase(std::remove(s.plugins.begin(), s.plugins.end(), p), s.plugins.end());
    dlclose(p->handle);
    p->handle = nullptr;
    return MStatus::kSuccess;
}

// Works on a copy of the list, since unloadPlugin erases from the original, and goes backwards so
// that later plug-ins leave before those they may rely on.
void unloadAllPlugins() {
    Session& s = session();
    std::vector<std::shared_ptr<Plugin>> loaded;
    for (auto& p : s.plugins) {
        if (p->loaded) {
            loaded.push_back(p);
        }
    }
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        if (!unloadPlugin((*it)->name, true) && (*it)->handle != nullptr) {
            // A refused unload: the plug-in's registrations and callbacks go anyway; its library
            // stays mapped.
            removeCallbacksInLibrary((*it)->handle);
        }
    }
    // An empty plugin name marks a type that no plug-in registered, and nodes of such types stay.
    // The rest must go before removeTypesOf below, or their types would be refused.
    for (auto& n : std::vector<std::shared_ptr<Node>>(s.nodes)) {
        if (n->type && !n->type->plugin.empty()) {
            deleteNode(n);
        }
    }
    // Failed loads and refused unloads: their registrations go, their libraries stay mapped.
    for (auto& p : s.plugins) {
        removeTypesOf(*p);
    }
    s.plugins.clear();
}

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
