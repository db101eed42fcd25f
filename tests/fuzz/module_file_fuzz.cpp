// Maya module files, read from a folder on MAYA_MODULE_PATH as the session tool reads them. The
// environment that a module sets is put back after each input.
#include "fuzz_files.h"
#include "modules.h"

#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> environment() {
    std::vector<std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        vars.emplace_back(*e);
    }
    return vars;
}

void restore(const std::vector<std::string>& vars) {
    ::clearenv();
    for (const std::string& v : vars) {
        const size_t eq = v.find('=');
        ::setenv(v.substr(0, eq).c_str(), v.substr(eq + 1).c_str(), 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> saved = environment();
    const std::string dir = (ocelon::fuzz::process_dir() / "modules").string();
    ocelon::fuzz::write_input("modules/ocelon.mod", data, size);
    std::vector<std::string> problems;
    ocelon::session::apply_modules({dir}, problems);
    restore(saved);
    return 0;
}
