#pragma once
// Maya module files (.mod): what Maya reads at start-up to extend its search paths.

#include <string>
#include <vector>

namespace ocelon::session {

struct Module {
    std::string file;  // the .mod file
    std::string name;
    std::string version;
    std::string root;  // absolute module root
};

// Reads every module file in `dirs` (as Maya scans MAYA_MODULE_PATH) and applies each module's
// plug-ins folder and environment lines to this process's environment. Returns the modules read;
// `problems` receives one line for each file or line that could not be used.
std::vector<Module> apply_modules(const std::vector<std::string>& dirs,
                                  std::vector<std::string>& problems);

// Splits a search-path variable at ':' and drops empty entries.
std::vector<std::string> split_path_list(const std::string& list);

}  // namespace ocelon::session
