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

// A VtValue points at its type information, made by the code that made the value, for as long as
// the value lives; so does a default value cached for a failed VtValue::Get. Held by a layer,
// they outlive a plug-in that made them.
bool is_value_type_information(const std::string& name) {
    for (const char* part :
         {"VtValue::GetTypeInfo<", "VtValue::_TypeInfoImpl<", "VtValue::_LocalTypeInfo<",
          "VtValue::_RemoteTypeInfo<", "Vt_DefaultValueFactory<"}) {
        if (name.find(part) != std::string::npos) {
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
            EXPECT_FALSE(is_value_type_information(symbol)) << symbol;
        }
    }
}

}  // namespace
