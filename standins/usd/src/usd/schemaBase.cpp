/*
 * Holds the common base of the schema classes: a wrapper around a prim, the TfType entries for the
 * two base classes, and the helper that creates schema attributes. The static type getters look
 * their type up once and keep it, and the virtual ones forward to them.
 */
#include "pxr/usd/usd/schemaBase.h"

#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/type.h"
#include "pxr/usd/usd/apiSchemaBase.h"

PXR_NAMESPACE_OPEN_SCOPE

TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<UsdSchemaBase>();
    TfType::Define<UsdAPISchemaBase, TfType::Bases<UsdSchemaBase>>();
}

UsdSchemaBase::UsdSchemaBase(const UsdPrim& prim) : _prim(prim) {}

UsdSchemaBase::UsdSchemaBase(const UsdSchemaBase& otherSchema) : _prim(otherSchema._prim) {}

UsdSchemaBase::~UsdSchemaBase() = default;

const TfType& UsdSchemaBase::_GetStaticTfType() {
    static const TfType type = TfType::Find<UsdSchemaBase>();
    return type;
}

const TfType& UsdSchemaBase::_GetTfType() const {
    return _GetStaticTfType();
}

bool UsdSchemaBase::_IsCompatible() const {
    return true;
}

UsdAttribute UsdSchemaBase::_CreateAttr(TfToken const& attrName, SdfValueTypeName const& typeName,
                                        bool custom, SdfVariability variability,
                                        VtValue const& defaultValue, bool writeSparsely) const {
    UsdPrim prim = GetPrim();
    // Sparse writing applies to non-custom attributes only. With a fallback of 1 and nothing
    // authored, asking for 1 returns the attribute untouched, while asking for 2 goes on to author
    // it. An empty defaultValue also returns here, without creating anything.
    if (writeSparsely && !custom) {
        // Nothing is authored when the value asked for is what the attribute already has
        // without an opinion.
        UsdAttribute existing = prim.GetAttribute(attrName);
        VtValue current;
        // The authored check matters: if an opinion already holds the requested value, the code
        // still goes on and sets it again.
        if (defaultValue.IsEmpty() ||
            (!existing.HasAuthoredValue() && existing.Get(&current) && current == defaultValue)) {
            return existing;
        }
    }
    UsdAttribute attr = prim.CreateAttribute(attrName, typeName, custom, variability);
    // An empty value means that no default was asked for, so the attribute is created without one.
    if (attr && !defaultValue.IsEmpty()) {
        attr.Set(defaultValue);
    }
    return attr;
}

UsdAPISchemaBase::~UsdAPISchemaBase() = default;

const TfTokenVector& UsdAPISchemaBase::GetSchemaAttributeNames(bool includeInherited) {
    return UsdSchemaBase::GetSchemaAttributeNames(includeInherited);
}

UsdSchemaKind UsdAPISchemaBase::_GetSchemaKind() const {
    return schemaKind;
}

const TfType& UsdAPISchemaBase::_GetStaticTfType() {
    static const TfType type = TfType::Find<UsdAPISchemaBase>();
    return type;
}

const TfType& UsdAPISchemaBase::_GetTfType() const {
    return _GetStaticTfType();
}

PXR_NAMESPACE_CLOSE_SCOPE
