/*
 * Binds materials to prims through relationships, one for each material purpose. Bind,
 * UnbindDirectBinding and GetDirectBindingRel take the relationship's name from one helper, so
 * they agree on where a binding lives. Apply records the schema on a prim, but Bind does not check
 * for that. The registry function defines the class with TfType, which the static type lookup
 * further down relies on.
 */
#include "pxr/usd/usdShade/materialBindingAPI.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/type.h"
#include "usd/schemaDefs.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// An empty purpose means the binding for all purposes and uses the bare name. A purpose is added
// after a colon, so "preview" gives "material:binding:preview".
TfToken _BindingRelName(const TfToken& materialPurpose) {
    if (materialPurpose.IsEmpty()) {
        return UsdShadeTokens->materialBinding;
    }
    return TfToken(UsdShadeTokens->materialBinding.GetString() + ":" + materialPurpose.GetString());
}

}  // namespace

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<UsdShadeMaterialBindingAPI, TfType::Bases<UsdAPISchemaBase>>();
    Usd_RegisterSchema(TfType::Find<UsdShadeMaterialBindingAPI>(), TfToken("MaterialBindingAPI"));
}

UsdShadeMaterialBindingAPI::~UsdShadeMaterialBindingAPI() = default;

const TfTokenVector& UsdShadeMaterialBindingAPI::GetSchemaAttributeNames(bool) {
    static const TfTokenVector names;
    return names;
}

UsdShadeMaterialBindingAPI UsdShadeMaterialBindingAPI::Get(const UsdStagePtr& stage,
                                                           const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdShadeMaterialBindingAPI();
    }
    return UsdShadeMaterialBindingAPI(stage->GetPrimAtPath(path));
}

// The reason is written only on refusal and only if whyNot is not null.
bool UsdShadeMaterialBindingAPI::CanApply(const UsdPrim& prim, std::string* whyNot) {
    if (prim && !prim.IsPseudoRoot()) {
        return true;
    }
    if (whyNot) {
        *whyNot = "Cannot apply an API schema to an invalid prim or the pseudo-root.";
    }
    return false;
}

UsdShadeMaterialBindingAPI UsdShadeMaterialBindingAPI::Apply(const UsdPrim& prim) {
    if (!prim || !prim.ApplyAPI<UsdShadeMaterialBindingAPI>()) {
        return UsdShadeMaterialBindingAPI();
    }
    return UsdShadeMaterialBindingAPI(prim);
}

UsdRelationship UsdShadeMaterialBindingAPI::GetDirectBindingRel(
    const TfToken& materialPurpose) const {
    return GetPrim().GetRelationship(_BindingRelName(materialPurpose));
}

bool UsdShadeMaterialBindingAPI::Bind(const UsdShadeMaterial& material,
                                      const TfToken& bindingStrength,
                                      const TfToken& materialPurpose) const {
    const UsdRelationship rel =
        GetPrim().CreateRelationship(_BindingRelName(materialPurpose), /*custom=*/false);
    if (!rel) {
        return false;
    }
    // Weaker than descendants is the default strength, so it is authored only to override an
    // opinion that is already there. Any strength other than strongerThanDescendants takes that
    // second path.
    if (bindingStrength == UsdShadeTokens->strongerThanDescendants) {
        rel.SetMetadata(UsdShadeTokens->bindMaterialAs, VtValue(bindingStrength));
    } else if (rel.HasAuthoredMetadata(UsdShadeTokens->bindMaterialAs)) {
        rel.SetMetadata(UsdShadeTokens->bindMaterialAs,
                        VtValue(UsdShadeTokens->weakerThanDescendants));
    }
    // Replaces the earlier targets, so a relationship holds one material after this call.
    return rel.SetTargets({material.GetPath()});
}

// Authors an empty target list instead of deleting the relationship, which also blocks targets
// from weaker layers. The relationship is created for this purpose if the prim has none.
bool UsdShadeMaterialBindingAPI::UnbindDirectBinding(const TfToken& materialPurpose) const {
    const UsdRelationship rel =
        GetPrim().CreateRelationship(_BindingRelName(materialPurpose), /*custom=*/false);
    return rel && rel.SetTargets({});
}

UsdSchemaKind UsdShadeMaterialBindingAPI::_GetSchemaKind() const {
    return schemaKind;
}

const TfType& UsdShadeMaterialBindingAPI::_GetStaticTfType() {
    // Looked up once and kept, so the type has to be defined before the first call.
    static const TfType type = TfType::Find<UsdShadeMaterialBindingAPI>();
    return type;
}

const TfType& UsdShadeMaterialBindingAPI::_GetTfType() const {
    return _GetStaticTfType();
}

PXR_NAMESPACE_CLOSE_SCOPE
