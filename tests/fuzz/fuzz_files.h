#pragma once
// Files of a fuzz input, for readers that take a path: one folder per process under the temporary
// folder, removed at exit.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ocelon::fuzz {

inline const std::filesystem::path& process_dir() {
    static const std::filesystem::path dir = [] {
        const auto d =
            std::filesystem::temp_directory_path() / ("ocelon-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(process_dir(), ec);
        });
        return d;
    }();
    return dir;
}

// Writes the input to `name` (relative to the process folder) and returns its absolute path.
inline std::string write_input(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path path = process_dir() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

inline std::string as_text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace ocelon::fuzz
