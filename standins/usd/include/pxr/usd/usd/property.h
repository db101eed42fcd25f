#ifndef PXR_USD_USD_PROPERTY_H
#define PXR_USD_USD_PROPERTY_H

#include "pxr/pxr.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/object.h"

#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// A property of a prim; here always an attribute.
class UsdProperty : public UsdObject {
public:
    UsdProperty() = default;

    /// The name without its namespaces ("file" for "inputs:file").
    USD_API TfToken GetBaseName() const;
    USD_API TfToken GetNamespace() const;
    USD_API std::vector<std::string> SplitName() const;
    USD_API bool IsCustom() const;
    USD_API bool SetCustom(bool isCustom) const;
    /// True when some layer has a spec for this property.
    USD_API bool IsDefined() const;
    USD_API bool IsAuthored() const;

protected:
    friend class UsdObject;
    friend class UsdPrim;
    UsdProperty(const UsdStageWeakPtr& stage, const SdfPath& path) : UsdObject(stage, path) {}
};

using UsdPropertyVector = std::vector<UsdProperty>;

PXR_NAMESPACE_CLOSE_SCOPE

#endif
