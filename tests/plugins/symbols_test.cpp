// What the built plug-ins define, read from their files: nothing that a host keeps after the
// library is unloaded may be defined in them.

#include "elf_symbols.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Plugin {
    const char* name;
    const char* path;
};

const Plugin kPlugins[] = {
    {"ocelon_node", OCELON_NODE_FILE},
    {"ocelon_usdwriter", OCELON_USDWRITER_FILE},
    {"ocelon_ndr", OCELON_NDR_FILE},
};

// A VtValue points at its type information, a static object made by the code that made the value,
// for as long as the value lives; a failed VtValue::Get caches a default value made by a factory
// function of the caller's. Held by a layer, both outlive a plug-in that made them. The type
// information's accessor functions alone are harmless: unoptimised builds define those wherever a
// held value is read.
bool is_value_type_information(const ocelon_test::Symbol& symbol) {
    if (symbol.name.find("Vt_DefaultValueFactory<") != std::string::npos) {
        return true;
    }
    if (!symbol.is_data) {
        return false;
    }
    for (const char* part : {"VtValue::GetTypeInfo<", "VtValue::_TypeInfoImpl<",
                             "VtValue::_LocalTypeInfo<", "VtValue::_RemoteTypeInfo<"}) {
        if (symbol.name.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(PluginSymbols, NoPluginDefinesTypeInformationOfAValue) {
    for (const Plugin& plugin : kPlugins) {
        SCOPED_TRACE(plugin.path);
        const auto symbols = ocelon_test::defined_symbols(plugin.path);
        ASSERT_FALSE(symbols.empty());
        for (const auto& symbol : symbols) {
            EXPECT_FALSE(is_value_type_information(symbol)) << symbol.name;
        }
    }
}

}  // namespace
