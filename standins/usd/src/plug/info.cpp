/*
 * Reads plug-in description files, JSON with '#' comment lines, and passes each valid entry to a
 * callback. Plug_ReadPlugInfo sends each path through ReadTopLevel to _ReadPath, which expands
 * wildcards; _ReadFile parses one file, gives its entries to _ReadPlugin and then follows its
 * includes back through _ReadPath. The addVisitedPath callback must return false for a file it has
 * already seen, because that is what ends include cycles. An error drops the entry or file
 * concerned, and reading goes on with the rest.
 */
#include "plug/info.h"

#include "pxr/base/js/json.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/fileUtils.h"
#include "pxr/base/tf/pathUtils.h"
#include "pxr/base/tf/stringUtils.h"

#include <fnmatch.h>

#include <fstream>
#include <set>
#include <sstream>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Blanks every line whose first non-blank character is '#', keeping line numbers.
std::string _StripComments(const std::string& text) {
    std::string result;
    std::istringstream in(text);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // The newline goes before each line but the first, so a blanked line still counts and
        // parse errors point at the right line of the file.
        if (!first)
            result += '\n';
        first = false;
        size_t pos = line.find_first_not_of(" \t\r");
        // Only whole-line comments go: a '#' after JSON text on the same line is kept and reaches
        // the parser.
        if (pos == std::string::npos || line[pos] != '#')
            result += line;
    }
    return result;
}

bool _HasWildcard(const std::string& path) {
    return path.find_first_of("*?[") != std::string::npos;
}

// Expands '*' within one component and '**' across components; names that start with '.'
// match only a pattern that starts with one.
void _Glob(const std::string& dir, const std::vector<std::string>& parts, size_t index,
           std::vector<std::string>* out) {
    // All parts are used up, so dir is now a complete match.
    if (index == parts.size()) {
        out->push_back(dir);
        return;
    }
    const std::string& part = parts[index];
    // Avoids a doubled slash at the root and a leading slash for relative patterns: "/" gives
    // "/usr", "" gives "usr".
    std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    if (part == "**") {
        _Glob(dir, parts, index + 1, out);
        std::vector<std::string> subdirs;
        // Symbolic links are not requested, so '**' does not descend through them and a link back
        // to a parent cannot cause endless recursion.
        if (TfReadDir(dir.empty() ? "." : dir, &subdirs, nullptr, nullptr))
            for (const std::string& d : subdirs)
                if (d[0] != '.')
                    _Glob(prefix + d, parts, index, out);
    } else if (_HasWildcard(part)) {
        std::vector<std::string> subdirs, files, links;
        // A folder that cannot be read yields no matches and no error. This also covers a plain
        // file met in the middle of a pattern.
        if (!TfReadDir(dir.empty() ? "." : dir, &subdirs, &files, &links))
            return;
        for (auto* names : {&subdirs, &files, &links})
            for (const std::string& n : *names)
                if (fnmatch(part.c_str(), n.c_str(), FNM_PERIOD) == 0)
                    _Glob(prefix + n, parts, index + 1, out);
    } else {
        // A literal part needs no folder listing; the existence test cuts off branches that cannot
        // match.
        std::string next = prefix + part;
        if (TfPathExists(next, true))
            _Glob(next, parts, index + 1, out);
    }
}

class _Reader {
public:
    _Reader(const std::function<bool(const std::string&)>& addVisitedPath,
            const std::function<void(const Plug_RegistrationMetadata&)>& addPlugin)
        : _addVisitedPath(addVisitedPath), _addPlugin(addPlugin) {}

    // A path given to RegisterPlugins: a folder stands for its plugInfo.json.
    void ReadTopLevel(const std::string& path) {
        if (TfIsRelativePath(path)) {
            TF_RUNTIME_ERROR("Plugin info file %s is not absolute", path.c_str());
            return;
        }
        // Taking the last character needs a non-empty path, which Plug_ReadPlugInfo ensures. "/p"
        // as a folder becomes "/p/plugInfo.json"; a path ending in '/' is completed in _ReadPath.
        if (path.back() != '/' && !_HasWildcard(path) && TfIsDir(path, true))
            _ReadPath(path + "/plugInfo.json");
        else
            _ReadPath(path);
    }

private:
    // A path that ends in '/' stands for the plugInfo.json in it; the matches of a glob, and
    // other paths, are read as files.
    void _ReadPath(const std::string& path) {
        const std::string target = path.back() == '/' ? path + "plugInfo.json" : path;
        if (!_HasWildcard(target)) {
            _ReadFile(target);
            return;
        }
        std::vector<std::string> matches;
        _Glob(target[0] == '/' ? "/" : "", TfStringTokenize(target, "/"), 0, &matches);
        for (const std::string& match : matches)
            _ReadFile(match);
    }

    void _ReadFile(const std::string& file) {
        // The callback comes first, so it is told of missing files too. Missing and already
        // visited files are skipped silently, which lets descriptions name optional includes.
        if (!_addVisitedPath(file) || !TfPathExists(file))
            return;
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return;
        std::stringstream buffer;
        buffer << in.rdbuf();

        JsParseError error;
        const JsValue root = JsParseString(_StripComments(buffer.str()), &error);
        // Null stands for a failed parse, but a file whose whole content is the JSON word null
        // ends up here as well.
        if (root.IsNull()) {
            TF_RUNTIME_ERROR("Plugin info file %s couldn't be read (line %d, col %d): %s",
                             file.c_str(), error.line, error.column, error.reason.c_str());
            return;
        }
        if (!root.IsObject()) {
            TF_RUNTIME_ERROR("Plugin info file %s did not contain a JSON object", file.c_str());
            return;
        }
        const JsObject& top = root.GetJsObject();
        // Keeps the trailing slash, "/p/" for "/p/plugInfo.json", so that a relative include can
        // simply be appended.
        const std::string dir = TfGetPathName(file);

        auto plugins = top.find("Plugins");
        if (plugins != top.end()) {
            // A 'Plugins' value of the wrong type is reported, but the includes below are still
            // read.
            if (!plugins->second.IsArray()) {
                TF_RUNTIME_ERROR("Plugin info file %s key 'Plugins' doesn't hold an array",
                                 file.c_str());
            } else {
                const JsArray& entries = plugins->second.GetJsArray();
                for (size_t i = 0; i < entries.size(); ++i)
                    _ReadPlugin(file, dir, i, entries[i]);
            }
        }

        // Included files are read once this one is done.
        std::vector<std::string> included;
        auto includes = top.find("Includes");
        if (includes != top.end()) {
            if (!includes->second.IsArray()) {
                TF_RUNTIME_ERROR("Plugin info file %s key 'Includes' doesn't hold an array",
                                 file.c_str());
            } else {
                const JsArray& entries = includes->second.GetJsArray();
                for (size_t i = 0; i < entries.size(); ++i) {
                    if (!entries[i].IsString()) {
                        TF_RUNTIME_ERROR(
                            "Plugin info file %s key 'Includes' index %zu doesn't hold a string",
                            file.c_str(), i);
                        continue;
                    }
                    const std::string& include = entries[i].GetString();
                    if (include.empty())
                        continue;
                    std::string path =
                        TfNormPath(TfIsRelativePath(include) ? dir + include : include);
                    // Normalizing removes a trailing slash, yet _ReadPath needs it to tell a
                    // folder from a file. From "/p/plugInfo.json", "sub/" becomes "/p/sub", gets
                    // its slash back and leads to "/p/sub/plugInfo.json".
                    if (include.back() == '/' && path.back() != '/')
                        path += '/';
                    included.push_back(path);
                }
            }
        }

        // Unknown keys are reported after the plug-ins were handled and do not undo them.
        for (const auto& kv : top)
            if (kv.first != "Plugins" && kv.first != "Includes")
                TF_RUNTIME_ERROR("Plugin info file %s has unknown key %s", file.c_str(),
                                 kv.first.c_str());

        for (const std::string& path : included)
            _ReadPath(path);
    }

    // Checks one entry and builds its metadata. Every failed check returns early, so addPlugin is
    // reached only by entries that passed them all.
    void _ReadPlugin(const std::string& file, const std::string& dir, size_t index,
                     const JsValue& value) {
        const std::string where =
            TfStringPrintf("Plugin info file %s Plugins[%zu]", file.c_str(), index);
        // Reports only; the caller must still return to drop the entry.
        auto fail = [&](const char* key, const char* reason) {
            TF_RUNTIME_ERROR("%s key '%s' %s; plugin ignored", where.c_str(), key, reason);
        };
        if (!value.IsObject()) {
            TF_RUNTIME_ERROR("%s doesn't hold an object; plugin ignored", where.c_str());
            return;
        }
        const JsObject& obj = value.GetJsObject();
        static const std::set<std::string> known = {"Type",        "Name",         "Root",
                                                    "LibraryPath", "ResourcePath", "Info"};
        for (const auto& kv : obj)
            if (!known.count(kv.first))
                TF_RUNTIME_ERROR("%s: ignoring unknown key '%s'", where.c_str(), kv.first.c_str());

        // False (after the error) for a missing required or a non-string value.
        auto getString = [&](const char* key, bool required, std::string* out) {
            auto i = obj.find(key);
            if (i == obj.end()) {
                if (required)
                    fail(key, "is missing");
                // A missing optional key counts as success and leaves the output untouched, which
                // for the strings below means empty.
                return !required;
            }
            if (!i->second.IsString()) {
                fail(key, "doesn't hold a string");
                return false;
            }
            *out = i->second.GetString();
            return true;
        };

        Plug_RegistrationMetadata m;
        std::string type, root, resourcePath;
        if (!getString("Type", true, &type))
            return;
        if (type == "library") {
            m.type = Plug_RegistrationMetadata::LibraryType;
        } else if (type == "resource") {
            m.type = Plug_RegistrationMetadata::ResourceType;
        } else {
            fail("Type", "doesn't hold a valid type");
            return;
        }
        if (!getString("Name", true, &m.pluginName))
            return;
        if (m.pluginName.empty()) {
            fail("Name", "doesn't hold a valid name");
            return;
        }
        if (!getString("Root", false, &root))
            return;
        // Required for libraries only; a resource plug-in may leave it out and keeps an empty
        // libraryPath.
        if (!getString("LibraryPath", m.type == Plug_RegistrationMetadata::LibraryType,
                       &m.libraryPath))
            return;
        // Remembered separately, because an absent key and an empty string both leave resourcePath
        // empty but are resolved differently below.
        const bool hasResourcePath = obj.count("ResourcePath") != 0;
        if (!getString("ResourcePath", false, &resourcePath))
            return;
        auto info = obj.find("Info");
        if (info == obj.end()) {
            fail("Info", "is missing");
            return;
        }
        if (!info->second.IsObject()) {
            fail("Info", "doesn't hold an object");
            return;
        }
        // Copied, since the parsed JSON is gone once _ReadFile returns.
        m.plugInfo = info->second.GetJsObject();

        // Without Root the root is the plugInfo folder, with its trailing slash.
        if (!obj.count("Root"))
            m.pluginPath = dir;
        else if (TfIsRelativePath(root))
            m.pluginPath = TfStringCatPaths(dir, root);
        else
            m.pluginPath = root;
        // Relative library paths hang off pluginPath, so this must follow the choice of root
        // above. With "/p/plugInfo.json", Root "sub" and LibraryPath "lib/a.so", the result is
        // "/p/sub/lib/a.so".
        if (!m.libraryPath.empty() && TfIsRelativePath(m.libraryPath))
            m.libraryPath = TfStringCatPaths(m.pluginPath, m.libraryPath);
        // TfGetPathName keeps everything up to the last slash, so a default root "/p/" stays
        // "/p/", while "/p/sub" gives "/p/".
        if (!hasResourcePath)
            m.resourcePath = TfGetPathName(m.pluginPath);
        else if (TfIsRelativePath(resourcePath))
            m.resourcePath = TfStringCatPaths(m.pluginPath, resourcePath);
        else
            m.resourcePath = resourcePath;
        _addPlugin(m);
    }

    // Both callbacks are held by reference, so a reader must not outlive the call that created it.
    const std::function<bool(const std::string&)>& _addVisitedPath;
    const std::function<void(const Plug_RegistrationMetadata&)>& _addPlugin;
};

}  // namespace

void Plug_ReadPlugInfo(const std::vector<std::string>& pathnames,
                       const std::function<bool(const std::string&)>& addVisitedPath,
                       const std::function<void(const Plug_RegistrationMetadata&)>& addPlugin) {
    _Reader reader(addVisitedPath, addPlugin);
    // Paths are read in the given order, each with all its includes before the next one starts.
    // Empty strings are dropped here because ReadTopLevel looks at the last character.
    for (const std::string& path : pathnames)
        if (!path.empty())
            reader.ReadTopLevel(path);
}

PXR_NAMESPACE_CLOSE_SCOPE
