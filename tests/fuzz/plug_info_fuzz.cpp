// plugInfo.json files, through the reader that PlugRegistry::RegisterPlugins runs on each file.
// The registry itself keeps every file and plug-in it has read for the life of the process, so
// each input is read here with a set of visited files of its own, as one registration.
#include "fuzz_files.h"
#include "plug/info.h"

#include <pxr/base/js/json.h>
#include <pxr/base/tf/errorMark.h>

#include <set>

PXR_NAMESPACE_USING_DIRECTIVE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ocelon::fuzz::write_input("plugins/plugInfo.json", data, size);
    TfErrorMark mark;
    std::set<std::string> visited;
    Plug_ReadPlugInfo(
        {path}, [&](const std::string& file) { return visited.insert(file).second; },
        [](const Plug_RegistrationMetadata&) {});
    // The JSON reader alone, as other readers of JSON text use it.
    JsParseError error;
    JsParseString(ocelon::fuzz::as_text(data, size), &error);
    mark.Clear();
    return 0;
}
