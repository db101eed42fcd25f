/*
 * Declares the schema handle for one shading node. Besides creating and finding inputs and
 * outputs, it records where the implementation comes from: GetImplementationSource tells which of
 * the id, asset or code forms applies, and the matching getter then reads it. Asset and code forms
 * are stored per source type, so one shader can carry several implementations side by side. The
 * Sdr metadata methods work on the prim as a whole.
 */
#ifndef PXR_USD_USD_SHADE_SHADER_H
#define PXR_USD_USD_SHADE_SHADER_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/declare.h"
#include "pxr/usd/sdf/assetPath.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "pxr/usd/usd/typed.h"
#include "pxr/usd/usdShade/api.h"
#include "pxr/usd/usdShade/connectableAPI.h"
#include "pxr/usd/usdShade/input.h"
#include "pxr/usd/usdShade/output.h"
#include "pxr/usd/usdShade/tokens.h"

#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// A shading node: a prim of type "Shader" with inputs, outputs and an
/// implementation named by info:id or an info:*:sourceAsset.
class UsdShadeShader : public UsdTyped {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::ConcreteTyped;

    // Called without an argument this wraps an invalid prim, so test the result before using it.
    explicit UsdShadeShader(const UsdPrim& prim = UsdPrim()) : UsdTyped(prim) {}
    explicit UsdShadeShader(const UsdSchemaBase& schemaObj) : UsdTyped(schemaObj) {}
    // Left implicit so that a UsdShadeConnectableAPI converts to a shader without a cast;
    // ConnectableAPI gives the conversion in the other direction.
    USDSHADE_API UsdShadeShader(const UsdShadeConnectableAPI& connectable);
    USDSHADE_API ~UsdShadeShader() override;

    USDSHADE_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    // Looks up a prim that is already there, whereas Define below authors one.
    USDSHADE_API static UsdShadeShader Get(const UsdStagePtr& stage, const SdfPath& path);
    /// Defines a Shader prim at path (coding error "Invalid stage" for a
    /// null stage).
    USDSHADE_API static UsdShadeShader Define(const UsdStagePtr& stage, const SdfPath& path);

    USDSHADE_API UsdShadeConnectableAPI ConnectableAPI() const;

    // Not const here, although UsdShadeNodeGraph declares its counterpart const; code holding a
    // const UsdShadeShader can call GetOutput but not this. CreateInput follows the same rule.
    USDSHADE_API UsdShadeOutput CreateOutput(const TfToken& name, const SdfValueTypeName& typeName);
    USDSHADE_API UsdShadeOutput GetOutput(const TfToken& name) const;
    USDSHADE_API std::vector<UsdShadeOutput> GetOutputs(bool onlyAuthored = true) const;
    USDSHADE_API UsdShadeInput CreateInput(const TfToken& name, const SdfValueTypeName& typeName);
    USDSHADE_API UsdShadeInput GetInput(const TfToken& name) const;
    USDSHADE_API std::vector<UsdShadeInput> GetInputs(bool onlyAuthored = true) const;

    USDSHADE_API UsdAttribute GetImplementationSourceAttr() const;
    // An empty VtValue, the default, means that no default value is supplied by the caller.
    USDSHADE_API UsdAttribute CreateImplementationSourceAttr(
        const VtValue& defaultValue = VtValue(), bool writeSparsely = false) const;
    USDSHADE_API UsdAttribute GetIdAttr() const;
    USDSHADE_API UsdAttribute CreateIdAttr(const VtValue& defaultValue = VtValue(),
                                           bool writeSparsely = false) const;

    /// "id", "sourceAsset" or "sourceCode"; anything else warns and gives "id".
    USDSHADE_API TfToken GetImplementationSource() const;
    USDSHADE_API bool SetShaderId(const TfToken& id) const;
    // The result comes back through the pointer, and the return value says whether there was one,
    // so check it before reading the token. The other bool getters below share this shape.
    USDSHADE_API bool GetShaderId(TfToken* id) const;
    // The sourceType given here must be given again to GetSourceAsset, because each source type
    // has its own property. With "glslfx", for example, the name is info:glslfx:sourceAsset.
    USDSHADE_API bool SetSourceAsset(
        const SdfAssetPath& sourceAsset,
        const TfToken& sourceType = UsdShadeTokens->universalSourceType) const;
    USDSHADE_API bool GetSourceAsset(
        SdfAssetPath* sourceAsset,
        const TfToken& sourceType = UsdShadeTokens->universalSourceType) const;
    // Names one definition inside the source asset, for assets that hold more than one, and is
    // stored per source type like the asset.
    USDSHADE_API bool SetSourceAssetSubIdentifier(
        const TfToken& subIdentifier,
        const TfToken& sourceType = UsdShadeTokens->universalSourceType) const;
    USDSHADE_API bool GetSourceAssetSubIdentifier(
        TfToken* subIdentifier,
        const TfToken& sourceType = UsdShadeTokens->universalSourceType) const;
    USDSHADE_API bool SetSourceCode(
        const std::string& sourceCode,
        const TfToken& sourceType = UsdShadeTokens->universalSourceType) const;
    USDSHADE_API bool GetSourceCode(
        std::string* sourceCode,
        const TfToken& sourceType = UsdShadeTokens->universalSourceType) const;
    /// The source types named by info:<type>:<implementationSource> properties.
    USDSHADE_API std::vector<std::string> GetSourceTypes() const;

    // Returns the map by value, so editing the result does not change the prim; pass it to
    // SetSdrMetadata to author it.
    USDSHADE_API NdrTokenMap GetSdrMetadata() const;
    USDSHADE_API std::string GetSdrMetadataByKey(const TfToken& key) const;
    USDSHADE_API void SetSdrMetadata(const NdrTokenMap& sdrMetadata) const;
    USDSHADE_API void SetSdrMetadataByKey(const TfToken& key, const std::string& value) const;
    USDSHADE_API bool HasSdrMetadata() const;
    USDSHADE_API bool HasSdrMetadataByKey(const TfToken& key) const;
    USDSHADE_API void ClearSdrMetadata() const;
    USDSHADE_API void ClearSdrMetadataByKey(const TfToken& key) const;

protected:
    USDSHADE_API UsdSchemaKind _GetSchemaKind() const override;

private:
    // Gives the registry access to the private _GetStaticTfType.
    friend class UsdSchemaRegistry;
    USDSHADE_API static const TfType& _GetStaticTfType();
    USDSHADE_API const TfType& _GetTfType() const override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
