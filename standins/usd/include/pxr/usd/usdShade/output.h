/*
 * Declares a thin handle around one UsdAttribute that adds naming, metadata and connection
 * operations for shading outputs. A handle comes from an existing attribute, or from
 * UsdShadeConnectableAPI through the private constructor. Values go straight to the attribute,
 * while the ConnectToSource overloads accept a source as a path, an input, an output, or a
 * connectable API with a name. Mutating methods are const because they edit the attribute on the
 * stage and leave the handle as it was.
 */
#ifndef PXR_USD_USD_SHADE_OUTPUT_H
#define PXR_USD_USD_SHADE_OUTPUT_H

#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/declare.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/timeCode.h"
#include "pxr/usd/usdShade/api.h"
#include "pxr/usd/usdShade/types.h"

#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class UsdShadeConnectableAPI;
// Forward declarations are enough here because both types appear only by reference, by pointer or
// as a friend.
class UsdShadeInput;

/// An "outputs:" attribute of a shader, node graph or material.
class UsdShadeOutput {
public:
    // Leaves _attr invalid, so IsDefined is false until a real output is assigned.
    UsdShadeOutput() = default;
    USDSHADE_API explicit UsdShadeOutput(const UsdAttribute& attr);

    const TfToken& GetFullName() const { return _attr.GetName(); }
    USDSHADE_API TfToken GetBaseName() const;
    UsdPrim GetPrim() const { return _attr.GetPrim(); }
    USDSHADE_API SdfValueTypeName GetTypeName() const;

    USDSHADE_API bool Set(const VtValue& value, UsdTimeCode time = UsdTimeCode::Default()) const;
    // A VtValue argument selects the non-template overload above; other types arrive here and go
    // to the attribute with their static type intact.
    template <class T>
    bool Set(const T& value, UsdTimeCode time = UsdTimeCode::Default()) const {
        return _attr.Set(value, time);
    }

    USDSHADE_API bool SetRenderType(const TfToken& renderType) const;
    USDSHADE_API TfToken GetRenderType() const;
    USDSHADE_API bool HasRenderType() const;

    USDSHADE_API NdrTokenMap GetSdrMetadata() const;
    USDSHADE_API std::string GetSdrMetadataByKey(const TfToken& key) const;
    USDSHADE_API void SetSdrMetadata(const NdrTokenMap& sdrMetadata) const;
    USDSHADE_API void SetSdrMetadataByKey(const TfToken& key, const std::string& value) const;
    USDSHADE_API bool HasSdrMetadata() const;
    USDSHADE_API bool HasSdrMetadataByKey(const TfToken& key) const;
    USDSHADE_API void ClearSdrMetadata() const;
    USDSHADE_API void ClearSdrMetadataByKey(const TfToken& key) const;

    USDSHADE_API static bool IsOutput(const UsdAttribute& attr);

    const UsdAttribute& GetAttr() const { return _attr; }
    // Implicit, so an output can be passed to functions that take a UsdAttribute, such as
    // IsOutput.
    operator const UsdAttribute&() const { return GetAttr(); }

    // Both parts matter: a valid attribute that IsOutput rejects still makes the handle false.
    // _attr is tested first, so IsOutput never sees an invalid attribute from here.
    bool IsDefined() const { return _attr && IsOutput(_attr); }
    explicit operator bool() const { return IsDefined(); }
    // Compares the wrapped attributes, not their values or connections.
    friend bool operator==(const UsdShadeOutput& lhs, const UsdShadeOutput& rhs) {
        return lhs.GetAttr() == rhs.GetAttr();
    }
    friend bool operator!=(const UsdShadeOutput& lhs, const UsdShadeOutput& rhs) {
        return !(lhs == rhs);
    }

    USDSHADE_API bool CanConnect(const UsdAttribute& source) const;
    USDSHADE_API bool CanConnect(const UsdShadeInput& sourceInput) const;
    USDSHADE_API bool CanConnect(const UsdShadeOutput& sourceOutput) const;

    using ConnectionModification = UsdShadeConnectionModification;
    USDSHADE_API bool ConnectToSource(
        const UsdShadeConnectionSourceInfo& source,
        ConnectionModification mod = ConnectionModification::Replace) const;
    USDSHADE_API bool ConnectToSource(
        const UsdShadeConnectableAPI& source, const TfToken& sourceName,
        UsdShadeAttributeType sourceType = UsdShadeAttributeType::Output,
        SdfValueTypeName typeName = SdfValueTypeName()) const;
    USDSHADE_API bool ConnectToSource(const SdfPath& sourcePath) const;
    USDSHADE_API bool ConnectToSource(const UsdShadeInput& sourceInput) const;
    USDSHADE_API bool ConnectToSource(const UsdShadeOutput& sourceOutput) const;
    USDSHADE_API bool SetConnectedSources(
        const std::vector<UsdShadeConnectionSourceInfo>& sourceInfos) const;
    using SourceInfoVector = UsdShadeSourceInfoVector;
    // A caller needs the full definition of UsdShadeConnectionSourceInfo to use the returned
    // vector, since types.h only declares that struct. The path argument is optional and may stay
    // null.
    USDSHADE_API SourceInfoVector
    GetConnectedSources(SdfPathVector* invalidSourcePaths = nullptr) const;
    USDSHADE_API bool GetConnectedSource(UsdShadeConnectableAPI* source, TfToken* sourceName,
                                         UsdShadeAttributeType* sourceType) const;
    USDSHADE_API bool GetRawConnectedSourcePaths(SdfPathVector* sourcePaths) const;
    USDSHADE_API bool HasConnectedSource() const;
    USDSHADE_API bool IsSourceConnectionFromBaseMaterial() const;
    USDSHADE_API bool DisconnectSource(const UsdAttribute& sourceAttr = UsdAttribute()) const;
    USDSHADE_API bool ClearSources() const;
    USDSHADE_API bool ClearSource() const;

    USDSHADE_API UsdShadeAttributeVector
    GetValueProducingAttributes(bool shaderOutputsOnly = false) const;

private:
    // Lets UsdShadeConnectableAPI use the private constructor below, which takes a prim, a name
    // and a type instead of a finished attribute.
    friend class UsdShadeConnectableAPI;
    UsdShadeOutput(UsdPrim prim, const TfToken& name, const SdfValueTypeName& typeName);

    // The only data member; copying the handle copies the reference to the attribute, not the
    // attribute on the stage.
    UsdAttribute _attr;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
