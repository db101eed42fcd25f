/*
 * Presents a prim as a material whose surface, displacement and volume outputs can differ by
 * render context. Creating or getting an output returns a UsdShadeOutput, to which a shader is
 * then connected. ComputeSurfaceSource goes the opposite way, from the surface outputs back to the
 * shader that feeds them.
 */
#ifndef PXR_USD_USD_SHADE_MATERIAL_H
#define PXR_USD_USD_SHADE_MATERIAL_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "pxr/usd/usdShade/api.h"
#include "pxr/usd/usdShade/nodeGraph.h"
#include "pxr/usd/usdShade/output.h"
#include "pxr/usd/usdShade/shader.h"
#include "pxr/usd/usdShade/tokens.h"
#include "pxr/usd/usdShade/types.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// A node graph whose terminal outputs (surface, displacement, volume) are
/// what renderers bind.
class UsdShadeMaterial : public UsdShadeNodeGraph {
public:
    // Makes IsConcrete() and IsTyped() true for materials, by way of the _GetSchemaKind override.
    static const UsdSchemaKind schemaKind = UsdSchemaKind::ConcreteTyped;

    explicit UsdShadeMaterial(const UsdPrim& prim = UsdPrim()) : UsdShadeNodeGraph(prim) {}
    explicit UsdShadeMaterial(const UsdSchemaBase& schemaObj) : UsdShadeNodeGraph(schemaObj) {}
    USDSHADE_API ~UsdShadeMaterial() override;

    USDSHADE_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    // Get looks at what is already at the path, so test the result as a bool; Define authors the
    // prim.
    USDSHADE_API static UsdShadeMaterial Get(const UsdStagePtr& stage, const SdfPath& path);
    USDSHADE_API static UsdShadeMaterial Define(const UsdStagePtr& stage, const SdfPath& path);

    /// outputs:surface, or outputs:<renderContext>:surface.
    USDSHADE_API UsdShadeOutput CreateSurfaceOutput(
        const TfToken& renderContext = UsdShadeTokens->universalRenderContext) const;
    // A returned output may be invalid, so check it before connecting or reading it.
    USDSHADE_API UsdShadeOutput
    GetSurfaceOutput(const TfToken& renderContext = UsdShadeTokens->universalRenderContext) const;
    USDSHADE_API std::vector<UsdShadeOutput> GetSurfaceOutputs() const;
    /// The shader connected to the surface output of the first render context that has one,
    /// else to the universal surface output.
    USDSHADE_API UsdShadeShader
    ComputeSurfaceSource(const TfToken& renderContext, TfToken* sourceName = nullptr,
                         UsdShadeAttributeType* sourceType = nullptr) const;
    // A call with no arguments lands here, as the token overload has no default for renderContext.
    // Order is priority: given {a, b} with outputs:b:surface and outputs:surface connected but
    // nothing for a, the shader of b is returned. Pass null for sourceName or sourceType when that
    // detail is not wanted.
    USDSHADE_API UsdShadeShader ComputeSurfaceSource(
        const TfTokenVector& contextVector = {UsdShadeTokens->universalRenderContext},
        TfToken* sourceName = nullptr, UsdShadeAttributeType* sourceType = nullptr) const;
    USDSHADE_API UsdShadeOutput CreateDisplacementOutput(
        const TfToken& renderContext = UsdShadeTokens->universalRenderContext) const;
    // There is no Compute counterpart for displacement or volume; pass the output to
    // UsdShadeConnectableAPI::GetConnectedSources to find what feeds it.
    USDSHADE_API UsdShadeOutput GetDisplacementOutput(
        const TfToken& renderContext = UsdShadeTokens->universalRenderContext) const;
    USDSHADE_API UsdShadeOutput
    CreateVolumeOutput(const TfToken& renderContext = UsdShadeTokens->universalRenderContext) const;
    USDSHADE_API UsdShadeOutput
    GetVolumeOutput(const TfToken& renderContext = UsdShadeTokens->universalRenderContext) const;

protected:
    USDSHADE_API UsdSchemaKind _GetSchemaKind() const override;

private:
    friend class UsdSchemaRegistry;
    USDSHADE_API static const TfType& _GetStaticTfType();
    // The virtual form reports the type of the actual object, while _GetStaticTfType needs no
    // object.
    USDSHADE_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
