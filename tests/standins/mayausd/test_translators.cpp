// A USD plug-in library for the stand-in's tests: declares in its plugInfo a shader writer for
// "onDemandType", which it registers when loaded.

#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/shaderWriter.h>
#include <mayaUsd/fileio/shaderWriterRegistry.h>

#include <pxr/base/tf/registryManager.h>

PXR_NAMESPACE_OPEN_SCOPE

TF_REGISTRY_FUNCTION(UsdMayaShaderWriterRegistry) {
    UsdMayaShaderWriterRegistry::Register(
        TfToken("onDemandType"),
        [](const UsdMayaJobExportArgs&) { return UsdMayaShaderWriter::ContextSupport::Supported; },
        [](const MFnDependencyNode& node, const SdfPath& path, UsdMayaWriteJobContext& ctx) {
            return std::make_shared<UsdMayaShaderWriter>(node, path, ctx);
        });
}

PXR_NAMESPACE_CLOSE_SCOPE
