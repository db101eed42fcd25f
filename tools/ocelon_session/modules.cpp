/*
 * Reads Maya module files and carries out what they say on the environment of the current process.
 * Folders are taken in the order given and their files by name; within a file, a header starting
 * with "+" selects a module, and the lines below it add to or set variables for it at once. Since
 * later lines append to what earlier ones left, this order decides the search order. Problems are
 * collected as text and reading goes on.
 */
#include "modules.h"

#include <maya/MTypes.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace ocelon::session {
namespace {

// The carriage return is in the set so that files with Windows line ends read the same.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

void append_to(const std::string& var, const std::string& value) {
    const char* old = std::getenv(var.c_str());
    // An empty old value is treated like an unset one, which avoids an empty entry at the front:
    // "/a" and "/b" give "/a:/b", while "" and "/b" give "/b".
    const std::string joined = (old && *old) ? std::string(old) + ":" + value : value;
    ::setenv(var.c_str(), joined.c_str(), 1);
}

// An empty `rel` means the root itself. With the root /opt/ocelon, "../lib" becomes /opt/lib, and
// an absolute `rel` replaces the root.
std::string under_root(const Module& m, const std::string& rel) {
    return rel.empty() ? m.root : (fs::path(m.root) / rel).lexically_normal().string();
}

// One line below a module header: "plug-ins: dir", "VAR+:=rel", "VAR:=rel", "VAR+=v", "VAR=v".
bool apply_line(const Module& m, const std::string& line) {
    const auto colon_space = line.find(": ");
    const auto eq = line.find('=');
    // Whichever separator comes first decides the kind of line. "VAR=a: b" is an assignment
    // because its "=" comes earlier, and "VAR+:=rel" has no colon followed by a space.
    if (colon_space != std::string::npos && (eq == std::string::npos || colon_space < eq)) {
        const std::string key = trim(line.substr(0, colon_space));
        const std::string dir = trim(line.substr(colon_space + 2));
        if (key == "plug-ins") {
            append_to("MAYA_PLUG_IN_PATH", under_root(m, dir));
            return true;
        }
        // These keys are accepted without any effect; any other one returns false and is reported
        // as not understood.
        return key == "scripts" || key == "icons" || key == "presets" || key == "resources";
    }
    if (eq == std::string::npos || eq == 0) {
        return false;
    }
    std::string var = trim(line.substr(0, eq));
    const std::string value = trim(line.substr(eq + 1));
    bool relative = false;
    bool append = false;
    // The marks are taken off from the end, so the colon must go before the plus: "VAR+:" becomes
    // "VAR+", then "VAR", relative and appended.
    if (!var.empty() && var.back() == ':') {
        relative = true;
        var.pop_back();
    }
    if (!var.empty() && var.back() == '+') {
        append = true;
        var.pop_back();
    }
    if (var.empty()) {
        return false;
    }
    const std::string resolved = relative ? under_root(m, value) : value;
    if (append) {
        append_to(var, resolved);
    } else {
        ::setenv(var.c_str(), resolved.c_str(), 1);
    }
    return true;
}

void read_module_file(const fs::path& file, std::vector<Module>& modules,
                      std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) {
        problems.push_back(file.string() + ": cannot be read");
        return;
    }
    // Points into `modules`, which may move its elements when it grows. That is why a header
    // clears it and sets it again after adding the new module.
    const Module* current = nullptr;
    bool skipping = false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = trim(line);
        if (line.empty() || line[0] == '#' || line.rfind("//", 0) == 0) {
            continue;
        }
        if (line[0] == '+') {
            std::istringstream words(line.substr(1));
            std::vector<std::string> fields;
            bool applies = true;  // qualifiers name the platform and version a module is for
            for (std::string w; words >> w;) {
                // A word with a colon is a qualifier, the rest are fields: "PLATFORM:linux ocelon
                // 1.0 .." leaves the three fields name, version and root. Qualifiers with other
                // keys are ignored.
                const std::size_t colon = w.find(':');
                if (colon == std::string::npos) {
                    fields.push_back(w);
                    continue;
                }
                const std::string key = w.substr(0, colon);
                const std::string value = w.substr(colon + 1);
                if (key == "PLATFORM") {
                    applies = applies && value == "linux";
                } else if (key == "MAYAVERSION") {
                    // The API version has the year in front, so 20250000 / 10000 gives 2025.
                    applies = applies && value == std::to_string(MAYA_API_VERSION / 10000);
                }
            }
            // Cleared before the header is judged, so that lines below a malformed one are not
            // applied to the module before it.
            current = nullptr;
            skipping = !applies;
            if (fields.size() != 3) {
                problems.push_back(file.string() + ":" + std::to_string(number) +
                                   ": malformed module header");
                continue;
            }
            if (skipping) {
                continue;  // another platform's or version's module, lines and all
            }
            fs::path root(fields[2]);
            // A relative root starts from the folder of the module file, not from the current one.
            if (root.is_relative()) {
                root = file.parent_path() / root;
            }
            std::string normal = fs::absolute(root).lexically_normal().string();
            // Normalizing keeps a trailing slash, which is cut here so that /opt/ocelon/ and
            // /opt/ocelon give the same root. The size test spares "/" itself.
            if (normal.size() > 1 && normal.back() == '/') {
                normal.pop_back();
            }
            modules.push_back({file.string(), fields[0], fields[1], normal});
            current = &modules.back();
            continue;
        }
        if (skipping) {
            continue;
        }
        // A setting before the first header has no module to belong to and is reported too.
        if (!current || !apply_line(*current, line)) {
            problems.push_back(file.string() + ":" + std::to_string(number) +
                               ": line not understood: " + line);
        }
    }
}

}  // namespace

std::vector<std::string> split_path_list(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string entry; std::getline(in, entry, ':');) {
        // Empty entries are dropped, so "/a::/b" gives two folders.
        if (!entry.empty()) {
            out.push_back(entry);
        }
    }
    return out;
}

std::vector<Module> apply_modules(const std::vector<std::string>& dirs,
                                  std::vector<std::string>& problems) {
    std::vector<Module> modules;
    for (const std::string& dir : dirs) {
        std::error_code ec;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        // With `ec` passed in, a folder that cannot be opened yields no entries and does not
        // throw; the remaining folders are still read.
        if (ec) {
            problems.push_back(dir + ": not a readable folder");
            continue;
        }
        // The order in which a folder lists its files is unspecified, and sorting makes the
        // resulting search paths the same on every run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            read_module_file(file, modules, problems);
        }
    }
    return modules;
}

}  // namespace ocelon::session
