// Primvars: attributes in the primvars namespace with their interpolation and indices.
#include "pxr/usd/usdGeom/primvar.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/type.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/usd/stage.h"
#include "pxr/usd/usdGeom/primvarsAPI.h"
#include "pxr/usd/usdGeom/tokens.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

const std::string kNamespace = "primvars:";
const std::string kIndicesSuffix = ":indices";
const TfToken kElementSize("elementSize");
const TfToken kUnauthoredValuesIndex("unauthoredValuesIndex");

// The strict comparison means that ":indices" alone does not count, as there must be a name in
// front of the suffix.
bool _IsIndicesName(const std::string& name) {
    return name.size() > kIndicesSuffix.size() &&
           name.compare(name.size() - kIndicesSuffix.size(), kIndicesSuffix.size(),
                        kIndicesSuffix) == 0;
}

// Both "st" and "primvars:st" give "primvars:st", so callers may pass either form.
TfToken _Namespaced(const TfToken& name) {
    const std::string& n = name.GetString();
    return n.compare(0, kNamespace.size(), kNamespace) == 0 ? name : TfToken(kNamespace + n);
}

}  // namespace

// Takes the attribute as it is, without testing it; IsPrimvar is the separate test for that.
UsdGeomPrimvar::UsdGeomPrimvar(const UsdAttribute& attr) : _attr(attr) {}

// Something must follow the prefix, and the companion index attribute is left out: "primvars:st"
// passes, while "primvars:" and "primvars:st:indices" do not.
bool UsdGeomPrimvar::IsPrimvar(const UsdAttribute& attr) {
    if (!attr.IsValid()) {
        return false;
    }
    const std::string& name = attr.GetName().GetString();
    return name.size() > kNamespace.size() && name.compare(0, kNamespace.size(), kNamespace) == 0 &&
           !_IsIndicesName(name);
}

bool UsdGeomPrimvar::IsValidInterpolation(const TfToken& interpolation) {
    return interpolation == UsdGeomTokens->constant || interpolation == UsdGeomTokens->uniform ||
           interpolation == UsdGeomTokens->varying || interpolation == UsdGeomTokens->vertex ||
           interpolation == UsdGeomTokens->faceVarying;
}

// "primvars:st" gives "st"; a name outside the namespace gives an empty token.
TfToken UsdGeomPrimvar::GetPrimvarName() const {
    const std::string& name = _attr.GetName().GetString();
    return name.compare(0, kNamespace.size(), kNamespace) == 0
               ? TfToken(name.substr(kNamespace.size()))
               : TfToken();
}

// Without a value the answer is constant. A value that is found is returned as it stands, without
// the check SetInterpolation makes.
TfToken UsdGeomPrimvar::GetInterpolation() const {
    TfToken interpolation;
    if (_attr.GetMetadata(UsdGeomTokens->interpolation, &interpolation)) {
        return interpolation;
    }
    return UsdGeomTokens->constant;
}

bool UsdGeomPrimvar::SetInterpolation(const TfToken& interpolation) {
    if (!IsValidInterpolation(interpolation)) {
        TF_CODING_ERROR("Attempt to set invalid primvar interpolation \"%s\" for attribute %s",
                        interpolation.GetText(), _attr.GetPath().GetText());
        return false;
    }
    return _attr.SetMetadata(UsdGeomTokens->interpolation, interpolation);
}

// Tells an authored "constant" from the fallback, which GetInterpolation reports alike.
bool UsdGeomPrimvar::HasAuthoredInterpolation() const {
    return _attr.HasAuthoredMetadata(UsdGeomTokens->interpolation);
}

// With no value the size is 1, the smallest that SetElementSize accepts.
int UsdGeomPrimvar::GetElementSize() const {
    int size = 1;
    return _attr.GetMetadata(kElementSize, &size) ? size : 1;
}

bool UsdGeomPrimvar::SetElementSize(int eltSize) {
    if (eltSize < 1) {
        TF_CODING_ERROR(
            "Attempt to set elementSize to %d for attribute %s (must be a positive, "
            "non-zero value)",
            eltSize, _attr.GetPath().GetText());
        return false;
    }
    return _attr.SetMetadata(kElementSize, eltSize);
}

// The indices live in a sibling attribute on the same prim, named after the primvar: "primvars:st"
// has "primvars:st:indices". CreateIndicesAttr builds the same name, and the two must stay in
// step.
UsdAttribute UsdGeomPrimvar::GetIndicesAttr() const {
    return _attr.GetPrim().GetAttribute(TfToken(_attr.GetName().GetString() + kIndicesSuffix));
}

// The index attribute takes over the primvar's variability, so that indices and values agree on
// whether they may change over time.
UsdAttribute UsdGeomPrimvar::CreateIndicesAttr() const {
    return _attr.GetPrim().CreateAttribute(TfToken(_attr.GetName().GetString() + kIndicesSuffix),
                                           SdfValueTypeNames->IntArray, false,
                                           _attr.GetVariability());
}

// Creates the index attribute first, so it can exist even when writing the value then fails.
bool UsdGeomPrimvar::SetIndices(const VtIntArray& indices, UsdTimeCode time) const {
    const UsdAttribute attr = CreateIndicesAttr();
    return attr && attr.Set(indices, time);
}

// When there is no index attribute, the output array is left untouched.
bool UsdGeomPrimvar::GetIndices(VtIntArray* indices, UsdTimeCode time) const {
    const UsdAttribute attr = GetIndicesAttr();
    return attr && attr.Get(indices, time);
}

// The attribute alone is not enough: one made by CreateIndicesAttr but never given a value does
// not make the primvar indexed.
bool UsdGeomPrimvar::IsIndexed() const {
    const UsdAttribute attr = GetIndicesAttr();
    return attr && attr.HasAuthoredValue();
}

bool UsdGeomPrimvar::SetUnauthoredValuesIndex(int unauthoredValuesIndex) const {
    return _attr.SetMetadata(kUnauthoredValuesIndex, unauthoredValuesIndex);
}

// Here -1 stands for no value; it cannot be told from an authored -1.
int UsdGeomPrimvar::GetUnauthoredValuesIndex() const {
    int index = -1;
    return _attr.GetMetadata(kUnauthoredValuesIndex, &index) ? index : -1;
}

// ---- UsdGeomPrimvarsAPI ---------------------------------------------------------------------

TF_REGISTRY_FUNCTION(TfType) {
    // Only the type is defined. No identifier or properties are recorded with Usd_RegisterSchema,
    // unlike for the typed schemas.
    TfType::Define<UsdGeomPrimvarsAPI, TfType::Bases<UsdAPISchemaBase>>();
}

UsdGeomPrimvarsAPI::~UsdGeomPrimvarsAPI() = default;

// Adds no names of its own, because primvars are named by the user and not fixed by the schema.
const TfTokenVector& UsdGeomPrimvarsAPI::GetSchemaAttributeNames(bool includeInherited) {
    return UsdAPISchemaBase::GetSchemaAttributeNames(includeInherited);
}

UsdGeomPrimvarsAPI UsdGeomPrimvarsAPI::Get(const UsdStagePtr& stage, const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdGeomPrimvarsAPI();
    }
    return UsdGeomPrimvarsAPI(stage->GetPrimAtPath(path));
}

UsdGeomPrimvar UsdGeomPrimvarsAPI::CreatePrimvar(const TfToken& name,
                                                 const SdfValueTypeName& typeName,
                                                 const TfToken& interpolation,
                                                 int elementSize) const {
    // The test runs on the full name and before anything is created, so a refused name leaves the
    // prim unchanged. "st:indices" would become "primvars:st:indices", which IsPrimvar takes for
    // the indices of "st".
    const TfToken attrName = _Namespaced(name);
    if (_IsIndicesName(attrName.GetString())) {
        TF_CODING_ERROR("Invalid primvar name '%s': it ends with ':indices'", name.GetText());
        return UsdGeomPrimvar();
    }
    const UsdAttribute attr = GetPrim().CreateAttribute(attrName, typeName, false);
    if (!attr) {
        return UsdGeomPrimvar();
    }
    UsdGeomPrimvar primvar(attr);
    // An empty interpolation or an element size of 0 or less means "not given": the metadata stays
    // unauthored and the getters answer with their fallbacks. A refused interpolation reports an
    // error, but the primvar is still returned.
    if (!interpolation.IsEmpty()) {
        primvar.SetInterpolation(interpolation);
    }
    if (elementSize > 0) {
        primvar.SetElementSize(elementSize);
    }
    return primvar;
}

UsdGeomPrimvar UsdGeomPrimvarsAPI::GetPrimvar(const TfToken& name) const {
    return UsdGeomPrimvar(GetPrim().GetAttribute(_Namespaced(name)));
}

// Includes attributes that the prim's schema defines and no layer has authored;
// GetAuthoredPrimvars leaves those out.
std::vector<UsdGeomPrimvar> UsdGeomPrimvarsAPI::GetPrimvars() const {
    std::vector<UsdGeomPrimvar> out;
    for (const UsdAttribute& attr : GetPrim().GetAttributes()) {
        if (UsdGeomPrimvar::IsPrimvar(attr)) {
            out.emplace_back(attr);
        }
    }
    return out;
}

std::vector<UsdGeomPrimvar> UsdGeomPrimvarsAPI::GetAuthoredPrimvars() const {
    std::vector<UsdGeomPrimvar> out;
    for (const UsdAttribute& attr : GetPrim().GetAuthoredAttributes()) {
        if (UsdGeomPrimvar::IsPrimvar(attr)) {
            out.emplace_back(attr);
        }
    }
    return out;
}

// Goes through GetPrimvar, so it too takes the name with or without the prefix.
bool UsdGeomPrimvarsAPI::HasPrimvar(const TfToken& name) const {
    return static_cast<bool>(GetPrimvar(name));
}

UsdSchemaKind UsdGeomPrimvarsAPI::_GetSchemaKind() const {
    return schemaKind;
}

const TfType& UsdGeomPrimvarsAPI::_GetStaticTfType() {
    // Looked up once and then kept, which relies on the Define in the registry function above.
    static const TfType type = TfType::Find<UsdGeomPrimvarsAPI>();
    return type;
}

const TfType& UsdGeomPrimvarsAPI::_GetTfType() const {
    return _GetStaticTfType();
}

PXR_NAMESPACE_CLOSE_SCOPE
