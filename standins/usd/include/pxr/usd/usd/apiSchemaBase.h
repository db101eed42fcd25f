/*
 * Provides the abstract base that API schemas derive from; it passes a prim, or the prim of
 * another schema object, on to UsdSchemaBase and reports its schema kind both as a constant and
 * through a virtual call.
 */
#ifndef PXR_USD_USD_API_SCHEMA_BASE_H
#define PXR_USD_USD_API_SCHEMA_BASE_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/pxr.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/common.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/schemaBase.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Base of API schemas: views that add behaviour to prims of any type.
class UsdAPISchemaBase : public UsdSchemaBase {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractBase;

    explicit UsdAPISchemaBase(const UsdPrim& prim = UsdPrim()) : UsdSchemaBase(prim) {}
    explicit UsdAPISchemaBase(const UsdSchemaBase& schemaObj) : UsdSchemaBase(schemaObj) {}
    // Pure, so the class cannot be instantiated, yet it still needs a definition because derived
    // destructors call it.
    USD_API virtual ~UsdAPISchemaBase() = 0;

    USD_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);

protected:
    USD_API UsdSchemaKind _GetSchemaKind() const override;

private:
    friend class UsdSchemaRegistry;
    USD_API static const TfType& _GetStaticTfType();
    USD_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
