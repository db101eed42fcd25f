// The typed schemas of UsdGeom the host models: their types, the properties they define with
// their fallbacks, and their attribute accessors.
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/registryManager.h"
#include "pxr/base/tf/type.h"
#include "pxr/base/vt/types.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/usdGeom/boundable.h"
#include "pxr/usd/usdGeom/gprim.h"
#include "pxr/usd/usdGeom/imageable.h"
#include "pxr/usd/usdGeom/mesh.h"
#include "pxr/usd/usdGeom/pointBased.h"
#include "pxr/usd/usdGeom/scope.h"
#include "pxr/usd/usdGeom/tokens.h"
#include "pxr/usd/usdGeom/xform.h"
#include "pxr/usd/usdGeom/xformable.h"
#include "usd/schemaDefs.h"

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Builds one entry for the registrations below and leaves its metadata empty. An empty VtValue as
// fallback means the schema gives no value at all, which differs from a fallback that holds false
// or an empty array.
Usd_SchemaProperty _Property(const TfToken& name, const SdfValueTypeName& type,
                             SdfVariability variability, VtValue fallback) {
    Usd_SchemaProperty p;
    p.name = name;
    p.typeName = type;
    p.variability = variability;
    // The fallback arrives by value, so moving it avoids a second copy.
    p.fallback = std::move(fallback);
    return p;
}

}  // namespace

// Each class is defined before it is recorded, because Usd_RegisterSchema refuses an unknown type,
// and bases come before the classes derived from them. A list holds only what the class itself
// adds; the lookup by prim type name walks the ancestors and joins their lists. A Mesh prim so
// gets 6 properties of its own, 2 from PointBased, 2 from Gprim and 1 each from Boundable,
// Xformable and Imageable: 13 from this function. Repeating an inherited name in a derived class
// would override the base's definition there and in classes below it.
TF_REGISTRY_FUNCTION(TfType) {
    TfType::Define<UsdGeomImageable, TfType::Bases<UsdTyped>>();
    // As the root of the classes here, Imageable gives visibility to the rest of them. With no
    // opinion in any layer the value is "inherited", so a prim does not have to author it.
    Usd_RegisterSchema(TfType::Find<UsdGeomImageable>(), TfToken("Imageable"),
                       {_Property(UsdGeomTokens->visibility, SdfValueTypeNames->Token,
                                  SdfVariabilityVarying, VtValue(UsdGeomTokens->inherited))});
    TfType::Define<UsdGeomXformable, TfType::Bases<UsdGeomImageable>>();
    // There is no fallback, so a prim without an authored order has no value here rather than an
    // empty array. The property is uniform: the order of the operations is not meant to vary over
    // time, even where their values do.
    Usd_RegisterSchema(TfType::Find<UsdGeomXformable>(), TfToken("Xformable"),
                       {_Property(UsdGeomTokens->xformOpOrder, SdfValueTypeNames->TokenArray,
                                  SdfVariabilityUniform, VtValue())});
    TfType::Define<UsdGeomXform, TfType::Bases<UsdGeomXformable>>();
    // The list is empty but the call is still needed, since it ties the name "Xform" to the type.
    // Without it a lookup for an Xform prim would find no schema and return no properties, not
    // even the inherited xformOpOrder and visibility.
    Usd_RegisterSchema(TfType::Find<UsdGeomXform>(), TfToken("Xform"), {});
    TfType::Define<UsdGeomScope, TfType::Bases<UsdGeomImageable>>();
    // Derives from Imageable and not from Xformable, so a Scope prim has visibility but no
    // xformOpOrder.
    Usd_RegisterSchema(TfType::Find<UsdGeomScope>(), TfToken("Scope"), {});
    TfType::Define<UsdGeomBoundable, TfType::Bases<UsdGeomXformable>>();
    // Extent has no fallback, so a reader can tell bounds that were never authored from bounds
    // that were.
    Usd_RegisterSchema(TfType::Find<UsdGeomBoundable>(), TfToken("Boundable"),
                       {_Property(UsdGeomTokens->extent, SdfValueTypeNames->Float3Array,
                                  SdfVariabilityVarying, VtValue())});
    TfType::Define<UsdGeomGprim, TfType::Bases<UsdGeomBoundable>>();
    // Both properties have real fallbacks, so a prim with no opinion about them reads as
    // single-sided and right-handed.
    Usd_RegisterSchema(TfType::Find<UsdGeomGprim>(), TfToken("Gprim"),
                       {_Property(UsdGeomTokens->doubleSided, SdfValueTypeNames->Bool,
                                  SdfVariabilityUniform, VtValue(false)),
                        _Property(UsdGeomTokens->orientation, SdfValueTypeNames->Token,
                                  SdfVariabilityUniform, VtValue(UsdGeomTokens->rightHanded))});
    TfType::Define<UsdGeomPointBased, TfType::Bases<UsdGeomGprim>>();
    // Neither array has a fallback: a prim without authored points has no value for them, which is
    // not the same as having zero points.
    Usd_RegisterSchema(TfType::Find<UsdGeomPointBased>(), TfToken("PointBased"),
                       {_Property(UsdGeomTokens->points, SdfValueTypeNames->Point3fArray,
                                  SdfVariabilityVarying, VtValue()),
                        _Property(UsdGeomTokens->normals, SdfValueTypeNames->Normal3fArray,
                                  SdfVariabilityVarying, VtValue())});
    TfType::Define<UsdGeomMesh, TfType::Bases<UsdGeomPointBased>>();
    // The two face arrays have no fallback, since a mesh has no topology until it is authored.
    // holeIndices instead falls back to an empty array, so a mesh that says nothing about holes
    // reads as having none. The three token properties fall back to named settings, so they too
    // can be read without an authored opinion. Of the six only subdivisionScheme is uniform.
    Usd_RegisterSchema(
        TfType::Find<UsdGeomMesh>(), TfToken("Mesh"),
        {_Property(UsdGeomTokens->faceVertexIndices, SdfValueTypeNames->IntArray,
                   SdfVariabilityVarying, VtValue()),
         _Property(UsdGeomTokens->faceVertexCounts, SdfValueTypeNames->IntArray,
                   SdfVariabilityVarying, VtValue()),
         _Property(UsdGeomTokens->subdivisionScheme, SdfValueTypeNames->Token,
                   SdfVariabilityUniform, VtValue(UsdGeomTokens->catmullClark)),
         _Property(UsdGeomTokens->interpolateBoundary, SdfValueTypeNames->Token,
                   SdfVariabilityVarying, VtValue(UsdGeomTokens->edgeAndCorner)),
         _Property(UsdGeomTokens->faceVaryingLinearInterpolation, SdfValueTypeNames->Token,
                   SdfVariabilityVarying, VtValue(UsdGeomTokens->cornersPlus1)),
         _Property(UsdGeomTokens->holeIndices, SdfValueTypeNames->IntArray, SdfVariabilityVarying,
                   VtValue(VtIntArray()))});
}

// What every schema class here defines alike: its property names (those of its base first),
// Get, and its type and kind.
#define OCELON_USDGEOM_SCHEMA(Class, Base, ...)                                  \
    Class::~Class() = default;                                                   \
    const TfTokenVector& Class::GetSchemaAttributeNames(bool includeInherited) { \
        static const TfTokenVector local = {__VA_ARGS__};                        \
        static const TfTokenVector all = [] {                                    \
            TfTokenVector names = Base::GetSchemaAttributeNames(true);           \
            names.insert(names.end(), local.begin(), local.end());               \
            return names;                                                        \
        }();                                                                     \
        return includeInherited ? all : local;                                   \
    }                                                                            \
    Class Class::Get(const UsdStagePtr& stage, const SdfPath& path) {            \
        if (!stage) {                                                            \
            TF_CODING_ERROR("Invalid stage");                                    \
            return Class();                                                      \
        }                                                                        \
        return Class(stage->GetPrimAtPath(path));                                \
    }                                                                            \
    UsdSchemaKind Class::_GetSchemaKind() const {                                \
        return schemaKind;                                                       \
    }                                                                            \
    const TfType& Class::_GetStaticTfType() {                                    \
        static const TfType type = TfType::Find<Class>();                        \
        return type;                                                             \
    }                                                                            \
    const TfType& Class::_GetTfType() const {                                    \
        return _GetStaticTfType();                                               \
    }

// Define of a concrete schema class: a prim of its type name.
#define OCELON_USDGEOM_DEFINE(Class, TypeName)                           \
    Class Class::Define(const UsdStagePtr& stage, const SdfPath& path) { \
        if (!stage) {                                                    \
            TF_CODING_ERROR("Invalid stage");                            \
            return Class();                                              \
        }                                                                \
        return Class(stage->DefinePrim(path, TfToken(TypeName)));        \
    }

// The Get and Create accessors of a schema attribute.
#define OCELON_USDGEOM_ATTR(Class, Name, token, type, variability)                            \
    UsdAttribute Class::Get##Name##Attr() const {                                             \
        return GetPrim().GetAttribute(UsdGeomTokens->token);                                  \
    }                                                                                         \
    UsdAttribute Class::Create##Name##Attr(VtValue const& defaultValue, bool writeSparsely)   \
        const {                                                                               \
        return _CreateAttr(UsdGeomTokens->token, SdfValueTypeNames->type, false, variability, \
                           defaultValue, writeSparsely);                                      \
    }

// These expansions repeat what the registry function records, and nothing checks that the two
// agree. A new property needs its entry there, its token in the class's SCHEMA list and an ATTR
// line with the same type and variability; otherwise the name list, the accessors and the
// fallbacks drift apart. The string given to DEFINE must likewise equal the registered identifier,
// as it becomes the prim's type name. Only Xform, Scope and Mesh have a Define; the other classes
// serve as bases. A SCHEMA line with no tokens, as for Xform, gives an empty local list.
OCELON_USDGEOM_SCHEMA(UsdGeomImageable, UsdTyped, UsdGeomTokens->visibility)
OCELON_USDGEOM_ATTR(UsdGeomImageable, Visibility, visibility, Token, SdfVariabilityVarying)

OCELON_USDGEOM_SCHEMA(UsdGeomXformable, UsdGeomImageable, UsdGeomTokens->xformOpOrder)
OCELON_USDGEOM_ATTR(UsdGeomXformable, XformOpOrder, xformOpOrder, TokenArray, SdfVariabilityUniform)

OCELON_USDGEOM_SCHEMA(UsdGeomXform, UsdGeomXformable)
OCELON_USDGEOM_DEFINE(UsdGeomXform, "Xform")

OCELON_USDGEOM_SCHEMA(UsdGeomScope, UsdGeomImageable)
OCELON_USDGEOM_DEFINE(UsdGeomScope, "Scope")

OCELON_USDGEOM_SCHEMA(UsdGeomBoundable, UsdGeomXformable, UsdGeomTokens->extent)
OCELON_USDGEOM_ATTR(UsdGeomBoundable, Extent, extent, Float3Array, SdfVariabilityVarying)

OCELON_USDGEOM_SCHEMA(UsdGeomGprim, UsdGeomBoundable, UsdGeomTokens->doubleSided,
                      UsdGeomTokens->orientation)
OCELON_USDGEOM_ATTR(UsdGeomGprim, DoubleSided, doubleSided, Bool, SdfVariabilityUniform)
OCELON_USDGEOM_ATTR(UsdGeomGprim, Orientation, orientation, Token, SdfVariabilityUniform)

OCELON_USDGEOM_SCHEMA(UsdGeomPointBased, UsdGeomGprim, UsdGeomTokens->points,
                      UsdGeomTokens->normals)
OCELON_USDGEOM_ATTR(UsdGeomPointBased, Points, points, Point3fArray, SdfVariabilityVarying)
OCELON_USDGEOM_ATTR(UsdGeomPointBased, Normals, normals, Normal3fArray, SdfVariabilityVarying)

OCELON_USDGEOM_SCHEMA(UsdGeomMesh, UsdGeomPointBased, UsdGeomTokens->faceVertexIndices,
                      UsdGeomTokens->faceVertexCounts, UsdGeomTokens->subdivisionScheme,
                      UsdGeomTokens->interpolateBoundary,
                      UsdGeomTokens->faceVaryingLinearInterpolation, UsdGeomTokens->holeIndices)
OCELON_USDGEOM_DEFINE(UsdGeomMesh, "Mesh")
OCELON_USDGEOM_ATTR(UsdGeomMesh, FaceVertexIndices, faceVertexIndices, IntArray,
                    SdfVariabilityVarying)
OCELON_USDGEOM_ATTR(UsdGeomMesh, FaceVertexCounts, faceVertexCounts, IntArray,
                    SdfVariabilityVarying)
OCELON_USDGEOM_ATTR(UsdGeomMesh, SubdivisionScheme, subdivisionScheme, Token, SdfVariabilityUniform)
OCELON_USDGEOM_ATTR(UsdGeomMesh, InterpolateBoundary, interpolateBoundary, Token,
                    SdfVariabilityVarying)
OCELON_USDGEOM_ATTR(UsdGeomMesh, FaceVaryingLinearInterpolation, faceVaryingLinearInterpolation,
                    Token, SdfVariabilityVarying)
OCELON_USDGEOM_ATTR(UsdGeomMesh, HoleIndices, holeIndices, IntArray, SdfVariabilityVarying)

#undef OCELON_USDGEOM_SCHEMA
#undef OCELON_USDGEOM_DEFINE
#undef OCELON_USDGEOM_ATTR

PXR_NAMESPACE_CLOSE_SCOPE
