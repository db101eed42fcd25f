/*
 * Holds the fixed names used across the shading library as ready-made TfToken objects, so that
 * code compares tokens instead of building strings. All of them sit in one struct reached through
 * the UsdShadeTokens static, whose creation is delayed until it is first dereferenced. Member
 * names are C++ identifiers, so they drop the colons that the text may contain: infoId stands for
 * "info:id".
 */
#ifndef PXR_USD_USD_SHADE_TOKENS_H
#define PXR_USD_USD_SHADE_TOKENS_H

#include "pxr/base/tf/staticData.h"
#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/usdShade/api.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// The public tokens of UsdShade.
struct UsdShadeTokensType {
    // The members are const, so their text has to be set in this constructor's initialisers and
    // cannot be assigned later.
    USDSHADE_API UsdShadeTokensType();

    const TfToken allPurpose;                 // ""
    const TfToken bindMaterialAs;             // "bindMaterialAs"
    const TfToken coordSys;                   // "coordSys"
    const TfToken displacement;               // "displacement"
    const TfToken fallbackStrength;           // "fallbackStrength"
    const TfToken full;                       // "full"
    const TfToken id;                         // "id"
    const TfToken infoId;                     // "info:id"
    const TfToken infoImplementationSource;   // "info:implementationSource"
    // The trailing colon belongs to the token, so a full name is prefix plus base name: "inputs:"
    // and "foo" give "inputs:foo".
    const TfToken inputs;                     // "inputs:"
    const TfToken interfaceOnly;              // "interfaceOnly"
    const TfToken materialBind;               // "materialBind"
    const TfToken materialBinding;            // "material:binding"
    // Begins with the text of materialBinding, so a plain prefix test for "material:binding"
    // matches this name too.
    const TfToken materialBindingCollection;  // "material:binding:collection"
    const TfToken materialVariant;            // "materialVariant"
    const TfToken outputs;                    // "outputs:"
    // Already joined from "outputs:" and "displacement"; use the displacement token where a base
    // name is wanted.
    const TfToken outputsDisplacement;        // "outputs:displacement"
    const TfToken outputsSurface;             // "outputs:surface"
    const TfToken outputsVolume;              // "outputs:volume"
    const TfToken preview;                    // "preview"
    const TfToken sdrMetadata;                // "sdrMetadata"
    const TfToken sourceAsset;                // "sourceAsset"
    const TfToken sourceCode;                 // "sourceCode"
    const TfToken strongerThanDescendants;    // "strongerThanDescendants"
    const TfToken subIdentifier;              // "subIdentifier"
    const TfToken surface;                    // "surface"
    const TfToken universalRenderContext;     // ""
    const TfToken universalSourceType;        // ""
    const TfToken volume;                     // "volume"
    const TfToken weakerThanDescendants;      // "weakerThanDescendants"
    // From here on the names are capitalised and spell schema types. Tokens are case-sensitive, so
    // Material never equals a lower-case name.
    const TfToken ConnectableAPI;             // "ConnectableAPI"
    const TfToken CoordSysAPI;                // "CoordSysAPI"
    const TfToken Material;                   // "Material"
    const TfToken MaterialBindingAPI;         // "MaterialBindingAPI"
    const TfToken NodeDefAPI;                 // "NodeDefAPI"
    const TfToken NodeGraph;                  // "NodeGraph"
    const TfToken Shader;                     // "Shader"
    // Declared last, so it is initialised after the tokens above and can be filled from them.
    const std::vector<TfToken> allTokens;
};

/// The token set, built on first use: UsdShadeTokens->surface.
extern USDSHADE_API TfStaticData<UsdShadeTokensType> UsdShadeTokens;

PXR_NAMESPACE_CLOSE_SCOPE

#endif
