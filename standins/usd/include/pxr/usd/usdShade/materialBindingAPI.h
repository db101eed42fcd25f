/*
 * Applies the binding schema to a prim and points its binding relationships at materials. The
 * usual order is Apply, which records the schema on the prim, then Bind on the object it returns.
 * The purpose selects the relationship, so Bind, GetDirectBindingRel and UnbindDirectBinding must
 * be given the same purpose to act on the same binding.
 */
#ifndef PXR_USD_USD_SHADE_MATERIAL_BINDING_API_H
#define PXR_USD_USD_SHADE_MATERIAL_BINDING_API_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/apiSchemaBase.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/relationship.h"
#include "pxr/usd/usd/stage.h"
#include "pxr/usd/usdShade/api.h"
#include "pxr/usd/usdShade/material.h"
#include "pxr/usd/usdShade/tokens.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// Binds materials to prims through the material:binding relationships (direct bindings only).
class UsdShadeMaterialBindingAPI : public UsdAPISchemaBase {
public:
    // SingleApplyAPI means the schema is listed on a prim at most once and without an instance
    // name; separate purposes are separate relationships, not separate applications.
    static const UsdSchemaKind schemaKind = UsdSchemaKind::SingleApplyAPI;

    // Wrapping a prim does not apply the schema to it; Apply does that.
    explicit UsdShadeMaterialBindingAPI(const UsdPrim& prim = UsdPrim()) : UsdAPISchemaBase(prim) {}
    explicit UsdShadeMaterialBindingAPI(const UsdSchemaBase& schemaObj)
        : UsdAPISchemaBase(schemaObj) {}
    USDSHADE_API ~UsdShadeMaterialBindingAPI() override;

    USDSHADE_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    // Looks up the prim without authoring anything, so it does not replace Apply.
    USDSHADE_API static UsdShadeMaterialBindingAPI Get(const UsdStagePtr& stage,
                                                       const SdfPath& path);
    // Asks whether Apply would be allowed, without changing the prim. Pass whyNot to receive the
    // reason for a refusal, or leave it null when only the answer matters.
    USDSHADE_API static bool CanApply(const UsdPrim& prim, std::string* whyNot = nullptr);
    /// Adds "MaterialBindingAPI" to the prim's apiSchemas.
    USDSHADE_API static UsdShadeMaterialBindingAPI Apply(const UsdPrim& prim);

    /// material:binding, or material:binding:<purpose>; invalid when not authored.
    USDSHADE_API UsdRelationship
    GetDirectBindingRel(const TfToken& materialPurpose = UsdShadeTokens->allPurpose) const;
    /// Targets the direct binding relationship of the purpose at the material.
    USDSHADE_API bool Bind(const UsdShadeMaterial& material,
                           const TfToken& bindingStrength = UsdShadeTokens->fallbackStrength,
                           const TfToken& materialPurpose = UsdShadeTokens->allPurpose) const;
    /// Authors an empty binding, which blocks weaker ones.
    USDSHADE_API bool UnbindDirectBinding(
        const TfToken& materialPurpose = UsdShadeTokens->allPurpose) const;

protected:
    USDSHADE_API UsdSchemaKind _GetSchemaKind() const override;

private:
    friend class UsdSchemaRegistry;
    USDSHADE_API static const TfType& _GetStaticTfType();
    USDSHADE_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
