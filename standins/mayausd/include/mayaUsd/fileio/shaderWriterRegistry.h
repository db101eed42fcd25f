#pragma once
// Shader writers by Maya node type, each with a predicate on the export's arguments; filled by
// registry functions keyed on this struct.

#include <mayaUsd/base/api.h>
#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/shaderWriter.h>

#include <maya/MFnDependencyNode.h>
#include <pxr/base/tf/registryManager.h>
#include <pxr/base/tf/token.h>
#include <pxr/pxr.h>
#include <pxr/usd/sdf/path.h>

#include <functional>
#include <type_traits>

PXR_NAMESPACE_OPEN_SCOPE

class UsdMayaWriteJobContext;

struct UsdMayaShaderWriterRegistry {
    using ContextPredicateFn =
        std::function<UsdMayaShaderWriter::ContextSupport(const UsdMayaJobExportArgs&)>;
    using WriterFactoryFn = std::function<UsdMayaShaderWriterSharedPtr(
        const MFnDependencyNode&, const SdfPath&, UsdMayaWriteJobContext&)>;

    // Adds a writer for mayaType. With fromPython false the registration is undone when the
    // registering library unloads, which needs a running registry function.
    MAYAUSD_CORE_PUBLIC static void Register(const TfToken& mayaType, ContextPredicateFn pred,
                                             WriterFactoryFn fn, bool fromPython = false);

    // The first writer whose predicate answers Supported, else the first answering Fallback,
    // else an empty function.
    MAYAUSD_CORE_PUBLIC static WriterFactoryFn Find(const TfToken& mayaTypeName,
                                                    const UsdMayaJobExportArgs& exportArgs);
};

#define PXRUSDMAYA_REGISTER_SHADER_WRITER(mayaTypeName, writerClass)                           \
    static_assert(std::is_base_of<UsdMayaShaderWriter, writerClass>::value,                    \
                  #writerClass " must derive from UsdMayaShaderWriter");                       \
    TF_REGISTRY_FUNCTION_WITH_TAG(UsdMayaShaderWriterRegistry, mayaTypeName##_##writerClass) { \
        UsdMayaShaderWriterRegistry::Register(                                                 \
            TfToken(#mayaTypeName), &writerClass::CanExport,                                   \
            [](const MFnDependencyNode& depNodeFn, const SdfPath& usdPath,                     \
               UsdMayaWriteJobContext& jobCtx) {                                               \
                return std::make_shared<writerClass>(depNodeFn, usdPath, jobCtx);              \
            });                                                                                \
    }

PXR_NAMESPACE_CLOSE_SCOPE
