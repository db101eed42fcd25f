#ifndef PXR_USD_USD_OBJECT_H
#define PXR_USD_USD_OBJECT_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/weakPtr.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/common.h"

#include <cstddef>
#include <string>
#include <type_traits>

PXR_NAMESPACE_OPEN_SCOPE

/// The kinds of objects on a stage.
enum UsdObjType {
    UsdTypeObject,
    UsdTypePrim,
    UsdTypeProperty,
    UsdTypeAttribute,
    UsdTypeRelationship,
    Usd_NumObjTypes
};

namespace _Detail {

template <UsdObjType Type>
struct Const {
    static const UsdObjType Value = Type;
};

template <class T>
struct GetObjType {
    static_assert(std::is_base_of<UsdObject, T>::value, "Type T must be a subclass of UsdObject.");
};
template <>
struct GetObjType<UsdObject> : Const<UsdTypeObject> {};
template <>
struct GetObjType<UsdPrim> : Const<UsdTypePrim> {};
template <>
struct GetObjType<UsdProperty> : Const<UsdTypeProperty> {};
template <>
struct GetObjType<UsdAttribute> : Const<UsdTypeAttribute> {};
template <>
struct GetObjType<UsdRelationship> : Const<UsdTypeRelationship> {};

}  // namespace _Detail

/// True when subType is baseType or one of its kinds.
inline bool UsdIsSubtype(UsdObjType baseType, UsdObjType subType) {
    return (baseType == UsdTypeObject) || (baseType == subType) ||
           (baseType == UsdTypeProperty && subType > UsdTypeProperty);
}

inline bool UsdIsConvertible(UsdObjType from, UsdObjType to) {
    return UsdIsSubtype(to, from);
}

/// Prims, attributes and relationships; the other kinds are never valid objects.
inline bool UsdIsConcrete(UsdObjType type) {
    return type == UsdTypePrim || type == UsdTypeAttribute || type == UsdTypeRelationship;
}

/// Base of prims and properties: a kind of object at a path of a stage. Accessors that need
/// the object's prim throw UsdExpiredPrimAccessError when that prim is null or no longer on the
/// stage; GetPath, GetName, GetPrim, IsValid and GetDescription never throw.
class UsdObject {
public:
    UsdObject() : _type(UsdTypeObject) {}

    /// A prim on its stage, or an attribute (relationship) that the prim has.
    USD_API bool IsValid() const;
    explicit operator bool() const { return IsValid(); }

    friend bool operator==(const UsdObject& lhs, const UsdObject& rhs) {
        return lhs._type == rhs._type && lhs._stage == rhs._stage && lhs._path == rhs._path;
    }
    friend bool operator!=(const UsdObject& lhs, const UsdObject& rhs) { return !(lhs == rhs); }
    friend bool operator<(const UsdObject& lhs, const UsdObject& rhs) {
        return lhs.GetPath() < rhs.GetPath();
    }
    friend size_t hash_value(const UsdObject& obj) { return obj._path.GetHash(); }

    USD_API UsdStageWeakPtr GetStage() const;

    SdfPath GetPath() const { return _path; }
    SdfPath GetPrimPath() const { return _path.GetPrimPath(); }
    inline UsdPrim GetPrim() const;
    const TfToken& GetName() const { return _path.GetNameToken(); }

    /// This object as a T when its kind converts to T, else an invalid T.
    template <class T>
    T As() const {
        return Is<T>() ? T(_type, _stage, _path) : T();
    }
    /// Whether this object's kind converts to T, valid or not.
    template <class T>
    bool Is() const {
        static_assert(std::is_base_of<UsdObject, T>::value,
                      "Provided type T must derive from or be UsdObject");
        return UsdIsConvertible(_type, _Detail::GetObjType<T>::Value);
    }

    USD_API std::string GetDescription() const;

    USD_API bool GetMetadata(const TfToken& key, VtValue* value) const;
    template <class T>
    bool GetMetadata(const TfToken& key, T* value) const {
        VtValue v;
        if (!GetMetadata(key, &v) || !v.IsHolding<T>()) {
            return false;
        }
        *value = v.UncheckedGet<T>();
        return true;
    }
    USD_API bool SetMetadata(const TfToken& key, const VtValue& value) const;
    template <class T>
    bool SetMetadata(const TfToken& key, const T& value) const {
        return SetMetadata(key, VtValue(value));
    }
    USD_API bool ClearMetadata(const TfToken& key) const;
    /// Authored, or given by the schema that defines the property.
    USD_API bool HasMetadata(const TfToken& key) const;
    USD_API bool HasAuthoredMetadata(const TfToken& key) const;

    /// Entries of dictionary-valued metadata such as sdrMetadata; keyPath may
    /// be a ':'-separated path into nested dictionaries.
    USD_API bool GetMetadataByDictKey(const TfToken& key, const TfToken& keyPath,
                                      VtValue* value) const;
    template <class T>
    bool GetMetadataByDictKey(const TfToken& key, const TfToken& keyPath, T* value) const {
        VtValue v;
        if (!GetMetadataByDictKey(key, keyPath, &v) || !v.IsHolding<T>()) {
            return false;
        }
        *value = v.UncheckedGet<T>();
        return true;
    }
    USD_API bool SetMetadataByDictKey(const TfToken& key, const TfToken& keyPath,
                                      const VtValue& value) const;
    template <class T>
    bool SetMetadataByDictKey(const TfToken& key, const TfToken& keyPath, const T& value) const {
        return SetMetadataByDictKey(key, keyPath, VtValue(value));
    }
    USD_API bool ClearMetadataByDictKey(const TfToken& key, const TfToken& keyPath) const;
    USD_API bool HasMetadataDictKey(const TfToken& key, const TfToken& keyPath) const;
    USD_API bool HasAuthoredMetadataDictKey(const TfToken& key, const TfToken& keyPath) const;

    USD_API bool IsHidden() const;
    USD_API bool SetHidden(bool hidden) const;

    USD_API std::string GetDocumentation() const;
    USD_API bool SetDocumentation(const std::string& doc) const;
    USD_API bool ClearDocumentation() const;
    USD_API bool HasAuthoredDocumentation() const;
    USD_API std::string GetDisplayName() const;
    USD_API bool SetDisplayName(const std::string& name) const;

protected:
    template <class Derived>
    struct _Null {};

    template <class Derived>
    explicit UsdObject(_Null<Derived>) : _type(_Detail::GetObjType<Derived>::Value) {}

    UsdObject(UsdObjType objType, const UsdStageWeakPtr& stage, const SdfPath& path)
        : _type(objType), _stage(stage), _path(path) {}

    /// The stage of this object's prim; throws UsdExpiredPrimAccessError when the prim is
    /// null or not on the stage.
    USD_API UsdStage* _GetStage() const;

    UsdObjType _type;
    UsdStageWeakPtr _stage;
    SdfPath _path;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
