/*
 * Collects the basic vocabulary of scene description: specifier, variability, permission and spec
 * type enums, time samples, role tokens and the table of value type names. The table is reached
 * through the static SdfValueTypeNames, whose _Init::New supplies the object. Its type cannot be
 * copied and has a private constructor, so code shares one table instead of making its own.
 * SdfValueBlock is a stateless marker stored where a value would otherwise go.
 */
#ifndef PXR_USD_SDF_TYPES_H
#define PXR_USD_SDF_TYPES_H

#include "pxr/base/tf/staticData.h"
#include "pxr/base/tf/staticTokens.h"
#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/api.h"
#include "pxr/usd/sdf/assetPath.h"
#include "pxr/usd/sdf/declareHandles.h"
#include "pxr/usd/sdf/valueTypeName.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

/// How a prim spec contributes: a definition, an override, or an abstract class.
enum SdfSpecifier { SdfSpecifierDef, SdfSpecifierOver, SdfSpecifierClass, SdfNumSpecifiers };

// Classes count as defining too: the result is false for SdfSpecifierOver alone.
inline bool SdfIsDefiningSpecifier(SdfSpecifier spec) {
    return spec != SdfSpecifierOver;
}

/// Whether an attribute may vary over time.
enum SdfVariability { SdfVariabilityVarying, SdfVariabilityUniform, SdfNumVariabilities };

// The last enumerator is a count, here 2, so a new permission must go before it. The other enums
// here follow the same pattern.
enum SdfPermission { SdfPermissionPublic, SdfPermissionPrivate, SdfNumPermissions };

// Unknown is fixed at 0, so a zero-initialized spec type reads as unknown. The values run on from
// there, Attribute being 1 and VariantSet 11, which makes SdfNumSpecTypes 12; inserting an entry
// in the middle shifts those after it.
enum SdfSpecType {
    SdfSpecTypeUnknown = 0,
    SdfSpecTypeAttribute,
    SdfSpecTypeConnection,
    SdfSpecTypeExpression,
    SdfSpecTypeMapper,
    SdfSpecTypeMapperArg,
    SdfSpecTypePrim,
    SdfSpecTypePseudoRoot,
    SdfSpecTypeRelationship,
    SdfSpecTypeRelationshipTarget,
    SdfSpecTypeVariant,
    SdfSpecTypeVariantSet,
    SdfNumSpecTypes
};

// Keyed by time and kept in ascending order, so the samples on either side of a time can be found
// with lower_bound. A NaN key would break that ordering.
typedef std::map<double, VtValue> SdfTimeSampleMap;

/// The value type name of the value's C++ type (role-less: GfVec3f gives float3).
SDF_API SdfValueTypeName SdfGetValueTypeNameForValue(const VtValue& value);

// clang-format off
#define SDF_VALUE_ROLE_NAME_TOKENS \
    (Point)                        \
    (Normal)                       \
    (Vector)                       \
    (Color)                        \
    (Frame)                        \
    (Transform)                    \
    (PointIndex)                   \
    (EdgeIndex)                    \
    (FaceIndex)                    \
    (Group)                        \
    (TextureCoordinate)
// clang-format on

TF_DECLARE_PUBLIC_TOKENS(SdfValueRoleNames, SDF_API, SDF_VALUE_ROLE_NAME_TOKENS);

SDF_DECLARE_HANDLES(SdfLayer);

/// The value type names known to this scene description, used as
/// SdfValueTypeNames->Float.
class Sdf_ValueTypeNamesType {
    // Copying is ruled out so that the names are always read from the shared table.
    Sdf_ValueTypeNamesType(const Sdf_ValueTypeNamesType&) = delete;
    Sdf_ValueTypeNamesType& operator=(const Sdf_ValueTypeNamesType&) = delete;

public:
    SdfValueTypeName Bool, UChar, Int, UInt, Int64, UInt64;
    SdfValueTypeName Float, Double, String, Token, Asset;
    SdfValueTypeName Int2, Int3, Int4;
    SdfValueTypeName Float2, Float3, Float4;
    SdfValueTypeName Double2, Double3, Double4;
    // From here the names carry roles. SdfGetValueTypeNameForValue gives role-less names, so a
    // point type cannot be recovered from a GfVec3f value alone; the role has to be kept with the
    // type name.
    SdfValueTypeName Point3f, Point3d;
    SdfValueTypeName Vector3f, Vector3d;
    SdfValueTypeName Normal3f, Normal3d;
    SdfValueTypeName Color3f, Color3d, Color4f, Color4d;
    SdfValueTypeName TexCoord2f, TexCoord2d, TexCoord3f, TexCoord3d;
    SdfValueTypeName Matrix4d, Frame4d;

    // Every scalar name above has its array counterpart in this block, in the same order. A new
    // type needs an entry in both.
    SdfValueTypeName BoolArray, UCharArray, IntArray, UIntArray, Int64Array, UInt64Array;
    SdfValueTypeName FloatArray, DoubleArray, StringArray, TokenArray, AssetArray;
    SdfValueTypeName Int2Array, Int3Array, Int4Array;
    SdfValueTypeName Float2Array, Float3Array, Float4Array;
    SdfValueTypeName Double2Array, Double3Array, Double4Array;
    SdfValueTypeName Point3fArray, Point3dArray;
    SdfValueTypeName Vector3fArray, Vector3dArray;
    SdfValueTypeName Normal3fArray, Normal3dArray;
    SdfValueTypeName Color3fArray, Color3dArray, Color4fArray, Color4dArray;
    SdfValueTypeName TexCoord2fArray, TexCoord2dArray, TexCoord3fArray, TexCoord3dArray;
    SdfValueTypeName Matrix4dArray, Frame4dArray;

    SDF_API ~Sdf_ValueTypeNamesType();

    // Factory passed to TfStaticData, which calls New when the table is first used.
    struct _Init {
        SDF_API static const Sdf_ValueTypeNamesType* New();
    };

private:
    // The constructor is private, and this friend is the one outside function allowed to call it.
    friend const Sdf_ValueTypeNamesType* Sdf_InitializeValueTypeNames();
    Sdf_ValueTypeNamesType();
};

// Built lazily on first access, so it can be used during static initialization of other
// translation units, whatever their order.
extern SDF_API TfStaticData<const Sdf_ValueTypeNamesType, Sdf_ValueTypeNamesType::_Init>
    SdfValueTypeNames;

/// A value that blocks weaker opinions ("None" in .usda text).
struct SdfValueBlock {
    // A block has no data, so any two are equal; the constant hash below agrees with that.
    bool operator==(const SdfValueBlock&) const { return true; }
    bool operator!=(const SdfValueBlock&) const { return false; }

private:
    friend inline size_t hash_value(const SdfValueBlock&) { return 0; }
};

SDF_API std::ostream& operator<<(std::ostream& out, const SdfValueBlock&);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
