/*
 * Implements a shader property: its metadata becomes typed fields, its type is mapped to an Sdf
 * type, and connections between properties are checked. The constructor parses the metadata once
 * and also derives a default value that fits the Sdf type named there. GetTypeAsSdfType prefers
 * that named type and otherwise maps the Sdr type with its array size. CanConnectTo gives the same
 * answer whichever of the two properties it is called on, apart from overrides in other classes.
 */
#include "pxr/usd/sdr/shaderProperty.h"

#include "metadata_helpers.h"

#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/sdf/assetPath.h"
#include "pxr/usd/sdf/types.h"
#include "sdf/valueTypes.h"

PXR_NAMESPACE_OPEN_SCOPE

TF_DEFINE_PUBLIC_TOKENS(SdrPropertyTypes, SDR_PROPERTY_TYPE_TOKENS);
TF_DEFINE_PUBLIC_TOKENS(SdrPropertyMetadata, SDR_PROPERTY_METADATA_TOKENS);
TF_DEFINE_PUBLIC_TOKENS(SdrPropertyRole, SDR_PROPERTY_ROLE_TOKENS);

namespace {

// Sdf type of an Sdr type with its array size, when there is one.
NdrSdfTypeIndicator sdf_type_of(const TfToken& type, size_t arraySize, bool isArray,
                                bool isAssetIdentifier) {
    // Points into the static name table, so nothing is owned. It stays null when the Sdr type has
    // no counterpart.
    const SdfValueTypeName* sdfType = nullptr;
    if (type == SdrPropertyTypes->Int) {
        sdfType = &SdfValueTypeNames->Int;
    } else if (type == SdrPropertyTypes->String) {
        sdfType = isAssetIdentifier ? &SdfValueTypeNames->Asset : &SdfValueTypeNames->String;
    } else if (type == SdrPropertyTypes->Float) {
        // Floats of size 2 to 4 become tuple types and return before isArray is considered: size 3
        // gives float3, not float[].
        if (arraySize == 2) {
            return NdrSdfTypeIndicator(SdfValueTypeNames->Float2, type);
        }
        if (arraySize == 3) {
            return NdrSdfTypeIndicator(SdfValueTypeNames->Float3, type);
        }
        if (arraySize == 4) {
            return NdrSdfTypeIndicator(SdfValueTypeNames->Float4, type);
        }
        sdfType = &SdfValueTypeNames->Float;
    } else if (type == SdrPropertyTypes->Color) {
        sdfType = &SdfValueTypeNames->Color3f;
    } else if (type == SdrPropertyTypes->Color4) {
        sdfType = &SdfValueTypeNames->Color4f;
    } else if (type == SdrPropertyTypes->Point) {
        sdfType = &SdfValueTypeNames->Point3f;
    } else if (type == SdrPropertyTypes->Normal) {
        sdfType = &SdfValueTypeNames->Normal3f;
    } else if (type == SdrPropertyTypes->Vector) {
        sdfType = &SdfValueTypeNames->Vector3f;
    } else if (type == SdrPropertyTypes->Matrix) {
        sdfType = &SdfValueTypeNames->Matrix4d;
    }
    if (!sdfType) {
        // Unmapped types such as Vstruct are reported as token, with a false third argument to set
        // them apart from a real match.
        return NdrSdfTypeIndicator(SdfValueTypeNames->Token, type, false);
    }
    return NdrSdfTypeIndicator(isArray ? sdfType->GetArrayType() : *sdfType, type);
}

// Groups the types that carry three floats, so that CanConnectTo can treat them as
// interchangeable. A plain float belongs only when its array size is 3.
bool is_float3_like(const TfToken& type, size_t arraySize) {
    return type == SdrPropertyTypes->Color || type == SdrPropertyTypes->Point ||
           type == SdrPropertyTypes->Normal || type == SdrPropertyTypes->Vector ||
           (type == SdrPropertyTypes->Float && arraySize == 3);
}

}  // namespace

SdrShaderProperty::SdrShaderProperty(const TfToken& name, const TfToken& type,
                                     const VtValue& defaultValue, bool isOutput, size_t arraySize,
                                     const NdrTokenMap& metadata, const NdrTokenMap& hints,
                                     const NdrOptionVec& options)
    : NdrProperty(name, type, defaultValue, isOutput, arraySize,
                  sdr_metadata::is_truthy(SdrPropertyMetadata->IsDynamicArray, metadata), metadata),
      _hints(hints),
      _options(options) {
    using namespace sdr_metadata;
    // Properties are connectable unless the metadata says otherwise. The separate presence test is
    // needed because is_truthy returns false for an absent key.
    _isConnectable = metadata.count(SdrPropertyMetadata->Connectable)
                         ? is_truthy(SdrPropertyMetadata->Connectable, metadata)
                         : true;
    _label = TfToken(string_value(SdrPropertyMetadata->Label, metadata));
    _page = TfToken(string_value(SdrPropertyMetadata->Page, metadata));
    _widget = TfToken(string_value(SdrPropertyMetadata->Widget, metadata));
    // An absent key leaves this token empty, which is how IsVStructMember recognises a property
    // outside any vstruct.
    _vstructMemberOf = TfToken(string_value(SdrPropertyMetadata->VstructMemberOf, metadata));
    _vstructMemberName = TfToken(string_value(SdrPropertyMetadata->VstructMemberName, metadata));
    _vstructConditionalExpr =
        TfToken(string_value(SdrPropertyMetadata->VstructConditionalExpr, metadata));
    _validConnectionTypes = token_list(SdrPropertyMetadata->ValidConnectionTypes, metadata);

    // The default as the property's authored Sdf type: bools and tokens were carried as
    // ints and strings.
    _sdfTypeDefaultValue = defaultValue;
    const std::string usdType = string_value(SdrPropertyMetadata->SdrUsdDefinitionType, metadata);
    // The held type is checked first because UncheckedGet requires it. With "bool", an int default
    // of 1 becomes true; with "token", a string becomes a TfToken. Any other pairing keeps the
    // default as given. GetTypeAsSdfType reads the same metadata key, so the type and this default
    // agree in these two cases.
    if (usdType == "bool" && defaultValue.IsHolding<int>()) {
        _sdfTypeDefaultValue = VtValue(defaultValue.UncheckedGet<int>() != 0);
    } else if (usdType == "token" && defaultValue.IsHolding<std::string>()) {
        _sdfTypeDefaultValue = VtValue(TfToken(defaultValue.UncheckedGet<std::string>()));
    }
}

std::string SdrShaderProperty::GetHelp() const {
    return sdr_metadata::string_value(SdrPropertyMetadata->Help, _metadata);
}

std::string SdrShaderProperty::GetImplementationName() const {
    const std::string name =
        sdr_metadata::string_value(SdrPropertyMetadata->ImplementationName, _metadata);
    // Falls back to the property's name when the entry is absent and also when it is empty.
    return name.empty() ? _name.GetString() : name;
}

bool SdrShaderProperty::IsVStructMember() const {
    return !_vstructMemberOf.IsEmpty();
}

bool SdrShaderProperty::IsVStruct() const {
    return _type == SdrPropertyTypes->Vstruct;
}

bool SdrShaderProperty::CanConnectTo(const NdrProperty& other) const {
    // Sorts the pair into input and output first, so the rules below need stating only once. When
    // both have the same direction the names mean nothing, and the next test rejects the pair.
    const NdrProperty& input = _isOutput ? other : *this;
    const NdrProperty& output = _isOutput ? *this : other;
    // Only the input's connectable flag is consulted; the output's has no influence.
    if (_isOutput == other.IsOutput() || !input.IsConnectable()) {
        return false;
    }
    const TfToken& inType = input.GetType();
    const TfToken& outType = output.GetType();
    const size_t inSize = static_cast<size_t>(input.GetArraySize());
    const size_t outSize = static_cast<size_t>(output.GetArraySize());
    if (inType == outType && inSize == outSize) {
        return true;
    }
    // Lets a color feed a normal, or a float of size 3 feed a point, although the types differ.
    if (is_float3_like(inType, inSize) && is_float3_like(outType, outSize)) {
        return true;
    }
    // Color4 and a float of size 4 are interchangeable in the same way, but neither mixes with the
    // three-float group.
    const bool inFloat4 =
        inType == SdrPropertyTypes->Color4 || (inType == SdrPropertyTypes->Float && inSize == 4);
    const bool outFloat4 =
        outType == SdrPropertyTypes->Color4 || (outType == SdrPropertyTypes->Float && outSize == 4);
    if (inFloat4 && outFloat4) {
        return true;
    }
    // Vstructs of equal size were accepted by the exact match above, so this line matters only
    // when their sizes differ.
    return inType == SdrPropertyTypes->Vstruct && outType == SdrPropertyTypes->Vstruct;
}

NdrSdfTypeIndicator SdrShaderProperty::GetTypeAsSdfType() const {
    const auto it = _metadata.find(SdrPropertyMetadata->SdrUsdDefinitionType);
    if (it != _metadata.end()) {
        const SdfValueTypeName sdfType = Sdf_ValueTypeRegistry::Get().Find(it->second);
        // A name the registry does not know gives an invalid type, which tests false, and the
        // mapping from the Sdr type is used instead.
        if (sdfType) {
            return NdrSdfTypeIndicator(sdfType, _type);
        }
    }
    return sdf_type_of(_type, _arraySize, _isDynamicArray, IsAssetIdentifier());
}

bool SdrShaderProperty::IsAssetIdentifier() const {
    // Presence of the key is enough, whatever its value. IsDefaultInput, by contrast, reads the
    // value, so "0" there means false.
    return _metadata.count(SdrPropertyMetadata->IsAssetIdentifier) > 0;
}

bool SdrShaderProperty::IsDefaultInput() const {
    return sdr_metadata::is_truthy(SdrPropertyMetadata->DefaultInput, _metadata);
}

PXR_NAMESPACE_CLOSE_SCOPE
