#pragma once
// Prim writers by Maya node type, filled by registry functions keyed on this struct.

#include <mayaUsd/base/api.h>
#include <mayaUsd/fileio/primWriter.h>

#include <maya/MFnDependencyNode.h>
#include <pxr/base/tf/registryManager.h>
#include <pxr/pxr.h>
#include <pxr/usd/sdf/path.h>

#include <functional>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

class UsdMayaWriteJobContext;

struct UsdMayaPrimWriterRegistry {
    typedef std::function<UsdMayaPrimWriterSharedPtr(const MFnDependencyNode&, const SdfPath&,
                                                     UsdMayaWriteJobContext&)>
        WriterFactoryFn;

    // Registers fn for mayaType. With fromPython false the registration is undone when the
    // registering library unloads, which needs a running registry function.
    MAYAUSD_CORE_PUBLIC static void Register(const std::string& mayaType, WriterFactoryFn fn,
                                             bool fromPython = false);

    // Marks a type whose nodes are exported without a prim.
    MAYAUSD_CORE_PUBLIC static void RegisterPrimless(const std::string& mayaType);
    MAYAUSD_CORE_PUBLIC static bool IsPrimless(const std::string& mayaType);

    // The factory for mayaTypeName, or an empty function.
    MAYAUSD_CORE_PUBLIC static WriterFactoryFn Find(const std::string& mayaTypeName);
};

#define PXRUSDMAYA_REGISTER_WRITER(mayaTypeName, writerClass)                                \
    TF_REGISTRY_FUNCTION_WITH_TAG(UsdMayaPrimWriterRegistry, mayaTypeName##_##writerClass) { \
        UsdMayaPrimWriterRegistry::Register(                                                 \
            #mayaTypeName, [](const MFnDependencyNode& depNodeFn, const SdfPath& usdPath,    \
                              UsdMayaWriteJobContext& jobCtx) {                              \
                return std::make_shared<writerClass>(depNodeFn, usdPath, jobCtx);            \
            });                                                                              \
    }

PXR_NAMESPACE_CLOSE_SCOPE
