#ifndef PXR_USD_USD_PROPERTY_H
#define PXR_USD_USD_PROPERTY_H

#include "pxr/base/tf/token.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/common.h"
#include "pxr/usd/usd/object.h"

#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// An attribute or relationship of a prim, or a name that is neither.
class UsdProperty : public UsdObject {
public:
    UsdProperty() : UsdObject(_Null<UsdProperty>()) {}

    /// The name without its namespaces ("file" for "inputs:file").
    USD_API TfToken GetBaseName() const;
    USD_API TfToken GetNamespace() const;
    USD_API std::vector<std::string> SplitName() const;
    USD_API bool IsCustom() const;
    USD_API bool SetCustom(bool isCustom) const;
    /// True when a layer or the prim's schema defines the property as this kind of property.
    USD_API bool IsDefined() const;
    /// True when a layer has an opinion about the property.
    USD_API bool IsAuthored() const;

protected:
    template <class Derived>
    UsdProperty(_Null<Derived>) : UsdObject(_Null<Derived>()) {}

private:
    friend class UsdAttribute;
    friend class UsdObject;
    friend class UsdRelationship;
    friend class UsdPrim;

    UsdProperty(UsdObjType objType, const UsdStageWeakPtr& stage, const SdfPath& path)
        : UsdObject(objType, stage, path) {}
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
