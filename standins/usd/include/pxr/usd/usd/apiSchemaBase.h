#ifndef PXR_USD_USD_API_SCHEMA_BASE_H
#define PXR_USD_USD_API_SCHEMA_BASE_H

#include "pxr/pxr.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/schemaBase.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Base of API schemas: views that add behaviour to prims of any type.
class UsdAPISchemaBase : public UsdSchemaBase {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractBase;

    explicit UsdAPISchemaBase(const UsdPrim& prim = UsdPrim()) : UsdSchemaBase(prim) {}
    explicit UsdAPISchemaBase(const UsdSchemaBase& schemaObj) : UsdSchemaBase(schemaObj) {}
    USD_API ~UsdAPISchemaBase() override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
