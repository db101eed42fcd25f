/*
 * Registers the shader schema and manages where a shader's implementation comes from: an
 * identifier, an asset or inline source code. The attribute info:implementationSource selects
 * among the three, and the getters for the other two kinds of data return false unless it selects
 * theirs. The setters write the selector before the data, which keeps both in step. Asset and code
 * can be stored per source type, with a universal entry as fallback. Inputs and outputs go through
 * UsdShadeConnectableAPI, and sdrMetadata through shared helpers.
 */
#include "pxr/usd/usdShade/shader.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/types.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/usdShade/tokens.h"
#include "usd/schemaDefs.h"
#include "usdShade/sdrMetadata.h"

#include <algorithm>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Builds the attribute name for a source type: "glslfx" with "sourceAsset" gives
// "info:glslfx:sourceAsset", and an empty type gives "info:sourceAsset". Setters and getters must
// both use it, or they would miss each other's data.
TfToken _SourceAttrName(const TfToken& sourceType, const char* suffix) {
    if (sourceType.IsEmpty()) {
        return TfToken(std::string("info:") + suffix);
    }
    return TfToken("info:" + sourceType.GetString() + ":" + suffix);
}

}  // namespace

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<UsdShadeShader, TfType::Bases<UsdTyped>>();
    // Shaders have the identification properties of the node definition API.
    Usd_SchemaProperty id;
    id.name = UsdShadeTokens->infoId;
    id.typeName = SdfValueTypeNames->Token;
    id.variability = SdfVariabilityUniform;
    // Copied after the type and variability are set, so both properties are uniform tokens. What
    // is added below applies to the copy only; info:id gets neither a fallback nor allowed tokens.
    Usd_SchemaProperty implementationSource = id;
    implementationSource.name = UsdShadeTokens->infoImplementationSource;
    // This fallback lets a shader that has only info:id authored count as identifier based.
    // GetImplementationSource relies on it.
    implementationSource.fallback = VtValue(UsdShadeTokens->id);
    implementationSource.metadata[TfToken("allowedTokens")] = VtValue(
        VtTokenArray{UsdShadeTokens->id, UsdShadeTokens->sourceAsset, UsdShadeTokens->sourceCode});
    Usd_RegisterSchema(TfType::Find<UsdShadeShader>(), UsdShadeTokens->Shader,
                       {id, implementationSource});
}

// Takes over the prim only; whether it really is a shader is not checked here.
UsdShadeShader::UsdShadeShader(const UsdShadeConnectableAPI& connectable)
    : UsdShadeShader(connectable.GetPrim()) {}

UsdShadeShader::~UsdShadeShader() = default;

const TfTokenVector& UsdShadeShader::GetSchemaAttributeNames(bool) {
    static const TfTokenVector names = {UsdShadeTokens->infoImplementationSource,
                                        UsdShadeTokens->infoId};
    return names;
}

UsdShadeShader UsdShadeShader::Get(const UsdStagePtr& stage, const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdShadeShader();
    }
    // No error is raised for a path without a prim; the caller checks the returned object.
    return UsdShadeShader(stage->GetPrimAtPath(path));
}

UsdShadeShader UsdShadeShader::Define(const UsdStagePtr& stage, const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdShadeShader();
    }
    return UsdShadeShader(stage->DefinePrim(path, UsdShadeTokens->Shader));
}

UsdSchemaKind UsdShadeShader::_GetSchemaKind() const {
    return schemaKind;
}

const TfType& UsdShadeShader::_GetStaticTfType() {
    static const TfType type = TfType::Find<UsdShadeShader>();
    return type;
}

const TfType& UsdShadeShader::_GetTfType() const {
    return _GetStaticTfType();
}

UsdShadeConnectableAPI UsdShadeShader::ConnectableAPI() const {
    return UsdShadeConnectableAPI(GetPrim());
}

// Inputs and outputs are reached through a temporary connectable object around the prim, so the
// shader itself holds no list that could go stale.
UsdShadeOutput UsdShadeShader::CreateOutput(const TfToken& name, const SdfValueTypeName& typeName) {
    return ConnectableAPI().CreateOutput(name, typeName);
}

UsdShadeOutput UsdShadeShader::GetOutput(const TfToken& name) const {
    return ConnectableAPI().GetOutput(name);
}

std::vector<UsdShadeOutput> UsdShadeShader::GetOutputs(bool onlyAuthored) const {
    return ConnectableAPI().GetOutputs(onlyAuthored);
}

UsdShadeInput UsdShadeShader::CreateInput(const TfToken& name, const SdfValueTypeName& typeName) {
    return ConnectableAPI().CreateInput(name, typeName);
}

UsdShadeInput UsdShadeShader::GetInput(const TfToken& name) const {
    return ConnectableAPI().GetInput(name);
}

std::vector<UsdShadeInput> UsdShadeShader::GetInputs(bool onlyAuthored) const {
    return ConnectableAPI().GetInputs(onlyAuthored);
}

UsdAttribute UsdShadeShader::GetImplementationSourceAttr() const {
    return GetPrim().GetAttribute(UsdShadeTokens->infoImplementationSource);
}

UsdAttribute UsdShadeShader::CreateImplementationSourceAttr(const VtValue& defaultValue,
                                                            bool writeSparsely) const {
    // The false argument marks the attribute as not custom, as befits one that the schema
    // declares. Type and variability repeat those given at registration and must stay the same as
    // there.
    return _CreateAttr(UsdShadeTokens->infoImplementationSource, SdfValueTypeNames->Token, false,
                       SdfVariabilityUniform, defaultValue, writeSparsely);
}

// Returns the attribute whatever the implementation source is; GetShaderId is the call that checks
// the selector first.
UsdAttribute UsdShadeShader::GetIdAttr() const {
    return GetPrim().GetAttribute(UsdShadeTokens->infoId);
}

UsdAttribute UsdShadeShader::CreateIdAttr(const VtValue& defaultValue, bool writeSparsely) const {
    return _CreateAttr(UsdShadeTokens->infoId, SdfValueTypeNames->Token, false,
                       SdfVariabilityUniform, defaultValue, writeSparsely);
}

// Returns one of exactly three tokens, so callers need no branch for unknown values. Anything
// else, such as a misspelled "sourceCod", is reported with a warning and treated as "id".
TfToken UsdShadeShader::GetImplementationSource() const {
    TfToken source;
    GetImplementationSourceAttr().Get(&source);  // a shader's fallback is "id"
    if (source == UsdShadeTokens->id || source == UsdShadeTokens->sourceAsset ||
        source == UsdShadeTokens->sourceCode) {
        return source;
    }
    TF_WARN(
        "Found invalid info:implementationSource value '%s' on shader at path <%s>. "
        "Falling back to 'id'.",
        source.GetText(), GetPath().GetText());
    return UsdShadeTokens->id;
}

bool UsdShadeShader::SetShaderId(const TfToken& id) const {
    // "id" written sparsely over nothing leaves the fallback in place.
    CreateImplementationSourceAttr(VtValue(UsdShadeTokens->id), true);
    // The identifier is written non-sparsely, and success is judged by this attribute alone.
    return static_cast<bool>(CreateIdAttr(VtValue(id), false));
}

// False means either that the shader is not identifier based or that no id value could be read. In
// the first case an info:id left on the prim is ignored and the argument stays untouched.
bool UsdShadeShader::GetShaderId(TfToken* id) const {
    if (GetImplementationSource() != UsdShadeTokens->id) {
        return false;
    }
    const UsdAttribute attr = GetIdAttr();
    return attr && attr.Get(id);
}

// Selecting the asset comes first, and a failure there stops before any path is written. Calls
// with different source types fill separate attributes, so "glslfx" and "osl" assets can stand
// side by side. Source code stored earlier is not removed, but GetSourceCode no longer returns it
// because the selector has changed.
bool UsdShadeShader::SetSourceAsset(const SdfAssetPath& sourceAsset,
                                    const TfToken& sourceType) const {
    if (!CreateImplementationSourceAttr(VtValue(UsdShadeTokens->sourceAsset))) {
        return false;
    }
    const UsdAttribute attr =
        GetPrim().CreateAttribute(_SourceAttrName(sourceType, "sourceAsset"),
                                  SdfValueTypeNames->Asset, false, SdfVariabilityUniform);
    return attr && attr.Set(sourceAsset);
}

// Tries the attribute of the requested source type, then the universal one. If only the universal
// asset is authored, a request for "glslfx" still succeeds and returns that path, so success does
// not prove that a type-specific entry exists.
bool UsdShadeShader::GetSourceAsset(SdfAssetPath* sourceAsset, const TfToken& sourceType) const {
    if (GetImplementationSource() != UsdShadeTokens->sourceAsset) {
        return false;
    }
    const UsdAttribute typed = GetPrim().GetAttribute(_SourceAttrName(sourceType, "sourceAsset"));
    // Both the attribute and a readable value are needed; an attribute that exists without a value
    // also leads to the fallback.
    if (typed && typed.Get(sourceAsset)) {
        return true;
    }
    const UsdAttribute universal =
        GetPrim().GetAttribute(_SourceAttrName(UsdShadeTokens->universalSourceType, "sourceAsset"));
    return universal && universal.Get(sourceAsset);
}

// Also switches the shader to asset mode, because a sub-identifier has meaning only next to a
// source asset. For "glslfx" the attribute is "info:glslfx:sourceAsset:subIdentifier". The asset
// path itself is not touched.
bool UsdShadeShader::SetSourceAssetSubIdentifier(const TfToken& subIdentifier,
                                                 const TfToken& sourceType) const {
    if (!CreateImplementationSourceAttr(VtValue(UsdShadeTokens->sourceAsset))) {
        return false;
    }
    const UsdAttribute attr =
        GetPrim().CreateAttribute(_SourceAttrName(sourceType, "sourceAsset:subIdentifier"),
                                  SdfValueTypeNames->Token, false, SdfVariabilityUniform);
    return attr && attr.Set(subIdentifier);
}

// The fallback is decided separately from GetSourceAsset, so a type-specific asset can be paired
// with the universal sub-identifier when it has none of its own.
bool UsdShadeShader::GetSourceAssetSubIdentifier(TfToken* subIdentifier,
                                                 const TfToken& sourceType) const {
    if (GetImplementationSource() != UsdShadeTokens->sourceAsset) {
        return false;
    }
    const UsdAttribute typed =
        GetPrim().GetAttribute(_SourceAttrName(sourceType, "sourceAsset:subIdentifier"));
    if (typed && typed.Get(subIdentifier)) {
        return true;
    }
    const UsdAttribute universal = GetPrim().GetAttribute(
        _SourceAttrName(UsdShadeTokens->universalSourceType, "sourceAsset:subIdentifier"));
    return universal && universal.Get(subIdentifier);
}

// Counterpart of SetSourceAsset for inline text: it selects source code first, then stores the
// string under the name for the source type. Asset attributes already on the prim stay but are
// ignored by their getters.
bool UsdShadeShader::SetSourceCode(const std::string& sourceCode, const TfToken& sourceType) const {
    if (!CreateImplementationSourceAttr(VtValue(UsdShadeTokens->sourceCode))) {
        return false;
    }
    const UsdAttribute attr =
        GetPrim().CreateAttribute(_SourceAttrName(sourceType, "sourceCode"),
                                  SdfValueTypeNames->String, false, SdfVariabilityUniform);
    return attr && attr.Set(sourceCode);
}

// Follows the same order as GetSourceAsset, with the type-specific text before the universal one.
bool UsdShadeShader::GetSourceCode(std::string* sourceCode, const TfToken& sourceType) const {
    if (GetImplementationSource() != UsdShadeTokens->sourceCode) {
        return false;
    }
    const UsdAttribute typed = GetPrim().GetAttribute(_SourceAttrName(sourceType, "sourceCode"));
    if (typed && typed.Get(sourceCode)) {
        return true;
    }
    const UsdAttribute universal =
        GetPrim().GetAttribute(_SourceAttrName(UsdShadeTokens->universalSourceType, "sourceCode"));
    return universal && universal.Get(sourceCode);
}

// Lists the source types that have an attribute for the implementation source in force. An
// identifier-based shader gives an empty list, even if asset or code attributes are still on the
// prim.
std::vector<std::string> UsdShadeShader::GetSourceTypes() const {
    std::vector<std::string> types;
    const TfToken impl = GetImplementationSource();
    if (impl != UsdShadeTokens->sourceAsset && impl != UsdShadeTokens->sourceCode) {
        return types;
    }
    for (const UsdProperty& prop : GetPrim().GetPropertiesInNamespace("info")) {
        const std::vector<std::string> parts = SdfPath::TokenizeIdentifier(prop.GetName());
        // Exactly three parts are required. With assets selected, "info:glslfx:sourceAsset" yields
        // "glslfx". The universal "info:sourceAsset" has two parts and
        // "info:glslfx:sourceAsset:subIdentifier" has four, so both are skipped;
        // "info:sourceAsset:subIdentifier" has three but ends in the wrong word.
        if (parts.size() == 3 && parts[2] == impl.GetString()) {
            types.push_back(parts[1]);
        }
    }
    return types;
}

// Metadata is read from the shader prim itself; each output keeps a separate dictionary on its own
// attribute.
NdrTokenMap UsdShadeShader::GetSdrMetadata() const {
    return UsdShade_GetSdrMetadata(GetPrim());
}

std::string UsdShadeShader::GetSdrMetadataByKey(const TfToken& key) const {
    return UsdShade_GetSdrMetadataByKey(GetPrim(), key);
}

// Merges into the existing dictionary, as the shared helper writes one key at a time.
void UsdShadeShader::SetSdrMetadata(const NdrTokenMap& sdrMetadata) const {
    UsdShade_SetSdrMetadata(GetPrim(), sdrMetadata);
}

void UsdShadeShader::SetSdrMetadataByKey(const TfToken& key, const std::string& value) const {
    UsdShade_SetSdrMetadataByKey(GetPrim(), key, value);
}

bool UsdShadeShader::HasSdrMetadata() const {
    return UsdShade_HasSdrMetadata(GetPrim());
}

bool UsdShadeShader::HasSdrMetadataByKey(const TfToken& key) const {
    return UsdShade_HasSdrMetadataByKey(GetPrim(), key);
}

void UsdShadeShader::ClearSdrMetadata() const {
    UsdShade_ClearSdrMetadata(GetPrim());
}

void UsdShadeShader::ClearSdrMetadataByKey(const TfToken& key) const {
    UsdShade_ClearSdrMetadataByKey(GetPrim(), key);
}

PXR_NAMESPACE_CLOSE_SCOPE
