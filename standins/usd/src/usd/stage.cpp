/*
 * Implements the stage as a view over one root layer and a resolver context. The factories create
 * or open the layer and hand it to _Make, and from then on prims are light handles made of the
 * stage and a path, whose existence is checked when they are looked up. Editing calls author specs
 * or write the root layer's fields directly, and direct writes must mark the layer dirty
 * themselves or Save would pass over them. Flatten composes the prim tree into a new anonymous
 * layer, which both export calls write out. The load arguments have no effect here.
 */
#include "pxr/usd/usd/stage.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/usd/ar/resolver.h"
#include "pxr/usd/ar/resolverContextBinder.h"
#include "usd/composition.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Every field that any of the specs holds, composed over all of them (strongest first).
void _ComposeFields(const std::vector<const Sdf_Fields*>& fields, Sdf_Fields* out) {
    for (const Sdf_Fields* spec : fields) {
        for (const auto& f : *spec) {
            // Each key is composed once, on first sight, over all the specs and not just the one
            // it was met in, so that values made of several opinions come out whole.
            if (!out->count(f.first)) {
                VtValue v;
                Usd_ComposeField(fields, f.first, &v);
                (*out)[f.first] = v;
            }
        }
    }
}

// Writes the composed result of one prim into out, then does the same for its children. Only
// authored properties are copied, so schema fallbacks don't turn into opinions in the flattened
// layer.
void _FlattenPrim(const UsdPrim& prim, const Sdf_LayerData& source, Sdf_PrimData* out) {
    // A copy: adding to the flattened layer below changes the structure the cache follows.
    const Usd_PrimIndex index = Usd_GetPrimIndex(source, prim.GetPath());
    out->specifier = Usd_ComposedSpecifier(index);
    out->typeName = prim.GetTypeName();
    std::vector<const Sdf_Fields*> fields;
    for (const Sdf_PrimData* s : index.specs) {
        fields.push_back(&s->fields);
    }
    _ComposeFields(fields, &out->fields);
    for (const TfToken& name : prim.GetAuthoredPropertyNames()) {
        const SdfPath propPath = prim.GetPath().AppendProperty(name);
        const auto specs = Usd_PropertySpecs(source, propPath);
        Sdf_PropertyData* prop = out->AddProperty(name);
        // The list runs from strongest to weakest, so the front spec decides the type, custom flag
        // and variability.
        const Sdf_PropertyData& strongest = *specs.front();
        prop->isRelationship = strongest.isRelationship;
        prop->typeName = strongest.typeName;
        prop->custom = strongest.custom;
        prop->variability = strongest.variability;
        std::vector<const Sdf_Fields*> propFields;
        for (const Sdf_PropertyData* s : specs) {
            propFields.push_back(&s->fields);
        }
        _ComposeFields(propFields, &prop->fields);
        // The default and the time samples are picked separately, each from the strongest spec
        // that has one. If the strongest spec has only a default and a weaker one has samples, the
        // result carries both.
        for (const Sdf_PropertyData* s : specs) {
            if (s->hasDefault) {
                prop->hasDefault = true;
                prop->defaultValue = s->defaultValue;
                break;
            }
        }
        for (const Sdf_PropertyData* s : specs) {
            if (s->hasTimeSamples) {
                prop->hasTimeSamples = true;
                prop->timeSamples = s->timeSamples;
                break;
            }
        }
        // Found out first, so that a property without any such opinion isn't given an explicit
        // empty list, which would be an opinion of its own.
        bool hasConnections = false;
        for (const Sdf_PropertyData* s : specs) {
            hasConnections = hasConnections || s->hasConnections;
        }
        if (hasConnections) {
            // Connections and relationship targets: each opinion edits the weaker ones' list.
            SdfPathVector targets;
            // Runs from weakest to strongest, since each list edits the result so far. If the
            // weakest sets A and a stronger one appends B, the targets end up as A, B.
            for (auto it = specs.rbegin(); it != specs.rend(); ++it) {
                if ((*it)->hasConnections) {
                    (*it)->connections.ApplyTo(&targets);
                }
            }
            prop->hasConnections = true;
            // The edits are already applied, so the result is stored as a plain explicit list,
            // even when it is empty.
            prop->connections.isExplicit = true;
            prop->connections.explicitItems = targets;
        }
    }
    for (const UsdPrim& child : prim.GetAllChildren()) {
        _FlattenPrim(child, source, out->AddChild(child.GetName()));
    }
}

// Reports which rule a path breaks: "A" isn't absolute, and "/A.size" isn't a prim path. The root
// path "/" passes, so callers that can't author there have to handle it themselves.
bool _CheckPrimPath(const SdfPath& path) {
    if (!path.IsAbsolutePath()) {
        TF_CODING_ERROR("Path must be an absolute path: <%s>", path.GetText());
        return false;
    }
    if (!path.IsAbsoluteRootOrPrimPath()) {
        TF_CODING_ERROR("Path must be a prim path: <%s>", path.GetText());
        return false;
    }
    return true;
}

}  // namespace

UsdStage::UsdStage(const SdfLayerRefPtr& rootLayer, const ArResolverContext& context)
    : _rootLayer(rootLayer), _context(context) {}

UsdStage::~UsdStage() = default;

UsdStageRefPtr UsdStage::_Make(const SdfLayerRefPtr& rootLayer, const ArResolverContext& context) {
    return TfCreateRefPtr(new UsdStage(rootLayer, context));
}

UsdStageRefPtr UsdStage::CreateNew(const std::string& identifier, InitialLoadSet load) {
    return CreateNew(identifier, ArResolverContext(), load);
}

UsdStageRefPtr UsdStage::CreateNew(const std::string& identifier,
                                   const ArResolverContext& pathResolverContext, InitialLoadSet) {
    SdfLayerRefPtr layer = SdfLayer::CreateNew(identifier);
    if (!layer) {
        return UsdStageRefPtr();
    }
    // An empty context is replaced by the resolver's default for the file, which needs the layer's
    // real path and so can only be made once the layer exists.
    return _Make(layer, pathResolverContext.IsEmpty()
                            ? ArGetResolver().CreateDefaultContextForAsset(layer->GetRealPath())
                            : pathResolverContext);
}

UsdStageRefPtr UsdStage::CreateInMemory(InitialLoadSet load) {
    return CreateInMemory("tmp.usda", load);
}

UsdStageRefPtr UsdStage::CreateInMemory(const std::string& identifier, InitialLoadSet load) {
    return CreateInMemory(identifier, ArResolverContext(), load);
}

UsdStageRefPtr UsdStage::CreateInMemory(const std::string& identifier,
                                        const ArResolverContext& pathResolverContext,
                                        InitialLoadSet) {
    // Unlike CreateNew, this keeps an empty context as it is. The layer is anonymous, so Save
    // skips it.
    return _Make(SdfLayer::CreateAnonymous(identifier), pathResolverContext);
}

UsdStageRefPtr UsdStage::Open(const std::string& filePath, InitialLoadSet load) {
    return Open(filePath, ArResolverContext(), load);
}

UsdStageRefPtr UsdStage::Open(const std::string& filePath,
                              const ArResolverContext& pathResolverContext, InitialLoadSet) {
    // Settled before the layer is opened, because the same context is used both to find the file
    // and as the stage's own.
    const ArResolverContext context = pathResolverContext.IsEmpty()
                                          ? ArGetResolver().CreateDefaultContextForAsset(filePath)
                                          : pathResolverContext;
    SdfLayerRefPtr layer;
    {
        // Bound only for this block, so the caller's binding is back in place by the time an error
        // is posted or the stage is made.
        const ArResolverContextBinder binder(context);
        layer = SdfLayer::FindOrOpen(filePath);
    }
    if (!layer) {
        TF_RUNTIME_ERROR("Failed to open layer @%s@", filePath.c_str());
        return UsdStageRefPtr();
    }
    return _Make(layer, context);
}

UsdStageRefPtr UsdStage::Open(const SdfLayerHandle& rootLayer, InitialLoadSet load) {
    return Open(rootLayer, ArResolverContext(), load);
}

UsdStageRefPtr UsdStage::Open(const SdfLayerHandle& rootLayer,
                              const ArResolverContext& pathResolverContext, InitialLoadSet) {
    if (!rootLayer) {
        TF_CODING_ERROR("Invalid root layer");
        return UsdStageRefPtr();
    }
    // Turns the weak handle into a strong reference, so the stage keeps the layer alive after the
    // caller lets go of it.
    return _Make(SdfLayerRefPtr(get_pointer(rootLayer)), pathResolverContext);
}

void UsdStage::Save() {
    // An anonymous layer has no file to save to, and an unchanged one isn't written again.
    if (!_rootLayer->IsAnonymous() && _rootLayer->IsDirty()) {
        _rootLayer->Save();
    }
}

void UsdStage::SaveSessionLayers() {}

SdfLayerRefPtr UsdStage::Flatten(bool addSourceFileComment) const {
    SdfLayerRefPtr layer = SdfLayer::CreateAnonymous("flatten.usda");
    const Sdf_LayerData& source = Sdf_GetLayerData(*_rootLayer);
    Sdf_LayerData& out = Sdf_GetLayerData(*layer);
    // The root layer's own metadata is taken as it stands; the prims below are composed.
    out.root.fields = source.root.fields;
    if (addSourceFileComment) {
        // Set after the copy, so it replaces any documentation the root layer had.
        out.root.fields[TfToken("documentation")] = VtValue(
            "Generated from Composed Stage of root layer " + _rootLayer->GetRealPath() + "\n");
    }
    for (const UsdPrim& prim : GetPseudoRoot().GetAllChildren()) {
        _FlattenPrim(prim, source, out.root.AddChild(prim.GetName()));
    }
    return layer;
}

bool UsdStage::Export(const std::string& filename, bool addSourceFileComment,
                      const SdfLayer::FileFormatArguments& args) const {
    return Flatten(addSourceFileComment)->Export(filename, std::string(), args);
}

bool UsdStage::ExportToString(std::string* result, bool addSourceFileComment) const {
    return Flatten(addSourceFileComment)->ExportToString(result);
}

SdfLayerHandle UsdStage::GetRootLayer() const {
    return SdfLayerHandle(_rootLayer);
}

SdfLayerHandle UsdStage::GetSessionLayer() const {
    // There is no session layer on this stage, so callers get a null handle and must test it.
    return SdfLayerHandle();
}

ArResolverContext UsdStage::GetPathResolverContext() const {
    return _context;
}

// Makes a handle without checking that a prim exists at the path, so lookups must test IsValid
// themselves. The cast is there because prims hold a non-const stage even when a const method
// hands them out.
UsdPrim UsdStage::_MakePrim(const SdfPath& path) const {
    return UsdPrim(UsdStageWeakPtr(const_cast<UsdStage*>(this)), path);
}

UsdPrim UsdStage::GetPseudoRoot() const {
    return _MakePrim(SdfPath::AbsoluteRootPath());
}

UsdPrim UsdStage::GetDefaultPrim() const {
    const TfToken name = _rootLayer->GetDefaultPrim();
    // The name becomes one path element below the root, so a value such as "A/B" is turned down
    // before the path is built.
    if (name.IsEmpty() || !SdfPath::IsValidIdentifier(name.GetString())) {
        return UsdPrim();
    }
    return GetPrimAtPath(SdfPath::AbsoluteRootPath().AppendChild(name));
}

void UsdStage::SetDefaultPrim(const UsdPrim& prim) {
    // Only a root prim on the stage can be the default prim; anything else is ignored.
    if (prim && prim.GetPath().IsRootPrimPath()) {
        _rootLayer->SetDefaultPrim(prim.GetName());
    }
}

void UsdStage::ClearDefaultPrim() {
    _rootLayer->ClearDefaultPrim();
}

bool UsdStage::HasDefaultPrim() const {
    return _rootLayer->HasDefaultPrim();
}

UsdPrim UsdStage::GetPrimAtPath(const SdfPath& path) const {
    if (!path.IsAbsolutePath() || !path.IsAbsoluteRootOrPrimPath()) {
        return UsdPrim();
    }
    const UsdPrim prim = _MakePrim(path);
    // Returns an empty prim and not the invalid handle, so that a failed lookup carries no path.
    // UsdPrimRange relies on the difference: it visits an invalid prim that still has a path.
    return prim.IsValid() ? prim : UsdPrim();
}

UsdObject UsdStage::GetObjectAtPath(const SdfPath& path) const {
    if (path.IsPropertyPath()) {
        return GetPropertyAtPath(path);
    }
    return GetPrimAtPath(path);
}

UsdProperty UsdStage::GetPropertyAtPath(const SdfPath& path) const {
    const UsdPrim prim = GetPrimAtPath(path.GetPrimPath());
    // "/A.size" is split into the prim /A and the name "size". A prim path has no property part
    // and gives an invalid property.
    return prim && path.IsPropertyPath() ? prim.GetProperty(path.GetNameToken()) : UsdProperty();
}

UsdAttribute UsdStage::GetAttributeAtPath(const SdfPath& path) const {
    const UsdPrim prim = GetPrimAtPath(path.GetPrimPath());
    return prim && path.IsPropertyPath() ? prim.GetAttribute(path.GetNameToken()) : UsdAttribute();
}

UsdPrim UsdStage::DefinePrim(const SdfPath& path, const TfToken& typeName) {
    if (!_CheckPrimPath(path)) {
        return UsdPrim();
    }
    if (path.IsAbsoluteRootPath()) {
        return GetPseudoRoot();
    }
    // Goes from the root prim down, so that the ancestors are defined too. For /A/B with type
    // "Mesh", where /A is an over and /A/B doesn't exist, /A becomes a def with its type name
    // untouched, and /A/B becomes a def of type "Mesh".
    for (const SdfPath& p : path.GetPrefixes()) {
        const UsdPrim prim = _MakePrim(p);
        const bool isTarget = p == path;
        // Prims that are already defined need no new opinion. The target also has to have the
        // requested type, unless none was given.
        if (prim.IsValid() && prim.HasDefiningSpecifier() &&
            (!isTarget || typeName.IsEmpty() || prim.GetTypeName() == typeName)) {
            continue;
        }
        Sdf_PrimData* spec = Usd_AuthorPrimSpec(this, p);
        if (!spec) {
            TF_RUNTIME_ERROR("Failed to create primSpec for <%s>", p.GetText());
            return UsdPrim();
        }
        // A class counts as defining and stays a class; only an over is turned into a def.
        if (!SdfIsDefiningSpecifier(spec->specifier)) {
            spec->specifier = SdfSpecifierDef;
        }
        if (isTarget && !typeName.IsEmpty()) {
            spec->typeName = typeName;
        }
    }
    return _MakePrim(path);
}

UsdPrim UsdStage::OverridePrim(const SdfPath& path) {
    if (!_CheckPrimPath(path)) {
        return UsdPrim();
    }
    if (path.IsAbsoluteRootPath()) {
        return GetPseudoRoot();
    }
    const UsdPrim existing = _MakePrim(path);
    // An existing prim is returned as it is, with no spec authored for it.
    if (existing.IsValid()) {
        return existing;
    }
    if (!Usd_AuthorPrimSpec(this, path)) {
        TF_RUNTIME_ERROR("Failed to create primSpec for <%s>", path.GetText());
        return UsdPrim();
    }
    return _MakePrim(path);
}

UsdPrim UsdStage::CreateClassPrim(const SdfPath& rootPrimPath) {
    if (!_CheckPrimPath(rootPrimPath)) {
        return UsdPrim();
    }
    if (!rootPrimPath.IsRootPrimPath()) {
        TF_CODING_ERROR("Class prims must be root prims: <%s>", rootPrimPath.GetText());
        return UsdPrim();
    }
    Sdf_PrimData* spec = Usd_AuthorPrimSpec(this, rootPrimPath);
    if (!spec) {
        return UsdPrim();
    }
    // Set on whatever spec is there, so an existing def or over becomes a class.
    spec->specifier = SdfSpecifierClass;
    return _MakePrim(rootPrimPath);
}

bool UsdStage::RemovePrim(const SdfPath& path) {
    Sdf_LayerData& data = Sdf_GetLayerData(*_rootLayer);
    if (!path.IsAbsolutePath() || !path.IsPrimPath()) {
        return false;
    }
    Sdf_PrimData* parent = data.GetPrim(path.GetParentPath());
    // Works on the root layer's own specs: if the layer has no spec for the parent or the child,
    // the result is false and the layer isn't marked dirty. Removing the child spec takes its
    // subtree with it.
    if (!parent || !parent->RemoveChild(path.GetNameToken())) {
        return false;
    }
    Sdf_SetLayerDirty(*_rootLayer);
    return true;
}

UsdPrim UsdStage::Load(const SdfPath& path, UsdLoadPolicy) {
    // Nothing is deferred on this stage, so loading is just a lookup; an absent path gives an
    // invalid prim.
    return GetPrimAtPath(path);
}

void UsdStage::Unload(const SdfPath&) {}

UsdPrimRange UsdStage::Traverse() {
    return Traverse(UsdPrimDefaultPredicate);
}

UsdPrimRange UsdStage::Traverse(const Usd_PrimFlagsPredicate& predicate) {
    UsdPrimRange range;
    // Starts at the root prims, so the pseudo-root isn't part of the range. Each subtree is
    // appended to the same arrays, and the subtree ends stay right because _Collect counts from
    // the start of the whole range.
    for (const UsdPrim& prim : GetPseudoRoot().GetFilteredChildren(predicate)) {
        range._Collect(prim, predicate);
    }
    return range;
}

UsdPrimRange UsdStage::TraverseAll() {
    return Traverse(UsdPrimAllPrimsPredicate);
}

double UsdStage::GetStartTimeCode() const {
    return _rootLayer->GetStartTimeCode();
}

void UsdStage::SetStartTimeCode(double t) {
    _rootLayer->SetStartTimeCode(t);
}

double UsdStage::GetEndTimeCode() const {
    return _rootLayer->GetEndTimeCode();
}

void UsdStage::SetEndTimeCode(double t) {
    _rootLayer->SetEndTimeCode(t);
}

bool UsdStage::HasAuthoredTimeCodeRange() const {
    // Both ends have to be authored; a start without an end doesn't make a range.
    return _rootLayer->HasStartTimeCode() && _rootLayer->HasEndTimeCode();
}

double UsdStage::GetTimeCodesPerSecond() const {
    return _rootLayer->GetTimeCodesPerSecond();
}

void UsdStage::SetTimeCodesPerSecond(double timeCodesPerSecond) const {
    _rootLayer->SetTimeCodesPerSecond(timeCodesPerSecond);
}

bool UsdStage::GetMetadata(const TfToken& key, VtValue* value) const {
    return _rootLayer->HasField(SdfPath::AbsoluteRootPath(), key, value);
}

bool UsdStage::SetMetadata(const TfToken& key, const VtValue& value) const {
    // Writes the field straight into the layer data, replacing any earlier value. It doesn't go
    // through a layer setter, hence the dirty mark below.
    Sdf_GetLayerData(*_rootLayer).root.fields[key] = value;
    Sdf_SetLayerDirty(*_rootLayer);
    return true;
}

bool UsdStage::HasAuthoredMetadata(const TfToken& key) const {
    // The null value asks only whether the field is there.
    return GetMetadata(key, nullptr);
}

bool UsdStage::ClearMetadata(const TfToken& key) const {
    // Erasing a key that isn't there does nothing, yet the call still marks the layer dirty and
    // returns true.
    Sdf_GetLayerData(*_rootLayer).root.fields.erase(key);
    Sdf_SetLayerDirty(*_rootLayer);
    return true;
}

PXR_NAMESPACE_CLOSE_SCOPE
