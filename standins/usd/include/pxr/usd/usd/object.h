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

PXR_NAMESPACE_OPEN_SCOPE

/// Base of prims and properties: a stage and a path. Valid while the stage
/// lives and the object exists on it.
class UsdObject {
public:
    UsdObject() = default;

    USD_API bool IsValid() const;
    explicit operator bool() const { return IsValid(); }

    const SdfPath& GetPath() const { return _path; }
    USD_API SdfPath GetPrimPath() const;
    USD_API UsdPrim GetPrim() const;
    const TfToken& GetName() const { return _path.GetNameToken(); }
    USD_API UsdStageWeakPtr GetStage() const;
    USD_API std::string GetDescription() const;

    /// Views this object as T (UsdPrim, UsdProperty, UsdAttribute).
    template <class T>
    T As() const {
        return T(_stage, _path);
    }
    template <class T>
    bool Is() const {
        return As<T>().IsValid();
    }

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

    USD_API std::string GetDocumentation() const;
    USD_API bool SetDocumentation(const std::string& doc) const;
    USD_API bool ClearDocumentation() const;
    USD_API bool HasAuthoredDocumentation() const;
    USD_API std::string GetDisplayName() const;
    USD_API bool SetDisplayName(const std::string& name) const;
    USD_API bool IsHidden() const;
    USD_API bool SetHidden(bool hidden) const;

    friend bool operator==(const UsdObject& lhs, const UsdObject& rhs) {
        return lhs._path == rhs._path && lhs._StagePtr() == rhs._StagePtr();
    }
    friend bool operator!=(const UsdObject& lhs, const UsdObject& rhs) { return !(lhs == rhs); }
    friend bool operator<(const UsdObject& lhs, const UsdObject& rhs) {
        return lhs._path < rhs._path;
    }
    friend size_t hash_value(const UsdObject& obj) { return obj._path.GetHash(); }

protected:
    UsdObject(const UsdStageWeakPtr& stage, const SdfPath& path) : _stage(stage), _path(path) {}
    USD_API const UsdStage* _StagePtr() const;

    UsdStageWeakPtr _stage;
    SdfPath _path;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
