/*
 * Wraps an attribute whose name starts with the inputs prefix and gives access to its value,
 * metadata and connections. The scene data lives in the wrapped attribute, which is why const
 * methods can still author changes and copies of an input see the same data. Values and plain
 * metadata go straight to the attribute, shader metadata goes through the UsdShade_ helper
 * functions, and connection work is passed to the static functions of UsdShadeConnectableAPI.
 */
#include "pxr/usd/usdShade/input.h"

#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/usdShade/connectableAPI.h"
#include "pxr/usd/usdShade/tokens.h"
#include "pxr/usd/usdShade/utils.h"
#include "usdShade/sdrMetadata.h"

PXR_NAMESPACE_OPEN_SCOPE

UsdShadeInput::UsdShadeInput(const UsdAttribute& attr) : _attr(attr) {}

UsdShadeInput::UsdShadeInput(UsdPrim prim, const TfToken& name, const SdfValueTypeName& typeName) {
    const TfToken attrName = UsdShade_PrefixedName(UsdShadeTokens->inputs, name);
    UsdAttribute attr = prim.GetAttribute(attrName);
    // An existing attribute is reused as it is, so typeName counts only on creation: asking for a
    // float input where a color3f one exists returns the color3f one. Construction can therefore
    // author to the stage.
    _attr = attr ? attr : prim.CreateAttribute(attrName, typeName, /* custom = */ false);
}

TfToken UsdShadeInput::GetBaseName() const {
    const std::string& name = GetFullName().GetString();
    if (TfStringStartsWith(name, UsdShadeTokens->inputs.GetString())) {
        // Only the leading prefix is cut, so "inputs:diffuseColor" gives "diffuseColor" and
        // "inputs:a:b" gives "a:b". A name without the prefix is returned whole.
        return TfToken(name.substr(UsdShadeTokens->inputs.size()));
    }
    return GetFullName();
}

SdfValueTypeName UsdShadeInput::GetTypeName() const {
    return _attr.GetTypeName();
}

bool UsdShadeInput::Set(const VtValue& value, UsdTimeCode time) const {
    return _attr.Set(value, time);
}

bool UsdShadeInput::SetRenderType(const TfToken& renderType) const {
    return _attr.SetMetadata(TfToken("renderType"), VtValue(renderType));
}

TfToken UsdShadeInput::GetRenderType() const {
    TfToken renderType;
    // When no render type is set, the token stays empty and is returned that way; HasRenderType
    // tells whether metadata is present.
    _attr.GetMetadata(TfToken("renderType"), &renderType);
    return renderType;
}

bool UsdShadeInput::HasRenderType() const {
    return _attr.HasMetadata(TfToken("renderType"));
}

NdrTokenMap UsdShadeInput::GetSdrMetadata() const {
    return UsdShade_GetSdrMetadata(_attr);
}

std::string UsdShadeInput::GetSdrMetadataByKey(const TfToken& key) const {
    return UsdShade_GetSdrMetadataByKey(_attr, key);
}

void UsdShadeInput::SetSdrMetadata(const NdrTokenMap& sdrMetadata) const {
    UsdShade_SetSdrMetadata(_attr, sdrMetadata);
}

void UsdShadeInput::SetSdrMetadataByKey(const TfToken& key, const std::string& value) const {
    UsdShade_SetSdrMetadataByKey(_attr, key, value);
}

bool UsdShadeInput::HasSdrMetadata() const {
    return UsdShade_HasSdrMetadata(_attr);
}

bool UsdShadeInput::HasSdrMetadataByKey(const TfToken& key) const {
    return UsdShade_HasSdrMetadataByKey(_attr, key);
}

void UsdShadeInput::ClearSdrMetadata() const {
    UsdShade_ClearSdrMetadata(_attr);
}

void UsdShadeInput::ClearSdrMetadataByKey(const TfToken& key) const {
    UsdShade_ClearSdrMetadataByKey(_attr, key);
}

bool UsdShadeInput::IsInput(const UsdAttribute& attr) {
    // The attribute is tested first, so the name of an invalid one is never read. Beyond that only
    // the prefix counts, not the type of the prim.
    return attr &&
           TfStringStartsWith(attr.GetName().GetString(), UsdShadeTokens->inputs.GetString());
}

bool UsdShadeInput::CanConnect(const UsdAttribute& source) const {
    // Passing the input itself and not its attribute selects the overload that applies the
    // connectability rules.
    return UsdShadeConnectableAPI::CanConnect(*this, source);
}

bool UsdShadeInput::CanConnect(const UsdShadeInput& sourceInput) const {
    return CanConnect(sourceInput.GetAttr());
}

bool UsdShadeInput::CanConnect(const UsdShadeOutput& sourceOutput) const {
    return CanConnect(sourceOutput.GetAttr());
}

bool UsdShadeInput::ConnectToSource(const UsdShadeConnectionSourceInfo& source,
                                    ConnectionModification mod) const {
    // The connection is authored without asking CanConnect, so an interfaceOnly input is not held
    // to its restriction here.
    return UsdShadeConnectableAPI::ConnectToSource(*this, source, mod);
}

bool UsdShadeInput::ConnectToSource(const UsdShadeConnectableAPI& source, const TfToken& sourceName,
                                    UsdShadeAttributeType sourceType,
                                    SdfValueTypeName typeName) const {
    return UsdShadeConnectableAPI::ConnectToSource(*this, source, sourceName, sourceType, typeName);
}

bool UsdShadeInput::ConnectToSource(const SdfPath& sourcePath) const {
    return UsdShadeConnectableAPI::ConnectToSource(*this, sourcePath);
}

bool UsdShadeInput::ConnectToSource(const UsdShadeInput& sourceInput) const {
    return UsdShadeConnectableAPI::ConnectToSource(*this, sourceInput);
}

bool UsdShadeInput::ConnectToSource(const UsdShadeOutput& sourceOutput) const {
    return UsdShadeConnectableAPI::ConnectToSource(*this, sourceOutput);
}

bool UsdShadeInput::SetConnectedSources(
    const std::vector<UsdShadeConnectionSourceInfo>& sourceInfos) const {
    // Replaces all current connections, or leaves them unchanged if one of the entries is invalid.
    return UsdShadeConnectableAPI::SetConnectedSources(_attr, sourceInfos);
}

UsdShadeSourceInfoVector UsdShadeInput::GetConnectedSources(
    SdfPathVector* invalidSourcePaths) const {
    return UsdShadeConnectableAPI::GetConnectedSources(_attr, invalidSourcePaths);
}

bool UsdShadeInput::GetConnectedSource(UsdShadeConnectableAPI* source, TfToken* sourceName,
                                       UsdShadeAttributeType* sourceType) const {
    return UsdShadeConnectableAPI::GetConnectedSource(_attr, source, sourceName, sourceType);
}

bool UsdShadeInput::GetRawConnectedSourcePaths(SdfPathVector* sourcePaths) const {
    return UsdShadeConnectableAPI::GetRawConnectedSourcePaths(_attr, sourcePaths);
}

bool UsdShadeInput::HasConnectedSource() const {
    return UsdShadeConnectableAPI::HasConnectedSource(_attr);
}

bool UsdShadeInput::IsSourceConnectionFromBaseMaterial() const {
    return UsdShadeConnectableAPI::IsSourceConnectionFromBaseMaterial(_attr);
}

bool UsdShadeInput::DisconnectSource(const UsdAttribute& sourceAttr) const {
    return UsdShadeConnectableAPI::DisconnectSource(_attr, sourceAttr);
}

bool UsdShadeInput::ClearSources() const {
    return UsdShadeConnectableAPI::ClearSources(_attr);
}

bool UsdShadeInput::ClearSource() const {
    // Clears all connections, exactly as ClearSources does. To remove a single one, pass its
    // attribute to DisconnectSource.
    return UsdShadeConnectableAPI::ClearSources(_attr);
}

UsdShadeAttributeVector UsdShadeInput::GetValueProducingAttributes(bool shaderOutputsOnly) const {
    return UsdShadeUtils::GetValueProducingAttributes(*this, shaderOutputsOnly);
}

PXR_NAMESPACE_CLOSE_SCOPE

PXR_NAMESPACE_OPEN_SCOPE

bool UsdShadeInput::Get(VtValue* value, UsdTimeCode time) const {
    return _attr.Get(value, time);
}

bool UsdShadeInput::IsInterfaceInputName(const std::string& name) {
    // Judges the bare name, so it can be used before an attribute exists; IsInput makes the same
    // prefix test but also needs a valid attribute.
    return TfStringStartsWith(name, UsdShadeTokens->inputs.GetString());
}

bool UsdShadeInput::SetDocumentation(const std::string& docs) const {
    return _attr.SetDocumentation(docs);
}

std::string UsdShadeInput::GetDocumentation() const {
    return _attr.GetDocumentation();
}

bool UsdShadeInput::SetDisplayGroup(const std::string& displayGroup) const {
    return _attr.SetMetadata(TfToken("displayGroup"), VtValue(displayGroup));
}

std::string UsdShadeInput::GetDisplayGroup() const {
    std::string group;
    // The result of the read is ignored because group is already the empty string that stands for
    // no display group.
    _attr.GetMetadata(TfToken("displayGroup"), &group);
    return group;
}

bool UsdShadeInput::SetConnectability(const TfToken& connectability) const {
    // The token is stored without being checked against known values. CanConnect gives special
    // treatment only to interfaceOnly, so another token acts like full.
    return _attr.SetMetadata(TfToken("connectability"), VtValue(connectability));
}

TfToken UsdShadeInput::GetConnectability() const {
    TfToken connectability;
    _attr.GetMetadata(TfToken("connectability"), &connectability);
    // Unset metadata is reported as full, so CanConnect need not handle an empty token and inputs
    // are unrestricted unless marked otherwise.
    return connectability.IsEmpty() ? UsdShadeTokens->full : connectability;
}

bool UsdShadeInput::ClearConnectability() const {
    // Once no layer supplies a value, GetConnectability goes back to reporting full.
    return _attr.ClearMetadata(TfToken("connectability"));
}

PXR_NAMESPACE_CLOSE_SCOPE
