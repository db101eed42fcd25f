/*
 * Authors connections between shading attributes and reads them back as source descriptions. The
 * ConnectToSource overloads reduce their arguments to an attribute and a
 * UsdShadeConnectionSourceInfo and end in _Connect, which creates a missing source attribute
 * before authoring its path. GetConnectedSources goes the other way, turning authored paths into
 * source infos and setting aside those whose attribute does not exist. Callers pass base names,
 * and UsdShadeUtils converts between these and the prefixed attribute names. Connecting does not
 * consult CanConnect, so a caller that wants those rules enforced has to ask first.
 */
#include "pxr/usd/usdShade/connectableAPI.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/tf/type.h"
#include "pxr/usd/usdShade/nodeGraph.h"
#include "pxr/usd/usdShade/shader.h"
#include "pxr/usd/usdShade/tokens.h"
#include "pxr/usd/usdShade/utils.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Finds or creates the source attribute, then authors its path on shadingAttr, with mod deciding
// what happens to connections already there. Both failure returns come before the connection list
// is touched, so a failed lookup or creation leaves the existing connections as they were.
bool _Connect(const UsdAttribute& shadingAttr, const UsdShadeConnectionSourceInfo& source,
              UsdShadeConnectionModification mod) {
    // The source prim may be of any type (even a pure over), so its connectability is
    // not checked here.
    if (!source) {
        TF_CODING_ERROR(
            "Failed connecting shading attribute <%s> to attribute %s%s on prim %s. The given "
            "source information is not valid",
            shadingAttr.GetPath().GetText(),
            UsdShadeUtils::GetPrefixForAttributeType(source.sourceType).c_str(),
            source.sourceName.GetText(), source.source.GetPath().GetText());
        return false;
    }
    const SdfValueTypeName shadingType = shadingAttr.GetTypeName();
    // Attributes are stored under their prefixed name while the source info holds the base name.
    // For example, sourceName "rgb" with type Output becomes "outputs:rgb", and a lookup by the
    // bare name would miss it.
    const TfToken sourceAttrName = UsdShadeUtils::GetFullName(source.sourceName, source.sourceType);
    UsdPrim sourcePrim = source.source.GetPrim();
    UsdAttribute sourceAttr = sourcePrim.GetAttribute(sourceAttrName);
    if (!sourceAttr) {
        // An explicit type in the source info wins; otherwise the new attribute takes the type of
        // the shading attribute, so a color3f input gets a color3f source. A source attribute that
        // already exists keeps its own type, and no comparison of the two is made.
        const SdfValueTypeName type = source.typeName ? source.typeName : shadingType;
        sourceAttr = sourcePrim.CreateAttribute(sourceAttrName, type, /* custom = */ false);
        if (!sourceAttr) {
            return false;
        }
    }
    switch (mod) {
        case UsdShadeConnectionModification::Prepend:
            // Prepend and Append edit the list and keep other connections; they differ in which
            // end the new path joins.
            return shadingAttr.AddConnection(sourceAttr.GetPath(),
                                             UsdListPositionFrontOfPrependList);
        case UsdShadeConnectionModification::Append:
            return shadingAttr.AddConnection(sourceAttr.GetPath(), UsdListPositionBackOfAppendList);
        default:
            // Replace lands here and leaves the source as the sole connection.
            return shadingAttr.SetConnections({sourceAttr.GetPath()});
    }
}

}  // namespace

TF_REGISTRY_FUNCTION(TfType) {
    // The alias lets the type be found by the short name "ConnectableAPI" among types under
    // UsdSchemaBase. Declare is used for that base because it works whether or not the base has
    // been fully defined yet.
    TfType::Define<UsdShadeConnectableAPI, TfType::Bases<UsdAPISchemaBase>>().AddAlias(
        TfType::Declare("UsdSchemaBase"), "ConnectableAPI");
}

UsdShadeConnectableAPI::~UsdShadeConnectableAPI() = default;

UsdSchemaKind UsdShadeConnectableAPI::_GetSchemaKind() const {
    return schemaKind;
}

const TfType& UsdShadeConnectableAPI::_GetStaticTfType() {
    static const TfType type = TfType::Find<UsdShadeConnectableAPI>();
    return type;
}

const TfType& UsdShadeConnectableAPI::_GetTfType() const {
    return _GetStaticTfType();
}

UsdShadeConnectableAPI UsdShadeConnectableAPI::Get(const UsdStagePtr& stage, const SdfPath& path) {
    // A null stage is reported as a coding error. A path without a prim is not reported: the
    // returned object simply wraps an invalid prim, so callers must test it before use.
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdShadeConnectableAPI();
    }
    return UsdShadeConnectableAPI(stage->GetPrimAtPath(path));
}

bool UsdShadeConnectableAPI::_IsCompatible() const {
    // Compatibility rests on the prim's type and not on an applied schema. Types derived from
    // these two pass as well, which is how a material, being a kind of node graph, qualifies.
    return GetPrim().IsA<UsdShadeShader>() || GetPrim().IsA<UsdShadeNodeGraph>();
}

bool UsdShadeConnectableAPI::IsContainer() const {
    // Both CanConnect overloads depend on this test: a container's outputs may be connected, and
    // its inputs may feed interface-only inputs.
    return GetPrim().IsA<UsdShadeNodeGraph>();
}

// Decides from the input's connectability and the source attribute's name prefix, without
// authoring anything or comparing value types. An input marked interfaceOnly accepts
// "inputs:roughness" on a node graph, but neither the same attribute on a shader nor "outputs:rgb"
// on either.
bool UsdShadeConnectableAPI::CanConnect(const UsdShadeInput& input, const UsdAttribute& source) {
    const TfToken connectability = input.GetConnectability();
    if (!input || !source) {
        return false;
    }
    if (connectability == UsdShadeTokens->interfaceOnly) {
        // Only inputs of an enclosing node graph may feed interface-only inputs.
        return UsdShadeInput::IsInput(source) &&
               UsdShadeConnectableAPI(source.GetPrim()).IsContainer();
    }
    // Connectability values other than interfaceOnly end up here, including an unset one, which
    // GetConnectability reports as full.
    return UsdShadeInput::IsInput(source) || UsdShadeOutput::IsOutput(source);
}

bool UsdShadeConnectableAPI::CanConnect(const UsdShadeOutput& output, const UsdAttribute& source) {
    // Shader outputs cannot be connected; node graph outputs can.
    if (!UsdShadeConnectableAPI(output.GetPrim()).IsContainer() || !output) {
        return false;
    }
    // A null source asks only whether this output can take connections at all, so it passes. A
    // real source must carry the inputs or outputs prefix.
    return !source || UsdShadeInput::IsInput(source) || UsdShadeOutput::IsOutput(source);
}

// The overloads that take a source info let the caller choose the modification; those that take
// separate parts, a path, an input or an output replace the existing connections.
bool UsdShadeConnectableAPI::ConnectToSource(const UsdAttribute& shadingAttr,
                                             const UsdShadeConnectionSourceInfo& source,
                                             ConnectionModification mod) {
    return _Connect(shadingAttr, source, mod);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdShadeInput& input,
                                             const UsdShadeConnectionSourceInfo& source,
                                             ConnectionModification mod) {
    return _Connect(input.GetAttr(), source, mod);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdShadeOutput& output,
                                             const UsdShadeConnectionSourceInfo& source,
                                             ConnectionModification mod) {
    return _Connect(output.GetAttr(), source, mod);
}

// Replaces whatever shadingAttr was connected to. The typeName matters only if the source
// attribute has to be created; when it is empty, _Connect falls back to the type of shadingAttr.
bool UsdShadeConnectableAPI::ConnectToSource(const UsdAttribute& shadingAttr,
                                             const UsdShadeConnectableAPI& source,
                                             const TfToken& sourceName,
                                             UsdShadeAttributeType sourceType,
                                             SdfValueTypeName typeName) {
    return _Connect(shadingAttr,
                    UsdShadeConnectionSourceInfo(source, sourceName, sourceType, typeName),
                    ConnectionModification::Replace);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdShadeInput& input,
                                             const UsdShadeConnectableAPI& source,
                                             const TfToken& sourceName,
                                             UsdShadeAttributeType sourceType,
                                             SdfValueTypeName typeName) {
    // The input and output overloads unwrap their attribute and reuse the UsdAttribute version, so
    // a change there reaches all three.
    return ConnectToSource(input.GetAttr(), source, sourceName, sourceType, typeName);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdShadeOutput& output,
                                             const UsdShadeConnectableAPI& source,
                                             const TfToken& sourceName,
                                             UsdShadeAttributeType sourceType,
                                             SdfValueTypeName typeName) {
    return ConnectToSource(output.GetAttr(), source, sourceName, sourceType, typeName);
}

// The path is resolved on the stage that owns shadingAttr, so it must be a property path there.
// "/Mat/Tex.outputs:rgb" yields prim "/Mat/Tex", base name "rgb" and type Output. The prim has to
// exist, but the attribute need not, since _Connect can create it.
bool UsdShadeConnectableAPI::ConnectToSource(const UsdAttribute& shadingAttr,
                                             const SdfPath& sourcePath) {
    return _Connect(shadingAttr, UsdShadeConnectionSourceInfo(shadingAttr.GetStage(), sourcePath),
                    ConnectionModification::Replace);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdShadeInput& input,
                                             const SdfPath& sourcePath) {
    return ConnectToSource(input.GetAttr(), sourcePath);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdShadeOutput& output,
                                             const SdfPath& sourcePath) {
    return ConnectToSource(output.GetAttr(), sourcePath);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdAttribute& shadingAttr,
                                             const UsdShadeInput& sourceInput) {
    // The info is built from the input itself, so the caller gives no name or type. When that
    // input's attribute exists, _Connect finds it and only has to author the path.
    return _Connect(shadingAttr, UsdShadeConnectionSourceInfo(sourceInput),
                    ConnectionModification::Replace);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdShadeInput& input,
                                             const UsdShadeInput& sourceInput) {
    return ConnectToSource(input.GetAttr(), sourceInput);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdShadeOutput& output,
                                             const UsdShadeInput& sourceInput) {
    return ConnectToSource(output.GetAttr(), sourceInput);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdAttribute& shadingAttr,
                                             const UsdShadeOutput& sourceOutput) {
    return _Connect(shadingAttr, UsdShadeConnectionSourceInfo(sourceOutput),
                    ConnectionModification::Replace);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdShadeInput& input,
                                             const UsdShadeOutput& sourceOutput) {
    return ConnectToSource(input.GetAttr(), sourceOutput);
}

bool UsdShadeConnectableAPI::ConnectToSource(const UsdShadeOutput& output,
                                             const UsdShadeOutput& sourceOutput) {
    return ConnectToSource(output.GetAttr(), sourceOutput);
}

// Replaces the whole connection list with the given sources, in the given order. Paths are
// collected first and authored by a single call at the end, so an invalid entry leaves the old
// connections in place. Source attributes created for earlier entries stay, however: with entries
// A, B and C where B is invalid, A's attribute may have been created, C is not looked at, and no
// connection changes.
bool UsdShadeConnectableAPI::SetConnectedSources(
    const UsdAttribute& shadingAttr, const std::vector<UsdShadeConnectionSourceInfo>& sourceInfos) {
    SdfPathVector paths;
    for (const UsdShadeConnectionSourceInfo& info : sourceInfos) {
        if (!info.IsValid()) {
            TF_CODING_ERROR(
                "Failed connecting shading attribute <%s> to attribute %s%s on prim "
                "%s. The given source information is not valid",
                shadingAttr.GetPath().GetText(),
                UsdShadeUtils::GetPrefixForAttributeType(info.sourceType).c_str(),
                info.sourceName.GetText(), info.source.GetPath().GetText());
            return false;
        }
        const TfToken name = UsdShadeUtils::GetFullName(info.sourceName, info.sourceType);
        UsdPrim prim = info.source.GetPrim();
        UsdAttribute attr = prim.GetAttribute(name);
        if (!attr) {
            // Follows the same type rule as _Connect: the entry's own type first, then that of the
            // shading attribute.
            attr = prim.CreateAttribute(
                name, info.typeName ? info.typeName : shadingAttr.GetTypeName(), false);
        }
        paths.push_back(attr.GetPath());
    }
    // Order counts, because GetConnectedSource later reports only the first source that exists. An
    // empty sourceInfos authors an empty list and so disconnects the attribute.
    return shadingAttr.SetConnections(paths);
}

// Returns the sources whose attribute exists, in connection order. With connections to
// "/M/A.outputs:out" and "/M/Gone.outputs:out", where only the first exists, the result holds A
// and the second path goes to invalidSourcePaths. That pointer may be null, in which case such
// paths are dropped; otherwise they are appended and earlier contents are kept.
UsdShadeSourceInfoVector UsdShadeConnectableAPI::GetConnectedSources(
    const UsdAttribute& shadingAttr, SdfPathVector* invalidSourcePaths) {
    UsdShadeSourceInfoVector result;
    SdfPathVector paths;
    // Failure to read connections looks the same to the caller as having none, and
    // invalidSourcePaths is left untouched.
    if (!shadingAttr.GetConnections(&paths)) {
        return result;
    }
    for (const SdfPath& path : paths) {
        UsdShadeConnectionSourceInfo info(shadingAttr.GetStage(), path);
        // Validity is tested first so that the prim is queried only when the path resolved to a
        // usable source. The lookup takes the name from the path because it still has its prefix,
        // which info.sourceName has lost.
        const bool exists =
            info.IsValid() && info.source.GetPrim().HasAttribute(path.GetNameToken());
        if (exists) {
            result.push_back(info);
        } else if (invalidSourcePaths) {
            invalidSourcePaths->push_back(path);
        }
    }
    return result;
}

UsdShadeSourceInfoVector UsdShadeConnectableAPI::GetConnectedSources(
    const UsdShadeInput& input, SdfPathVector* invalidSourcePaths) {
    return GetConnectedSources(input.GetAttr(), invalidSourcePaths);
}

UsdShadeSourceInfoVector UsdShadeConnectableAPI::GetConnectedSources(
    const UsdShadeOutput& output, SdfPathVector* invalidSourcePaths) {
    return GetConnectedSources(output.GetAttr(), invalidSourcePaths);
}

// Reports only the first existing source, so further connections are ignored. The three output
// pointers must not be null, and they are written only when the result is true.
bool UsdShadeConnectableAPI::GetConnectedSource(const UsdAttribute& shadingAttr,
                                                UsdShadeConnectableAPI* source, TfToken* sourceName,
                                                UsdShadeAttributeType* sourceType) {
    const UsdShadeSourceInfoVector sources = GetConnectedSources(shadingAttr);
    if (sources.empty()) {
        return false;
    }
    *source = UsdShadeConnectableAPI(sources.front().source.GetPrim());
    *sourceName = sources.front().sourceName;
    *sourceType = sources.front().sourceType;
    return true;
}

// Gives the connection paths as the attribute reports them, without checking that they lead
// anywhere, so it can include paths that GetConnectedSources sets aside.
bool UsdShadeConnectableAPI::GetRawConnectedSourcePaths(const UsdAttribute& shadingAttr,
                                                        SdfPathVector* sourcePaths) {
    return shadingAttr.GetConnections(sourcePaths);
}

bool UsdShadeConnectableAPI::HasConnectedSource(const UsdAttribute& shadingAttr) {
    // Only sources that exist count. An attribute whose sole connection points to a missing
    // attribute gives false here, although GetRawConnectedSourcePaths still lists the path.
    return !GetConnectedSources(shadingAttr).empty();
}

bool UsdShadeConnectableAPI::HasConnectedSource(const UsdShadeInput& input) {
    return HasConnectedSource(input.GetAttr());
}

bool UsdShadeConnectableAPI::HasConnectedSource(const UsdShadeOutput& output) {
    return HasConnectedSource(output.GetAttr());
}

bool UsdShadeConnectableAPI::IsSourceConnectionFromBaseMaterial(const UsdAttribute&) {
    return false;
}

bool UsdShadeConnectableAPI::DisconnectSource(const UsdAttribute& shadingAttr,
                                              const UsdAttribute& sourceAttr) {
    if (!sourceAttr) {
        // Without a source attribute, everything is disconnected by authoring an explicitly empty
        // list. Unlike ClearSources, this also hides connections from weaker layers.
        return shadingAttr.SetConnections({});
    }
    // With a source attribute, only its path is removed and other connections remain.
    return shadingAttr.RemoveConnection(sourceAttr.GetPath());
}

// Removes the connection opinion at the current edit target instead of authoring an empty list, so
// connections from weaker layers can show through again.
bool UsdShadeConnectableAPI::ClearSources(const UsdAttribute& shadingAttr) {
    return shadingAttr.ClearConnections();
}

bool UsdShadeConnectableAPI::ClearSource(const UsdAttribute& shadingAttr) {
    // Does the same as ClearSources: despite the singular name, it is not limited to one source.
    return shadingAttr.ClearConnections();
}

UsdShadeOutput UsdShadeConnectableAPI::CreateOutput(const TfToken& name,
                                                    const SdfValueTypeName& typeName) const {
    return UsdShadeOutput(GetPrim(), name, typeName);
}

UsdShadeOutput UsdShadeConnectableAPI::GetOutput(const TfToken& name) const {
    // Takes the base name, so "rgb" looks up "outputs:rgb". Nothing is created: a missing
    // attribute gives an empty output that the caller can test.
    const UsdAttribute attr =
        GetPrim().GetAttribute(UsdShadeUtils::GetFullName(name, UsdShadeAttributeType::Output));
    return attr ? UsdShadeOutput(attr) : UsdShadeOutput();
}

std::vector<UsdShadeOutput> UsdShadeConnectableAPI::GetOutputs(bool onlyAuthored) const {
    std::vector<UsdShadeOutput> outputs;
    const UsdPrim prim = GetPrim();
    // The unfiltered list also holds attributes that come from the prim's schema definition
    // without being authored. In both cases the name prefix picks out the outputs.
    for (const UsdAttribute& attr :
         onlyAuthored ? prim.GetAuthoredAttributes() : prim.GetAttributes()) {
        if (UsdShadeOutput::IsOutput(attr)) {
            outputs.emplace_back(attr);
        }
    }
    return outputs;
}

UsdShadeInput UsdShadeConnectableAPI::CreateInput(const TfToken& name,
                                                  const SdfValueTypeName& typeName) const {
    // The UsdShadeInput constructor returns an existing attribute of that name if there is one,
    // and typeName is then ignored.
    return UsdShadeInput(GetPrim(), name, typeName);
}

UsdShadeInput UsdShadeConnectableAPI::GetInput(const TfToken& name) const {
    // The same name may exist as both an input and an output, and the prefix added here keeps them
    // apart.
    const UsdAttribute attr =
        GetPrim().GetAttribute(UsdShadeUtils::GetFullName(name, UsdShadeAttributeType::Input));
    return attr ? UsdShadeInput(attr) : UsdShadeInput();
}

std::vector<UsdShadeInput> UsdShadeConnectableAPI::GetInputs(bool onlyAuthored) const {
    std::vector<UsdShadeInput> inputs;
    const UsdPrim prim = GetPrim();
    // Mirrors GetOutputs, with IsInput as the filter, so other attributes on the prim are skipped.
    for (const UsdAttribute& attr :
         onlyAuthored ? prim.GetAuthoredAttributes() : prim.GetAttributes()) {
        if (UsdShadeInput::IsInput(attr)) {
            inputs.emplace_back(attr);
        }
    }
    return inputs;
}

// Splits a property path into prim, base name and attribute type. With a null stage or a path that
// names no property, it returns early and the members keep their default values, leaving the
// validity check to the user of the info.
UsdShadeConnectionSourceInfo::UsdShadeConnectionSourceInfo(const UsdStagePtr& stage,
                                                           const SdfPath& sourcePath) {
    if (!stage || !sourcePath.IsPropertyPath()) {
        return;
    }
    const auto nameAndType = UsdShadeUtils::GetBaseNameAndType(sourcePath.GetNameToken());
    source = UsdShadeConnectableAPI(stage->GetPrimAtPath(sourcePath.GetPrimPath()));
    sourceName = nameAndType.first;
    sourceType = nameAndType.second;
    // The type is known only if the attribute already exists. Otherwise typeName stays unset,
    // which lets _Connect choose the shading attribute's type when it creates the source.
    if (const UsdAttribute attr = stage->GetAttributeAtPath(sourcePath)) {
        typeName = attr.GetTypeName();
    }
}

PXR_NAMESPACE_CLOSE_SCOPE
