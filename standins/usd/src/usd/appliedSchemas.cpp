// The API schemas applied to a prim, as its specs' apiSchemas list ops compose; names of no
// known API schema are kept in the specs but not applied.

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/vt/array.h"
#include "pxr/usd/sdf/layer.h"
#include "pxr/usd/usd/apiSchemaBase.h"
#include "pxr/usd/usd/prim.h"
#include "pxr/usd/usd/stage.h"
#include "usd/composition.h"
#include "usd/schemaDefs.h"

#include <algorithm>
#include <string>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Turns an edit name into the layer field that holds it; any name other than the four compared
// here selects the explicit list's key. The tokens are function statics, so the returned reference
// stays good after the call.
const TfToken& _Field(const char* op) {
    static const TfToken explicitKey("apiSchemas");
    static const TfToken deleted("delete apiSchemas");
    static const TfToken added("add apiSchemas");
    static const TfToken prepended("prepend apiSchemas");
    static const TfToken appended("append apiSchemas");
    // The copy makes the comparisons below compare characters; == on two const char* would compare
    // addresses.
    const std::string which(op);
    return which == "delete"    ? deleted
           : which == "add"     ? added
           : which == "prepend" ? prepended
           : which == "append"  ? appended
                                : explicitKey;
}

// Returns an empty list both when the field is missing and when it holds something other than a
// token array. A caller that must tell an authored empty list from no list has to test the key
// itself, as _Apply does for the explicit one.
TfTokenVector _Items(const Sdf_Fields& fields, const TfToken& key) {
    const auto it = fields.find(key);
    if (it == fields.end() || !it->second.IsHolding<VtArray<TfToken>>()) {
        return {};
    }
    const VtArray<TfToken>& items = it->second.UncheckedGet<VtArray<TfToken>>();
    return TfTokenVector(items.begin(), items.end());
}

void _Remove(TfTokenVector* list, const TfToken& name) {
    list->erase(std::remove(list->begin(), list->end(), name), list->end());
}

bool _Contains(const TfTokenVector& list, const TfToken& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// One spec's edits over the list of weaker specs.
void _Apply(const Sdf_Fields& fields, TfTokenVector* list) {
    // An explicit list replaces all that the weaker specs built up, even when it is empty, and the
    // other edits in the same spec are then ignored.
    if (fields.count(_Field(""))) {
        *list = _Items(fields, _Field(""));
        return;
    }
    // Deletes come first, so a name that the same spec both deletes and adds, appends or prepends
    // ends up in the list.
    for (const TfToken& name : _Items(fields, _Field("delete"))) {
        _Remove(list, name);
    }
    // An added name that is already present keeps its place, while an appended one moves to the
    // end. Over [A, B], adding A leaves [A, B] but appending A gives [B, A].
    for (const char* op : {"add", "append"}) {
        for (const TfToken& name : _Items(fields, _Field(op))) {
            if (std::string(op) == "append") {
                _Remove(list, name);
            }
            if (!_Contains(*list, name)) {
                list->push_back(name);
            }
        }
    }
    // The names are first taken out of the list, then put in front as one block in their own
    // order. Over [A, B, C], prepending [C, D] gives [C, D, A, B].
    const TfTokenVector prepended = _Items(fields, _Field("prepend"));
    for (const TfToken& name : prepended) {
        _Remove(list, name);
    }
    list->insert(list->begin(), prepended.begin(), prepended.end());
}

// An empty list erases the field, so that no edit without items is left in the spec.
void _Set(Sdf_Fields* fields, const TfToken& key, const TfTokenVector& items) {
    if (items.empty()) {
        fields->erase(key);
    } else {
        (*fields)[key] = VtValue(VtArray<TfToken>(items.begin(), items.end()));
    }
}

}  // namespace

TfTokenVector UsdPrim::GetAppliedSchemas() const {
    const Sdf_LayerData& data = *Usd_GetData(_GetStage());
    const std::vector<const Sdf_Fields*> specs = Usd_FieldsOf(data, _path);
    TfTokenVector list;
    // The specs come strongest first, so they are walked backwards: each _Apply call edits the
    // result of the weaker ones, and the strongest has the last word.
    for (auto it = specs.rbegin(); it != specs.rend(); ++it) {
        _Apply(**it, &list);
    }
    // Only API schemas that are known count.
    static const TfType apiBase = TfType::Find<UsdAPISchemaBase>();
    // Filtering waits until all specs are composed, so unknown names still take part in the edits
    // and are dropped only from the result. The lambda can use apiBase without a capture because
    // it is static.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const TfToken& name) {
                                  const TfType type = Usd_FindSchemaType(name);
                                  return type.IsUnknown() || !type.IsA(apiBase);
                              }),
               list.end());
    return list;
}

bool UsdPrim::HasAPI(const TfType& schemaType) const {
    const TfToken identifier = Usd_SchemaIdentifier(schemaType);
    return !identifier.IsEmpty() && HasAPI(identifier);
}

bool UsdPrim::HasAPI(const TfToken& schemaIdentifier) const {
    return _Contains(GetAppliedSchemas(), schemaIdentifier);
}

bool UsdPrim::ApplyAPI(const TfType& schemaType) const {
    const TfToken identifier = Usd_SchemaIdentifier(schemaType);
    if (identifier.IsEmpty()) {
        TF_CODING_ERROR("Cannot apply an unknown API schema type '%s'.",
                        schemaType.GetTypeName().c_str());
        return false;
    }
    return AddAppliedSchema(identifier);
}

// The name is not checked against the known schemas: an unknown one is written to the spec, but
// GetAppliedSchemas leaves it out.
bool UsdPrim::ApplyAPI(const TfToken& schemaIdentifier) const {
    return AddAppliedSchema(schemaIdentifier);
}

bool UsdPrim::AddAppliedSchema(const TfToken& appliedSchemaName) const {
    const UsdStage* stage = _GetStage();
    if (_path.IsAbsoluteRootPath() || appliedSchemaName.IsEmpty()) {
        TF_CODING_ERROR("Cannot apply an API schema to %s.", _path.GetText());
        return false;
    }
    // The edit goes to the root layer's spec, which is made if the prim has none there.
    Sdf_PrimData* spec = Usd_AuthorPrimSpec(stage, _path);
    if (!spec) {
        return false;
    }
    Sdf_Fields& fields = spec->fields;
    // Since _Apply ignores the other edits next to an explicit list, the name has to join that
    // list to have an effect.
    if (fields.count(_Field(""))) {
        TfTokenVector items = _Items(fields, _Field(""));
        if (!_Contains(items, appliedSchemaName)) {
            items.push_back(appliedSchemaName);
            fields[_Field("")] = VtValue(VtArray<TfToken>(items.begin(), items.end()));
        }
        return true;
    }
    // A name this spec already prepends or appends keeps its position; nothing is written twice.
    if (_Contains(_Items(fields, _Field("prepend")), appliedSchemaName) ||
        _Contains(_Items(fields, _Field("append")), appliedSchemaName)) {
        return true;
    }
    // The spec should not both delete and prepend the name, so the delete goes first; _Set removes
    // the field if this was its last item.
    TfTokenVector deleted = _Items(fields, _Field("delete"));
    _Remove(&deleted, appliedSchemaName);
    _Set(&fields, _Field("delete"), deleted);
    TfTokenVector prepended = _Items(fields, _Field("prepend"));
    // The name goes behind those already prepended: with [A] in the field, applying B gives [A,
    // B], which still comes before everything from weaker specs.
    prepended.push_back(appliedSchemaName);
    _Set(&fields, _Field("prepend"), prepended);
    return true;
}

PXR_NAMESPACE_CLOSE_SCOPE
