/*
 * Turns a shader definition stored in a USD file into an SdrShaderNode. Parse opens the discovered
 * file, finds the shader prim, resolves its source asset, merges metadata and collects properties.
 * A failure on the way to the resolved asset gives an invalid node instead of a partly filled one.
 */
#include "pxr/usd/usdShade/shaderDefParser.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/usd/ar/resolverContextBinder.h"
#include "pxr/usd/sdf/assetPath.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdr/shaderNode.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "pxr/usd/usdShade/connectableAPI.h"
#include "pxr/usd/usdShade/shader.h"
#include "pxr/usd/usdShade/shaderDefUtils.h"

PXR_NAMESPACE_OPEN_SCOPE

NDR_REGISTER_PARSER_PLUGIN(UsdShadeShaderDefParserPlugin)

NdrNodeUniquePtr UsdShadeShaderDefParserPlugin::Parse(const NdrNodeDiscoveryResult& dr) {
    const UsdStageRefPtr stage = UsdStage::Open(dr.resolvedUri);
    if (!stage) {
        return NdrParserPlugin::GetInvalidNode(dr);
    }
    // Kept as a named local so that the stage's resolver context stays bound until Parse returns.
    const ArResolverContextBinder binder(stage->GetPathResolverContext());

    // The definition must be a root prim: identifier "Foo" means "/Foo". The sub-identifier is
    // tried only when no such prim exists.
    UsdPrim prim = stage->GetPrimAtPath(SdfPath::AbsoluteRootPath().AppendChild(dr.identifier));
    if (!prim && !dr.subIdentifier.IsEmpty()) {
        prim = stage->GetPrimAtPath(SdfPath::AbsoluteRootPath().AppendChild(dr.subIdentifier));
    }
    const UsdShadeShader shader(prim);
    if (!shader) {
        return NdrParserPlugin::GetInvalidNode(dr);
    }

    SdfAssetPath asset;
    // An asset path that is authored but does not resolve is rejected too, since the node needs
    // the resolved location.
    if (!shader.GetSourceAsset(&asset, dr.sourceType) || asset.GetResolvedPath().empty()) {
        TF_RUNTIME_ERROR("Unable to resolve path @%s@ in shader definition file '%s'",
                         asset.GetAssetPath().c_str(), dr.resolvedUri.c_str());
        return NdrParserPlugin::GetInvalidNode(dr);
    }

    // Discovery metadata first; the prim's sdrMetadata fills in keys it lacks.
    NdrTokenMap metadata = dr.metadata;
    for (const auto& entry : shader.GetSdrMetadata()) {
        // insert keeps an existing key, which is what gives discovery metadata precedence.
        metadata.insert(entry);
    }
    const UsdShadeConnectableAPI connectable(prim);
    // Runs after the merge because the string is computed from the combined metadata; it replaces
    // any earlier Primvars entry.
    metadata[SdrNodeMetadata->Primvars] =
        UsdShadeShaderDefUtils::GetPrimvarNamesMetadataString(metadata, connectable);

    return std::make_unique<SdrShaderNode>(
        dr.identifier, dr.version, dr.name, dr.family, /*context=*/dr.discoveryType, dr.sourceType,
        /*definitionURI=*/dr.resolvedUri,
        /*implementationURI=*/asset.GetResolvedPath(),
        UsdShadeShaderDefUtils::GetShaderProperties(connectable), metadata, dr.sourceCode);
}

const NdrTokenVec& UsdShadeShaderDefParserPlugin::GetDiscoveryTypes() const {
    // These are the file extensions this parser accepts.
    static const NdrTokenVec types{TfToken("usda"), TfToken("usdc"), TfToken("usd")};
    return types;
}

const TfToken& UsdShadeShaderDefParserPlugin::GetSourceType() const {
    // Static because a reference is returned. Parsed nodes take their source type from the
    // discovery result instead.
    static const TfToken sourceType;
    return sourceType;
}

PXR_NAMESPACE_CLOSE_SCOPE
