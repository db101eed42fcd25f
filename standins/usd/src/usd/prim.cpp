/*
 * Implements prim queries and edits over the composed specs of one prim. Reads go through the prim
 * index, which lists the contributing specs strongest first, and add what the schema of the
 * composed type defines. Edits go to the root-layer spec. Child and property listings first
 * collect names, then filter them by a predicate and build handles from the stage and a path.
 * Handles store no composed data, so the answers follow later changes to the layer. The absolute
 * root is handled separately in many methods, since it has no properties and takes no specifier or
 * type.
 */
#include "pxr/usd/usd/prim.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/sdf/layer.h"
#include "pxr/usd/usd/inherits.h"
#include "pxr/usd/usd/stage.h"
#include "usd/composition.h"
#include "usd/primFlagsImpl.h"
#include "usd/schemaDefs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Collects the child names of all contributing specs, each once. The strongest spec sets the order
// and weaker ones add only new names behind it: [A, B] over [B, C] gives [A, B, C]. The index is a
// reference into a cache, so no prim spec may be added or removed during the loop.
TfTokenVector _ComposedChildNames(const Sdf_LayerData& data, const SdfPath& path) {
    TfTokenVector names;
    for (const Sdf_PrimData* spec : Usd_GetPrimIndex(data, path).specs) {
        for (const auto& child : spec->children) {
            if (std::find(names.begin(), names.end(), child->name) == names.end()) {
                names.push_back(child->name);
            }
        }
    }
    return names;
}

// Names of the properties some layer has an opinion about and, unless authoredOnly, of those
// the prim's schema defines; in dictionary order.
TfTokenVector _PropertyNames(const Sdf_LayerData& data, const SdfPath& path, bool authoredOnly,
                             bool attributesOnly) {
    TfTokenVector names;
    // Keeps names unique, since the same property may come from several specs and from the schema
    // as well.
    auto add = [&names](const TfToken& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    };
    for (const Sdf_PrimData* spec : Usd_GetPrimIndex(data, path).specs) {
        for (const auto& prop : spec->properties) {
            if (!attributesOnly || !prop->isRelationship) {
                add(prop->name);
            }
        }
    }
    if (!authoredOnly) {
        for (const Usd_SchemaProperty& def :
             Usd_GetSchemaProperties(Usd_ComposedTypeName(data, path))) {
            add(def.name);
        }
    }
    if (attributesOnly) {
        // An authored relationship wins over a schema attribute of the same name.
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const TfToken& name) {
                                       // The strongest definition decides, so this also drops a
                                       // name whose weaker spec is an attribute under a stronger
                                       // relationship; the collecting loop looked at each spec
                                       // alone and let it in.
                                       return Usd_DefiningKind(data, path.AppendProperty(name)) !=
                                              Usd_PropertyKind::Attribute;
                                   }),
                    names.end());
    }
    // Dictionary order compares runs of digits as numbers, so a2 sorts before a10.
    std::sort(names.begin(), names.end(), [](const TfToken& a, const TfToken& b) {
        return TfDictionaryLessThan()(a.GetString(), b.GetString());
    });
    return names;
}

// A property that neither a spec nor the schema defines gets the general property type, so
// GetProperty can still return a handle that carries the path.
UsdObjType _KindOf(const Sdf_LayerData& data, const SdfPath& propPath) {
    switch (Usd_DefiningKind(data, propPath)) {
        case Usd_PropertyKind::Attribute:
            return UsdTypeAttribute;
        case Usd_PropertyKind::Relationship:
            return UsdTypeRelationship;
        default:
            return UsdTypeProperty;
    }
}

}  // namespace

SdfSpecifier UsdPrim::GetSpecifier() const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    // The root is reported as defined without a look at its index.
    if (_path.IsAbsoluteRootPath()) {
        return SdfSpecifierDef;
    }
    return Usd_ComposedSpecifier(Usd_GetPrimIndex(data, _path));
}

bool UsdPrim::SetSpecifier(SdfSpecifier specifier) const {
    const UsdStage* stage = _GetStage();
    if (_path.IsAbsoluteRootPath()) {
        return false;
    }
    // Authors in the root layer, adding a spec there if the prim has none, for example when it
    // exists only through a class it inherits.
    Sdf_PrimData* spec = Usd_AuthorPrimSpec(stage, _path);
    if (!spec) {
        return false;
    }
    spec->specifier = specifier;
    return true;
}

const TfToken& UsdPrim::GetTypeName() const {
    return Usd_ComposedTypeName(*Usd_GetData(_GetStage()), _path);
}

bool UsdPrim::SetTypeName(const TfToken& typeName) const {
    const UsdStage* stage = _GetStage();
    if (_path.IsAbsoluteRootPath()) {
        return false;
    }
    Sdf_PrimData* spec = Usd_AuthorPrimSpec(stage, _path);
    if (!spec) {
        return false;
    }
    // The prim's own spec is the strongest in its index, so a non-empty name set here overrides
    // types from inherited classes. An empty one lets them show again.
    spec->typeName = typeName;
    return true;
}

bool UsdPrim::ClearTypeName() const {
    const UsdStage* stage = _GetStage();
    Sdf_PrimData* spec = Usd_GetData(stage)->GetPrim(_path);
    // The layer is marked dirty only if there was a type name to remove; otherwise the call
    // succeeds without a change. A type from a weaker spec still shows through afterwards.
    if (spec && !_path.IsAbsoluteRootPath() && !spec->typeName.IsEmpty()) {
        spec->typeName = TfToken();
        Sdf_SetLayerDirty(*stage->GetRootLayer());
    }
    return true;
}

// Asks the composed name, so a type that comes from an inherited class counts as authored too.
bool UsdPrim::HasAuthoredTypeName() const {
    return !GetTypeName().IsEmpty();
}

bool UsdPrim::IsActive() const {
    _GetStage();
    return Usd_ComputePrimFlags(*this)[Usd_PrimActiveFlag];
}

bool UsdPrim::SetActive(bool active) const {
    _GetStage();
    // The root is refused here, before SetMetadata, so that the error names the field and the kind
    // of spec.
    if (_path.IsAbsoluteRootPath()) {
        TF_CODING_ERROR(
            "Cannot set metadata. 'active' is not registered as valid metadata for spec type "
            "SdfSpecTypePseudoRoot.");
        return false;
    }
    return SetMetadata(TfToken("active"), VtValue(active));
}

bool UsdPrim::ClearActive() const {
    return ClearMetadata(TfToken("active"));
}

bool UsdPrim::HasAuthoredActive() const {
    return HasAuthoredMetadata(TfToken("active"));
}

// No load state is consulted: the answer is the same for each prim.
bool UsdPrim::IsLoaded() const {
    _GetStage();
    return true;
}

bool UsdPrim::IsModel() const {
    _GetStage();
    return Usd_ComputePrimFlags(*this)[Usd_PrimModelFlag];
}

bool UsdPrim::IsGroup() const {
    _GetStage();
    return Usd_ComputePrimFlags(*this)[Usd_PrimGroupFlag];
}

bool UsdPrim::IsAbstract() const {
    _GetStage();
    return Usd_ComputePrimFlags(*this)[Usd_PrimAbstractFlag];
}

bool UsdPrim::IsDefined() const {
    _GetStage();
    return Usd_ComputePrimFlags(*this)[Usd_PrimDefinedFlag];
}

// Looks at the composed specifier alone, where IsDefined reads a computed flag.
bool UsdPrim::HasDefiningSpecifier() const {
    return SdfIsDefiningSpecifier(GetSpecifier());
}

// Instancing is not modelled here, so this and IsPrototype give a constant answer.
bool UsdPrim::IsInstance() const {
    _GetStage();
    return false;
}

bool UsdPrim::IsPrototype() const {
    _GetStage();
    return false;
}

bool UsdPrim::IsPseudoRoot() const {
    return _path.IsAbsoluteRootPath() && IsValid();
}

// Needs less than the other queries: an expired prim can still return its parent as long as that
// parent is on the stage. This is why the stage pointer is read directly here.
UsdPrim UsdPrim::GetParent() const {
    // A null prim, or an expired one whose parent is gone as well, has no parent to walk to.
    const UsdStage* stage = get_pointer(_stage);
    if (_path.IsEmpty() ||
        (!Usd_PrimExists(stage, _path) && !Usd_PrimExists(stage, _path.GetParentPath()))) {
        Usd_ThrowExpiredPrimAccessError(_path);
    }
    // The root is the top of the tree, so its parent is a null prim and not an error; a loop that
    // walks upwards can stop on it.
    if (_path.IsAbsoluteRootPath()) {
        return UsdPrim();
    }
    return UsdPrim(_stage, _path.GetParentPath());
}

UsdPrim UsdPrim::GetNextSibling() const {
    return GetFilteredNextSibling(UsdPrimDefaultPredicate);
}

// Composes the parent's children and returns the first one after this prim that passes the
// predicate. A null prim throws, while an expired prim or the root gives a null prim.
UsdPrim UsdPrim::GetFilteredNextSibling(const Usd_PrimFlagsPredicate& predicate) const {
    if (_path.IsEmpty()) {
        Usd_ThrowExpiredPrimAccessError(_path);
    }
    if (!IsValid() || _path.IsAbsoluteRootPath()) {
        return UsdPrim();
    }
    const SdfPath parentPath = _path.GetParentPath();
    bool seen = false;
    for (const TfToken& name : _ComposedChildNames(*Usd_GetData(get_pointer(_stage)), parentPath)) {
        const UsdPrim sibling(_stage, parentPath.AppendChild(name));
        // The flag is set only after this test, so the prim never returns itself. From B among A,
        // B and C, A is passed over, B sets the flag, and C is the first that can be returned.
        if (seen && predicate(sibling)) {
            return sibling;
        }
        seen = seen || name == _path.GetNameToken();
    }
    return UsdPrim();
}

// Applies no predicate, so a child that GetChildren filters out can still be found by name.
UsdPrim UsdPrim::GetChild(const TfToken& name) const {
    const UsdStage* stage = _GetStage();
    // The name has to be a plain identifier before it can become a path element; anything else
    // means there is no such child.
    if (!SdfPath::IsValidIdentifier(name.GetString())) {
        return UsdPrim();
    }
    const SdfPath childPath = _path.AppendChild(name);
    return Usd_PrimExists(stage, childPath) ? UsdPrim(_stage, childPath) : UsdPrim();
}

UsdPrim::SiblingRange UsdPrim::GetChildren() const {
    return GetFilteredChildren(UsdPrimDefaultPredicate);
}

UsdPrim::SiblingRange UsdPrim::GetAllChildren() const {
    return GetFilteredChildren(UsdPrimAllPrimsPredicate);
}

// The children are gathered once, up front, so the range is a snapshot: prims added to the stage
// later do not appear in it.
UsdPrim::SiblingRange UsdPrim::GetFilteredChildren(const Usd_PrimFlagsPredicate& predicate) const {
    auto prims = std::make_shared<std::vector<UsdPrim>>();
    for (const TfToken& name : GetFilteredChildrenNames(predicate)) {
        prims->push_back(UsdPrim(_stage, _path.AppendChild(name)));
    }
    // The size must be read before the move below, which leaves prims null.
    const size_t n = prims->size();
    // Both iterators share ownership of the vector, so it outlives this call for as long as one of
    // them is kept.
    std::shared_ptr<const std::vector<UsdPrim>> shared = std::move(prims);
    return SiblingRange(SiblingIterator(shared, 0), SiblingIterator(shared, n));
}

TfTokenVector UsdPrim::GetChildrenNames() const {
    return GetFilteredChildrenNames(UsdPrimDefaultPredicate);
}

TfTokenVector UsdPrim::GetAllChildrenNames() const {
    return GetFilteredChildrenNames(UsdPrimAllPrimsPredicate);
}

TfTokenVector UsdPrim::GetFilteredChildrenNames(const Usd_PrimFlagsPredicate& predicate) const {
    // A null prim has no children to look at; an expired one has none left.
    if (_path.IsEmpty()) {
        Usd_ThrowExpiredPrimAccessError(_path);
    }
    TfTokenVector result;
    if (!IsValid()) {
        return result;
    }
    // The predicate works on a prim, so a handle is made for each name and only the names that
    // pass are kept, in composed order.
    for (const TfToken& name : _ComposedChildNames(*Usd_GetData(get_pointer(_stage)), _path)) {
        const UsdPrim child(_stage, _path.AppendChild(name));
        if (predicate(child)) {
            result.push_back(name);
        }
    }
    return result;
}

// Includes properties that only the schema defines, in dictionary order. An empty predicate
// accepts every name; it has to be tested first, because calling an empty std::function throws.
TfTokenVector UsdPrim::GetPropertyNames(const PropertyPredicateFunc& predicate) const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    TfTokenVector result;
    if (_path.IsAbsoluteRootPath()) {
        return result;
    }
    for (const TfToken& name : _PropertyNames(data, _path, false, false)) {
        if (!predicate || predicate(name)) {
            result.push_back(name);
        }
    }
    return result;
}

// Like GetPropertyNames, but a property the schema defines appears only if some spec has it.
TfTokenVector UsdPrim::GetAuthoredPropertyNames(const PropertyPredicateFunc& predicate) const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    TfTokenVector result;
    if (_path.IsAbsoluteRootPath()) {
        return result;
    }
    for (const TfToken& name : _PropertyNames(data, _path, true, false)) {
        if (!predicate || predicate(name)) {
            result.push_back(name);
        }
    }
    return result;
}

// The names are filtered before any handle is made, so the predicate sees names and not
// properties.
std::vector<UsdProperty> UsdPrim::GetProperties(const PropertyPredicateFunc& predicate) const {
    std::vector<UsdProperty> result;
    for (const TfToken& name : GetPropertyNames(predicate)) {
        result.push_back(GetProperty(name));
    }
    return result;
}

std::vector<UsdProperty> UsdPrim::GetAuthoredProperties(
    const PropertyPredicateFunc& predicate) const {
    std::vector<UsdProperty> result;
    for (const TfToken& name : GetAuthoredPropertyNames(predicate)) {
        result.push_back(GetProperty(name));
    }
    return result;
}

namespace {

// The colon is added so that only whole namespace parts match: "foo" becomes "foo:", which accepts
// foo:bar but not foobar. An empty namespace stays empty and accepts every name.
UsdPrim::PropertyPredicateFunc _InNamespace(const std::string& namespaces) {
    std::string prefix = namespaces;
    if (!prefix.empty() && prefix.back() != ':') {
        prefix += ':';
    }
    // The prefix is captured by value, because the returned function outlives this call.
    return [prefix](const TfToken& name) { return TfStringStartsWith(name.GetString(), prefix); };
}

}  // namespace

std::vector<UsdProperty> UsdPrim::GetPropertiesInNamespace(const std::string& namespaces) const {
    return GetProperties(_InNamespace(namespaces));
}

std::vector<UsdProperty> UsdPrim::GetAuthoredPropertiesInNamespace(
    const std::string& namespaces) const {
    return GetAuthoredProperties(_InNamespace(namespaces));
}

// Returns a null property for the root and for malformed names. For a well-formed name the handle
// is made whether or not something defines the property; HasProperty tests it with IsValid.
UsdProperty UsdPrim::GetProperty(const TfToken& propName) const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    if (_path.IsAbsoluteRootPath() || !SdfPath::IsValidNamespacedIdentifier(propName.GetString())) {
        return UsdProperty();
    }
    const SdfPath path = _path.AppendProperty(propName);
    return UsdProperty(_KindOf(data, path), _stage, path);
}

bool UsdPrim::HasProperty(const TfToken& propName) const {
    return GetProperty(propName).IsValid();
}

// Removes only the root layer's spec at this prim's own path. The property can still exist
// afterwards through an inherited class or the schema. The result is false, and the layer stays
// unmarked, when there was no such spec.
bool UsdPrim::RemoveProperty(const TfToken& propName) {
    const UsdStage* stage = _GetStage();
    Sdf_PrimData* spec = Usd_GetData(stage)->GetPrim(_path);
    if (spec && spec->RemoveProperty(propName)) {
        Sdf_SetLayerDirty(*stage->GetRootLayer());
        return true;
    }
    return false;
}

// The names have already been reduced to those whose strongest definition is an attribute, so the
// handles can be typed without asking again.
std::vector<UsdAttribute> UsdPrim::GetAttributes() const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    std::vector<UsdAttribute> result;
    if (_path.IsAbsoluteRootPath()) {
        return result;
    }
    for (const TfToken& name : _PropertyNames(data, _path, false, true)) {
        result.push_back(UsdAttribute(UsdTypeAttribute, _stage, _path.AppendProperty(name)));
    }
    return result;
}

// Leaves out attributes that only the schema supplies.
std::vector<UsdAttribute> UsdPrim::GetAuthoredAttributes() const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    std::vector<UsdAttribute> result;
    if (_path.IsAbsoluteRootPath()) {
        return result;
    }
    for (const TfToken& name : _PropertyNames(data, _path, true, true)) {
        result.push_back(UsdAttribute(UsdTypeAttribute, _stage, _path.AppendProperty(name)));
    }
    return result;
}

// Does not look at the stage: a null prim gives a null attribute, and otherwise the handle is made
// even if no such attribute exists. Callers test it for validity, as HasAttribute does.
UsdAttribute UsdPrim::GetAttribute(const TfToken& attrName) const {
    if (_path.IsEmpty() || _path.IsAbsoluteRootPath() ||
        !SdfPath::IsValidNamespacedIdentifier(attrName.GetString())) {
        return UsdAttribute();
    }
    return UsdAttribute(UsdTypeAttribute, _stage, _path.AppendProperty(attrName));
}

bool UsdPrim::HasAttribute(const TfToken& attrName) const {
    return GetAttribute(attrName).IsValid();
}

// Makes sure the root layer has a spec for the attribute and returns its handle. The checks for
// name, type and conflicts come before any authoring, so a refused call leaves the layer
// unchanged.
UsdAttribute UsdPrim::CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName,
                                      bool custom, SdfVariability variability) const {
    const UsdStage* stage = _GetStage();
    if (_path.IsAbsoluteRootPath()) {
        TF_CODING_ERROR("Cannot create attribute '%s' on the pseudo-root", name.GetText());
        return UsdAttribute();
    }
    if (!SdfPath::IsValidNamespacedIdentifier(name.GetString())) {
        TF_CODING_ERROR("Cannot create attribute spec on <%s> with invalid name '%s'",
                        _path.GetText(), name.GetText());
        return UsdAttribute();
    }
    const SdfPath path = _path.AppendProperty(name);
    Sdf_LayerData* data = Usd_GetData(stage);
    const Usd_SchemaProperty* def = Usd_SchemaPropertyOf(*data, path);
    // A missing type is accepted if the schema defines the property, since the new spec then takes
    // its type from there.
    if (!typeName && !def) {
        TF_CODING_ERROR("Cannot create attribute spec <%s> with invalid type", path.GetText());
        return UsdAttribute();
    }
    // Read before the spec is authored, because afterwards the new spec would be among them and
    // the test for a brand new property further down could never hold.
    const auto specs = Usd_PropertySpecs(*data, path);
    // An attribute and a relationship cannot share a name; the strongest spec tells which one is
    // there.
    if (!specs.empty() && specs.front()->isRelationship) {
        TF_CODING_ERROR("Cannot create attribute <%s>: a relationship of that name exists",
                        path.GetText());
        return UsdAttribute();
    }
    // A new spec takes the schema's definition, else the composed property's; only a property
    // nothing defines yet takes what was asked for.
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(stage, path);
    if (!spec) {
        return UsdAttribute();
    }
    // For a property that a spec or the schema already defines, the requested type, custom flag
    // and variability are ignored. Asking for a float where a double exists returns the double
    // attribute.
    if (specs.empty() && !def) {
        spec->typeName = typeName.GetAsToken();
        spec->custom = custom;
        spec->variability = variability;
    }
    return UsdAttribute(UsdTypeAttribute, _stage, path);
}

// Short form for attributes outside a schema: custom is set to true.
UsdAttribute UsdPrim::CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName,
                                      SdfVariability variability) const {
    return CreateAttribute(name, typeName, true, variability);
}

// As with GetAttribute, the handle is returned without a check that the relationship exists.
UsdRelationship UsdPrim::GetRelationship(const TfToken& relName) const {
    if (_path.IsEmpty() || _path.IsAbsoluteRootPath() ||
        !SdfPath::IsValidNamespacedIdentifier(relName.GetString())) {
        return UsdRelationship();
    }
    return UsdRelationship(UsdTypeRelationship, _stage, _path.AppendProperty(relName));
}

bool UsdPrim::HasRelationship(const TfToken& relName) const {
    return GetRelationship(relName).IsValid();
}

// Follows the steps of CreateAttribute, without a value type to check. Calling it again for an
// existing relationship returns a handle to the same one.
UsdRelationship UsdPrim::CreateRelationship(const TfToken& relName, bool custom) const {
    const UsdStage* stage = _GetStage();
    if (_path.IsAbsoluteRootPath()) {
        TF_CODING_ERROR("Cannot create relationship '%s' on the pseudo-root", relName.GetText());
        return UsdRelationship();
    }
    if (!SdfPath::IsValidNamespacedIdentifier(relName.GetString())) {
        TF_CODING_ERROR("Cannot create relationship spec on <%s> with invalid name '%s'",
                        _path.GetText(), relName.GetText());
        return UsdRelationship();
    }
    const SdfPath path = _path.AppendProperty(relName);
    // Taken before authoring, so that an empty list further down means that no spec had the
    // relationship before this call.
    const auto specs = Usd_PropertySpecs(*Usd_GetData(stage), path);
    if (!specs.empty() && !specs.front()->isRelationship) {
        TF_CODING_ERROR("Cannot create relationship <%s>: an attribute of that name exists",
                        path.GetText());
        return UsdRelationship();
    }
    Sdf_PropertyData* spec = Usd_AuthorPropertySpec(stage, path);
    if (!spec) {
        return UsdRelationship();
    }
    // The spec was just created, so its kind and custom flag are set here; a relationship that
    // already had a spec keeps its own custom flag.
    if (specs.empty()) {
        spec->isRelationship = true;
        spec->custom = custom;
    }
    return UsdRelationship(UsdTypeRelationship, _stage, path);
}

// Compares the schema type found for the prim's composed type name, so a type inherited from a
// class counts, and so do base types of the prim's type. A prim whose type name matches no known
// schema is of no type.
bool UsdPrim::IsA(const TfType& schemaType) const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    if (schemaType.IsUnknown()) {
        return false;
    }
    const TfType primType = Usd_FindSchemaType(Usd_ComposedTypeName(data, _path));
    return !primType.IsUnknown() && primType.IsA(schemaType);
}

// An identifier that no schema has turns into an unknown type, for which the other overload
// returns false.
bool UsdPrim::IsA(const TfToken& schemaIdentifier) const {
    _GetStage();
    return IsA(Usd_FindSchemaType(schemaIdentifier));
}

UsdInherits UsdPrim::GetInherits() const {
    return UsdInherits(*this);
}

SdfPathVector UsdInherits::GetAllDirectInherits() const {
    SdfPathVector paths;
    if (!_prim) {
        TF_CODING_ERROR("Invalid prim: %s", _prim.GetDescription().c_str());
        return paths;
    }
    const Sdf_LayerData* data = Usd_GetData(get_pointer(_prim.GetStage()));
    // Walks every spec in the index and not just the prim's own, so inherits written on an
    // inherited class are listed too. If A inherits B and the spec of B inherits C, asking A gives
    // B, then C.
    for (const Sdf_PrimData* spec : Usd_GetPrimIndex(*data, _prim.GetPath()).specs) {
        if (spec->hasInherits) {
            for (const SdfPath& p : spec->inherits.GetItems()) {
                // A class reached by more than one route is listed once, at the place of its
                // strongest mention.
                if (std::find(paths.begin(), paths.end(), p) == paths.end()) {
                    paths.push_back(p);
                }
            }
        }
    }
    return paths;
}

PXR_NAMESPACE_CLOSE_SCOPE
