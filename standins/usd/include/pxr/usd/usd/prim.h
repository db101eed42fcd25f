#ifndef PXR_USD_USD_PRIM_H
#define PXR_USD_USD_PRIM_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/common.h"
#include "pxr/usd/usd/object.h"
#include "pxr/usd/usd/primFlags.h"
#include "pxr/usd/usd/property.h"

#include <cstddef>
#include <functional>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class UsdInherits;
class UsdPrimSiblingRange;

/// A composed prim of a stage.
class UsdPrim : public UsdObject {
public:
    using SiblingRange = UsdPrimSiblingRange;
    using PropertyPredicateFunc = std::function<bool(const TfToken& propertyName)>;

    UsdPrim() = default;

    USD_API TfToken GetTypeName() const;
    USD_API bool SetTypeName(const TfToken& typeName) const;
    USD_API bool ClearTypeName() const;
    USD_API bool HasAuthoredTypeName() const;
    USD_API SdfSpecifier GetSpecifier() const;
    USD_API bool SetSpecifier(SdfSpecifier specifier) const;

    USD_API bool IsActive() const;
    USD_API bool SetActive(bool active) const;
    USD_API bool ClearActive() const;
    USD_API bool HasAuthoredActive() const;
    USD_API bool IsLoaded() const;
    USD_API bool IsModel() const;
    USD_API bool IsGroup() const;
    /// True when this prim or an ancestor is a class.
    USD_API bool IsAbstract() const;
    /// True when this prim and all its ancestors have a def or class.
    USD_API bool IsDefined() const;
    USD_API bool HasDefiningSpecifier() const;
    USD_API bool IsPseudoRoot() const;
    bool IsInstance() const { return false; }
    bool IsInstanceProxy() const { return false; }
    bool IsPrototype() const { return false; }

    USD_API UsdPrim GetParent() const;
    USD_API UsdPrim GetNextSibling() const;
    USD_API UsdPrim GetFilteredNextSibling(const Usd_PrimFlagsPredicate& predicate) const;
    USD_API UsdPrim GetChild(const TfToken& name) const;
    /// Children under UsdPrimDefaultPredicate, in composed order.
    USD_API SiblingRange GetChildren() const;
    USD_API SiblingRange GetAllChildren() const;
    USD_API SiblingRange GetFilteredChildren(const Usd_PrimFlagsPredicate& predicate) const;
    USD_API TfTokenVector GetChildrenNames() const;
    USD_API TfTokenVector GetAllChildrenNames() const;
    USD_API TfTokenVector GetFilteredChildrenNames(const Usd_PrimFlagsPredicate& predicate) const;

    /// Property names in dictionary order.
    USD_API TfTokenVector GetPropertyNames(const PropertyPredicateFunc& predicate = {}) const;
    USD_API TfTokenVector
    GetAuthoredPropertyNames(const PropertyPredicateFunc& predicate = {}) const;
    USD_API std::vector<UsdProperty> GetProperties(
        const PropertyPredicateFunc& predicate = {}) const;
    USD_API std::vector<UsdProperty> GetAuthoredProperties(
        const PropertyPredicateFunc& predicate = {}) const;
    USD_API std::vector<UsdProperty> GetPropertiesInNamespace(const std::string& namespaces) const;
    USD_API std::vector<UsdProperty> GetAuthoredPropertiesInNamespace(
        const std::string& namespaces) const;
    USD_API UsdProperty GetProperty(const TfToken& propName) const;
    USD_API bool HasProperty(const TfToken& propName) const;
    USD_API bool RemoveProperty(const TfToken& propName);

    USD_API std::vector<UsdAttribute> GetAttributes() const;
    USD_API std::vector<UsdAttribute> GetAuthoredAttributes() const;
    USD_API UsdAttribute GetAttribute(const TfToken& attrName) const;
    USD_API bool HasAttribute(const TfToken& attrName) const;
    /// Creates (or reuses) the attribute in the root layer.
    USD_API UsdAttribute CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName,
                                         bool custom,
                                         SdfVariability variability = SdfVariabilityVarying) const;
    /// Creates a custom attribute.
    USD_API UsdAttribute CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName,
                                         SdfVariability variability = SdfVariabilityVarying) const;

    /// True when the prim's type is the schema's type or derives from it.
    USD_API bool IsA(const TfToken& schemaIdentifier) const;
    template <class T>
    bool IsA() const {
        return IsA(T::_GetStaticSchemaIdentifier());
    }

    /// The inherit arcs of this prim (declared in pxr/usd/usd/inherits.h).
    USD_API UsdInherits GetInherits() const;

private:
    friend class UsdObject;
    friend class UsdStage;
    friend class UsdSchemaBase;
    UsdPrim(const UsdStageWeakPtr& stage, const SdfPath& path) : UsdObject(stage, path) {}
};

/// A range of sibling prims.
class UsdPrimSiblingRange {
public:
    using iterator = std::vector<UsdPrim>::const_iterator;
    using const_iterator = iterator;
    using value_type = UsdPrim;

    UsdPrimSiblingRange() = default;
    explicit UsdPrimSiblingRange(std::vector<UsdPrim> prims) : _prims(std::move(prims)) {}

    iterator begin() const { return _prims.begin(); }
    iterator end() const { return _prims.end(); }
    iterator cbegin() const { return _prims.begin(); }
    iterator cend() const { return _prims.end(); }
    bool empty() const { return _prims.empty(); }
    const UsdPrim& front() const { return _prims.front(); }
    const UsdPrim& back() const { return _prims.back(); }
    explicit operator bool() const { return !empty(); }

private:
    std::vector<UsdPrim> _prims;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
