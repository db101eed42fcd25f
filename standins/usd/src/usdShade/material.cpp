/*
 * Adds surface, displacement and volume terminals to the node graph schema and finds the shader
 * that feeds the surface terminal. A terminal is an ordinary output whose name may carry a render
 * context, so the create and get calls build that name first and then use the output methods
 * inherited from UsdShadeNodeGraph. Surface lookup walks the requested contexts in order and
 * leaves the connection walk to ComputeOutputSource. The type registration supplies the three
 * terminals that have no context.
 */
#include "pxr/usd/usdShade/material.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/tf/type.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/usdShade/tokens.h"
#include "usd/schemaDefs.h"

#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Joins context and terminal with a colon: "ri" and "surface" give "ri:surface", while an empty
// context gives plain "surface". The "outputs:" prefix is not added here, because the output
// constructor puts it on.
TfToken _TerminalName(const TfToken& renderContext, const TfToken& terminal) {
    if (renderContext.IsEmpty()) {
        return terminal;
    }
    return TfToken(renderContext.GetString() + ":" + terminal.GetString());
}

}  // namespace

// Define must come before the Find below, which looks up the type just declared. Only the
// context-free terminals become schema properties; a name such as "outputs:ri:surface" exists on a
// prim only once it is authored.
TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<UsdShadeMaterial, TfType::Bases<UsdShadeNodeGraph>>();
    std::vector<Usd_SchemaProperty> terminals;
    for (const TfToken& name : {UsdShadeTokens->outputsDisplacement, UsdShadeTokens->outputsSurface,
                                UsdShadeTokens->outputsVolume}) {
        Usd_SchemaProperty terminal;
        terminal.name = name;
        terminal.typeName = SdfValueTypeNames->Token;
        terminal.metadata[TfToken("displayGroup")] = VtValue(std::string("Outputs"));
        terminals.push_back(terminal);
    }
    Usd_RegisterSchema(TfType::Find<UsdShadeMaterial>(), UsdShadeTokens->Material, terminals);
}

UsdShadeMaterial::~UsdShadeMaterial() = default;

// The list is the same for either value of the flag and is built once, on the first call.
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
    // A path without a prim raises no error here; callers test the returned object for validity.
    return UsdShadeMaterial(stage->GetPrimAtPath(path));
}

UsdShadeMaterial UsdShadeMaterial::Define(const UsdStagePtr& stage, const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdShadeMaterial();
    }
    return UsdShadeMaterial(stage->DefinePrim(path, UsdShadeTokens->Material));
}

UsdSchemaKind UsdShadeMaterial::_GetSchemaKind() const {
    return schemaKind;
}

const TfType& UsdShadeMaterial::_GetStaticTfType() {
    static const TfType type = TfType::Find<UsdShadeMaterial>();
    return type;
}

const TfType& UsdShadeMaterial::_GetTfType() const {
    return _GetStaticTfType();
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
        // The base name has already lost "outputs:". Requiring the colon accepts "surface" and
        // "ri:surface" but rejects a name like "subsurface", which merely ends in the same
        // letters.
        if (base == "surface" || TfStringEndsWith(base, ":surface")) {
            result.push_back(output);
        }
    }
    return result;
}

UsdShadeShader UsdShadeMaterial::ComputeSurfaceSource(const TfToken& renderContext,
                                                      TfToken* sourceName,
                                                      UsdShadeAttributeType* sourceType) const {
    // A single context becomes a one-element list, so both overloads share the same fallback to
    // the universal output.
    return ComputeSurfaceSource(TfTokenVector{renderContext}, sourceName, sourceType);
}

// Earlier contexts win. For {"ri", "glslfx"} the order tried is "ri:surface", "glslfx:surface",
// "surface". A context whose output is absent or leads to no shader is passed over, and an empty
// list goes straight to "surface".
UsdShadeShader UsdShadeMaterial::ComputeSurfaceSource(const TfTokenVector& contextVector,
                                                      TfToken* sourceName,
                                                      UsdShadeAttributeType* sourceType) const {
    for (const TfToken& renderContext : contextVector) {
        if (renderContext.IsEmpty()) {
            continue;  // the universal output is the last resort
        }
        // ComputeOutputSource writes the two out parameters only when it finds a shader, so a
        // failed context leaves nothing behind for the next one.
        if (UsdShadeShader shader = ComputeOutputSource(
                _TerminalName(renderContext, UsdShadeTokens->surface), sourceName, sourceType)) {
            return shader;
        }
    }
    return ComputeOutputSource(UsdShadeTokens->surface, sourceName, sourceType);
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
