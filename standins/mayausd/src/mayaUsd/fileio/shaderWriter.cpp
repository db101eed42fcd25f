/*
 * Maps Maya attribute names to attributes of the writer's prim. The base names none, so a subclass
 * must override the name lookup, or the attribute lookup itself, before its node can be connected.
 */
#include <mayaUsd/fileio/shaderWriter.h>

PXR_NAMESPACE_OPEN_SCOPE

UsdMayaShaderWriter::UsdMayaShaderWriter(const MFnDependencyNode& depNodeFn, const SdfPath& usdPath,
                                         UsdMayaWriteJobContext& jobCtx)
    : UsdMayaPrimWriter(depNodeFn, usdPath, jobCtx) {}

TfToken UsdMayaShaderWriter::GetShadingAttributeNameForMayaAttrName(const TfToken&) {
    return TfToken();
}

UsdAttribute UsdMayaShaderWriter::GetShadingAttributeForMayaAttrName(const TfToken& mayaAttrName,
                                                                     const SdfValueTypeName&) {
    // The virtual-style split lets a subclass supply just the name; an empty name or missing prim
    // gives an invalid attribute, which callers must test.
    const TfToken name = GetShadingAttributeNameForMayaAttrName(mayaAttrName);
    if (name.IsEmpty() || !_usdPrim) {
        return UsdAttribute();
    }
    return _usdPrim.GetAttribute(name);
}

PXR_NAMESPACE_CLOSE_SCOPE
