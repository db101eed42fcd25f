// The symbols that an ELF shared library defines, read from its symbol table (.symtab, which
// holds the hidden symbols too; .dynsym when the file is stripped).
#pragma once

#include <cxxabi.h>
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace ocelon_test {

inline std::string demangled(const char* name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || !text) {
        return name;
    }
    std::string result(text);
    std::free(text);
    return result;
}

struct Symbol {
    std::string name;  // demangled
    bool is_data;      // an object (STT_OBJECT, STT_TLS), not code
};

// Every symbol that `path` defines (not the ones it takes from other libraries). Throws
// std::runtime_error when the file is not a 64-bit ELF file with a symbol table.
inline std::vector<Symbol> defined_symbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0 ||
        file[EI_CLASS] != ELFCLASS64) {
        throw std::runtime_error(path + " is not a 64-bit ELF file");
    }
    const auto at = [&](std::size_t offset, std::size_t size) {
        if (offset > file.size() || size > file.size() - offset) {
            throw std::runtime_error(path + ": a section lies outside the file");
        }
        return file.data() + offset;
    };
    Elf64_Ehdr header;
    std::memcpy(&header, file.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        std::memcpy(&sections[i], at(header.e_shoff + i * sizeof(Elf64_Shdr), sizeof(Elf64_Shdr)),
                    sizeof(Elf64_Shdr));
    }
    const Elf64_Shdr* table = nullptr;
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_type == SHT_SYMTAB || (!table && s.sh_type == SHT_DYNSYM)) {
            table = &s;
        }
    }
    if (!table || table->sh_link >= sections.size()) {
        throw std::runtime_error(path + " has no symbol table");
    }
    const Elf64_Shdr& strings = sections[table->sh_link];
    const char* names = at(strings.sh_offset, strings.sh_size);
    std::vector<Symbol> result;
    for (std::size_t offset = 0; offset + sizeof(Elf64_Sym) <= table->sh_size;
         offset += sizeof(Elf64_Sym)) {
        Elf64_Sym symbol;
        std::memcpy(&symbol, at(table->sh_offset + offset, sizeof symbol), sizeof symbol);
        if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= strings.sh_size) {
            continue;
        }
        const char* name = names + symbol.st_name;
        if (std::memchr(name, '\0', strings.sh_size - symbol.st_name) == nullptr) {
            continue;
        }
        const unsigned type = ELF64_ST_TYPE(symbol.st_info);
        result.push_back({demangled(name), type == STT_OBJECT || type == STT_TLS});
    }
    return result;
}

}  // namespace ocelon_test
