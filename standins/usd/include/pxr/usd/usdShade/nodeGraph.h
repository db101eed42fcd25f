/*
 * Declares a typed schema handle for a prim that groups shaders. A graph is obtained through Get
 * or Define, or by wrapping a prim or a connectable API, and its inputs and outputs are then
 * created or looked up by name. ComputeOutputSource goes the other way, from a named output to the
 * shader that feeds it. The handle declares no data members of its own, so what it creates lives
 * on the stage.
 */
#ifndef PXR_USD_USD_SHADE_NODE_GRAPH_H
#define PXR_USD_USD_SHADE_NODE_GRAPH_H

#include "pxr/base/tf/token.h"
#include "pxr/base/tf/type.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/valueTypeName.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "pxr/usd/usd/typed.h"
#include "pxr/usd/usdShade/api.h"
#include "pxr/usd/usdShade/connectableAPI.h"
#include "pxr/usd/usdShade/input.h"
#include "pxr/usd/usdShade/output.h"
#include "pxr/usd/usdShade/shader.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// A container of shaders that exposes inputs and outputs of its own.
class UsdShadeNodeGraph : public UsdTyped {
public:
    static const UsdSchemaKind schemaKind = UsdSchemaKind::ConcreteTyped;

    // The default argument also makes this the default constructor, which wraps an invalid prim.
    explicit UsdShadeNodeGraph(const UsdPrim& prim = UsdPrim()) : UsdTyped(prim) {}
    explicit UsdShadeNodeGraph(const UsdSchemaBase& schemaObj) : UsdTyped(schemaObj) {}
    // Not explicit, unlike the two constructors above, so a UsdShadeConnectableAPI can be passed
    // where a node graph is expected.
    USDSHADE_API UsdShadeNodeGraph(const UsdShadeConnectableAPI& connectable);
    USDSHADE_API ~UsdShadeNodeGraph() override;

    USDSHADE_API static const TfTokenVector& GetSchemaAttributeNames(bool includeInherited = true);
    USDSHADE_API static UsdShadeNodeGraph Get(const UsdStagePtr& stage, const SdfPath& path);
    USDSHADE_API static UsdShadeNodeGraph Define(const UsdStagePtr& stage, const SdfPath& path);

    USDSHADE_API UsdShadeConnectableAPI ConnectableAPI() const;

    USDSHADE_API UsdShadeOutput CreateOutput(const TfToken& name,
                                             const SdfValueTypeName& typeName) const;
    USDSHADE_API UsdShadeOutput GetOutput(const TfToken& name) const;
    // onlyAuthored is true unless the caller passes false, as in GetInputs.
    USDSHADE_API std::vector<UsdShadeOutput> GetOutputs(bool onlyAuthored = true) const;
    USDSHADE_API UsdShadeInput CreateInput(const TfToken& name,
                                           const SdfValueTypeName& typeName) const;
    USDSHADE_API UsdShadeInput GetInput(const TfToken& name) const;
    USDSHADE_API std::vector<UsdShadeInput> GetInputs(bool onlyAuthored = true) const;

    /// The shader at the end of the output's connections, if any.
    USDSHADE_API UsdShadeShader ComputeOutputSource(const TfToken& outputName, TfToken* sourceName,
                                                    UsdShadeAttributeType* sourceType) const;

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
