/*
 * Wraps a prim so that derived schema classes can read and author it in their own terms. The
 * wrapper stores just the prim; what sets one schema apart from another comes from virtual hooks
 * for its kind, its type and its compatibility test. The public queries are non-virtual and go
 * through those hooks, so they answer for the most derived class even when called on a base
 * reference. Construction does not establish that the prim fits, so test the object as a bool
 * before use.
 */
#ifndef PXR_USD_USD_SCHEMA_BASE_H
#define PXR_USD_USD_SCHEMA_BASE_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/common.h"
#include "pxr/usd/usd/prim.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Base of the schema classes: a view of a prim through a schema.
class UsdSchemaBase {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::AbstractBase;

    bool IsConcrete() const { return GetSchemaKind() == UsdSchemaKind::ConcreteTyped; }
    bool IsTyped() const {
        return GetSchemaKind() == UsdSchemaKind::ConcreteTyped ||
               GetSchemaKind() == UsdSchemaKind::AbstractTyped;
    }
    bool IsAPISchema() const {
        return GetSchemaKind() == UsdSchemaKind::NonAppliedAPI ||
               GetSchemaKind() == UsdSchemaKind::SingleApplyAPI ||
               GetSchemaKind() == UsdSchemaKind::MultipleApplyAPI;
    }
    bool IsAppliedAPISchema() const {
        return GetSchemaKind() == UsdSchemaKind::SingleApplyAPI ||
               GetSchemaKind() == UsdSchemaKind::MultipleApplyAPI;
    }
    bool IsMultipleApplyAPISchema() const {
        return GetSchemaKind() == UsdSchemaKind::MultipleApplyAPI;
    }
    UsdSchemaKind GetSchemaKind() const { return _GetSchemaKind(); }

    USD_API explicit UsdSchemaBase(const UsdPrim& prim = UsdPrim());
    // Being explicit, this rules out copy-initialization such as UsdSchemaBase b = a; write
    // UsdSchemaBase b(a).
    USD_API explicit UsdSchemaBase(const UsdSchemaBase& otherSchema);
    UsdSchemaBase& operator=(const UsdSchemaBase& otherSchema) = default;
    USD_API virtual ~UsdSchemaBase();

    UsdPrim GetPrim() const { return _prim; }
    SdfPath GetPath() const { return _prim.GetPath(); }

    static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true) {
        (void)includeInherited;
        // This list stays empty: the base contributes no attributes, whatever includeInherited
        // says.
        static TfTokenVector names;
        return names;
    }

    /// True when the prim is valid and compatible with the schema.
    explicit operator bool() const { return _prim.IsValid() && _IsCompatible(); }

protected:
    // schemaKind here is this class's own constant. A derived class that redeclares schemaKind
    // must also override this method, or the Is... queries keep reporting AbstractBase.
    virtual UsdSchemaKind _GetSchemaKind() const { return schemaKind; }

    const TfType& _GetType() const { return _GetTfType(); }

    USD_API UsdAttribute _CreateAttr(TfToken const& attrName, SdfValueTypeName const& typeName,
                                     bool custom, SdfVariability variability,
                                     VtValue const& defaultValue, bool writeSparsely) const;

    // The bool conversion calls this after the prim has tested valid, so an override reached that
    // way need not repeat that test.
    USD_API virtual bool _IsCompatible() const;

private:
    friend class UsdSchemaRegistry;
    USD_API static const TfType& _GetStaticTfType();
    USD_API virtual const TfType& _GetTfType() const;

    UsdPrim _prim;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
