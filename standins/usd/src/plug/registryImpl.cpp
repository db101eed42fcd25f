/*
 * Reads plugInfo files straight into plug-ins and types, and looks them up by name and by type
 * name. Register takes the mutex and passes paths to _ReadPath, which turns a folder, glob or file
 * name into files for _ReadFile. That parses the JSON, sends the "Plugins" entries to _ReadPlugin,
 * then takes the "Includes" back through _ReadPath. These private readers use the shared maps
 * without locking, so they must run under Register's lock.
 */
#include "plug/registryImpl.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/fileUtils.h"
#include "pxr/base/tf/getenv.h"
#include "pxr/base/tf/pathUtils.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/tf/type.h"

#include <fnmatch.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Converts recursively. The parser stores 5 as unsigned and -5 as signed, and both kinds keep
// their 64 bits. Null, and whatever else has no case, becomes an empty JsValue.
JsValue _ToJs(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::object: {
            JsObject o;
            for (auto it = j.begin(); it != j.end(); ++it)
                o[it.key()] = _ToJs(it.value());
            return JsValue(o);
        }
        case nlohmann::json::value_t::array: {
            JsArray a;
            for (const auto& e : j)
                a.push_back(_ToJs(e));
            return JsValue(a);
        }
        case nlohmann::json::value_t::string:
            return JsValue(j.get<std::string>());
        case nlohmann::json::value_t::boolean:
            return JsValue(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return JsValue(j.get<int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return JsValue(j.get<uint64_t>());
        case nlohmann::json::value_t::number_float:
            return JsValue(j.get<double>());
        default:
            return JsValue();
    }
}

// Blanks every line whose first non-blank character is '#', keeping line numbers.
std::string _StripComments(const std::string& text) {
    std::string result;
    std::istringstream in(text);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!first)
            result += '\n';
        first = false;
        size_t pos = line.find_first_not_of(" \t\r");
        // Just the text is dropped, as the newline was added above: "{", "# note", "}" becomes
        // "{", "", "}". A '#' after other text stays and is left to the JSON parser.
        if (pos == std::string::npos || line[pos] != '#')
            result += line;
    }
    return result;
}

bool _HasWildcard(const std::string& path) {
    return path.find_first_of("*?[") != std::string::npos;
}

// Expands '*' within one component and '**' across components.
void _Glob(const std::string& dir, const std::vector<std::string>& parts, size_t index,
           std::vector<std::string>* out) {
    // \p dir is the path matched so far and \p index the next component to match; once none is
    // left, \p dir is a result. An empty \p dir means the current directory, which is read as ".".
    if (index == parts.size()) {
        out->push_back(dir);
        return;
    }
    const std::string& part = parts[index];
    std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    if (part == "**") {
        _Glob(dir, parts, index + 1, out);
        std::vector<std::string> subdirs;
        if (TfReadDir(dir.empty() ? "." : dir, &subdirs, nullptr, nullptr))
            for (const std::string& d : subdirs)
                _Glob(prefix + d, parts, index, out);
    } else if (_HasWildcard(part)) {
        std::vector<std::string> subdirs, files, links;
        if (!TfReadDir(dir.empty() ? "." : dir, &subdirs, &files, &links))
            return;
        // Names are matched one component at a time. Without flags, fnmatch lets '*' match a
        // leading dot too, so hidden entries are included.
        for (auto* names : {&subdirs, &files, &links})
            for (const std::string& n : *names)
                if (fnmatch(part.c_str(), n.c_str(), 0) == 0)
                    _Glob(prefix + n, parts, index + 1, out);
    } else {
        // A plain component needs no directory listing, just a check that it exists. Links are
        // followed, so a dangling one ends the branch.
        std::string next = prefix + part;
        if (TfPathExists(next, true))
            _Glob(next, parts, index + 1, out);
    }
}

std::vector<std::string> _Expand(const std::string& pattern) {
    std::vector<std::string> parts = TfStringTokenize(pattern, "/");
    std::vector<std::string> out;
    _Glob(pattern[0] == '/' ? "/" : "", parts, 0, &out);
    return out;
}

}  // namespace

Plug_RegistryImpl& Plug_RegistryImpl::Get() {
    static Plug_RegistryImpl* impl = new Plug_RegistryImpl;
    return *impl;
}

void Plug_RegistryImpl::EnsureStandardPlugins() {
    // Other threads wait until the first call has finished. Nothing run inside may call this
    // method again on the same thread, since call_once would then wait for itself.
    std::call_once(_standardOnce, [this] {
        if (TfGetenvBool("PXR_DISABLE_STANDARD_PLUG_SEARCH_PATH", false))
            return;
        Register(Plug_GetSearchPaths(), false);
    });
}

// Returns the plug-ins that this call added. An empty path, or a relative one where absolute is
// required, is skipped and the remaining paths are still read. The lock lasts for the whole batch,
// so lookups from other threads see it complete or not at all.
PlugPluginPtrVector Plug_RegistryImpl::Register(const std::vector<std::string>& paths,
                                                bool requireAbsolute) {
    PlugPluginPtrVector added;
    std::lock_guard<std::recursive_mutex> lock(mutex);
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        if (requireAbsolute && TfIsRelativePath(path)) {
            TF_RUNTIME_ERROR("Plugin info file %s is not absolute", path.c_str());
            continue;
        }
        _ReadPath(path, &added);
    }
    return added;
}

void Plug_RegistryImpl::_ReadPath(const std::string& path, PlugPluginPtrVector* added) {
    std::string target = path;
    if (!target.empty() && target.back() == '/')
        target += "plugInfo.json";
    if (_HasWildcard(target)) {
        for (const std::string& p : _Expand(target))
            _ReadFile(TfIsDir(p, true) ? TfStringCatPaths(p, "plugInfo.json") : p, added);
        return;
    }
    if (TfIsDir(target, true))
        target = TfStringCatPaths(target, "plugInfo.json");
    _ReadFile(target, added);
}

void Plug_RegistryImpl::_ReadFile(const std::string& file, PlugPluginPtrVector* added) {
    if (!TfIsFile(file, true))
        return;  // search paths without a plugInfo file are fine
    // Recorded before the file is read and its includes followed, so files that include each other
    // don't recurse forever. A file that fails to parse isn't tried again either.
    if (!_readFiles.insert(file).second)
        return;

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        TF_RUNTIME_ERROR("Plugin info file %s couldn't be read", file.c_str());
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = _StripComments(buffer.str());

    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        size_t byte = e.byte ? e.byte - 1 : 0;
        int line = 1, col = 1;
        for (size_t i = 0; i < byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        std::string what = e.what();
        size_t colon = what.find(": ", what.find("parse error"));
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        TF_RUNTIME_ERROR("Plugin info file %s couldn't be read (line %d, col %d): %s", file.c_str(),
                         line, col, reason.c_str());
        return;
    }
    if (!root.is_object()) {
        TF_RUNTIME_ERROR("Plugin info file %s did not contain a JSON object", file.c_str());
        return;
    }
    std::string dir = TfGetPathName(file);
    // An unknown key is reported, but the known ones are still read.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "Plugins" && it.key() != "Includes")
            TF_RUNTIME_ERROR("Plugin info file %s has unknown key %s", file.c_str(),
                             it.key().c_str());
    }
    // Read before "Includes", so a file's own plug-in wins over one of the same name in a file it
    // includes.
    auto plugins = root.find("Plugins");
    if (plugins != root.end()) {
        if (!plugins->is_array()) {
            TF_RUNTIME_ERROR("Plugin info file %s key 'Plugins' doesn't hold an array",
                             file.c_str());
        } else {
            for (size_t i = 0; i < plugins->size(); ++i)
                _ReadPlugin(file, i, _ToJs((*plugins)[i]), added);
        }
    }
    auto includes = root.find("Includes");
    if (includes != root.end()) {
        if (!includes->is_array()) {
            TF_RUNTIME_ERROR("Plugin info file %s key 'Includes' doesn't hold an array",
                             file.c_str());
        } else {
            for (size_t i = 0; i < includes->size(); ++i) {
                const nlohmann::json& entry = (*includes)[i];
                if (!entry.is_string()) {
                    TF_RUNTIME_ERROR(
                        "Plugin info file %s key 'Includes' index %zu doesn't hold a string",
                        file.c_str(), i);
                    continue;
                }
                std::string include = entry.get<std::string>();
                if (include.empty())
                    continue;
                // Remembered because joining paths can drop the trailing slash. With the file in
                // /p/, "sub/" becomes "/p/sub" and then "/p/sub/" again, which _ReadPath takes for
                // a folder.
                bool dirOnly = include.back() == '/';
                if (TfIsRelativePath(include))
                    include = TfStringCatPaths(dir, include);
                if (dirOnly && include.back() != '/')
                    include += '/';
                _ReadPath(include, added);
            }
        }
    }
}

// Checks one "Plugins" entry, makes its paths absolute, then creates the plug-in and declares its
// types. Nothing is stored until the checks have passed, so a rejected entry leaves no trace in
// the maps.
void Plug_RegistryImpl::_ReadPlugin(const std::string& file, size_t index, const JsValue& value,
                                    PlugPluginPtrVector* added) {
    const std::string where = TfStringPrintf("file %s Plugins[%zu]", file.c_str(), index);
    auto fail = [&](const char* key, const char* reason) {
        TF_RUNTIME_ERROR("Plugin info %s key '%s' %s; plugin ignored", where.c_str(), key, reason);
    };
    if (!value.IsObject()) {
        TF_RUNTIME_ERROR("Plugin info %s doesn't hold an object; plugin ignored", where.c_str());
        return;
    }
    const JsObject& obj = value.GetJsObject();
    static const std::set<std::string> known = {"Type",        "Name",         "Root",
                                                "LibraryPath", "ResourcePath", "Info"};
    for (const auto& kv : obj)
        if (!known.count(kv.first))
            TF_RUNTIME_ERROR("Plugin info %s: ignoring unknown key '%s'", where.c_str(),
                             kv.first.c_str());

    // False means that the entry must be dropped and the reason has been reported. An optional key
    // that is absent gives true, with \p present false and \p out untouched; a value of the wrong
    // type fails even for an optional key.
    auto getString = [&](const char* key, bool required, std::string* out, bool* present) {
        auto i = obj.find(key);
        *present = i != obj.end();
        if (!*present) {
            if (required)
                fail(key, "is missing");
            return !required;
        }
        if (!i->second.IsString()) {
            fail(key, "doesn't hold a string");
            return false;
        }
        *out = i->second.GetString();
        return true;
    };

    bool present = false;
    std::string typeText, name, root, libraryPath, resourcePath;
    if (!getString("Type", true, &typeText, &present))
        return;
    PlugPlugin::_Type type;
    if (typeText == "library") {
        type = PlugPlugin::LibraryType;
    } else if (typeText == "resource") {
        type = PlugPlugin::ResourceType;
    } else {
        fail("Type", "doesn't hold a valid type");
        return;
    }
    if (!getString("Name", true, &name, &present))
        return;
    if (name.empty()) {
        fail("Name", "is empty");
        return;
    }
    bool hasRoot = false;
    if (!getString("Root", false, &root, &hasRoot))
        return;
    bool hasLibrary = false;
    // Required for a library. A resource plug-in may leave it out, but if given it must still be a
    // string.
    if (!getString("LibraryPath", type == PlugPlugin::LibraryType, &libraryPath, &hasLibrary))
        return;
    bool hasResource = false;
    if (!getString("ResourcePath", false, &resourcePath, &hasResource))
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

    // Without Root the plug-in's root is the plugInfo directory, with its trailing slash.
    std::string dir = TfGetPathName(file);
    if (!hasRoot)
        root = dir;
    else if (TfIsRelativePath(root))
        root = TfStringCatPaths(dir, root);
    if (!libraryPath.empty() && TfIsRelativePath(libraryPath))
        libraryPath = TfStringCatPaths(root, libraryPath);
    if (!hasResource)
        resourcePath = TfGetPathName(root);
    else if (TfIsRelativePath(resourcePath))
        resourcePath = TfStringCatPaths(root, resourcePath);

    // Tested after the checks above, so a malformed duplicate is still reported.
    if (_byName.count(name))
        return;  // the first plug-in of a name wins

    PlugPluginRefPtr plugin =
        TfCreateRefPtr(new PlugPlugin(type == PlugPlugin::LibraryType ? libraryPath : root, name,
                                      resourcePath, info->second.GetJsObject(), type));
    _byName[name] = plugin;
    _inOrder.push_back(plugin);
    added->push_back(PlugPluginPtr(plugin));

    // Both arms of the conditional give a temporary object, which lives as long as this reference
    // does.
    const JsObject& types = plugin->_dict.count("Types") && plugin->_dict["Types"].IsObject()
                                ? plugin->_dict["Types"].GetJsObject()
                                : JsObject();
    for (const auto& kv : types) {
        const std::string& typeName = kv.first;
        std::vector<TfType> bases;
        const JsObject& meta = kv.second.GetJsObject();
        auto b = meta.find("bases");
        if (b != meta.end()) {
            if (!b->second.IsArray()) {
                TF_RUNTIME_ERROR(
                    "Plugin '%s' declares type '%s' with 'bases' that is not an "
                    "array; bases ignored",
                    name.c_str(), typeName.c_str());
            } else {
                for (const JsValue& base : b->second.GetJsArray()) {
                    // Elements that aren't strings, or are empty, are passed over silently and the
                    // other bases are kept.
                    if (base.IsString() && !base.GetString().empty())
                        bases.push_back(TfType::Declare(base.GetString()));
                }
            }
        }
        // Comes after the bases, so a malformed "bases" is reported even for a type that is
        // already taken.
        if (_byTypeName.count(typeName))
            continue;  // declared by an earlier plug-in
        TfType t = TfType::Declare(typeName, bases, &PlugPlugin::_DefineType);
        // A raw pointer, which doesn't keep the plug-in alive by itself.
        _byTypeName[typeName] = get_pointer(plugin);
        auto alias = meta.find("alias");
        if (alias != meta.end() && alias->second.IsObject()) {
            // The key is a base type and the value the name under which this type is found among
            // that base's derived types.
            for (const auto& a : alias->second.GetJsObject())
                if (a.second.IsString())
                    t.AddAlias(TfType::Declare(a.first), a.second.GetString());
        }
    }
}

// Returns null for an unknown name. It doesn't read the standard search paths itself, so
// EnsureStandardPlugins has to run first if their plug-ins are to be found.
PlugPluginPtr Plug_RegistryImpl::FindByName(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto i = _byName.find(name);
    return i == _byName.end() ? PlugPluginPtr() : PlugPluginPtr(i->second);
}

PlugPluginPtr Plug_RegistryImpl::FindForTypeName(const std::string& typeName) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto i = _byTypeName.find(typeName);
    return i == _byTypeName.end() ? PlugPluginPtr() : PlugPluginPtr(i->second);
}

// Gives a copy in the order of registration, so the caller can walk it without holding the mutex.
PlugPluginPtrVector Plug_RegistryImpl::All() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return PlugPluginPtrVector(_inOrder.begin(), _inOrder.end());
}

PXR_NAMESPACE_CLOSE_SCOPE
