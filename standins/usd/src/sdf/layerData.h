#ifndef OCELON_STANDIN_SDF_LAYER_DATA_H
#define OCELON_STANDIN_SDF_LAYER_DATA_H

#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/path.h"
#include "pxr/usd/sdf/types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class SdfLayer;

/// A list of paths as authored: an explicit list, or list-op edits.
struct Sdf_PathListOp {
    bool isExplicit = false;
    SdfPathVector explicitItems, addedItems, prependedItems, appendedItems, deletedItems,
        orderedItems;

    bool IsEmpty() const {
        return !isExplicit && addedItems.empty() && prependedItems.empty() &&
               appendedItems.empty() && deletedItems.empty() && orderedItems.empty();
    }
    /// Edits `result`, a weaker opinion's list: deletes, adds, prepends, then appends.
    void ApplyTo(SdfPathVector* result) const;
    /// The resulting list over an empty one.
    SdfPathVector GetItems() const;
};

/// Metadata fields in key order; values of unknown syntax are kept as text.
using Sdf_Fields = std::map<TfToken, VtValue>;

/// Text kept verbatim for values whose type is not known.
struct Sdf_RawText {
    std::string text;
    bool operator==(const Sdf_RawText& o) const { return text == o.text; }
    bool operator!=(const Sdf_RawText& o) const { return text != o.text; }
};
inline size_t hash_value(const Sdf_RawText& r) {
    return std::hash<std::string>()(r.text);
}

struct Sdf_PropertyData {
    TfToken name;
    bool isRelationship = false;
    TfToken typeName;  // as written, e.g. "color3f" or "float[]"
    bool custom = false;
    SdfVariability variability = SdfVariabilityVarying;
    bool hasDefault = false;
    VtValue defaultValue;  // SdfValueBlock for None
    bool hasTimeSamples = false;
    SdfTimeSampleMap timeSamples;
    bool hasConnections = false;  // connections of attributes, targets of relationships
    Sdf_PathListOp connections;
    Sdf_Fields fields;
};

/// A counter that changes whenever prim specs are added, removed or destroyed anywhere, or
/// inherits are read, so that results derived from the prim tree can be cached.
uint64_t Sdf_GetStructureVersion();
void Sdf_BumpStructureVersion();

struct Sdf_PrimData {
    Sdf_PrimData() = default;
    Sdf_PrimData(const Sdf_PrimData&) = delete;
    Sdf_PrimData& operator=(const Sdf_PrimData&) = delete;
    ~Sdf_PrimData();

    TfToken name;
    SdfSpecifier specifier = SdfSpecifierOver;
    TfToken typeName;
    Sdf_Fields fields;  // active, kind, doc, comment, sdrMetadata, ...
    bool hasInherits = false;
    Sdf_PathListOp inherits;
    std::vector<std::unique_ptr<Sdf_PropertyData>> properties;  // authored order
    std::vector<std::unique_ptr<Sdf_PrimData>> children;        // authored order

    Sdf_PrimData* FindChild(const TfToken& childName) const;
    /// Appends a child spec; children are added only through this, which
    /// keeps the name index.
    Sdf_PrimData* AddChild(const TfToken& childName);
    Sdf_PropertyData* FindProperty(const TfToken& propName) const;
    Sdf_PropertyData* AddProperty(const TfToken& propName);
    bool RemoveProperty(const TfToken& propName);
    bool RemoveChild(const TfToken& childName);

private:
    std::unordered_map<TfToken, Sdf_PrimData*, TfToken::HashFunctor> _childIndex;
};

/// The scene description of a layer: a pseudo-root (whose fields are the
/// layer metadata) with the prim tree below it.
struct Sdf_LayerData {
    Sdf_PrimData root;

    Sdf_PrimData* GetPrim(const SdfPath& path) const;
    Sdf_PropertyData* GetProperty(const SdfPath& path) const;
    /// The prim at path, adding over specs for it and missing ancestors.
    Sdf_PrimData* GetOrCreatePrim(const SdfPath& path);
};

/// A text file format: the cookie word of its first line and the version
/// written after it ("#usda 1.0", "#sdf 1.4.32").
struct Sdf_TextFormat {
    std::string cookie;
    std::string version;
};

/// The text format that a layer of file format formatId reads and writes:
/// "sdf" for the sdf format, usda for every other.
Sdf_TextFormat Sdf_GetTextFormat(const std::string& formatId);

/// Reads text of the given format into data; posts runtime errors naming
/// fileName and returns false on malformed input.
bool Sdf_ReadTextLayer(const std::string& text, const std::string& fileName,
                       const Sdf_TextFormat& format, Sdf_LayerData* data);

/// Writes data as text of the given format; a non-empty comment replaces the layer's.
std::string Sdf_WriteTextLayer(const Sdf_LayerData& data, const Sdf_TextFormat& format,
                               const std::string& comment = {});

/// Value text as written in .usda ("(0, 1, 0)", "@a.png@", "\"x\"").
std::string Sdf_FormatValue(const VtValue& value);
std::string Sdf_FormatDouble(double value);
std::string Sdf_FormatFloat(float value);
std::string Sdf_QuoteString(const std::string& text);

Sdf_LayerData& Sdf_GetLayerData(const SdfLayer& layer);
void Sdf_SetLayerDirty(const SdfLayer& layer);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
