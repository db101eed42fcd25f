// ocelon_usdwriter loaded as Maya loads it: its entry points, its exported data and the writer
// registrations it makes with mayaUsd.

#include "writer_support.h"

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/primWriterRegistry.h>
#include <mayaUsd/fileio/shaderWriterRegistry.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <gtest/gtest.h>
#include <maya/MFnDependencyNode.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/base/tf/token.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/sdf/layer.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/usd/attribute.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/primRange.h>
#include <pxr/usd/usd/stage.h>
#include <pxr/usd/usdShade/shader.h>

#ifdef OCELON_OVER_REAL_USD
#include <pxr/base/work/utils.h>
#endif

#include <cstring>
#include <set>
#include <sstream>
#include <string>

PXR_NAMESPACE_USING_DIRECTIVE
using ocelon_test::create_eye;
using ocelon_test::run;

namespace {

const char* const kWriterPlugin = OCELON_PLUGIN_DIR "/ocelon_usdwriter.so";

class UsdWriterRegistration : public ocelon_test::MayaSceneTest {
protected:
    void load_writer() { ASSERT_EQ(standin::maya::load_plugin(kWriterPlugin), MStatus::kSuccess); }

    // Writes `node` to `to` with the loaded writer, as an export does: the factory, the writer and
    // its job context go before the function returns.
    static void write_eye(const MFnDependencyNode& node, const UsdStageRefPtr& to) {
        standin::mayausd::WriteJobContext own_context(UsdMayaJobExportArgs(), to);
        const auto factory = UsdMayaPrimWriterRegistry::Find("dolvexEyeShader");
        ASSERT_TRUE(factory);
        const UsdMayaPrimWriterSharedPtr writer =
            factory(node, SdfPath("/Looks/mat/eyeShader1"), own_context);
        ASSERT_TRUE(writer);
        writer->Write(UsdTimeCode::Default());
    }
};

TEST_F(UsdWriterRegistration, FactoryIsFoundForTheEyeShaderTypeOnly) {
    load_writer();
    const UsdMayaJobExportArgs args;
    EXPECT_TRUE(UsdMayaPrimWriterRegistry::Find("dolvexEyeShader"));
    EXPECT_TRUE(UsdMayaShaderWriterRegistry::Find(TfToken("dolvexEyeShader"), args));
    for (const char* other :
         {"DolvexEyeShader", "dolvexeyeshader", "lambert", "shadingEngine", "dolvexEyeShader "}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(UsdMayaPrimWriterRegistry::Find(other));
        EXPECT_FALSE(UsdMayaShaderWriterRegistry::Find(TfToken(other), args));
    }
}

TEST_F(UsdWriterRegistration, EachFactoryCallMakesADistinctWriter) {
    load_writer();
    const MFnDependencyNode node(create_eye("eyeShader1"));
    const SdfPath path("/Looks/mat/eyeShader1");

    const auto prim_factory = UsdMayaPrimWriterRegistry::Find("dolvexEyeShader");
    ASSERT_TRUE(prim_factory);
    const UsdMayaPrimWriterSharedPtr first = prim_factory(node, path, *context);
    const UsdMayaPrimWriterSharedPtr second = prim_factory(node, path, *context);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(first->GetUsdPath(), path);
    EXPECT_TRUE(UsdShadeShader(first->GetUsdPrim()));

    const auto shader_factory =
        UsdMayaShaderWriterRegistry::Find(TfToken("dolvexEyeShader"), UsdMayaJobExportArgs());
    ASSERT_TRUE(shader_factory);
    const UsdMayaShaderWriterSharedPtr third = shader_factory(node, path, *context);
    ASSERT_TRUE(third);
    EXPECT_NE(third.get(), first.get());
    EXPECT_EQ(third->GetShadingAttributeNameForMayaAttrName(TfToken("outColor")),
              TfToken("outputs:surface"));
}

TEST_F(UsdWriterRegistration, RegistrationNeedsNoPluginInitialisation) {
    // The registry functions are filed when the library loads, before any entry point runs.
    void* handle = dlopen(kWriterPlugin, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_TRUE(UsdMayaPrimWriterRegistry::Find("dolvexEyeShader"));
    dlclose(handle);
}

TEST_F(UsdWriterRegistration, EntryPointsSucceedRepeatedlyAndRegisterNothingWithMaya) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        TfErrorMark mark;
        ASSERT_EQ(standin::maya::load_plugin(kWriterPlugin), MStatus::kSuccess);
        EXPECT_TRUE(standin::maya::is_plugin_loaded("ocelon_usdwriter"));
        EXPECT_TRUE(standin::maya::plugin_node_types("ocelon_usdwriter").empty());
        EXPECT_TRUE(UsdMayaPrimWriterRegistry::Find("dolvexEyeShader"));
        ASSERT_EQ(standin::maya::unload_plugin("ocelon_usdwriter"), MStatus::kSuccess);
        EXPECT_FALSE(standin::maya::is_plugin_loaded("ocelon_usdwriter"));
        // Unloading the library undoes its registrations; loading it again makes them anew.
        EXPECT_FALSE(UsdMayaPrimWriterRegistry::Find("dolvexEyeShader"));
        EXPECT_TRUE(mark.IsClean());
    }
}

// What a writer makes for itself goes with the library: LeakSanitizer checks it at exit in the
// sanitizer build.
TEST_F(UsdWriterRegistration, AWriterUsedBeforeTheUnloadLeavesNothingBehind) {
    const MFnDependencyNode node(create_eye("eyeShader1"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        load_writer();
        // The factory, the writer and the stage it wrote all go before the library does.
        ASSERT_NO_FATAL_FAILURE(write_eye(node, UsdStage::CreateInMemory()));
        ASSERT_EQ(standin::maya::unload_plugin("ocelon_usdwriter"), MStatus::kSuccess);
    }
}

// A pipeline that reloads its tools unloads the writer while an exported stage is still open: what
// USD holds of the export (the values the writer authored, their type information included) may
// not point into the unloaded library. Every value is read, copied, compared, hashed, written out
// and dropped after the unload.
TEST_F(UsdWriterRegistration, AStageWrittenBeforeTheUnloadOutlivesTheWriter) {
    const MFnDependencyNode node(create_eye("eyeShader1"));
    run("setAttr eyeShader1.isx 0.45");
    run("setAttr eyeShader1.pc -type \"float3\" 0.2 0.4 0.6");
    run("setAttr eyeShader1.ep -type \"double3\" 0 1.25 -0.0001");
    run("setAttr eyeShader1.gl -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 0.1 2 -3.5 1");
    run("setAttr eyeShader1.f -type \"string\" \"textures/eye.png\"");
    run("setAttr eyeShader1.epr 1");
    UsdStageRefPtr exported = UsdStage::CreateInMemory();
    load_writer();
    ASSERT_NO_FATAL_FAILURE(write_eye(node, exported));
    ASSERT_EQ(standin::maya::unload_plugin("ocelon_usdwriter"), MStatus::kSuccess);
    ASSERT_EQ(dlopen(kWriterPlugin, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "the writer's library is still mapped: this test would prove nothing";

    std::set<std::string> ids;
    std::size_t values = 0;
    for (const UsdPrim& prim : exported->Traverse()) {
        TfToken id;
        if (prim.IsA<UsdShadeShader>() && UsdShadeShader(prim).GetShaderId(&id)) {
            ids.insert(id.GetString());
        }
        for (const UsdAttribute& attribute : prim.GetAttributes()) {
            VtValue value;
            if (!attribute.Get(&value)) {
                continue;
            }
            SCOPED_TRACE(attribute.GetPath().GetString());
            ++values;
            VtValue copy = value;
            EXPECT_EQ(copy, value);
            EXPECT_EQ(copy.GetHash(), value.GetHash());
            std::ostringstream streamed;
            streamed << copy;
            EXPECT_FALSE(streamed.str().empty());
            EXPECT_EQ(copy.GetTypeName(), value.GetTypeName());
            copy = VtValue();
        }
    }
    EXPECT_EQ(
        ids, (std::set<std::string>{"DolvexEyeShader", "UsdUVTexture", "UsdPrimvarReader_float4"}));
    // The shader ids, the texture file, the set inputs, Pref's reader and EnablePref.
    EXPECT_GE(values, 10u);
    std::string text;
    EXPECT_TRUE(exported->GetRootLayer()->ExportToString(&text));
    EXPECT_NE(text.find("int inputs:EnablePref = 1"), std::string::npos) << text;
#ifdef OCELON_OVER_REAL_USD
    // The tests' environment has OpenUSD destroy a dropped layer at once, here.
    ASSERT_TRUE(Work_ShouldSynchronizeAsyncDestroyCalls());
#endif
    exported.Reset();  // the layer and every value in it go, after the writer
}

// Size of a data symbol of a loaded library, from its ELF symbol entry.
std::size_t symbol_size(void* handle, const char* name, const char** data) {
    void* address = dlsym(handle, name);
    if (!address) {
        return 0;
    }
    *data = static_cast<const char*>(address);
    Dl_info info;
    void* entry = nullptr;
    if (!dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !entry) {
        return 0;
    }
    return static_cast<const ElfW(Sym)*>(entry)->st_size;
}

TEST_F(UsdWriterRegistration, ExportsTheVersionTextAndTheSignatureBlock) {
    void* handle = dlopen(kWriterPlugin, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const char* version = nullptr;
    const char* signature = nullptr;
    EXPECT_EQ(symbol_size(handle, "MApiVersion", &version), sizeof("20240000"));
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version, "20240000");
    EXPECT_EQ(symbol_size(handle, "ADSK_PLUGIN_SIGNATURE", &signature), 128u);
    EXPECT_NE(dlsym(handle, "initializePlugin"), nullptr);
    EXPECT_NE(dlsym(handle, "uninitializePlugin"), nullptr);
    dlclose(handle);
}

}  // namespace
