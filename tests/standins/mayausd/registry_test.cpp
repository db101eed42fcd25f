// The writer registries: lazy registry functions, lookup rules and registration errors.

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/primWriterRegistry.h>
#include <mayaUsd/fileio/shaderWriterRegistry.h>
#include <standin/mayausd/write_job.h>

#include <gtest/gtest.h>
#include <pxr/base/tf/errorMark.h>
#include <pxr/base/tf/registryManager.h>

#include <string>
#include <vector>

// Checks how the prim and shader writer registries get filled and how they choose a writer for a
// Maya type name. The TF_REGISTRY_FUNCTION blocks hand their code to USD's registry manager, which
// runs it once the registry is first consulted. Factories and registry functions report back
// through two globals, a flag and the name of the last factory that ran. Registrations last for
// the whole process, so a test can see what earlier ones added.
PXR_NAMESPACE_USING_DIRECTIVE

namespace {

bool g_prim_functions_ran = false;

using Support = UsdMayaShaderWriter::ContextSupport;

// The factories make no writer; each leaves its name, so that tests tell them apart.
std::string g_last_factory;

// The name is captured by value because the registry keeps the factory long after this call has
// returned.
UsdMayaShaderWriterRegistry::WriterFactoryFn marker(const std::string& name) {
    return [name](const MFnDependencyNode&, const SdfPath&, UsdMayaWriteJobContext&) {
        g_last_factory = name;
        return UsdMayaShaderWriterSharedPtr();
    };
}

// Makes a predicate with a fixed answer that ignores the export arguments, so a lookup depends
// only on the answers and the order of registration.
UsdMayaShaderWriterRegistry::ContextPredicateFn answer(Support support) {
    return [support](const UsdMayaJobExportArgs&) { return support; };
}

}  // namespace

PXR_NAMESPACE_OPEN_SCOPE

TF_REGISTRY_FUNCTION(UsdMayaPrimWriterRegistry) {
    // This flag is how the first test can tell whether the block has run.
    g_prim_functions_ran = true;
    UsdMayaPrimWriterRegistry::Register(
        "lazyType", [](const MFnDependencyNode&, const SdfPath&, UsdMayaWriteJobContext&) {
            return UsdMayaPrimWriterSharedPtr();
        });
    UsdMayaPrimWriterRegistry::RegisterPrimless("primlessType");
}

TF_REGISTRY_FUNCTION(UsdMayaShaderWriterRegistry) {
    // The fallback is registered before the supported writer on purpose: when the second one is
    // found, the answer has outranked the order.
    UsdMayaShaderWriterRegistry::Register(TfToken("choiceType"), answer(Support::Fallback),
                                          marker("choice fallback"));
    UsdMayaShaderWriterRegistry::Register(TfToken("choiceType"), answer(Support::Supported),
                                          marker("choice supported"));
    // The first candidate must be passed over as unsupported; of the two fallbacks left, the
    // earlier one is expected to win.
    UsdMayaShaderWriterRegistry::Register(TfToken("fallbackType"), answer(Support::Unsupported),
                                          marker("fallback unsupported"));
    UsdMayaShaderWriterRegistry::Register(TfToken("fallbackType"), answer(Support::Fallback),
                                          marker("fallback first"));
    UsdMayaShaderWriterRegistry::Register(TfToken("fallbackType"), answer(Support::Fallback),
                                          marker("fallback second"));
    UsdMayaShaderWriterRegistry::Register(TfToken("unsupportedType"), answer(Support::Unsupported),
                                          marker("unsupported"));
    // Here the answer depends on the arguments, so the same type can be found for one export and
    // not for another.
    UsdMayaShaderWriterRegistry::Register(
        TfToken("argsType"),
        [](const UsdMayaJobExportArgs& args) {
            return args.convertMaterialsTo == TfToken("MaterialX") ? Support::Supported
                                                                   : Support::Unsupported;
        },
        marker("args"));
}

PXR_NAMESPACE_CLOSE_SCOPE

namespace {

TEST(MayaUsdPrimWriterRegistry, RunsRegistryFunctionsOnFirstLookup) {
    // This holds only while nothing in the process has looked up a prim writer yet.
    EXPECT_FALSE(g_prim_functions_ran);
    EXPECT_TRUE(UsdMayaPrimWriterRegistry::Find("lazyType"));
    EXPECT_TRUE(g_prim_functions_ran);
    // Type names are matched with case, so "LazyType" does not find "lazyType".
    EXPECT_FALSE(UsdMayaPrimWriterRegistry::Find("LazyType"));
    EXPECT_TRUE(UsdMayaPrimWriterRegistry::IsPrimless("primlessType"));
    EXPECT_FALSE(UsdMayaPrimWriterRegistry::IsPrimless("lazyType"));
}

TEST(MayaUsdPrimWriterRegistry, KeepsTheFirstOfTwoWritersForAType) {
    // The result is not needed; the lookup makes sure that the registry function has run, so the
    // registration below is the second one even when this test runs alone.
    UsdMayaPrimWriterRegistry::Find("lazyType");
    TfErrorMark mark;
    UsdMayaPrimWriterRegistry::Register(
        "lazyType",
        [](const MFnDependencyNode&, const SdfPath&, UsdMayaWriteJobContext&) {
            return UsdMayaPrimWriterSharedPtr();
        },
        true);
    // The messages are copied out before Clear, which discards the errors. Errors still pending
    // when the last mark goes away would be reported as real ones.
    std::vector<std::string> errors;
    for (const TfError& e : mark) {
        errors.push_back(e.GetCommentary());
    }
    mark.Clear();
    EXPECT_EQ(errors, std::vector<std::string>{"Multiple writers for type lazyType"});
}

TEST(MayaUsdPrimWriterRegistry, RegistrationOutsideARegistryFunctionCannotBeUndone) {
    TfErrorMark mark;
    UsdMayaPrimWriterRegistry::Register(
        "lateType", [](const MFnDependencyNode&, const SdfPath&, UsdMayaWriteJobContext&) {
            return UsdMayaPrimWriterSharedPtr();
        });
    // The registry manager refuses the unload function; the registration itself stands.
    EXPECT_FALSE(mark.IsClean());
    mark.Clear();
    EXPECT_TRUE(UsdMayaPrimWriterRegistry::Find("lateType"));
}

TEST(MayaUsdShaderWriterRegistry, PrefersSupportedThenTheFirstFallback) {
    struct Row {
        const char* type;
        const char* factory;  // empty: none found
    };
    const UsdMayaJobExportArgs args;
    standin::mayausd::WriteJobContext context(args, UsdStage::CreateInMemory());
    for (const Row& row :
         {Row{"choiceType", "choice supported"}, Row{"fallbackType", "fallback first"},
          Row{"unsupportedType", ""}, Row{"argsType", ""}, Row{"unknownType", ""}}) {
        SCOPED_TRACE(row.type);
        const auto factory = UsdMayaShaderWriterRegistry::Find(TfToken(row.type), args);
        // Compares "a factory was found" with "the row names one". argsType finds none here
        // because the default arguments do not ask for MaterialX.
        ASSERT_EQ(static_cast<bool>(factory), *row.factory != '\0');
        if (factory) {
            // Emptying the name keeps a factory that does not run from passing with the name left
            // by the previous row.
            g_last_factory.clear();
            // The marker factories return a null writer and ignore their arguments, so an empty
            // node and path are enough.
            factory(MFnDependencyNode(), SdfPath(), context);
            EXPECT_EQ(g_last_factory, row.factory);
        }
    }
}

TEST(MayaUsdShaderWriterRegistry, PredicatesSeeTheExportArguments) {
    UsdMayaJobExportArgs args;
    // The type that was not found under default arguments is found after this one change, so the
    // predicate is asked at lookup and not at registration.
    args.convertMaterialsTo = TfToken("MaterialX");
    EXPECT_TRUE(UsdMayaShaderWriterRegistry::Find(TfToken("argsType"), args));
}

}  // namespace
