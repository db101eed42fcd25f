/*
 * Declares the parser plugin that brings USD-authored shader definitions into the Ndr node system.
 * GetDiscoveryTypes states which discovery results it handles, and Parse turns one result into a
 * node that the caller owns through the returned NdrNodeUniquePtr.
 */
#ifndef PXR_USD_USD_SHADE_SHADER_DEF_PARSER_H
#define PXR_USD_USD_SHADE_SHADER_DEF_PARSER_H

#include "pxr/pxr.h"
#include "pxr/usd/ndr/parserPlugin.h"
#include "pxr/usd/usdShade/api.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Parses shader definitions authored in USD layers ("usda", "usdc", "usd") into
/// shader nodes.
class UsdShadeShaderDefParserPlugin : public NdrParserPlugin {
public:
    UsdShadeShaderDefParserPlugin() = default;
    ~UsdShadeShaderDefParserPlugin() override = default;

    USDSHADE_API NdrNodeUniquePtr Parse(const NdrNodeDiscoveryResult& discoveryResult) override;
    USDSHADE_API const NdrTokenVec& GetDiscoveryTypes() const override;
    USDSHADE_API const TfToken& GetSourceType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
