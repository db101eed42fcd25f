// The session driver's summary, read back: one fact per line, "<key> <value...>".
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ocelon_sweep {

struct Summary {
    std::vector<std::string> lines;
    std::map<std::string, std::string> facts;  // "load ocelon_node" -> "ok", "scene" -> ...
    std::map<std::string, std::string> draws;  // node -> the rest of its draw line
    std::vector<std::string> exported;         // "exported ..." and "beside ..." lines, in order
    std::vector<std::string> diagnostics;      // messages, reports, USD errors and warnings
    bool ended = false;

    static Summary parse(const std::string& text) {
        static const std::set<std::string> two_word = {"load", "unload"};
        static const std::set<std::string> shown = {"message", "report", "usd"};
        Summary s;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (line == "end") {
                s.ended = true;
                continue;
            }
            const std::size_t space = line.find(' ');
            const std::string key = line.substr(0, space);
            const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
            if (key == "call" || key == "host-call" || key == "counted") {
                continue;  // the listing
            }
            s.lines.push_back(line);
            if (shown.count(key)) {
                // Notes of the host on what it showed are not the plug-ins' own.
                if (line != "message info" && line.rfind("message info ", 0) != 0) {
                    s.diagnostics.push_back(line);
                }
            } else if (key == "draw") {
                const std::size_t node_end = rest.find(' ');
                s.draws[rest.substr(0, node_end)] =
                    node_end == std::string::npos ? "" : rest.substr(node_end + 1);
            } else if (key == "exported" || key == "beside") {
                s.exported.push_back(line);
            } else if (two_word.count(key)) {
                const std::size_t name_end = rest.find(' ');
                s.facts[key + " " + rest.substr(0, name_end)] =
                    name_end == std::string::npos ? "" : rest.substr(name_end + 1);
            } else {
                s.facts[key] = rest;
            }
        }
        return s;
    }

    std::string value(const std::string& key) const {
        const auto it = facts.find(key);
        return it == facts.end() ? "(none)" : it->second;
    }
    std::string draw(const std::string& node) const {
        const auto it = draws.find(node);
        return it == draws.end() ? "(not drawn)" : it->second;
    }

    bool has_line_containing(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Whether anything was shown beyond what `base` showed: a message, a report, a USD
    // diagnostic, or a draw that failed with its reason where the base's did not.
    bool shows_more_than(const Summary& base) const {
        if (diagnostics.size() > base.diagnostics.size()) {
            return true;
        }
        for (const auto& [node, line] : draws) {
            if (line.rfind("failed", 0) == 0 && base.draw(node).rfind("failed", 0) != 0) {
                return true;
            }
        }
        return false;
    }

    // The material prims of the exported eye shaders ("/Looks/leftEyeSG").
    std::set<std::string> materials() const {
        std::set<std::string> out;
        for (const std::string& line : exported) {
            if (line.rfind("exported ", 0) == 0) {
                const std::string path = line.substr(9, line.find(' ', 9) - 9);
                out.insert(path.substr(0, path.rfind('/')));
            }
        }
        return out;
    }
    // The exported lines of the prims inside one material.
    std::vector<std::string> material(const std::string& path) const {
        std::vector<std::string> out;
        for (const std::string& line : exported) {
            const std::size_t start = line.find(' ') + 1;
            if (line.compare(start, path.size() + 1, path + "/") == 0) {
                out.push_back(line);
            }
        }
        return out;
    }

    // What differs from `base`, one line each: facts, exported prims, and draws if asked.
    std::vector<std::string> differences(const Summary& base, bool with_draws) const {
        std::vector<std::string> out;
        std::set<std::string> keys;
        for (const auto* m : {&facts, &base.facts}) {
            for (const auto& [key, v] : *m) {
                keys.insert(key);
            }
        }
        for (const std::string& key : keys) {
            if (value(key) != base.value(key)) {
                out.push_back(key + ": " + value(key) + " (was " + base.value(key) + ")");
            }
        }
        if (exported != base.exported) {
            for (const std::string& line : base.exported) {
                if (std::find(exported.begin(), exported.end(), line) == exported.end()) {
                    out.push_back("lost: " + line);
                }
            }
            for (const std::string& line : exported) {
                if (std::find(base.exported.begin(), base.exported.end(), line) ==
                    base.exported.end()) {
                    out.push_back("now: " + line);
                }
            }
        }
        if (with_draws) {
            for (const auto& [node, line] : base.draws) {
                if (draw(node) != line) {
                    out.push_back("draw " + node + ": " + draw(node));
                }
            }
        }
        return out;
    }
};

}  // namespace ocelon_sweep
