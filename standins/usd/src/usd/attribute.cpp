#include "pxr/usd/usd/attribute.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/vt/array.h"
#include "pxr/usd/ar/resolver.h"
#include "pxr/usd/ar/resolverContextBinder.h"
#include "pxr/usd/sdf/assetPath.h"
#include "pxr/usd/sdf/layer.h"
#include "pxr/usd/usd/stage.h"
#include "sdf/valueTypes.h"
#include "usd/composition.h"

#include <algorithm>
#include <cmath>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// The value at time in a sample map: held before the first and after the
// last sample, interpolated linearly between samples where the type allows.
VtValue _Sample(const SdfTimeSampleMap& samples, double time) {
    const auto upper = samples.lower_bound(time);
    if (upper == samples.end()) {
        return std::prev(upper)->second;
    }
    if (upper->first == time || upper == samples.begin()) {
        return upper->second;
    }
    const auto lower = std::prev(upper);
    VtValue result;
    const double alpha = (time - lower->first) / (upper->first - lower->first);
    if (Sdf_Lerp(lower->second, upper->second, alpha, &result)) {
        return result;
    }
    return lower->second;
}

SdfAssetPath _Resolve(const UsdStage* stage, const SdfAssetPath& authored) {
    if (authored.GetAssetPath().empty()) {
        return authored;
    }
    const ArResolverContextBinder binder(stage->GetPathResolverContext());
    const std::string id = stage->GetRootLayer()->ComputeAbsolutePath(authored.GetAssetPath());
    const ArResolvedPath resolved = ArGetResolver().Resolve(id);
    return SdfAssetPath(authored.GetAssetPath(), resolved.GetPathString());
}

void _ResolveAssets(const UsdStage* stage, VtValue* value) {
    if (value->IsHolding<SdfAssetPath>()) {
        *value = VtValue(_Resolve(stage, value->UncheckedGet<SdfAssetPath>()));
    } else if (value->IsHolding<VtArray<SdfAssetPath>>()) {
        VtArray<SdfAssetPath> paths = value->UncheckedGet<VtArray<SdfAssetPath>>();
        for (size_t i = 0; i < paths.size(); ++i) {
            paths[i] = _Resolve(stage, paths[i]);
        }
        *value = VtValue(paths);
    }
}

}  // namespace

SdfVariability UsdAttribute::GetVariability() const {
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data) {
        return SdfVariabilityVarying;
    }
    const auto specs = Usd_PropertySpecs(*data, _path);
    return specs.empty() ? SdfVariabilityVarying : specs.front()->variability;
}

bool UsdAttribute::SetVariability(SdfVariability variability) const {
    if (!IsValid()) {
        return false;
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(_StagePtr(), _path);
    if (!spec) {
        return false;
    }
    spec->variability = variability;
    return true;
}

SdfValueTypeName UsdAttribute::GetTypeName() const {
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data) {
        return SdfValueTypeName();
    }
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(*data, _path)) {
        if (!spec->isRelationship && !spec->typeName.IsEmpty()) {
            return Sdf_ValueTypeRegistry::Get().Find(spec->typeName.GetString());
        }
    }
    return SdfValueTypeName();
}

bool UsdAttribute::SetTypeName(const SdfValueTypeName& typeName) const {
    if (!IsValid()) {
        return false;
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(_StagePtr(), _path);
    if (!spec) {
        return false;
    }
    spec->typeName = typeName.GetAsToken();
    return true;
}

TfToken UsdAttribute::GetRoleName() const {
    return GetTypeName().GetRole();
}

bool UsdAttribute::GetTimeSamples(std::vector<double>* times) const {
    times->clear();
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data || !IsValid()) {
        return false;
    }
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(*data, _path)) {
        if (spec->hasTimeSamples && !spec->timeSamples.empty()) {
            for (const auto& s : spec->timeSamples) {
                times->push_back(s.first);
            }
            break;
        }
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
    if (!GetTimeSamples(&times)) {
        return false;
    }
    *hasTimeSamples = !times.empty();
    if (times.empty()) {
        return true;
    }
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

bool UsdAttribute::ValueMightBeTimeVarying() const {
    return GetNumTimeSamples() > 1;
}

bool UsdAttribute::HasValue() const {
    return HasAuthoredValue();
}

bool UsdAttribute::HasAuthoredValue() const {
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data || !IsValid()) {
        return false;
    }
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(*data, _path)) {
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
    return HasAuthoredValue();
}

bool UsdAttribute::HasFallbackValue() const {
    return false;
}

bool UsdAttribute::Get(VtValue* value, UsdTimeCode time) const {
    const UsdStage* stage = _StagePtr();
    const Sdf_LayerData* data = Usd_GetData(stage);
    if (!data || !IsValid()) {
        return false;
    }
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(*data, _path)) {
        VtValue v;
        if (time.IsNumeric() && spec->hasTimeSamples && !spec->timeSamples.empty()) {
            v = _Sample(spec->timeSamples, time.GetValue());
        } else if (spec->hasDefault) {
            v = spec->defaultValue;
        } else {
            continue;
        }
        if (v.IsHolding<SdfValueBlock>() || v.IsHolding<Sdf_RawText>()) {
            return false;
        }
        _ResolveAssets(stage, &v);
        *value = v;
        return true;
    }
    return false;
}

namespace {

// Edits the root-layer spec of the property, if it has one, and marks the layer dirty; false
// for an expired stage.
template <class Edit>
bool _EditExisting(const UsdStage* stage, const SdfPath& path, Edit edit) {
    Sdf_LayerData* data = Usd_GetData(stage);
    if (!data) {
        return false;
    }
    if (Sdf_PropertyData* spec = data->GetProperty(path)) {
        edit(*spec);
        Sdf_SetLayerDirty(*stage->GetRootLayer());
    }
    return true;
}

// Authors a value already checked against the attribute's type.
bool _Author(const UsdStage* stage, const SdfPath& path, VtValue value, UsdTimeCode time) {
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(stage, path);
    if (!spec) {
        return false;
    }
    if (time.IsDefault()) {
        spec->defaultValue = std::move(value);
        spec->hasDefault = true;
    } else {
        spec->timeSamples[time.GetValue()] = std::move(value);
        spec->hasTimeSamples = true;
    }
    return true;
}

}  // namespace

bool UsdAttribute::_SetTyped(const VtValue& value, UsdTimeCode time) const {
    if (!IsValid()) {
        TF_CODING_ERROR("Cannot set value of invalid attribute <%s>", _path.GetText());
        return false;
    }
    const SdfValueTypeName type = GetTypeName();
    if (!value.IsHolding<SdfValueBlock>() && !Sdf_ValueHoldsType(value, type)) {
        TF_CODING_ERROR("Type mismatch for <%s>: expected '%s', got '%s'", _path.GetText(),
                        type ? type.GetCPPTypeName().c_str() : "unknown",
                        value.GetTypeName().c_str());
        return false;
    }
    return _Author(_StagePtr(), _path, value, time);
}

bool UsdAttribute::Set(const VtValue& value, UsdTimeCode time) const {
    if (value.IsHolding<SdfValueBlock>() || !IsValid()) {
        return _SetTyped(value, time);
    }
    // A value of another type is cast to the attribute's type where a cast exists.
    const SdfValueTypeName type = GetTypeName();
    if (Sdf_ValueHoldsType(value, type)) {
        return _Author(_StagePtr(), _path, value, time);
    }
    VtValue cast;
    if (!Sdf_CastToType(value, type, &cast)) {
        return _SetTyped(value, time);  // reports the mismatch
    }
    return _Author(_StagePtr(), _path, std::move(cast), time);
}

bool UsdAttribute::Clear() const {
    return _EditExisting(_StagePtr(), _path, [](Sdf_PropertyData& spec) {
        spec.hasDefault = false;
        spec.defaultValue = VtValue();
        spec.hasTimeSamples = false;
        spec.timeSamples.clear();
    });
}

bool UsdAttribute::ClearAtTime(UsdTimeCode time) const {
    if (time.IsDefault()) {
        return ClearDefault();
    }
    return _EditExisting(_StagePtr(), _path,
                         [&](Sdf_PropertyData& spec) { spec.timeSamples.erase(time.GetValue()); });
}

bool UsdAttribute::ClearDefault() const {
    return _EditExisting(_StagePtr(), _path, [](Sdf_PropertyData& spec) {
        spec.hasDefault = false;
        spec.defaultValue = VtValue();
    });
}

bool UsdAttribute::Block() const {
    if (!IsValid()) {
        return false;
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(_StagePtr(), _path);
    if (!spec) {
        return false;
    }
    spec->hasTimeSamples = false;
    spec->timeSamples.clear();
    spec->hasDefault = true;
    spec->defaultValue = VtValue(SdfValueBlock());
    return true;
}

bool UsdAttribute::AddConnection(const SdfPath& source, UsdListPosition position) const {
    if (!IsValid() || source.IsEmpty()) {
        TF_CODING_ERROR("Cannot add connection <%s> to <%s>", source.GetText(), _path.GetText());
        return false;
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(_StagePtr(), _path);
    if (!spec) {
        return false;
    }
    Sdf_PathListOp& op = spec->connections;
    SdfPathVector* list = &op.prependedItems;
    if (op.isExplicit) {
        list = &op.explicitItems;
    } else if (position == UsdListPositionFrontOfAppendList ||
               position == UsdListPositionBackOfAppendList) {
        list = &op.appendedItems;
    }
    list->erase(std::remove(list->begin(), list->end(), source), list->end());
    if (position == UsdListPositionFrontOfPrependList ||
        position == UsdListPositionFrontOfAppendList) {
        list->insert(list->begin(), source);
    } else {
        list->push_back(source);
    }
    spec->hasConnections = true;
    return true;
}

bool UsdAttribute::RemoveConnection(const SdfPath& source) const {
    if (!IsValid()) {
        return false;
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(_StagePtr(), _path);
    if (!spec) {
        return false;
    }
    Sdf_PathListOp& op = spec->connections;
    for (SdfPathVector* list :
         {&op.explicitItems, &op.addedItems, &op.prependedItems, &op.appendedItems}) {
        list->erase(std::remove(list->begin(), list->end(), source), list->end());
    }
    if (!op.isExplicit && std::find(op.deletedItems.begin(), op.deletedItems.end(), source) ==
                              op.deletedItems.end()) {
        op.deletedItems.push_back(source);
    }
    spec->hasConnections = true;
    return true;
}

bool UsdAttribute::SetConnections(const SdfPathVector& sources) const {
    if (!IsValid()) {
        TF_CODING_ERROR("Cannot set connections on invalid attribute <%s>", _path.GetText());
        return false;
    }
    for (const SdfPath& p : sources) {
        if (p.IsEmpty()) {
            TF_CODING_ERROR("Cannot connect <%s> to an empty path", _path.GetText());
            return false;
        }
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(_StagePtr(), _path);
    if (!spec) {
        return false;
    }
    spec->connections = Sdf_PathListOp();
    spec->connections.isExplicit = true;
    spec->connections.explicitItems = sources;
    spec->hasConnections = true;
    return true;
}

bool UsdAttribute::ClearConnections() const {
    return _EditExisting(_StagePtr(), _path, [](Sdf_PropertyData& spec) {
        spec.connections = Sdf_PathListOp();
        spec.hasConnections = false;
    });
}

bool UsdAttribute::GetConnections(SdfPathVector* sources) const {
    sources->clear();
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data || !IsValid()) {
        return false;
    }
    std::vector<const Sdf_PropertyData*> specs = Usd_PropertySpecs(*data, _path);
    std::reverse(specs.begin(), specs.end());
    for (const Sdf_PropertyData* spec : specs) {
        if (spec->hasConnections) {
            spec->connections.ApplyTo(sources);
        }
    }
    return true;
}

bool UsdAttribute::HasAuthoredConnections() const {
    const Sdf_LayerData* data = Usd_GetData(_StagePtr());
    if (!data || !IsValid()) {
        return false;
    }
    for (const Sdf_PropertyData* spec : Usd_PropertySpecs(*data, _path)) {
        if (spec->hasConnections) {
            return true;
        }
    }
    return false;
}

PXR_NAMESPACE_CLOSE_SCOPE
