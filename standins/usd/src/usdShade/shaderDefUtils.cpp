/*
 * Turns shader definition prims in a USD stage into the records the Ndr/Sdr shader registry works
 * with. GetNodeDiscoveryResults yields one discovery result per source type whose asset resolves,
 * GetShaderProperties converts inputs and outputs to Sdr properties, and
 * GetPrimvarNamesMetadataString gathers the primvar names a node reads. The property conversion
 * runs each attribute through the helpers in a fixed order: metadata keys are renamed first, then
 * the type is mapped with that metadata at hand, and options are read last. No state is kept
 * between calls apart from a few constant tokens.
 */
#include "pxr/usd/usdShade/shaderDefUtils.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/base/vt/array.h"
#include "pxr/base/vt/value.h"
#include "pxr/usd/ar/resolver.h"
#include "pxr/usd/ndr/filesystemDiscoveryHelpers.h"
#include "pxr/usd/sdf/assetPath.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/sdr/shaderNode.h"
#include "pxr/usd/sdr/shaderProperty.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/property.h"
#include "pxr/usd/usdShade/connectableAPI.h"
#include "pxr/usd/usdShade/input.h"
#include "pxr/usd/usdShade/output.h"
#include "pxr/usd/usdShade/shader.h"
#include "pxr/usd/usdShade/tokens.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Built on first use, so no TfToken is constructed during static initialization of the library.
const TfToken& primvar_property_key() {
    static const TfToken key("primvarProperty");
    return key;
}

// Sdr type, array size and Sdr-compatible default for an Sdf value type.
struct SdrTyped {
    TfToken type;
    // Zero means the type has no fixed element count. Float2 to Float4 set it to 2, 3 or 4; an
    // authored array such as Float[] leaves it at 0 and sets isDynamicArray instead.
    size_t arraySize = 0;
    VtValue value;
    bool isDynamicArray = false;
};

template <class From, class To>
VtArray<To> convert_array(const VtArray<From>& from) {
    // The result is sized up front and filled by index, so an empty input gives an empty array of
    // the new element type.
    VtArray<To> to(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        to[i] = To(from[i]);
    }
    return to;
}

// Maps on the scalar type, so Color3f and Color3f[] take the same branch and differ only in
// isDynamicArray. The value is passed through unchanged unless Sdr uses another C++ type for it,
// as with bool and token. An empty value stays empty, because each conversion first checks what
// the value holds.
SdrTyped to_sdr_type(const SdfValueTypeName& typeName, const VtValue& value,
                     const NdrTokenMap& metadata) {
    SdrTyped out;
    out.value = value;
    const SdfValueTypeName scalar = typeName.GetScalarType();
    out.isDynamicArray = typeName.IsArray();

    // The render type outranks the Sdf type, so this test must come before the scalar branches. It
    // is a prefix match, which lets the metadata carry a suffix after the terminal word. Such a
    // property keeps its value as it came and gets no fixed size.
    const auto renderType = metadata.find(SdrPropertyMetadata->RenderType);
    if (renderType != metadata.end() &&
        TfStringStartsWith(renderType->second, SdrPropertyTypes->Terminal.GetString())) {
        out.type = SdrPropertyTypes->Terminal;
        return out;
    }

    if (scalar == SdfValueTypeNames->Int) {
        out.type = SdrPropertyTypes->Int;
    } else if (scalar == SdfValueTypeNames->Bool) {
        // Bool is presented as Int, so the default has to change too: true becomes 1, and [true,
        // false] becomes [1, 0]. Without this the declared type and the held value would disagree.
        out.type = SdrPropertyTypes->Int;
        if (value.IsHolding<bool>()) {
            out.value = VtValue(value.UncheckedGet<bool>() ? 1 : 0);
        } else if (value.IsHolding<VtArray<bool>>()) {
            out.value = VtValue(convert_array<bool, int>(value.UncheckedGet<VtArray<bool>>()));
        }
    } else if (scalar == SdfValueTypeNames->String || scalar == SdfValueTypeNames->Asset) {
        // An asset default keeps its held type here; the caller marks the property as an asset
        // identifier through metadata.
        out.type = SdrPropertyTypes->String;
    } else if (scalar == SdfValueTypeNames->Token) {
        out.type = SdrPropertyTypes->String;
        // Token defaults are rewritten as std::string, singly or element by element, to match the
        // String type reported for them.
        if (value.IsHolding<TfToken>()) {
            out.value = VtValue(value.UncheckedGet<TfToken>().GetString());
        } else if (value.IsHolding<VtArray<TfToken>>()) {
            const VtArray<TfToken>& tokens = value.UncheckedGet<VtArray<TfToken>>();
            VtArray<std::string> strings(tokens.size());
            for (size_t i = 0; i < tokens.size(); ++i) {
                strings[i] = tokens[i].GetString();
            }
            out.value = VtValue(strings);
        }
    } else if (scalar == SdfValueTypeNames->Float) {
        out.type = SdrPropertyTypes->Float;
    } else if (scalar == SdfValueTypeNames->Float2 || scalar == SdfValueTypeNames->Float3 ||
               scalar == SdfValueTypeNames->Float4) {
        // Plain float tuples have no Sdr type of their own and become a Float with a fixed size:
        // Float3 gives Float with arraySize 3. Color3f, Point3f, Vector3f and Normal3f also hold
        // three floats but compare unequal to Float3 because of their role, so they reach their
        // own branches below.
        out.type = SdrPropertyTypes->Float;
        out.arraySize = scalar == SdfValueTypeNames->Float2   ? 2
                        : scalar == SdfValueTypeNames->Float3 ? 3
                                                              : 4;
    } else if (scalar == SdfValueTypeNames->Color3f) {
        out.type = SdrPropertyTypes->Color;
    } else if (scalar == SdfValueTypeNames->Color4f) {
        out.type = SdrPropertyTypes->Color4;
    } else if (scalar == SdfValueTypeNames->Point3f) {
        out.type = SdrPropertyTypes->Point;
    } else if (scalar == SdfValueTypeNames->Vector3f) {
        out.type = SdrPropertyTypes->Vector;
    } else if (scalar == SdfValueTypeNames->Normal3f) {
        out.type = SdrPropertyTypes->Normal;
    } else if (scalar == SdfValueTypeNames->Matrix4d) {
        out.type = SdrPropertyTypes->Matrix;
    } else {
        // A type such as Double ends here. The error is posted but the function still returns, so
        // the caller adds the property with type Unknown rather than dropping it.
        TF_RUNTIME_ERROR("Shader property has unsupported type '%s'",
                         typeName.GetAsToken().GetText());
        out.type = SdrPropertyTypes->Unknown;
    }
    return out;
}

// Options from sdrMetadata "options" ("a|b" or "a:1|b:2"), else from allowedTokens.
NdrOptionVec options_of(const UsdAttribute& attr, const NdrTokenMap& metadata) {
    NdrOptionVec options;
    const auto it = metadata.find(SdrPropertyMetadata->Options);
    if (it != metadata.end()) {
        for (const std::string& entry : TfStringTokenize(it->second, "|")) {
            // Only the first colon splits an entry. "a:1|b" gives (a, 1) and (b, empty token), and
            // "a:1:2" gives a with the value "1:2".
            const std::string::size_type colon = entry.find(':');
            if (colon == std::string::npos) {
                options.emplace_back(TfToken(entry), TfToken());
            } else {
                options.emplace_back(TfToken(entry.substr(0, colon)),
                                     TfToken(entry.substr(colon + 1)));
            }
        }
        return options;
    }
    VtArray<TfToken> allowed;
    if (attr.GetMetadata(TfToken("allowedTokens"), &allowed)) {
        for (const TfToken& token : allowed) {
            // Allowed tokens have names only, so the value half of each option is left as an empty
            // token.
            options.emplace_back(token, TfToken());
        }
    }
    return options;
}

// Renames the sdrMetadata keys that Sdr knows under other names.
void rename_keys(NdrTokenMap* metadata) {
    static const TfToken defaultInput("defaultInput");
    static const TfToken implementationName("implementationName");
    // Only the presence of the key counts. Whatever text was authored for it, the renamed entry
    // holds "1".
    if (metadata->erase(defaultInput)) {
        (*metadata)[SdrPropertyMetadata->DefaultInput] = "1";
    }
    const auto impl = metadata->find(implementationName);
    if (impl != metadata->end()) {
        // The text is copied before the erase, since erasing invalidates the iterator and the
        // string it refers to.
        const std::string value = impl->second;
        metadata->erase(impl);
        (*metadata)[SdrPropertyMetadata->ImplementationName] = value;
    }
}

}  // namespace

// Returns an empty vector when the prim's implementation source is not sourceAsset or its name
// does not split into family, name and version. Otherwise each usable source asset attribute adds
// one result, so a prim with sources for two languages yields two results sharing one identifier.
NdrNodeDiscoveryResultVec UsdShadeShaderDefUtils::GetNodeDiscoveryResults(
    const UsdShadeShader& shaderDef, const std::string& sourceUri) {
    NdrNodeDiscoveryResultVec results;
    if (shaderDef.GetImplementationSource() != UsdShadeTokens->sourceAsset) {
        return results;
    }

    const UsdPrim prim = shaderDef.GetPrim();
    // The prim's name serves as the identifier, and family, name and version are all parsed out of
    // it.
    const TfToken identifier = prim.GetName();
    TfToken family;
    TfToken name;
    NdrVersion version;
    if (!NdrFsHelpersSplitShaderIdentifier(identifier, &family, &name, &version)) {
        return results;
    }

    // The discovery type is the extension of the file that holds the definition, not that of the
    // shader source it points to.
    const TfToken discoveryType(ArGetResolver().GetExtension(sourceUri));
    for (const UsdProperty& property : prim.GetAuthoredProperties()) {
        const std::string& propertyName = property.GetName().GetString();
        // The pattern accepts "info:glslfx:sourceAsset", and also "info:sourceAsset", because the
        // colon can satisfy both the prefix and the suffix. The count of name parts further down
        // settles which of them is used.
        if (!TfStringStartsWith(propertyName, "info:") ||
            !TfStringEndsWith(propertyName, ":sourceAsset")) {
            continue;
        }
        const UsdAttribute attr = property.As<UsdAttribute>();
        SdfAssetPath asset;
        // Attributes with no value or an empty path are passed over silently; only a path that was
        // authored but cannot be resolved earns a warning.
        if (!attr || !attr.Get(&asset) || asset.GetAssetPath().empty()) {
            continue;
        }
        const TfTokenVector parts = SdfPath::TokenizeIdentifierAsTokens(propertyName);
        // Three parts are needed because the middle one is the source type:
        // "info:glslfx:sourceAsset" gives "glslfx", while "info:sourceAsset" has two parts and is
        // skipped.
        if (parts.size() != 3) {
            continue;
        }
        if (asset.GetResolvedPath().empty()) {
            TF_WARN("Unable to resolve info:sourceAsset <%s> with value @%s@.",
                    attr.GetPath().GetText(), asset.GetAssetPath().c_str());
            continue;
        }
        // Both URI arguments are the definition file, so a parser opens the USD file again rather
        // than the shader source. The resolved asset path served only as a condition for getting
        // here.
        results.emplace_back(identifier, version.GetAsDefault(), name.GetString(), family,
                             discoveryType, parts[1], sourceUri, sourceUri);
    }
    return results;
}

// Inputs come first and outputs after them, including those that are declared but not authored.
// The returned vector owns the properties.
NdrPropertyUniquePtrVec UsdShadeShaderDefUtils::GetShaderProperties(
    const UsdShadeConnectableAPI& shaderDef) {
    NdrPropertyUniquePtrVec properties;

    for (const UsdShadeInput& input : shaderDef.GetInputs(/*onlyAuthored=*/false)) {
        NdrTokenMap metadata = input.GetSdrMetadata();
        rename_keys(&metadata);
        // Written after the renaming, and it replaces any connectable entry already in the
        // metadata, so the input's own connectability decides.
        metadata[SdrPropertyMetadata->Connectable] =
            input.GetConnectability() == UsdShadeTokens->interfaceOnly ? "0" : "1";

        const SdfValueTypeName typeName = input.GetTypeName();
        if (typeName.GetScalarType() == SdfValueTypeNames->Asset) {
            metadata[SdrPropertyMetadata->IsAssetIdentifier] = "1";
        }
        metadata[SdrPropertyMetadata->SdrUsdDefinitionType] = typeName.GetAsToken().GetString();

        VtValue defaultValue;
        // The return value is not needed: an input without a value leaves defaultValue empty, and
        // to_sdr_type passes that on as an empty default.
        input.Get(&defaultValue);
        // The metadata must already be in place here, since a terminal render type overrides the
        // mapping from the Sdf type.
        const SdrTyped typed = to_sdr_type(typeName, defaultValue, metadata);
        if (typed.isDynamicArray) {
            metadata[SdrPropertyMetadata->IsDynamicArray] = "1";
        }
        properties.push_back(std::make_unique<SdrShaderProperty>(
            input.GetBaseName(), typed.type, typed.value, /*isOutput=*/false, typed.arraySize,
            metadata, NdrTokenMap(), options_of(input.GetAttr(), metadata)));
    }

    for (const UsdShadeOutput& output : shaderDef.GetOutputs(/*onlyAuthored=*/false)) {
        NdrTokenMap metadata = output.GetSdrMetadata();
        rename_keys(&metadata);
        const SdfValueTypeName typeName = output.GetTypeName();
        metadata[SdrPropertyMetadata->SdrUsdDefinitionType] = typeName.GetAsToken().GetString();
        // Outputs have no default, so an empty value goes in and only the type, the size and the
        // array flag are used from the result.
        const SdrTyped typed = to_sdr_type(typeName, VtValue(), metadata);
        if (typed.isDynamicArray) {
            metadata[SdrPropertyMetadata->IsDynamicArray] = "1";
        }
        properties.push_back(std::make_unique<SdrShaderProperty>(
            output.GetBaseName(), typed.type, VtValue(), /*isOutput=*/true, typed.arraySize,
            metadata, NdrTokenMap(), NdrOptionVec()));
    }
    return properties;
}

// Builds a list separated by "|". With existing metadata "st|color" and a tagged string input
// named varname, the result is "st|color|$varname".
std::string UsdShadeShaderDefUtils::GetPrimvarNamesMetadataString(
    const NdrTokenMap metadata, const UsdShadeConnectableAPI& shaderDef) {
    NdrStringVec primvarNames;
    const auto existing = metadata.find(SdrNodeMetadata->Primvars);
    if (existing != metadata.end() && !existing->second.empty()) {
        // The existing text is added as a single entry; since it is joined with the same
        // separator, it needs no splitting first.
        primvarNames.push_back(existing->second);
    }
    for (const UsdShadeInput& input : shaderDef.GetInputs(/*onlyAuthored=*/false)) {
        if (!input.HasSdrMetadataByKey(primvar_property_key())) {
            continue;
        }
        const SdfValueTypeName scalar = input.GetTypeName().GetScalarType();
        // The input's value is meant to name a primvar, so only string and token types qualify.
        // Arrays of them pass too, because the scalar type is what is compared.
        if (scalar != SdfValueTypeNames->String && scalar != SdfValueTypeNames->Token) {
            TF_WARN("Shader input <%s> is tagged as a primvarProperty, but isn't string-valued.",
                    input.GetAttr().GetPath().GetText());
            continue;
        }
        // The "$" marks an entry as the name of an input whose value holds the primvar name, as
        // opposed to a literal primvar name.
        primvarNames.push_back("$" + input.GetBaseName().GetString());
    }
    return TfStringJoin(primvarNames, "|");
}

PXR_NAMESPACE_CLOSE_SCOPE
