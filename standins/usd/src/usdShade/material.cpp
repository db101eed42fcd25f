#include "pxr/usd/usdShade/material.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/usdShade/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace {

TfToken _TerminalName(const TfToken& renderContext, const TfToken& terminal) {
    if (renderContext.IsEmpty()) {
        return terminal;
    }
    return TfToken(renderContext.GetString() + ":" + terminal.GetString());
}

}  // namespace

UsdShadeMaterial::~UsdShadeMaterial() = default;

const TfTokenVector& UsdShadeMaterial::GetSchemaAttributeNames(bool) {
    static const TfTokenVector names = {UsdShadeTokens->outputsSurface,
                                        UsdShadeTokens->outputsDisplacement,
                                        UsdShadeTokens->outputsVolume};
    return names;
}

UsdShadeMaterial UsdShadeMaterial::Get(const UsdStagePtr& stage, const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdShadeMaterial();
    }
    return UsdShadeMaterial(stage->GetPrimAtPath(path));
}

UsdShadeMaterial UsdShadeMaterial::Define(const UsdStagePtr& stage, const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdShadeMaterial();
    }
    return UsdShadeMaterial(stage->DefinePrim(path, UsdShadeTokens->Material));
}

const TfToken& UsdShadeMaterial::_GetStaticSchemaIdentifier() {
    return UsdShadeTokens->Material;
}

const TfToken& UsdShadeMaterial::_GetSchemaIdentifier() const {
    return _GetStaticSchemaIdentifier();
}

UsdShadeOutput UsdShadeMaterial::CreateSurfaceOutput(const TfToken& renderContext) const {
    return CreateOutput(_TerminalName(renderContext, UsdShadeTokens->surface),
                        SdfValueTypeNames->Token);
}

UsdShadeOutput UsdShadeMaterial::GetSurfaceOutput(const TfToken& renderContext) const {
    return GetOutput(_TerminalName(renderContext, UsdShadeTokens->surface));
}

std::vector<UsdShadeOutput> UsdShadeMaterial::GetSurfaceOutputs() const {
    std::vector<UsdShadeOutput> result;
    for (const UsdShadeOutput& output : GetOutputs()) {
        const std::string base = output.GetBaseName().GetString();
        if (base == "surface" || TfStringEndsWith(base, ":surface")) {
            result.push_back(output);
        }
    }
    return result;
}

UsdShadeShader UsdShadeMaterial::ComputeSurfaceSource(const TfToken& renderContext,
                                                      TfToken* sourceName,
                                                      UsdShadeAttributeType* sourceType) const {
    UsdShadeShader shader = ComputeOutputSource(
        _TerminalName(renderContext, UsdShadeTokens->surface), sourceName, sourceType);
    if (!shader && !renderContext.IsEmpty()) {
        shader = ComputeOutputSource(UsdShadeTokens->surface, sourceName, sourceType);
    }
    return shader;
}

UsdShadeOutput UsdShadeMaterial::CreateDisplacementOutput(const TfToken& renderContext) const {
    return CreateOutput(_TerminalName(renderContext, UsdShadeTokens->displacement),
                        SdfValueTypeNames->Token);
}

UsdShadeOutput UsdShadeMaterial::GetDisplacementOutput(const TfToken& renderContext) const {
    return GetOutput(_TerminalName(renderContext, UsdShadeTokens->displacement));
}

UsdShadeOutput UsdShadeMaterial::CreateVolumeOutput(const TfToken& renderContext) const {
    return CreateOutput(_TerminalName(renderContext, UsdShadeTokens->volume),
                        SdfValueTypeNames->Token);
}

UsdShadeOutput UsdShadeMaterial::GetVolumeOutput(const TfToken& renderContext) const {
    return GetOutput(_TerminalName(renderContext, UsdShadeTokens->volume));
}

PXR_NAMESPACE_CLOSE_SCOPE
