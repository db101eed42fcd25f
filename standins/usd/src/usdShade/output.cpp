/*
 * Wraps one attribute in the "outputs:" namespace and gives it naming, metadata and connection
 * operations. The only state is the attribute handle, so copies of an output refer to the same
 * scene data. Connection work is forwarded to static functions of UsdShadeConnectableAPI, and
 * sdrMetadata work to the helpers that shaders also use. The methods that write are const because
 * they change the stage, not the wrapper.
 */
#include "pxr/usd/usdShade/output.h"

#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/usdShade/connectableAPI.h"
#include "pxr/usd/usdShade/tokens.h"
#include "pxr/usd/usdShade/utils.h"
#include "usdShade/sdrMetadata.h"

PXR_NAMESPACE_OPEN_SCOPE

UsdShadeOutput::UsdShadeOutput(const UsdAttribute& attr) : _attr(attr) {}

// Finds or creates the attribute: "surface" becomes "outputs:surface". Pass the name without its
// prefix, because the prefix is added unconditionally.
UsdShadeOutput::UsdShadeOutput(UsdPrim prim, const TfToken& name,
                               const SdfValueTypeName& typeName) {
    const TfToken attrName = UsdShade_PrefixedName(UsdShadeTokens->outputs, name);
    UsdAttribute attr = prim.GetAttribute(attrName);
    // An existing attribute is kept as it is, so typeName matters only when the attribute is new.
    // Asking again with another type does not change the type.
    _attr = attr ? attr : prim.CreateAttribute(attrName, typeName, /* custom = */ false);
}

// Removes only the leading namespace, so "outputs:ri:surface" gives "ri:surface" and the render
// context stays in the name. A name without the prefix comes back whole.
TfToken UsdShadeOutput::GetBaseName() const {
    const std::string& name = GetFullName().GetString();
    if (TfStringStartsWith(name, UsdShadeTokens->outputs.GetString())) {
        return TfToken(name.substr(UsdShadeTokens->outputs.size()));
    }
    return GetFullName();
}

SdfValueTypeName UsdShadeOutput::GetTypeName() const {
    return _attr.GetTypeName();
}

bool UsdShadeOutput::Set(const VtValue& value, UsdTimeCode time) const {
    return _attr.Set(value, time);
}

bool UsdShadeOutput::SetRenderType(const TfToken& renderType) const {
    return _attr.SetMetadata(TfToken("renderType"), VtValue(renderType));
}

// The token stays empty when no renderType is stored; HasRenderType tells that case apart from a
// stored empty token.
TfToken UsdShadeOutput::GetRenderType() const {
    TfToken renderType;
    _attr.GetMetadata(TfToken("renderType"), &renderType);
    return renderType;
}

bool UsdShadeOutput::HasRenderType() const {
    return _attr.HasMetadata(TfToken("renderType"));
}

NdrTokenMap UsdShadeOutput::GetSdrMetadata() const {
    return UsdShade_GetSdrMetadata(_attr);
}

// An absent key gives an empty string, just as a stored empty string does; ask HasSdrMetadataByKey
// when the difference matters.
std::string UsdShadeOutput::GetSdrMetadataByKey(const TfToken& key) const {
    return UsdShade_GetSdrMetadataByKey(_attr, key);
}

// Writes key by key, so entries already on the attribute that are not in the map survive. Call
// ClearSdrMetadata first to replace the whole dictionary.
void UsdShadeOutput::SetSdrMetadata(const NdrTokenMap& sdrMetadata) const {
    UsdShade_SetSdrMetadata(_attr, sdrMetadata);
}

void UsdShadeOutput::SetSdrMetadataByKey(const TfToken& key, const std::string& value) const {
    UsdShade_SetSdrMetadataByKey(_attr, key, value);
}

bool UsdShadeOutput::HasSdrMetadata() const {
    return UsdShade_HasSdrMetadata(_attr);
}

bool UsdShadeOutput::HasSdrMetadataByKey(const TfToken& key) const {
    return UsdShade_HasSdrMetadataByKey(_attr, key);
}

void UsdShadeOutput::ClearSdrMetadata() const {
    UsdShade_ClearSdrMetadata(_attr);
}

void UsdShadeOutput::ClearSdrMetadataByKey(const TfToken& key) const {
    UsdShade_ClearSdrMetadataByKey(_attr, key);
}

// Judges by validity and name alone, not by the type of the owning prim. The validity test comes
// first so that an invalid attribute is never asked for its name.
bool UsdShadeOutput::IsOutput(const UsdAttribute& attr) {
    return attr &&
           TfStringStartsWith(attr.GetName().GetString(), UsdShadeTokens->outputs.GetString());
}

// The input and output overloads below unwrap their attribute and end up here, so all three apply
// the same connection rules.
bool UsdShadeOutput::CanConnect(const UsdAttribute& source) const {
    return UsdShadeConnectableAPI::CanConnect(*this, source);
}

bool UsdShadeOutput::CanConnect(const UsdShadeInput& sourceInput) const {
    return CanConnect(sourceInput.GetAttr());
}

bool UsdShadeOutput::CanConnect(const UsdShadeOutput& sourceOutput) const {
    return CanConnect(sourceOutput.GetAttr());
}

// Of the ConnectToSource overloads, this one alone lets the caller choose through mod how the new
// source combines with connections already present.
bool UsdShadeOutput::ConnectToSource(const UsdShadeConnectionSourceInfo& source,
                                     ConnectionModification mod) const {
    return UsdShadeConnectableAPI::ConnectToSource(*this, source, mod);
}

bool UsdShadeOutput::ConnectToSource(const UsdShadeConnectableAPI& source,
                                     const TfToken& sourceName, UsdShadeAttributeType sourceType,
                                     SdfValueTypeName typeName) const {
    return UsdShadeConnectableAPI::ConnectToSource(*this, source, sourceName, sourceType, typeName);
}

bool UsdShadeOutput::ConnectToSource(const SdfPath& sourcePath) const {
    return UsdShadeConnectableAPI::ConnectToSource(*this, sourcePath);
}

bool UsdShadeOutput::ConnectToSource(const UsdShadeInput& sourceInput) const {
    return UsdShadeConnectableAPI::ConnectToSource(*this, sourceInput);
}

bool UsdShadeOutput::ConnectToSource(const UsdShadeOutput& sourceOutput) const {
    return UsdShadeConnectableAPI::ConnectToSource(*this, sourceOutput);
}

bool UsdShadeOutput::SetConnectedSources(
    const std::vector<UsdShadeConnectionSourceInfo>& sourceInfos) const {
    // From here on the connection calls pass the bare attribute rather than the output object.
    return UsdShadeConnectableAPI::SetConnectedSources(_attr, sourceInfos);
}

// Returns the sources as a list, since one output can have several connections. The optional
// argument is handed on to collect source paths that could not be used.
UsdShadeSourceInfoVector UsdShadeOutput::GetConnectedSources(
    SdfPathVector* invalidSourcePaths) const {
    return UsdShadeConnectableAPI::GetConnectedSources(_attr, invalidSourcePaths);
}

bool UsdShadeOutput::GetConnectedSource(UsdShadeConnectableAPI* source, TfToken* sourceName,
                                        UsdShadeAttributeType* sourceType) const {
    return UsdShadeConnectableAPI::GetConnectedSource(_attr, source, sourceName, sourceType);
}

// Yields paths instead of resolved source descriptions, which suits callers that need to see the
// connections as authored.
bool UsdShadeOutput::GetRawConnectedSourcePaths(SdfPathVector* sourcePaths) const {
    return UsdShadeConnectableAPI::GetRawConnectedSourcePaths(_attr, sourcePaths);
}

bool UsdShadeOutput::HasConnectedSource() const {
    return UsdShadeConnectableAPI::HasConnectedSource(_attr);
}

bool UsdShadeOutput::IsSourceConnectionFromBaseMaterial() const {
    return UsdShadeConnectableAPI::IsSourceConnectionFromBaseMaterial(_attr);
}

// Takes the source to remove, whereas ClearSources below names no source and addresses the
// connections as a whole.
bool UsdShadeOutput::DisconnectSource(const UsdAttribute& sourceAttr) const {
    return UsdShadeConnectableAPI::DisconnectSource(_attr, sourceAttr);
}

bool UsdShadeOutput::ClearSources() const {
    return UsdShadeConnectableAPI::ClearSources(_attr);
}

// Same effect as ClearSources, despite the singular name.
bool UsdShadeOutput::ClearSource() const {
    return UsdShadeConnectableAPI::ClearSources(_attr);
}

// The search through connections is done by UsdShadeUtils; shaderOutputsOnly is passed on to
// narrow what it reports.
UsdShadeAttributeVector UsdShadeOutput::GetValueProducingAttributes(bool shaderOutputsOnly) const {
    return UsdShadeUtils::GetValueProducingAttributes(*this, shaderOutputsOnly);
}

PXR_NAMESPACE_CLOSE_SCOPE
