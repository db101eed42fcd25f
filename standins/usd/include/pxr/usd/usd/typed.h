#ifndef PXR_USD_USD_TYPED_H
#define PXR_USD_USD_TYPED_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/common.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/schemaBase.h"
#include "pxr/usd/usd/stage.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Base of schemas that give a prim its type. A typed schema is compatible with a prim whose
/// type is the schema's type or derives from it.
class UsdTyped : public UsdSchemaBase {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractBase;

    explicit UsdTyped(const UsdPrim& prim = UsdPrim()) : UsdSchemaBase(prim) {}
    explicit UsdTyped(const UsdSchemaBase& schemaObj) : UsdSchemaBase(schemaObj) {}
    USD_API virtual ~UsdTyped();

    USD_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    USD_API static UsdTyped Get(const UsdStagePtr& stage, const SdfPath& path);

protected:
    USD_API UsdSchemaKind _GetSchemaKind() const override;
    USD_API bool _IsCompatible() const override;

private:
    friend class UsdSchemaRegistry;
    USD_API static const TfType& _GetStaticTfType();
    USD_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
