/*
 * Describes one input or output of a shader: token sets for its types, metadata keys and roles,
 * and a property class built on NdrProperty. The constructor receives the raw metadata, hints and
 * options, and the inline accessors then only return stored fields, with no parsing or conversion
 * at call time. References they return last no longer than the property itself. The help text and
 * implementation name are returned as strings by value, and the connection and type queries
 * override virtuals, so code holding an NdrProperty reaches them too.
 */
#ifndef PXR_USD_SDR_SHADER_PROPERTY_H
#define PXR_USD_SDR_SHADER_PROPERTY_H

#include "pxr/base/tf/staticTokens.h"
#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/property.h"
#include "pxr/usd/sdr/api.h"
#include "pxr/usd/sdr/declare.h"

PXR_NAMESPACE_OPEN_SCOPE

// clang-format off
#define SDR_PROPERTY_TYPE_TOKENS \
    ((Int,     "int"))           \
    ((String,  "string"))        \
    ((Float,   "float"))         \
    ((Color,   "color"))         \
    ((Color4,  "color4"))        \
    ((Point,   "point"))         \
    ((Normal,  "normal"))        \
    ((Vector,  "vector"))        \
    ((Matrix,  "matrix"))        \
    ((Struct,  "struct"))        \
    ((Terminal, "terminal"))     \
    ((Vstruct, "vstruct"))       \
    ((Unknown, "unknown"))

#define SDR_PROPERTY_METADATA_TOKENS                          \
    ((Label, "label"))                                        \
    ((Help, "help"))                                          \
    ((Page, "page"))                                          \
    ((RenderType, "renderType"))                              \
    ((Role, "role"))                                          \
    ((Widget, "widget"))                                      \
    ((Hints, "hints"))                                        \
    ((Options, "options"))                                    \
    ((IsDynamicArray, "isDynamicArray"))                      \
    ((Connectable, "connectable"))                            \
    ((Tag, "tag"))                                            \
    ((ValidConnectionTypes, "validConnectionTypes"))          \
    ((VstructMemberOf, "vstructMemberOf"))                    \
    ((VstructMemberName, "vstructMemberName"))                \
    ((VstructConditionalExpr, "vstructConditionalExpr"))      \
    ((IsAssetIdentifier, "__SDR__isAssetIdentifier"))         \
    ((ImplementationName, "__SDR__implementationName"))       \
    ((SdrUsdDefinitionType, "sdrUsdDefinitionType"))          \
    ((DefaultInput, "__SDR__defaultinput"))                   \
    ((Target, "__SDR__target"))                               \
    ((Colorspace, "__SDR__colorspace"))

#define SDR_PROPERTY_ROLE_TOKENS \
    ((None, "none"))

// clang-format on

TF_DECLARE_PUBLIC_TOKENS(SdrPropertyTypes, SDR_API, SDR_PROPERTY_TYPE_TOKENS);
// The C++ name and the text of a token can differ: IsAssetIdentifier holds
// "__SDR__isAssetIdentifier" and DefaultInput holds "__SDR__defaultinput", in lower case. Look
// keys up through the token, since a literal spelled like the member name would be another key.
TF_DECLARE_PUBLIC_TOKENS(SdrPropertyMetadata, SDR_API, SDR_PROPERTY_METADATA_TOKENS);
TF_DECLARE_PUBLIC_TOKENS(SdrPropertyRole, SDR_API, SDR_PROPERTY_ROLE_TOKENS);

/// A shader input or output with Sdr's types and metadata.
class SdrShaderProperty : public NdrProperty {
public:
    // Hints and options have to be set in the initializer list, because their fields are const.
    SDR_API SdrShaderProperty(const TfToken& name, const TfToken& type, const VtValue& defaultValue,
                              bool isOutput, size_t arraySize, const NdrTokenMap& metadata,
                              const NdrTokenMap& hints, const NdrOptionVec& options);

    const TfToken& GetLabel() const { return _label; }
    SDR_API std::string GetHelp() const;
    const TfToken& GetPage() const { return _page; }
    const TfToken& GetWidget() const { return _widget; }
    const NdrTokenMap& GetHints() const { return _hints; }
    const NdrOptionVec& GetOptions() const { return _options; }
    /// The implementation name given in the metadata, or the property's name.
    SDR_API std::string GetImplementationName() const;

    const TfToken& GetVStructMemberOf() const { return _vstructMemberOf; }
    const TfToken& GetVStructMemberName() const { return _vstructMemberName; }
    SDR_API bool IsVStructMember() const;
    SDR_API bool IsVStruct() const;
    const TfToken& GetVStructConditionalExpr() const { return _vstructConditionalExpr; }

    // The flag is inherited: this class declares no _isConnectable of its own.
    bool IsConnectable() const override { return _isConnectable; }
    const NdrTokenVec& GetValidConnectionTypes() const { return _validConnectionTypes; }

    SDR_API bool CanConnectTo(const NdrProperty& other) const override;
    SDR_API NdrSdfTypeIndicator GetTypeAsSdfType() const override;
    // Returns the stored value, so it must be filled in before the first call; nothing is
    // converted here.
    const VtValue& GetDefaultValueAsSdfType() const override { return _sdfTypeDefaultValue; }

    SDR_API bool IsAssetIdentifier() const;
    SDR_API bool IsDefaultInput() const;

protected:
    // Const fields cannot be reassigned, so assignment is ruled out explicitly. Declaring this
    // operator also suppresses the implicit move operations, so initializing from a temporary
    // property falls back to copying.
    SdrShaderProperty& operator=(const SdrShaderProperty&) = delete;

    // Fixed for the life of the property, which lets GetHints and GetOptions return references
    // whose contents do not change.
    const NdrTokenMap _hints;
    const NdrOptionVec _options;
    // Unlike the two fields above, these are not const, so a constructor body or a derived class
    // may still set them.
    NdrTokenVec _validConnectionTypes;
    TfToken _label;
    TfToken _page;
    TfToken _widget;
    TfToken _vstructMemberOf;
    TfToken _vstructMemberName;
    TfToken _vstructConditionalExpr;
    VtValue _sdfTypeDefaultValue;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
