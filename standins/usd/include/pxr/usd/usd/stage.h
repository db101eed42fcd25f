/*
 * Gives access to a scene held in one root layer: opening or creating a stage, looking up and
 * authoring prims, walking them, and reading or writing stage metadata. Callers obtain a stage
 * from the static factories, which hand out reference-counted pointers, then work with prims and
 * properties it returns by value. The stage's own state is just the root layer and the resolver
 * context, so edits land in the layer and the layer is what gets saved. Export and Flatten produce
 * a separate flattened result instead.
 */
#ifndef PXR_USD_USD_STAGE_H
#define PXR_USD_USD_STAGE_H

#include "pxr/base/tf/refBase.h"
#include "pxr/base/tf/refPtr.h"
#include "pxr/base/tf/token.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/base/tf/weakPtr.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/ar/resolverContext.h"
#include "pxr/usd/sdf/layer.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/usd/api.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usd/common.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/primFlags.h"
#include "pxr/usd/usd/primRange.h"
#include "pxr/usd/usd/property.h"
#include "pxr/usd/usd/timeCode.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// The composed scene of a root layer. Every edit goes to the root layer;
/// `inherits` arcs to classes of the same layer are composed.
class UsdStage : public TfRefBase, public TfWeakBase {
public:
    // Neither _Make nor the private constructor takes this value, so the choice is not recorded in
    // the stage object.
    enum InitialLoadSet { LoadAll, LoadNone };

    USD_API virtual ~UsdStage();
    // Stages are shared by pointer and not copied; a copy would be a second stage editing the same
    // root layer.
    UsdStage(const UsdStage&) = delete;
    UsdStage& operator=(const UsdStage&) = delete;

    USD_API static UsdStageRefPtr CreateNew(const std::string& identifier,
                                            InitialLoadSet load = LoadAll);
    USD_API static UsdStageRefPtr CreateNew(const std::string& identifier,
                                            const ArResolverContext& pathResolverContext,
                                            InitialLoadSet load = LoadAll);
    USD_API static UsdStageRefPtr CreateInMemory(InitialLoadSet load = LoadAll);
    USD_API static UsdStageRefPtr CreateInMemory(const std::string& identifier,
                                                 InitialLoadSet load = LoadAll);
    USD_API static UsdStageRefPtr CreateInMemory(const std::string& identifier,
                                                 const ArResolverContext& pathResolverContext,
                                                 InitialLoadSet load = LoadAll);
    /// Opens the layer at filePath; null (and "Failed to open layer @<path>@")
    /// when it cannot be read.
    USD_API static UsdStageRefPtr Open(const std::string& filePath, InitialLoadSet load = LoadAll);
    USD_API static UsdStageRefPtr Open(const std::string& filePath,
                                       const ArResolverContext& pathResolverContext,
                                       InitialLoadSet load = LoadAll);
    // Builds on a layer that is already open instead of a file path. The stage keeps its own
    // strong reference in _rootLayer, so the caller's handle need not keep the layer alive.
    USD_API static UsdStageRefPtr Open(const SdfLayerHandle& rootLayer,
                                       InitialLoadSet load = LoadAll);
    USD_API static UsdStageRefPtr Open(const SdfLayerHandle& rootLayer,
                                       const ArResolverContext& pathResolverContext,
                                       InitialLoadSet load = LoadAll);

    // Writes to the layer's own location, unlike Export, which takes a file name.
    USD_API void Save();
    USD_API void SaveSessionLayers();
    /// Writes a flattened copy of the stage.
    USD_API bool Export(
        const std::string& filename, bool addSourceFileComment = true,
        const SdfLayer::FileFormatArguments& args = SdfLayer::FileFormatArguments()) const;
    USD_API bool ExportToString(std::string* result, bool addSourceFileComment = true) const;
    USD_API SdfLayerRefPtr Flatten(bool addSourceFileComment = true) const;

    // The handle does not own the layer. Hold the stage, or take a strong reference, for as long
    // as the layer is needed.
    USD_API SdfLayerHandle GetRootLayer() const;
    USD_API SdfLayerHandle GetSessionLayer() const;
    USD_API ArResolverContext GetPathResolverContext() const;

    USD_API UsdPrim GetPseudoRoot() const;
    USD_API UsdPrim GetDefaultPrim() const;
    USD_API void SetDefaultPrim(const UsdPrim& prim);
    USD_API void ClearDefaultPrim();
    USD_API bool HasDefaultPrim() const;

    // The result comes by value with no separate error flag, so test the prim for validity before
    // using it.
    USD_API UsdPrim GetPrimAtPath(const SdfPath& path) const;
    USD_API UsdObject GetObjectAtPath(const SdfPath& path) const;
    USD_API UsdProperty GetPropertyAtPath(const SdfPath& path) const;
    USD_API UsdAttribute GetAttributeAtPath(const SdfPath& path) const;

    /// Defines the prim (and typeless ancestors) with a def spec of that type.
    USD_API UsdPrim DefinePrim(const SdfPath& path, const TfToken& typeName = TfToken());
    /// Makes sure the prim exists, adding over specs where nothing is authored.
    USD_API UsdPrim OverridePrim(const SdfPath& path);
    // A class prim is what an `inherits` arc points at: prims that inherit from it take up its
    // opinions.
    USD_API UsdPrim CreateClassPrim(const SdfPath& rootPrimPath);
    USD_API bool RemovePrim(const SdfPath& path);

    // The range is an array of prims filled before the walk begins, so prims added to the stage
    // during the loop do not appear in it.
    USD_API UsdPrimRange Traverse();
    USD_API UsdPrimRange Traverse(const Usd_PrimFlagsPredicate& predicate);
    USD_API UsdPrimRange TraverseAll();

    /// Everything is loaded: gives the prim at path.
    USD_API UsdPrim Load(const SdfPath& path = SdfPath::AbsoluteRootPath(),
                         UsdLoadPolicy policy = UsdLoadWithDescendants);
    /// Nothing is unloaded.
    USD_API void Unload(const SdfPath& path = SdfPath::AbsoluteRootPath());

    // The getters return a bare double and cannot signal a missing value; HasAuthoredTimeCodeRange
    // tells whether a range was authored.
    USD_API double GetStartTimeCode() const;
    USD_API void SetStartTimeCode(double t);
    USD_API double GetEndTimeCode() const;
    USD_API void SetEndTimeCode(double t);
    USD_API bool HasAuthoredTimeCodeRange() const;
    USD_API double GetTimeCodesPerSecond() const;
    // This and the metadata setters can be const because they change the layer that _rootLayer
    // points to, not the stage's own fields.
    USD_API void SetTimeCodesPerSecond(double timeCodesPerSecond) const;

    USD_API bool GetMetadata(const TfToken& key, VtValue* value) const;
    USD_API bool SetMetadata(const TfToken& key, const VtValue& value) const;
    USD_API bool HasAuthoredMetadata(const TfToken& key) const;
    USD_API bool ClearMetadata(const TfToken& key) const;

private:
    // Private so that stages come from the factories as reference-counted pointers. A stage on the
    // stack or in a plain pointer would not fit the TfRefBase counting.
    UsdStage(const SdfLayerRefPtr& rootLayer, const ArResolverContext& context);
    static UsdStageRefPtr _Make(const SdfLayerRefPtr& rootLayer, const ArResolverContext& context);
    UsdPrim _MakePrim(const SdfPath& path) const;

    // A strong reference: it keeps the layer, and any unsaved edits in it, alive as long as the
    // stage.
    SdfLayerRefPtr _rootLayer;
    ArResolverContext _context;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
