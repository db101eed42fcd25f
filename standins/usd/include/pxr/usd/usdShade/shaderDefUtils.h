#ifndef PXR_USD_USD_SHADE_SHADER_DEF_UTILS_H
#define PXR_USD_USD_SHADE_SHADER_DEF_UTILS_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/declare.h"
#include "pxr/usd/ndr/nodeDiscoveryResult.h"
#include "pxr/usd/usdShade/api.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

class UsdShadeConnectableAPI;
class UsdShadeShader;

/// Reading shader definitions authored as UsdShadeShader prims.
class UsdShadeShaderDefUtils {
public:
    /// One discovery result per resolvable info:<sourceType>:sourceAsset of the
    /// shader definition, with sourceUri as the definition's URI.
    USDSHADE_API static NdrNodeDiscoveryResultVec GetNodeDiscoveryResults(
        const UsdShadeShader& shaderDef, const std::string& sourceUri);

    /// The Sdr properties of the definition's inputs, then of its outputs.
    USDSHADE_API static NdrPropertyUniquePtrVec GetShaderProperties(
        const UsdShadeConnectableAPI& shaderDef);

    /// The "primvars" node metadata: the existing value, then "$<input>" for each
    /// input tagged as a primvarProperty, joined by '|'.
    USDSHADE_API static std::string GetPrimvarNamesMetadataString(
        const NdrTokenMap metadata, const UsdShadeConnectableAPI& shaderDef);
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
