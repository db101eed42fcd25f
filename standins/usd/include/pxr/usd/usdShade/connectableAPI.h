/*
 * Connects shading attributes to the inputs and outputs that feed them, and reads those
 * connections back. A source is described by a UsdShadeConnectionSourceInfo: the prim, the
 * attribute's base name, and whether it is an input or an output. The static functions take the
 * attribute being connected as their first argument and need no schema object, while the member
 * functions create and list the inputs and outputs of the wrapped prim. Typical use is to create
 * an output on one prim and an input on another, then pass both to ConnectToSource.
 */
#ifndef PXR_USD_USD_SHADE_CONNECTABLE_API_H
#define PXR_USD_USD_SHADE_CONNECTABLE_API_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "pxr/usd/usd/apiSchemaBase.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "pxr/usd/usdShade/api.h"
#include "pxr/usd/usdShade/input.h"
#include "pxr/usd/usdShade/output.h"
#include "pxr/usd/usdShade/types.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// Connections between shading attributes of shaders, node graphs and
/// materials.
class UsdShadeConnectableAPI : public UsdAPISchemaBase {
public:
    // As a non-applied API this makes IsAPISchema() true and IsAppliedAPISchema() false.
    static const UsdSchemaKind schemaKind = UsdSchemaKind::NonAppliedAPI;
    using ConnectionModification = UsdShadeConnectionModification;

    // Wrapping a prim does not prove it connectable; the object's bool conversion does, through
    // _IsCompatible.
    explicit UsdShadeConnectableAPI(const UsdPrim& prim = UsdPrim()) : UsdAPISchemaBase(prim) {}
    explicit UsdShadeConnectableAPI(const UsdSchemaBase& schemaObj) : UsdAPISchemaBase(schemaObj) {}
    USDSHADE_API ~UsdShadeConnectableAPI() override;

    USDSHADE_API static UsdShadeConnectableAPI Get(const UsdStagePtr& stage, const SdfPath& path);

    /// True for node graphs and materials, which may hold other connectable prims.
    USDSHADE_API bool IsContainer() const;

    USDSHADE_API static bool CanConnect(const UsdShadeInput& input, const UsdAttribute& source);
    // The source may be left out, which passes an invalid attribute, so the question can be asked
    // about the output alone.
    USDSHADE_API static bool CanConnect(const UsdShadeOutput& output,
                                        const UsdAttribute& source = UsdAttribute());

    /// Connects shadingAttr to the source, creating the source attribute on the source prim
    /// when it does not exist. An invalid source is a coding error; an invalid shadingAttr, or
    /// an invalid UsdShadeInput or UsdShadeOutput given as the source, throws
    /// UsdExpiredPrimAccessError.
    USDSHADE_API static bool ConnectToSource(
        const UsdAttribute& shadingAttr, const UsdShadeConnectionSourceInfo& source,
        ConnectionModification mod = ConnectionModification::Replace);
    // Argument order matters throughout these overloads: the consumer comes first and the source
    // second. Swapping two inputs still compiles and asks for the reverse connection.
    USDSHADE_API static bool ConnectToSource(
        const UsdShadeInput& input, const UsdShadeConnectionSourceInfo& source,
        ConnectionModification mod = ConnectionModification::Replace);
    USDSHADE_API static bool ConnectToSource(
        const UsdShadeOutput& output, const UsdShadeConnectionSourceInfo& source,
        ConnectionModification mod = ConnectionModification::Replace);
    // sourceName is the base name, with sourceType supplying the namespace: for outputs:rgb pass
    // rgb and Output. Because the kind defaults to Output, connecting to an input of the source
    // prim needs Input passed explicitly. typeName matters when the source attribute has to be
    // created.
    USDSHADE_API static bool ConnectToSource(
        const UsdAttribute& shadingAttr, const UsdShadeConnectableAPI& source,
        const TfToken& sourceName, UsdShadeAttributeType sourceType = UsdShadeAttributeType::Output,
        SdfValueTypeName typeName = SdfValueTypeName());
    USDSHADE_API static bool ConnectToSource(
        const UsdShadeInput& input, const UsdShadeConnectableAPI& source, const TfToken& sourceName,
        UsdShadeAttributeType sourceType = UsdShadeAttributeType::Output,
        SdfValueTypeName typeName = SdfValueTypeName());
    USDSHADE_API static bool ConnectToSource(
        const UsdShadeOutput& output, const UsdShadeConnectableAPI& source,
        const TfToken& sourceName, UsdShadeAttributeType sourceType = UsdShadeAttributeType::Output,
        SdfValueTypeName typeName = SdfValueTypeName());
    // The constructors of UsdShadeConnectionSourceInfo are explicit, so a bare path, input or
    // output does not convert to one; this overload and those below accept them directly.
    USDSHADE_API static bool ConnectToSource(const UsdAttribute& shadingAttr,
                                             const SdfPath& sourcePath);
    USDSHADE_API static bool ConnectToSource(const UsdShadeInput& input, const SdfPath& sourcePath);
    USDSHADE_API static bool ConnectToSource(const UsdShadeOutput& output,
                                             const SdfPath& sourcePath);
    USDSHADE_API static bool ConnectToSource(const UsdAttribute& shadingAttr,
                                             const UsdShadeInput& sourceInput);
    USDSHADE_API static bool ConnectToSource(const UsdShadeInput& input,
                                             const UsdShadeInput& sourceInput);
    USDSHADE_API static bool ConnectToSource(const UsdShadeOutput& output,
                                             const UsdShadeInput& sourceInput);
    USDSHADE_API static bool ConnectToSource(const UsdAttribute& shadingAttr,
                                             const UsdShadeOutput& sourceOutput);
    USDSHADE_API static bool ConnectToSource(const UsdShadeInput& input,
                                             const UsdShadeOutput& sourceOutput);
    USDSHADE_API static bool ConnectToSource(const UsdShadeOutput& output,
                                             const UsdShadeOutput& sourceOutput);

    // Takes the whole list of sources in one call, whereas ConnectToSource handles one source and
    // lets mod say how it joins those already there.
    USDSHADE_API static bool SetConnectedSources(
        const UsdAttribute& shadingAttr,
        const std::vector<UsdShadeConnectionSourceInfo>& sourceInfos);

    /// The valid sources shadingAttr is connected to; unusable target paths
    /// go to invalidSourcePaths.
    USDSHADE_API static UsdShadeSourceInfoVector GetConnectedSources(
        const UsdAttribute& shadingAttr, SdfPathVector* invalidSourcePaths = nullptr);
    USDSHADE_API static UsdShadeSourceInfoVector GetConnectedSources(
        const UsdShadeInput& input, SdfPathVector* invalidSourcePaths = nullptr);
    USDSHADE_API static UsdShadeSourceInfoVector GetConnectedSources(
        const UsdShadeOutput& output, SdfPathVector* invalidSourcePaths = nullptr);
    // Hands back a single source through three out parameters, so it cannot show that an attribute
    // has several; use GetConnectedSources for that.
    USDSHADE_API static bool GetConnectedSource(const UsdAttribute& shadingAttr,
                                                UsdShadeConnectableAPI* source, TfToken* sourceName,
                                                UsdShadeAttributeType* sourceType);
    // Yields target paths instead of source infos, for callers that want the connections as
    // authored.
    USDSHADE_API static bool GetRawConnectedSourcePaths(const UsdAttribute& shadingAttr,
                                                        SdfPathVector* sourcePaths);
    USDSHADE_API static bool HasConnectedSource(const UsdAttribute& shadingAttr);
    USDSHADE_API static bool HasConnectedSource(const UsdShadeInput& input);
    USDSHADE_API static bool HasConnectedSource(const UsdShadeOutput& output);
    USDSHADE_API static bool IsSourceConnectionFromBaseMaterial(const UsdAttribute& shadingAttr);
    // Leaving sourceAttr out passes an invalid attribute, which names no particular source.
    USDSHADE_API static bool DisconnectSource(const UsdAttribute& shadingAttr,
                                              const UsdAttribute& sourceAttr = UsdAttribute());
    USDSHADE_API static bool ClearSources(const UsdAttribute& shadingAttr);
    USDSHADE_API static bool ClearSource(const UsdAttribute& shadingAttr);

    // name is given without the outputs: namespace, and typeName sets the value type of the
    // attribute.
    USDSHADE_API UsdShadeOutput CreateOutput(const TfToken& name,
                                             const SdfValueTypeName& typeName) const;
    USDSHADE_API UsdShadeOutput GetOutput(const TfToken& name) const;
    // onlyAuthored defaults to true, so pass false to include outputs that come from the prim's
    // definition alone.
    USDSHADE_API std::vector<UsdShadeOutput> GetOutputs(bool onlyAuthored = true) const;
    USDSHADE_API UsdShadeInput CreateInput(const TfToken& name,
                                           const SdfValueTypeName& typeName) const;
    USDSHADE_API UsdShadeInput GetInput(const TfToken& name) const;
    USDSHADE_API std::vector<UsdShadeInput> GetInputs(bool onlyAuthored = true) const;

protected:
    // Needed beside schemaKind: the base class's queries go through this virtual call and would
    // not see the constant redeclared above.
    USDSHADE_API UsdSchemaKind _GetSchemaKind() const override;
    USDSHADE_API bool _IsCompatible() const override;

private:
    friend class UsdSchemaRegistry;
    USDSHADE_API static const TfType& _GetStaticTfType();
    USDSHADE_API const TfType& _GetTfType() const override;
};

/// A connection source: a connectable prim, a source name and its kind.
struct UsdShadeConnectionSourceInfo {
    // Held by value, so this struct has to follow the full definition of UsdShadeConnectableAPI,
    // which itself names the struct just in function declarations.
    UsdShadeConnectableAPI source;
    TfToken sourceName;
    // Starts as Invalid, so a default-constructed info fails IsValid() until its fields are filled
    // in.
    UsdShadeAttributeType sourceType = UsdShadeAttributeType::Invalid;
    SdfValueTypeName typeName;

    UsdShadeConnectionSourceInfo() = default;
    // typeName may be omitted; neither IsValid() nor operator== looks at it.
    explicit UsdShadeConnectionSourceInfo(const UsdShadeConnectableAPI& source_,
                                          const TfToken& sourceName_,
                                          UsdShadeAttributeType sourceType_,
                                          SdfValueTypeName typeName_ = SdfValueTypeName())
        : source(source_), sourceName(sourceName_), sourceType(sourceType_), typeName(typeName_) {}
    /// The source type name is read from the input: an invalid input throws.
    explicit UsdShadeConnectionSourceInfo(const UsdShadeInput& input)
        : source(input.GetPrim()),
          sourceName(input.GetBaseName()),
          sourceType(UsdShadeAttributeType::Input),
          typeName(input.GetAttr().GetTypeName()) {}
    // The attribute's type name is read during construction, so the output must be valid
    // beforehand; calling IsValid() on the finished info is too late to catch it. For outputs:rgb
    // the result is sourceName rgb and sourceType Output.
    explicit UsdShadeConnectionSourceInfo(const UsdShadeOutput& output)
        : source(output.GetPrim()),
          sourceName(output.GetBaseName()),
          sourceType(UsdShadeAttributeType::Output),
          typeName(output.GetAttr().GetTypeName()) {}
    /// From a target path such as </Mat/Shader.outputs:rgb>.
    USDSHADE_API explicit UsdShadeConnectionSourceInfo(const UsdStagePtr& stage,
                                                       const SdfPath& sourcePath);

    /// True when the source prim is valid and the name is not empty.
    bool IsValid() const {
        // Tests the prim and not source itself, whose bool conversion would also demand schema
        // compatibility. The named attribute need not exist yet, since connecting can create it.
        return sourceType != UsdShadeAttributeType::Invalid && !sourceName.IsEmpty() &&
               static_cast<bool>(source.GetPrim());
    }
    explicit operator bool() const { return IsValid(); }

    bool operator==(const UsdShadeConnectionSourceInfo& other) const {
        // typeName is left out, so two infos for the same prim, name and kind are equal even if
        // one carries float and the other no type.
        return sourceName == other.sourceName && sourceType == other.sourceType &&
               source.GetPrim() == other.source.GetPrim();
    }
    bool operator!=(const UsdShadeConnectionSourceInfo& other) const { return !(*this == other); }
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
