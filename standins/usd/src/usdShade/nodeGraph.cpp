#include "pxr/usd/usdShade/nodeGraph.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/usd/usdShade/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

UsdShadeNodeGraph::UsdShadeNodeGraph(const UsdShadeConnectableAPI& connectable)
    : UsdShadeNodeGraph(connectable.GetPrim()) {}

UsdShadeNodeGraph::~UsdShadeNodeGraph() = default;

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

const TfToken& UsdShadeNodeGraph::_GetStaticSchemaIdentifier() {
    return UsdShadeTokens->NodeGraph;
}

const TfToken& UsdShadeNodeGraph::_GetSchemaIdentifier() const {
    return _GetStaticSchemaIdentifier();
}

UsdShadeNodeGraph::operator UsdShadeConnectableAPI() const {
    return ConnectableAPI();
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
        const UsdShadeConnectionSourceInfo& src = sources.front();
        if (src.source.IsShader()) {
            if (sourceName) {
                *sourceName = src.sourceName;
            }
            if (sourceType) {
                *sourceType = src.sourceType;
            }
            return UsdShadeShader(src.source.GetPrim());
        }
        if (src.sourceType != UsdShadeAttributeType::Output) {
            return UsdShadeShader();
        }
        output = src.source.GetOutput(src.sourceName);
    }
    return UsdShadeShader();
}

PXR_NAMESPACE_CLOSE_SCOPE
