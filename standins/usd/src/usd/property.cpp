/*
 * Answers questions about a property from its name, from the schema of its prim and from the specs
 * authored for it. The name helpers work on the text alone, while the custom and authored queries
 * look up the stage's layer data on each call.
 */
#include "pxr/usd/usd/property.h"

#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/stage.h"
#include "usd/composition.h"

#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

TfToken UsdProperty::GetBaseName() const {
    return TfToken(SdfPath::StripNamespace(GetName().GetString()));
}

TfToken UsdProperty::GetNamespace() const {
    const std::string& name = GetName().GetString();
    const size_t colon = name.rfind(':');
    // Cuts at the last colon, so "a:b:c" gives "a:b", and a name without a colon gives an empty
    // token.
    return colon == std::string::npos ? TfToken() : TfToken(name.substr(0, colon));
}

std::vector<std::string> UsdProperty::SplitName() const {
    return SdfPath::TokenizeIdentifier(GetName().GetString());
}

bool UsdProperty::IsCustom() const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    // A property the schema defines isn't custom, whatever the specs say; otherwise the strongest
    // spec decides, and no spec means false.
    if (Usd_SchemaPropertyOf(data, _path)) {
        return false;
    }
    const auto specs = Usd_PropertySpecs(data, _path);
    return !specs.empty() && specs.front()->custom;
}

bool UsdProperty::SetCustom(bool isCustom) const {
    const UsdStage* stage = _GetStage();
    // Checked before authoring, so that a missing property is reported instead of being given a
    // spec.
    if (!IsValid()) {
        Usd_PostNoSpecError(stage, _path);
        return false;
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(stage, _path);
    if (!spec) {
        return false;
    }
    spec->custom = isCustom;
    return true;
}

bool UsdProperty::IsDefined() const {
    return IsValid();
}

bool UsdProperty::IsAuthored() const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    return !Usd_PropertySpecs(data, _path).empty();
}

PXR_NAMESPACE_CLOSE_SCOPE
