// .usda text: read into a layer; a layer that reads is written back, and what was written must
// read again and write the same; a stage composed on it is traversed and its values read.
#include "fuzz_files.h"

#include <pxr/base/tf/errorMark.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/primRange.h>
#include <pxr/usd/usd/stage.h>

#include <cstdio>
#include <cstdlib>

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "usda_fuzz: %s:\n%s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = ocelon::fuzz::as_text(data, size);
    TfErrorMark mark;
    SdfLayerRefPtr layer = SdfLayer::CreateAnonymous(".usda");
    if (layer->ImportFromString(text)) {
        std::string written;
        if (!layer->ExportToString(&written)) {
            fail("a layer that was read cannot be written", text);
        }
        SdfLayerRefPtr again = SdfLayer::CreateAnonymous(".usda");
        std::string rewritten;
        if (!again->ImportFromString(written) || !again->ExportToString(&rewritten)) {
            fail("the written layer does not read back", written);
        }
        if (rewritten != written) {
            fail("the written layer reads back different", written + "\n----\n" + rewritten);
        }
        if (UsdStageRefPtr stage = UsdStage::Open(layer)) {
            for (const UsdPrim& prim : stage->TraverseAll()) {
                for (const UsdAttribute& attr : prim.GetAttributes()) {
                    VtValue value;
                    attr.Get(&value);
                    SdfPathVector sources;
                    attr.GetConnections(&sources);
                }
            }
        }
    }
    mark.Clear();
    return 0;
}
