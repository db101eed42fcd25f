#ifndef PXR_USD_USD_TYPED_H
#define PXR_USD_USD_TYPED_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/schemaBase.h"
#include "pxr/usd/usd/stage.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Base of schemas that give a prim its type. A typed schema is compatible
/// with a prim whose type is the schema's type or derives from it.
class UsdTyped : public UsdSchemaBase {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractBase;

    explicit UsdTyped(const UsdPrim& prim = UsdPrim()) : UsdSchemaBase(prim) {}
    explicit UsdTyped(const UsdSchemaBase& schemaObj) : UsdSchemaBase(schemaObj) {}
    USD_API ~UsdTyped() override;

    USD_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    USD_API static UsdTyped Get(const UsdStagePtr& stage, const SdfPath& path);

    /// "Typed"; each typed schema gives its own (e.g. "Shader").
    USD_API static const TfToken& _GetStaticSchemaIdentifier();

protected:
    USD_API bool _IsCompatible() const override;
    /// The schema identifier of the most derived class.
    USD_API virtual const TfToken& _GetSchemaIdentifier() const;
};

/// Registers a typed schema identifier and its base ("Shader" -> "Typed"),
/// so that UsdPrim::IsA knows the hierarchy.
USD_API void Usd_RegisterTypedSchema(const TfToken& identifier, const TfToken& base);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
