#ifndef PXR_USD_USD_PRIM_H
#define PXR_USD_USD_PRIM_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/common.h"
#include "pxr/usd/usd/object.h"
#include "pxr/usd/usd/primFlags.h"
#include "pxr/usd/usd/property.h"
#include "pxr/usd/usd/relationship.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class UsdInherits;
class UsdSchemaBase;
class UsdPrimSiblingIterator;
class UsdPrimSiblingRange;

/// A composed prim of a stage. Its properties are those some layer has an opinion about,
/// together with those its schema type defines.
class UsdPrim : public UsdObject {
public:
    typedef UsdPrimSiblingIterator SiblingIterator;
    typedef UsdPrimSiblingRange SiblingRange;

    UsdPrim() : UsdObject(_Null<UsdPrim>()) {}

    USD_API SdfSpecifier GetSpecifier() const;
    USD_API bool SetSpecifier(SdfSpecifier specifier) const;
    USD_API const TfToken& GetTypeName() const;
    USD_API bool SetTypeName(const TfToken& typeName) const;
    USD_API bool ClearTypeName() const;
    USD_API bool HasAuthoredTypeName() const;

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

    using PropertyPredicateFunc = std::function<bool(const TfToken& propertyName)>;

    /// Authored and schema-defined property names, in dictionary order.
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
    USD_API bool RemoveProperty(const TfToken& propName);
    /// The attribute of that name, or an object of kind UsdTypeProperty when there is none.
    USD_API UsdProperty GetProperty(const TfToken& propName) const;
    USD_API bool HasProperty(const TfToken& propName) const;

    /// True when the prim's type is the schema's type or derives from it.
    template <typename SchemaType>
    bool IsA() const {
        static_assert(std::is_base_of<UsdSchemaBase, SchemaType>::value,
                      "Provided type must derive UsdSchemaBase.");
        return IsA(TfType::Find<SchemaType>());
    }
    USD_API bool IsA(const TfType& schemaType) const;
    /// The schema is named by its identifier ("Shader"), not its C++ type name.
    USD_API bool IsA(const TfToken& schemaIdentifier) const;

    /// The known API schemas applied to the prim: its apiSchemas list ops composed, weakest
    /// first.
    USD_API TfTokenVector GetAppliedSchemas() const;
    template <typename SchemaType>
    bool HasAPI() const {
        static_assert(std::is_base_of<UsdSchemaBase, SchemaType>::value,
                      "Provided type must derive UsdSchemaBase.");
        return HasAPI(TfType::Find<SchemaType>());
    }
    USD_API bool HasAPI(const TfType& schemaType) const;
    USD_API bool HasAPI(const TfToken& schemaIdentifier) const;
    template <typename SchemaType>
    bool ApplyAPI() const {
        static_assert(std::is_base_of<UsdSchemaBase, SchemaType>::value,
                      "Provided type must derive UsdSchemaBase.");
        return ApplyAPI(TfType::Find<SchemaType>());
    }
    USD_API bool ApplyAPI(const TfType& schemaType) const;
    USD_API bool ApplyAPI(const TfToken& schemaIdentifier) const;
    /// Adds the name to the apiSchemas of the prim's spec in the root layer: to its explicit
    /// list when it has one, else prepended.
    USD_API bool AddAppliedSchema(const TfToken& appliedSchemaName) const;

    USD_API UsdPrim GetChild(const TfToken& name) const;
    /// Children under UsdPrimDefaultPredicate, in composed order.
    USD_API SiblingRange GetChildren() const;
    USD_API SiblingRange GetAllChildren() const;
    USD_API SiblingRange GetFilteredChildren(const Usd_PrimFlagsPredicate& predicate) const;
    USD_API TfTokenVector GetChildrenNames() const;
    USD_API TfTokenVector GetAllChildrenNames() const;
    USD_API TfTokenVector GetFilteredChildrenNames(const Usd_PrimFlagsPredicate& predicate) const;

    USD_API UsdPrim GetParent() const;
    USD_API UsdPrim GetNextSibling() const;
    USD_API UsdPrim GetFilteredNextSibling(const Usd_PrimFlagsPredicate& predicate) const;
    USD_API bool IsPseudoRoot() const;

    /// Creates the attribute in the root layer, or reuses the one there; a property the
    /// schema defines keeps the schema's type, variability and customness.
    USD_API UsdAttribute CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName,
                                         bool custom,
                                         SdfVariability variability = SdfVariabilityVarying) const;
    /// Creates a custom attribute.
    USD_API UsdAttribute CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName,
                                         SdfVariability variability = SdfVariabilityVarying) const;
    USD_API std::vector<UsdAttribute> GetAttributes() const;
    USD_API std::vector<UsdAttribute> GetAuthoredAttributes() const;
    /// The attribute of that name, valid or not; never throws.
    USD_API UsdAttribute GetAttribute(const TfToken& attrName) const;
    USD_API bool HasAttribute(const TfToken& attrName) const;

    /// Creates the relationship in the root layer, or reuses the one there.
    USD_API UsdRelationship CreateRelationship(const TfToken& relName, bool custom = true) const;
    /// The relationship of that name, valid or not.
    USD_API UsdRelationship GetRelationship(const TfToken& relName) const;
    USD_API bool HasRelationship(const TfToken& relName) const;

    /// The inherit arcs of this prim (declared in pxr/usd/usd/inherits.h).
    USD_API UsdInherits GetInherits() const;

    USD_API bool IsInstance() const;
    bool IsInstanceProxy() const { return false; }
    USD_API bool IsPrototype() const;

private:
    friend class UsdObject;
    friend class UsdPrimSiblingIterator;
    friend class UsdProperty;
    friend class UsdSchemaBase;
    friend class UsdStage;
    friend class UsdPrimRange;
    friend class Usd_PrimFlagsPredicate;

    UsdPrim(UsdObjType objType, const UsdStageWeakPtr& stage, const SdfPath& path)
        : UsdObject(objType, stage, path) {}
    UsdPrim(const UsdStageWeakPtr& stage, const SdfPath& path)
        : UsdObject(UsdTypePrim, stage, path) {}
};

/// Forward iterator over sibling prims.
class UsdPrimSiblingIterator {
    class _PtrProxy {
    public:
        UsdPrim* operator->() { return &_prim; }

    private:
        friend class UsdPrimSiblingIterator;
        explicit _PtrProxy(const UsdPrim& prim) : _prim(prim) {}
        UsdPrim _prim;
    };

public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = UsdPrim;
    using reference = UsdPrim;
    using pointer = _PtrProxy;
    using difference_type = std::ptrdiff_t;

    UsdPrimSiblingIterator() = default;

    reference operator*() const { return (*_prims)[_index]; }
    pointer operator->() const { return pointer(**this); }
    UsdPrimSiblingIterator& operator++() {
        ++_index;
        return *this;
    }
    UsdPrimSiblingIterator operator++(int) {
        UsdPrimSiblingIterator result = *this;
        ++_index;
        return result;
    }
    bool operator==(const UsdPrimSiblingIterator& other) const {
        return _prims == other._prims && _index == other._index;
    }
    bool operator!=(const UsdPrimSiblingIterator& other) const { return !(*this == other); }

private:
    friend class UsdPrim;
    UsdPrimSiblingIterator(std::shared_ptr<const std::vector<UsdPrim>> prims, size_t index)
        : _prims(std::move(prims)), _index(index) {}

    std::shared_ptr<const std::vector<UsdPrim>> _prims;
    size_t _index = 0;
};

/// A range of sibling prims. It has no size(); count with std::distance.
class UsdPrimSiblingRange {
public:
    typedef UsdPrimSiblingIterator iterator;
    typedef UsdPrimSiblingIterator const_iterator;
    typedef std::ptrdiff_t difference_type;
    typedef iterator::value_type value_type;
    typedef iterator::reference reference;

    UsdPrimSiblingRange() = default;
    UsdPrimSiblingRange(UsdPrimSiblingIterator begin, UsdPrimSiblingIterator end)
        : _begin(begin), _end(end) {}

    iterator begin() const { return _begin; }
    const_iterator cbegin() const { return _begin; }
    iterator end() const { return _end; }
    const_iterator cend() const { return _end; }

    explicit operator bool() const { return !empty(); }
    bool equal(const UsdPrimSiblingRange& other) const {
        return _begin == other._begin && _end == other._end;
    }
    reference front() const { return *begin(); }
    UsdPrimSiblingRange& advance_begin(difference_type n) {
        std::advance(_begin, n);
        return *this;
    }
    UsdPrimSiblingRange& advance_end(difference_type n) {
        std::advance(_end, n);
        return *this;
    }
    bool empty() const { return begin() == end(); }

private:
    friend bool operator==(const UsdPrimSiblingRange& lhs, const UsdPrimSiblingRange& rhs) {
        return lhs.equal(rhs);
    }
    friend bool operator!=(const UsdPrimSiblingRange& lhs, const UsdPrimSiblingRange& rhs) {
        return !lhs.equal(rhs);
    }

    iterator _begin;
    iterator _end;
};

inline UsdPrim UsdObject::GetPrim() const {
    return UsdPrim(UsdTypePrim, _stage, _path.GetPrimPath());
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
