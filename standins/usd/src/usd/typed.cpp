#include "pxr/usd/usd/typed.h"

#include "pxr/base/tf/diagnostic.h"

#include <map>
#include <mutex>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

struct _Hierarchy {
    std::mutex mutex;
    std::map<TfToken, TfToken> bases;  // schema identifier -> base identifier

    _Hierarchy() {
        const char* table[][2] = {
            {"Typed", "SchemaBase"},    {"Imageable", "Typed"},  {"Scope", "Imageable"},
            {"Xformable", "Imageable"}, {"Xform", "Xformable"},  {"Boundable", "Xformable"},
            {"Gprim", "Boundable"},     {"PointBased", "Gprim"}, {"Mesh", "PointBased"},
            {"Camera", "Xformable"},    {"Shader", "Typed"},     {"NodeGraph", "Typed"},
            {"Material", "NodeGraph"},
        };
        for (const auto& row : table) {
            bases[TfToken(row[0])] = TfToken(row[1]);
        }
    }
};

_Hierarchy& _GetHierarchy() {
    static _Hierarchy* hierarchy = new _Hierarchy;
    return *hierarchy;
}

}  // namespace

void Usd_RegisterTypedSchema(const TfToken& identifier, const TfToken& base) {
    _Hierarchy& h = _GetHierarchy();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.bases[identifier] = base;
}

bool UsdPrim::IsA(const TfToken& schemaIdentifier) const {
    if (schemaIdentifier.IsEmpty() || !IsValid()) {
        return false;
    }
    TfToken type = GetTypeName();
    static const TfToken schemaBase("SchemaBase");
    if (type == schemaIdentifier || schemaIdentifier == schemaBase) {
        return true;  // the common cases need no walk through the hierarchy
    }
    _Hierarchy& h = _GetHierarchy();
    std::lock_guard<std::mutex> lock(h.mutex);
    for (int depth = 0; depth < 32 && !type.IsEmpty(); ++depth) {
        if (type == schemaIdentifier) {
            return true;
        }
        const auto it = h.bases.find(type);
        if (it == h.bases.end()) {
            return false;
        }
        type = it->second;
    }
    return false;
}

UsdTyped::~UsdTyped() = default;

const TfTokenVector& UsdTyped::GetSchemaAttributeNames(bool) {
    static const TfTokenVector names;
    return names;
}

UsdTyped UsdTyped::Get(const UsdStagePtr& stage, const SdfPath& path) {
    if (!stage) {
        TF_CODING_ERROR("Invalid stage");
        return UsdTyped();
    }
    return UsdTyped(stage->GetPrimAtPath(path));
}

const TfToken& UsdTyped::_GetStaticSchemaIdentifier() {
    static const TfToken id("Typed");
    return id;
}

bool UsdTyped::_IsCompatible() const {
    return GetPrim().IsA(_GetSchemaIdentifier());
}

const TfToken& UsdTyped::_GetSchemaIdentifier() const {
    return _GetStaticSchemaIdentifier();
}

PXR_NAMESPACE_CLOSE_SCOPE
