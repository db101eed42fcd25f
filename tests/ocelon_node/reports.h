// The host's status-check reports ("API error detected in FILE at line N") in captured output.
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace ocelon_test {

// The status-check reports in `text`, as "main:119" or "eye_shader:56"; reports naming any other
// file keep their path.
inline std::vector<std::string> reports(const std::string& text) {
    static const std::regex report("\nAPI error detected in ([^\n]*) at line ([0-9]+)\n");
    static const std::regex ours("(^|.*/)ocelon_node/(main|eye_shader)\\.cpp$");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), report);
         it != std::sregex_iterator(); ++it) {
        const std::string path = (*it)[1];
        std::smatch file;
        const std::string name = std::regex_match(path, file, ours) ? file[2].str() : path;
        out.push_back(name + ":" + (*it)[2].str());
    }
    return out;
}

}  // namespace ocelon_test
