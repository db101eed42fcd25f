#ifndef PXR_USD_SDF_LAYER_H
#define PXR_USD_SDF_LAYER_H

#include "pxr/base/tf/refBase.h"
#include "pxr/base/tf/refPtr.h"
#include "pxr/base/tf/token.h"
#include "pxr/base/tf/weakBase.h"
#include "pxr/base/tf/weakPtr.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/ar/resolvedPath.h"
#include "pxr/usd/sdf/api.h"
#include "pxr/usd/sdf/declareHandles.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/types.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

struct Sdf_LayerData;

/// A layer of scene description: prims with their properties and metadata,
/// read from and written to .usda text.
class SdfLayer : public TfRefBase, public TfWeakBase {
public:
    using FileFormatArguments = std::map<std::string, std::string>;

    SDF_API ~SdfLayer() override;
    SdfLayer(const SdfLayer&) = delete;
    SdfLayer& operator=(const SdfLayer&) = delete;

    /// Creates a new empty layer and writes it at identifier; null if a layer
    /// with that identifier is already open or the file cannot be written.
    SDF_API static SdfLayerRefPtr CreateNew(
        const std::string& identifier, const FileFormatArguments& args = FileFormatArguments());
    SDF_API static SdfLayerRefPtr CreateAnonymous(
        const std::string& tag = std::string(),
        const FileFormatArguments& args = FileFormatArguments());
    /// The open layer with this identifier, or the layer read from the file;
    /// null when it cannot be found or read.
    SDF_API static SdfLayerRefPtr FindOrOpen(
        const std::string& identifier, const FileFormatArguments& args = FileFormatArguments());
    SDF_API static SdfLayerHandle Find(const std::string& identifier,
                                       const FileFormatArguments& args = FileFormatArguments());
    SDF_API static SdfLayerRefPtr OpenAsAnonymous(const std::string& layerPath,
                                                  bool metadataOnly = false,
                                                  const std::string& tag = std::string());

    SDF_API bool Save(bool force = false) const;
    SDF_API bool Export(const std::string& filename, const std::string& comment = std::string(),
                        const FileFormatArguments& args = FileFormatArguments()) const;
    SDF_API bool ExportToString(std::string* result) const;
    SDF_API bool ImportFromString(const std::string& string);
    SDF_API bool Import(const std::string& layerPath);
    SDF_API bool Reload(bool force = false);
    SDF_API void Clear();

    SDF_API bool IsDirty() const;
    SDF_API bool IsEmpty() const;
    SDF_API bool IsAnonymous() const;

    SDF_API const std::string& GetIdentifier() const;
    SDF_API std::string GetDisplayName() const;
    SDF_API const ArResolvedPath& GetResolvedPath() const;
    SDF_API const std::string& GetRealPath() const;
    SDF_API std::string GetFileExtension() const;
    /// The asset path anchored to this layer (unchanged for anonymous layers
    /// apart from normalisation).
    SDF_API std::string ComputeAbsolutePath(const std::string& assetPath) const;

    SDF_API std::string GetComment() const;
    SDF_API void SetComment(const std::string& comment);
    SDF_API std::string GetDocumentation() const;
    SDF_API void SetDocumentation(const std::string& documentation);
    SDF_API TfToken GetDefaultPrim() const;
    SDF_API void SetDefaultPrim(const TfToken& name);
    SDF_API bool HasDefaultPrim();
    SDF_API void ClearDefaultPrim();
    SDF_API double GetStartTimeCode() const;
    SDF_API void SetStartTimeCode(double startTimeCode);
    SDF_API bool HasStartTimeCode() const;
    SDF_API double GetEndTimeCode() const;
    SDF_API void SetEndTimeCode(double endTimeCode);
    SDF_API bool HasEndTimeCode() const;
    SDF_API double GetTimeCodesPerSecond() const;
    SDF_API void SetTimeCodesPerSecond(double timeCodesPerSecond);
    SDF_API bool HasTimeCodesPerSecond() const;

    SDF_API bool HasSpec(const SdfPath& path) const;
    SDF_API SdfSpecType GetSpecType(const SdfPath& path) const;
    /// Metadata of a spec ("/" for the layer itself), or of a property spec.
    SDF_API bool HasField(const SdfPath& path, const TfToken& fieldName,
                          VtValue* value = nullptr) const;
    SDF_API VtValue GetField(const SdfPath& path, const TfToken& fieldName) const;
    SDF_API std::set<double> ListAllTimeSamples() const;
    SDF_API std::set<double> ListTimeSamplesForPath(const SdfPath& path) const;

private:
    friend Sdf_LayerData& Sdf_GetLayerData(const SdfLayer& layer);
    friend void Sdf_SetLayerDirty(const SdfLayer& layer);

    SdfLayer(const std::string& identifier, const std::string& realPath,
             const std::string& formatId, bool anonymous);
    static SdfLayerRefPtr _Open(const std::string& realPath, const std::string& identifier);
    bool _WriteTo(const std::string& path, const std::string& comment,
                  const std::string& formatId) const;

    std::string _identifier;
    std::string _realPath;
    ArResolvedPath _resolvedPath;
    std::string _formatId;  // "usda", "usd", "usdc" or "sdf"
    bool _anonymous;
    mutable bool _dirty = false;
    std::unique_ptr<Sdf_LayerData> _data;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
