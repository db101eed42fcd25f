/*
 * Reads and edits an attribute's value, type, variability and connections. A value is looked up
 * through the property's specs, strongest first, and the first spec with a usable opinion decides;
 * the schema's fallback serves when none has one. Type and variability go the other way round and
 * ask the schema before the specs. Setters author a spec in the root layer, creating it if needed,
 * while clearing only touches a spec that is already there. The typed setters all end in the
 * VtValue overload of Set, which checks the type before anything is authored. Connections are
 * passed on to the path list functions.
 */
#include "pxr/usd/usd/attribute.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/vt/array.h"
#include "pxr/base/vt/types.h"
#include "pxr/usd/ar/resolver.h"
#include "pxr/usd/ar/resolverContextBinder.h"
#include "pxr/usd/sdf/assetPath.h"
#include "pxr/usd/sdf/layer.h"
#include "pxr/usd/usd/stage.h"
#include "sdf/valueTypes.h"
#include "usd/composition.h"
#include "usd/pathLists.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// The value at time in a sample map: held before the first and after the
// last sample, interpolated linearly between samples where the type allows.
VtValue _Sample(const SdfTimeSampleMap& samples, double time) {
    // Finds the first sample at or after time. The map must not be empty, because past the last
    // sample the code steps back from end(); callers test for that first.
    const auto upper = samples.lower_bound(time);
    if (upper == samples.end()) {
        return std::prev(upper)->second;
    }
    // An exact hit needs no blending, and a time before the first sample has no lower neighbour to
    // blend with.
    if (upper->first == time || upper == samples.begin()) {
        return upper->second;
    }
    const auto lower = std::prev(upper);
    VtValue result;
    // Alpha is the fraction of the way from the lower to the upper sample: with samples at 10 and
    // 20, time 12.5 gives 2.5 / 10 = 0.25. The divisor cannot be zero, as map keys differ.
    const double alpha = (time - lower->first) / (upper->first - lower->first);
    if (Sdf_Lerp(lower->second, upper->second, alpha, &result)) {
        return result;
    }
    // Values that cannot be interpolated hold the earlier sample until the next one is reached.
    return lower->second;
}

// Fills in the resolved path beside the authored one, which is kept as written. A relative path is
// anchored at the root layer.
SdfAssetPath _Resolve(const UsdStage* stage, const SdfAssetPath& authored) {
    if (authored.GetAssetPath().empty()) {
        return authored;
    }
    // The binder makes the stage's resolver context current for as long as it lives, so it must
    // stay in scope until Resolve has run.
    const ArResolverContextBinder binder(stage->GetPathResolverContext());
    const std::string id = stage->GetRootLayer()->ComputeAbsolutePath(authored.GetAssetPath());
    const ArResolvedPath resolved = ArGetResolver().Resolve(id);
    return SdfAssetPath(authored.GetAssetPath(), resolved.GetPathString());
}

// Resolves a single asset path or each one in an array, and leaves values of other types as they
// are.
void _ResolveAssets(const UsdStage* stage, VtValue* value) {
    if (value->IsHolding<SdfAssetPath>()) {
        *value = VtValue(_Resolve(stage, value->UncheckedGet<SdfAssetPath>()));
    } else if (value->IsHolding<VtArray<SdfAssetPath>>()) {
        // Works on its own copy; VtArray detaches on write, so an array shared with the layer
        // keeps its authored paths.
        VtArray<SdfAssetPath> paths = value->UncheckedGet<VtArray<SdfAssetPath>>();
        for (size_t i = 0; i < paths.size(); ++i) {
            paths[i] = _Resolve(stage, paths[i]);
        }
        *value = VtValue(paths);
    }
}

}  // namespace

// The schema's definition wins over what specs say. Without one, only the strongest spec is asked,
// and a property with no spec counts as varying.
SdfVariability UsdAttribute::GetVariability() const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    if (const Usd_SchemaProperty* def = Usd_SchemaPropertyOf(data, _path)) {
        return def->variability;
    }
    const auto specs = Usd_PropertySpecs(data, _path);
    return specs.empty() ? SdfVariabilityVarying : specs.front()->variability;
}

bool UsdAttribute::SetVariability(SdfVariability variability) const {
    const UsdStage* stage = _GetStage();
    if (!IsValid()) {
        Usd_PostNoSpecError(stage, _path);
        return false;
    }
    // The value lands in the root-layer spec, but GetVariability asks the schema first, so it
    // shows there only for attributes the schema does not define.
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(stage, _path);
    if (!spec) {
        return false;
    }
    spec->variability = variability;
    return true;
}

SdfValueTypeName UsdAttribute::GetTypeName() const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    if (const Usd_SchemaProperty* def = Usd_SchemaPropertyOf(data, _path)) {
        return def->typeName;
    }
    // Unlike variability, the type may come from a weaker spec: relationships and specs with no
    // type name are passed over until one names a type.
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(data, _path)) {
        if (!spec->isRelationship && !spec->typeName.IsEmpty()) {
            return Sdf_ValueTypeRegistry::Get().Find(spec->typeName.GetString());
        }
    }
    return SdfValueTypeName();
}

bool UsdAttribute::SetTypeName(const SdfValueTypeName& typeName) const {
    const UsdStage* stage = _GetStage();
    if (!IsValid()) {
        Usd_PostNoSpecError(stage, _path);
        return false;
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(stage, _path);
    if (!spec) {
        return false;
    }
    spec->typeName = typeName.GetAsToken();
    return true;
}

TfToken UsdAttribute::GetRoleName() const {
    return GetTypeName().GetRole();
}

// Gives the sample times of the one spec that supplies the values; times from different specs are
// never merged. The result is true even when there are none, so callers have to look at the list.
bool UsdAttribute::GetTimeSamples(std::vector<double>* times) const {
    times->clear();
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    if (!IsValid()) {
        return true;
    }
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(data, _path)) {
        if (spec->hasTimeSamples && !spec->timeSamples.empty()) {
            // The map is ordered by time, so the list comes out ascending, which the binary search
            // in GetBracketingTimeSamples relies on.
            for (const auto& s : spec->timeSamples) {
                times->push_back(s.first);
            }
            break;
        }
        // A default hides the samples of weaker specs, just as it does in Get, so the walk ends
        // here with no times.
        if (spec->hasDefault) {
            break;
        }
    }
    return true;
}

size_t UsdAttribute::GetNumTimeSamples() const {
    std::vector<double> times;
    GetTimeSamples(&times);
    return times.size();
}

bool UsdAttribute::GetBracketingTimeSamples(double desiredTime, double* lower, double* upper,
                                            bool* hasTimeSamples) const {
    std::vector<double> times;
    GetTimeSamples(&times);
    if (times.empty()) {
        return false;
    }
    *hasTimeSamples = true;
    // With samples at 1, 5 and 10, time 7 is bracketed by 5 and 10, an exact 5 gives 5 twice, 0
    // gives 1 twice and 12 gives 10 twice.
    const auto it = std::lower_bound(times.begin(), times.end(), desiredTime);
    if (it == times.end()) {
        *lower = *upper = times.back();
    } else if (*it == desiredTime || it == times.begin()) {
        *lower = *upper = *it;
    } else {
        *lower = *std::prev(it);
        *upper = *it;
    }
    return true;
}

// Counts samples without comparing them, so two equal samples are still reported as possibly
// varying.
bool UsdAttribute::ValueMightBeTimeVarying() const {
    return GetNumTimeSamples() > 1;
}

bool UsdAttribute::HasValue() const {
    return HasAuthoredValue() || HasFallbackValue();
}

// The strongest opinion decides alone. A blocked default therefore means no value, even if a
// weaker spec has one; a non-empty sample map counts without a look at its values.
bool UsdAttribute::HasAuthoredValue() const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    if (!IsValid()) {
        return false;
    }
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(data, _path)) {
        if (spec->hasTimeSamples && !spec->timeSamples.empty()) {
            return true;
        }
        if (spec->hasDefault) {
            return !spec->defaultValue.IsHolding<SdfValueBlock>();
        }
    }
    return false;
}

bool UsdAttribute::HasAuthoredValueOpinion() const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    if (!IsValid()) {
        return false;
    }
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(data, _path)) {
        if (spec->hasDefault || (spec->hasTimeSamples && !spec->timeSamples.empty())) {
            return true;  // a block is an opinion too
        }
    }
    return false;
}

bool UsdAttribute::HasFallbackValue() const {
    const Usd_SchemaProperty* def = Usd_SchemaPropertyOf(*Usd_GetData(_GetStage()), _path);
    return def && !def->fallback.IsEmpty();
}

// Resolves the value at a time. On failure the caller's value is left untouched, because it is
// assigned only once an opinion has been accepted.
bool UsdAttribute::Get(VtValue* value, UsdTimeCode time) const {
    const UsdStage* stage = _GetStage();
    const Sdf_LayerData& data = *Usd_GetData(stage);
    if (!IsValid()) {
        return false;
    }
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(data, _path)) {
        VtValue v;
        // At a numeric time, samples win over a default in the same spec; at the default time,
        // samples are not considered.
        if (time.IsNumeric() && spec->hasTimeSamples && !spec->timeSamples.empty()) {
            v = _Sample(spec->timeSamples, time.GetValue());
        } else if (spec->hasDefault) {
            v = spec->defaultValue;
        } else {
            // A spec with only samples is skipped for a query at the default time, so a weaker
            // spec's default can still answer.
            continue;
        }
        // A block ends the search at once: neither weaker specs nor the schema's fallback are
        // tried. A value held as raw text is treated the same way.
        if (v.IsHolding<SdfValueBlock>() || v.IsHolding<Sdf_RawText>()) {
            return false;
        }
        _ResolveAssets(stage, &v);
        *value = v;
        return true;
    }
    // Reached only when no spec had an opinion for this time.
    const Usd_SchemaProperty* def = Usd_SchemaPropertyOf(data, _path);
    if (!def || def->fallback.IsEmpty()) {
        return false;
    }
    *value = def->fallback;
    return true;
}

namespace {

// Edits the root-layer spec of the property, if it has one, and marks the layer dirty.
template <class Edit>
void _EditExisting(const UsdStage* stage, const SdfPath& path, Edit edit) {
    // Without a root-layer spec nothing happens and the layer is not marked dirty, so clearing
    // never creates a spec.
    if (Sdf_PropertyData* spec = Usd_GetData(stage)->GetProperty(path)) {
        edit(*spec);
        Sdf_SetLayerDirty(*stage->GetRootLayer());
    }
}

// Authors a value already checked against the attribute's type.
bool _Author(const UsdStage* stage, const SdfPath& path, VtValue value, UsdTimeCode time) {
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(stage, path);
    if (!spec) {
        return false;
    }
    // The default and the samples are stored apart, so writing one leaves the other in place. A
    // sample already at the same time is overwritten.
    if (time.IsDefault()) {
        spec->defaultValue = std::move(value);
        spec->hasDefault = true;
    } else {
        spec->timeSamples[time.GetValue()] = std::move(value);
        spec->hasTimeSamples = true;
    }
    return true;
}

std::string _TypeMismatchName(const SdfValueTypeName& type) {
    return type ? type.GetCPPTypeName() : std::string("unknown");
}

}  // namespace

// Wraps the text in a std::string so that the value holds the string itself, as the type check
// sees it, and not a pointer.
bool UsdAttribute::Set(const char* value, UsdTimeCode time) const {
    return Set(VtValue(std::string(value)), time);
}

// All checks come before _Author, so a rejected value leaves the layer as it was.
bool UsdAttribute::Set(const VtValue& value, UsdTimeCode time) const {
    const UsdStage* stage = _GetStage();
    if (!IsValid()) {
        TF_RUNTIME_ERROR("Empty typeName for <%s>", _path.GetText());
        return false;
    }
    // A block fits an attribute of any type, so it skips the type check.
    if (!value.IsHolding<SdfValueBlock>()) {
        const SdfValueTypeName type = GetTypeName();
        if (!Sdf_ValueHoldsType(value, type)) {
            TF_CODING_ERROR("Type mismatch for <%s>: expected '%s', got '%s'", _path.GetText(),
                            _TypeMismatchName(type).c_str(), value.GetTypeName().c_str());
            return false;
        }
    }
    return _Author(stage, _path, value, time);
}

// The body lives only in this source file, so each type that callers pass needs an explicit
// instantiation below; a type left out fails at link time.
template <class T>
bool UsdAttribute::_Set(const T& value, UsdTimeCode time) const {
    return Set(VtValue(value), time);
}

// Instantiates the setter for a type and for arrays of it. SdfValueBlock is instantiated by hand
// after the list, since it needs no array form.
#define USD_INSTANTIATE_SET(T)                                             \
    template USD_API bool UsdAttribute::_Set(const T&, UsdTimeCode) const; \
    template USD_API bool UsdAttribute::_Set(const VtArray<T>&, UsdTimeCode) const;
USD_INSTANTIATE_SET(bool)
USD_INSTANTIATE_SET(unsigned char)
USD_INSTANTIATE_SET(int)
USD_INSTANTIATE_SET(unsigned int)
USD_INSTANTIATE_SET(int64_t)
USD_INSTANTIATE_SET(uint64_t)
USD_INSTANTIATE_SET(float)
USD_INSTANTIATE_SET(double)
USD_INSTANTIATE_SET(std::string)
USD_INSTANTIATE_SET(TfToken)
USD_INSTANTIATE_SET(SdfAssetPath)
USD_INSTANTIATE_SET(GfVec2i)
USD_INSTANTIATE_SET(GfVec3i)
USD_INSTANTIATE_SET(GfVec4i)
USD_INSTANTIATE_SET(GfVec2f)
USD_INSTANTIATE_SET(GfVec3f)
USD_INSTANTIATE_SET(GfVec4f)
USD_INSTANTIATE_SET(GfVec2d)
USD_INSTANTIATE_SET(GfVec3d)
USD_INSTANTIATE_SET(GfVec4d)
USD_INSTANTIATE_SET(GfMatrix4d)
#undef USD_INSTANTIATE_SET
template USD_API bool UsdAttribute::_Set(const SdfValueBlock&, UsdTimeCode) const;

// Removes the default and all samples but keeps the spec with its type and connections. Weaker
// opinions or the schema's fallback then show through, which Block prevents.
bool UsdAttribute::Clear() const {
    _EditExisting(_GetStage(), _path, [](Sdf_PropertyData& spec) {
        spec.hasDefault = false;
        spec.defaultValue = VtValue();
        spec.hasTimeSamples = false;
        spec.timeSamples.clear();
    });
    return true;
}

bool UsdAttribute::ClearAtTime(UsdTimeCode time) const {
    if (time.IsDefault()) {
        return ClearDefault();
    }
    _EditExisting(_GetStage(), _path, [&](Sdf_PropertyData& spec) {
        // Only a sample at exactly this time is erased; neighbouring samples stay.
        spec.timeSamples.erase(time.GetValue());
        // The last sample cleared takes the samples' field with it.
        spec.hasTimeSamples = !spec.timeSamples.empty();
    });
    return true;
}

bool UsdAttribute::ClearDefault() const {
    _EditExisting(_GetStage(), _path, [](Sdf_PropertyData& spec) {
        spec.hasDefault = false;
        spec.defaultValue = VtValue();
    });
    return true;
}

void UsdAttribute::Block() const {
    const UsdStage* stage = _GetStage();
    // An invalid attribute and a spec that could not be made both end in a null pointer, and so in
    // the same error.
    Sdf_PropertyData* spec = IsValid() ? Usd_AuthorPropertySpec(stage, _path) : nullptr;
    if (!spec) {
        TF_RUNTIME_ERROR(
            "Cannot set attribute value.  Failed to create attribute spec <%s> in layer @%s@",
            _path.GetText(), stage->GetRootLayer()->GetIdentifier().c_str());
        return;
    }
    // The samples have to go, because at numeric times Get would prefer them to the blocked
    // default in the same spec.
    spec->hasTimeSamples = false;
    spec->timeSamples.clear();
    spec->hasDefault = true;
    spec->defaultValue = VtValue(SdfValueBlock());
}

// The words used for the item and its owner in the path list error messages.
const Usd_PathListNames kConnections{"connection", "attribute"};

bool UsdAttribute::AddConnection(const SdfPath& source, UsdListPosition position) const {
    const UsdStage* stage = _GetStage();
    return IsValid() && Usd_AddPathListItem(stage, _path, kConnections, source, position);
}

bool UsdAttribute::RemoveConnection(const SdfPath& source) const {
    const UsdStage* stage = _GetStage();
    return IsValid() && Usd_RemovePathListItem(stage, _path, source);
}

bool UsdAttribute::SetConnections(const SdfPathVector& sources) const {
    const UsdStage* stage = _GetStage();
    return IsValid() && Usd_SetPathListItems(stage, _path, kConnections, sources);
}

// True means the attribute is valid, not that there was a connection to clear.
bool UsdAttribute::ClearConnections() const {
    const UsdStage* stage = _GetStage();
    if (!IsValid()) {
        return false;
    }
    Usd_ClearPathList(stage, _path);
    return true;
}

bool UsdAttribute::GetConnections(SdfPathVector* sources) const {
    // The composed edits are applied on top of the list passed in, so it has to start out empty;
    // an invalid attribute thus also yields an empty list.
    sources->clear();
    const UsdStage* stage = _GetStage();
    return IsValid() && Usd_GetPathListItems(stage, _path, sources);
}

bool UsdAttribute::HasAuthoredConnections() const {
    const UsdStage* stage = _GetStage();
    return IsValid() && Usd_HasAuthoredPathList(stage, _path);
}

PXR_NAMESPACE_CLOSE_SCOPE
