#include "pxr/usd/usd/schemaBase.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/usd/usd/apiSchemaBase.h"

PXR_NAMESPACE_OPEN_SCOPE

UsdSchemaBase::UsdSchemaBase(const UsdPrim& prim) : _prim(prim) {}

UsdSchemaBase::UsdSchemaBase(const UsdSchemaBase& otherSchema) : _prim(otherSchema._prim) {}

UsdSchemaBase::~UsdSchemaBase() = default;

bool UsdSchemaBase::IsAPISchema() const {
    const UsdSchemaKind k = GetSchemaKind();
    return k == UsdSchemaKind::NonAppliedAPI || k == UsdSchemaKind::SingleApplyAPI ||
           k == UsdSchemaKind::MultipleApplyAPI;
}

bool UsdSchemaBase::IsConcrete() const {
    return GetSchemaKind() == UsdSchemaKind::ConcreteTyped;
}

bool UsdSchemaBase::IsTyped() const {
    const UsdSchemaKind k = GetSchemaKind();
    return k == UsdSchemaKind::ConcreteTyped || k == UsdSchemaKind::AbstractTyped;
}

const TfTokenVector& UsdSchemaBase::GetSchemaAttributeNames(bool) {
    static const TfTokenVector names;
    return names;
}

const TfToken& UsdSchemaBase::_GetStaticSchemaIdentifier() {
    static const TfToken id("SchemaBase");
    return id;
}

UsdSchemaKind UsdSchemaBase::_GetSchemaKind() const {
    return schemaKind;
}

bool UsdSchemaBase::_IsCompatible() const {
    return true;
}

UsdAttribute UsdSchemaBase::_CreateAttr(const TfToken& attrName, const SdfValueTypeName& typeName,
                                        bool custom, SdfVariability variability,
                                        const VtValue& defaultValue, bool writeSparsely) const {
    UsdPrim prim = GetPrim();
    if (writeSparsely && !custom) {
        UsdAttribute existing = prim.GetAttribute(attrName);
        VtValue current;
        if (defaultValue.IsEmpty() || (existing && !existing.HasAuthoredValue() &&
                                       existing.Get(&current) && current == defaultValue)) {
            return existing;
        }
    }
    UsdAttribute attr = prim.CreateAttribute(attrName, typeName, custom, variability);
    if (attr && !defaultValue.IsEmpty()) {
        attr.Set(defaultValue);
    }
    return attr;
}

UsdAPISchemaBase::~UsdAPISchemaBase() = default;

PXR_NAMESPACE_CLOSE_SCOPE
