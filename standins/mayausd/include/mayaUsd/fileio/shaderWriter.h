#pragma once
// Base of the writers that export one Maya shading node as a shader of a material.

#include <mayaUsd/base/api.h>
#include <mayaUsd/fileio/jobs/jobArgs.h>
#include <mayaUsd/fileio/primWriter.h>

#include <maya/MFnDependencyNode.h>
#include <pxr/base/tf/token.h>
#include <pxr/pxr.h>
#include <pxr/usd/sdf/path.h>
#include <pxr/usd/sdf/valueTypeName.h>
#include <pxr/usd/usd/attribute.h>

#include <memory>

PXR_NAMESPACE_OPEN_SCOPE

class UsdMayaWriteJobContext;

class UsdMayaShaderWriter : public UsdMayaPrimWriter {
public:
    // How well a writer fits the export's material conversion.
    enum class ContextSupport { Supported, Fallback, Unsupported };

    MAYAUSD_CORE_PUBLIC UsdMayaShaderWriter(const MFnDependencyNode& depNodeFn,
                                            const SdfPath& usdPath, UsdMayaWriteJobContext& jobCtx);

    // Full USD name (inputs:/outputs: prefixed) standing for a Maya attribute; empty when the
    // attribute has no USD counterpart. The base answers empty.
    MAYAUSD_CORE_PUBLIC virtual TfToken GetShadingAttributeNameForMayaAttrName(
        const TfToken& mayaAttrName);

    // The attribute of the writer's prim named by GetShadingAttributeNameForMayaAttrName, or an
    // invalid attribute.
    MAYAUSD_CORE_PUBLIC virtual UsdAttribute GetShadingAttributeForMayaAttrName(
        const TfToken& mayaAttrName, const SdfValueTypeName& typeName);
};

typedef std::shared_ptr<UsdMayaShaderWriter> UsdMayaShaderWriterSharedPtr;

PXR_NAMESPACE_CLOSE_SCOPE
