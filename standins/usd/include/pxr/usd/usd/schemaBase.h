#ifndef PXR_USD_USD_SCHEMA_BASE_H
#define PXR_USD_USD_SCHEMA_BASE_H

#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/common.h"
#include "pxr/usd/usd/prim.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Base of the schema classes: a view of a prim through a schema.
class UsdSchemaBase {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractBase;

    USD_API explicit UsdSchemaBase(const UsdPrim& prim = UsdPrim());
    USD_API explicit UsdSchemaBase(const UsdSchemaBase& otherSchema);
    UsdSchemaBase& operator=(const UsdSchemaBase& otherSchema) = default;
    USD_API virtual ~UsdSchemaBase();

    UsdPrim GetPrim() const { return _prim; }
    SdfPath GetPath() const { return _prim.GetPath(); }

    UsdSchemaKind GetSchemaKind() const { return _GetSchemaKind(); }
    USD_API bool IsAPISchema() const;
    USD_API bool IsConcrete() const;
    USD_API bool IsTyped() const;

    /// True when the prim is valid and compatible with the schema.
    explicit operator bool() const { return _prim.IsValid() && _IsCompatible(); }

    USD_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);

    USD_API static const TfToken& _GetStaticSchemaIdentifier();

protected:
    USD_API virtual UsdSchemaKind _GetSchemaKind() const;
    USD_API virtual bool _IsCompatible() const;

    USD_API UsdAttribute _CreateAttr(const TfToken& attrName, const SdfValueTypeName& typeName,
                                     bool custom, SdfVariability variability,
                                     const VtValue& defaultValue, bool writeSparsely) const;

private:
    UsdPrim _prim;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
