/*
 * Registers the node graph schema and gives it inputs, outputs and a search for the shader behind
 * an output. The input and output methods keep no state of their own: each wraps the prim in a
 * UsdShadeConnectableAPI and forwards the call. ComputeOutputSource builds on them, starting at a
 * named output and moving from connection to connection until it reaches a shader prim.
 */
#include "pxr/usd/usdShade/nodeGraph.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/type.h"
#include "pxr/usd/usdShade/tokens.h"
#include "usd/schemaDefs.h"

PXR_NAMESPACE_OPEN_SCOPE

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<UsdShadeNodeGraph, TfType::Bases<UsdTyped>>();
    Usd_RegisterSchema(TfType::Find<UsdShadeNodeGraph>(), UsdShadeTokens->NodeGraph);
}

// Only the prim is taken over from the connectable object; no check of its type is made here.
UsdShadeNodeGraph::UsdShadeNodeGraph(const UsdShadeConnectableAPI& connectable)
    : UsdShadeNodeGraph(connectable.GetPrim()) {}

UsdShadeNodeGraph::~UsdShadeNodeGraph() = default;

// Empty because the schema is registered without properties; the inputs and outputs of a node
// graph are authored per prim.
const TfTokenVector& UsdShadeNodeGraph::GetSchemaAttributeNames(bool) {
    static const TfTokenVector names;
    return names;
}

UsdShadeNodeGraph UsdShadeNodeGraph::Get(const UsdStagePtr& stage, const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdShadeNodeGraph();
    }
    return UsdShadeNodeGraph(stage->GetPrimAtPath(path));
}

UsdShadeNodeGraph UsdShadeNodeGraph::Define(const UsdStagePtr& stage, const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdShadeNodeGraph();
    }
    return UsdShadeNodeGraph(stage->DefinePrim(path, UsdShadeTokens->NodeGraph));
}

UsdSchemaKind UsdShadeNodeGraph::_GetSchemaKind() const {
    return schemaKind;
}

const TfType& UsdShadeNodeGraph::_GetStaticTfType() {
    static const TfType type = TfType::Find<UsdShadeNodeGraph>();
    return type;
}

const TfType& UsdShadeNodeGraph::_GetTfType() const {
    return _GetStaticTfType();
}

UsdShadeConnectableAPI UsdShadeNodeGraph::ConnectableAPI() const {
    return UsdShadeConnectableAPI(GetPrim());
}

UsdShadeOutput UsdShadeNodeGraph::CreateOutput(const TfToken& name,
                                               const SdfValueTypeName& typeName) const {
    return ConnectableAPI().CreateOutput(name, typeName);
}

UsdShadeOutput UsdShadeNodeGraph::GetOutput(const TfToken& name) const {
    return ConnectableAPI().GetOutput(name);
}

std::vector<UsdShadeOutput> UsdShadeNodeGraph::GetOutputs(bool onlyAuthored) const {
    return ConnectableAPI().GetOutputs(onlyAuthored);
}

UsdShadeInput UsdShadeNodeGraph::CreateInput(const TfToken& name,
                                             const SdfValueTypeName& typeName) const {
    return ConnectableAPI().CreateInput(name, typeName);
}

UsdShadeInput UsdShadeNodeGraph::GetInput(const TfToken& name) const {
    return ConnectableAPI().GetInput(name);
}

std::vector<UsdShadeInput> UsdShadeNodeGraph::GetInputs(bool onlyAuthored) const {
    return ConnectableAPI().GetInputs(onlyAuthored);
}

// Returns an invalid shader when the output does not exist, a link has no source, or the walk ends
// at something other than a shader. The out parameters may be null and are written only on
// success. With "surface" connected to a graph's "out", and that to a shader's "rgb", the result
// is the shader and sourceName is "rgb".
UsdShadeShader UsdShadeNodeGraph::ComputeOutputSource(const TfToken& outputName,
                                                      TfToken* sourceName,
                                                      UsdShadeAttributeType* sourceType) const {
    UsdShadeOutput output = GetOutput(outputName);
    // Follow connections through node graphs until a shader output.
    for (int depth = 0; output && depth < 64; ++depth) {
        const UsdShadeSourceInfoVector sources = output.GetConnectedSources();
        if (sources.empty()) {
            return UsdShadeShader();
        }
        // Only the first source counts; further connections on the same output are ignored.
        const UsdShadeConnectionSourceInfo& src = sources.front();
        // The prim type is tested before the source type, so a shader ends the walk whichever kind
        // of attribute the connection names.
        if (src.source.GetPrim().IsA<UsdShadeShader>()) {
            if (sourceName) {
                *sourceName = src.sourceName;
            }
            if (sourceType) {
                *sourceType = src.sourceType;
            }
            return UsdShadeShader(src.source.GetPrim());
        }
        // A connection to an input of a non-shader prim ends the search, since only outputs are
        // followed.
        if (src.sourceType != UsdShadeAttributeType::Output) {
            return UsdShadeShader();
        }
        // Step to the next output. The limit of 64 rounds makes the loop end even when graphs are
        // connected in a circle.
        output = src.source.GetOutput(src.sourceName);
    }
    return UsdShadeShader();
}

PXR_NAMESPACE_CLOSE_SCOPE
