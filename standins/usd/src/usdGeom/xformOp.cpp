// Xform ops and the xformables that order them; visibility and the extent of points.
#include "pxr/usd/usdGeom/xformOp.h"

#include "pxr/base/gf/vec3d.h"
#include "pxr/base/gf/vec3f.h"
#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/vt/types.h"
#include "pxr/usd/sdf/types.h"
#include "pxr/usd/usdGeom/imageable.h"
#include "pxr/usd/usdGeom/pointBased.h"
#include "pxr/usd/usdGeom/tokens.h"
#include "pxr/usd/usdGeom/xformable.h"

#include <algorithm>
#include <cmath>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

const std::string kPrefix = "xformOp:";
// Marks an entry of xformOpOrder that applies the inverse of an op. The attribute's own name does
// not carry it, so an op and its inverse can share one attribute and one value.
const std::string kInvert = "!invert!";

struct _OpType {
    UsdGeomXformOp::Type type;
    const char* name;
};
// Read in both directions: GetOpTypeToken goes from type to name and GetOpTypeEnum from name to
// type. The spelling of the three-axis rotations matters too, because GetOpTransform takes the
// axis order from the letters after "rotate".
const _OpType kOpTypes[] = {
    {UsdGeomXformOp::TypeTranslate, "translate"}, {UsdGeomXformOp::TypeScale, "scale"},
    {UsdGeomXformOp::TypeRotateX, "rotateX"},     {UsdGeomXformOp::TypeRotateY, "rotateY"},
    {UsdGeomXformOp::TypeRotateZ, "rotateZ"},     {UsdGeomXformOp::TypeRotateXYZ, "rotateXYZ"},
    {UsdGeomXformOp::TypeRotateXZY, "rotateXZY"}, {UsdGeomXformOp::TypeRotateYXZ, "rotateYXZ"},
    {UsdGeomXformOp::TypeRotateYZX, "rotateYZX"}, {UsdGeomXformOp::TypeRotateZXY, "rotateZXY"},
    {UsdGeomXformOp::TypeRotateZYX, "rotateZYX"}, {UsdGeomXformOp::TypeOrient, "orient"},
    {UsdGeomXformOp::TypeTransform, "transform"},
};

// The rotation about one axis (0, 1, 2) by degrees, for row vectors.
GfMatrix4d _AxisRotation(int axis, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    GfMatrix4d m(1.0);
    // i and j are the two axes that follow the given one in cyclic order, which keeps the turn
    // right-handed for each axis. For axis 2 they are 0 and 1, so 90 degrees puts 1 in m[0][1] and
    // the row vector (1, 0, 0) becomes (0, 1, 0).
    const int i = (axis + 1) % 3;
    const int j = (axis + 2) % 3;
    m[i][i] = std::cos(a);
    m[i][j] = std::sin(a);
    m[j][i] = -std::sin(a);
    m[j][j] = std::cos(a);
    return m;
}

// Accepts a double or a float vector and widens the latter. For any other held type, or an empty
// value, it returns false and leaves out untouched, which lets GetOpTransform keep its identity
// matrix.
bool _Vec3(const VtValue& v, GfVec3d* out) {
    if (v.IsHolding<GfVec3d>()) {
        *out = v.UncheckedGet<GfVec3d>();
        return true;
    }
    if (v.IsHolding<GfVec3f>()) {
        const GfVec3f& f = v.UncheckedGet<GfVec3f>();
        *out = GfVec3d(f[0], f[1], f[2]);
        return true;
    }
    return false;
}

// The scalar counterpart of _Vec3, used for the single-axis rotations: double or float only, so a
// value that holds an int returns false.
bool _Scalar(const VtValue& v, double* out) {
    if (v.IsHolding<double>()) {
        *out = v.UncheckedGet<double>();
        return true;
    }
    if (v.IsHolding<float>()) {
        *out = v.UncheckedGet<float>();
        return true;
    }
    return false;
}

}  // namespace

UsdGeomXformOp::UsdGeomXformOp(const UsdAttribute& attr, bool isInverseOp)
    : _attr(attr), _isInverseOp(isInverseOp) {
    const std::string name = attr.GetName().GetString();
    // compare returns non-zero also for a name shorter than the prefix. Leaving here keeps the
    // value that the class gives _opType by default.
    if (!attr.IsValid() || name.compare(0, kPrefix.size(), kPrefix) != 0) {
        return;
    }
    // The type name lies between the prefix and the next colon. In "xformOp:translate:pivot" the
    // prefix takes 8 characters and the colon is at 17, so substr(8, 9) gives "translate". Without
    // a suffix, find returns npos and substr simply runs to the end of the name.
    const size_t end = name.find(':', kPrefix.size());
    _opType = GetOpTypeEnum(TfToken(name.substr(kPrefix.size(), end - kPrefix.size())));
}

bool UsdGeomXformOp::IsXformOp(const UsdAttribute& attr) {
    return attr.IsValid() && IsXformOp(attr.GetName());
}

// Works on attribute names and on entries of xformOpOrder alike, since a leading invert marker is
// removed first. The prefix alone is not enough: the type name after it must be in kOpTypes, so
// "xformOp:foo" is refused.
bool UsdGeomXformOp::IsXformOp(const TfToken& attrName) {
    std::string name = attrName.GetString();
    if (name.compare(0, kInvert.size(), kInvert) == 0) {
        name = name.substr(kInvert.size());
    }
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) {
        return false;
    }
    const size_t end = name.find(':', kPrefix.size());
    return GetOpTypeEnum(TfToken(name.substr(kPrefix.size(), end - kPrefix.size()))) != TypeInvalid;
}

// Builds the name that the constructor and IsXformOp take apart again. A translate with suffix
// "pivot" and inverse set gives "!invert!xformOp:translate:pivot"; without a suffix no trailing
// colon is added.
TfToken UsdGeomXformOp::GetOpName(const Type opType, const TfToken& opSuffix, bool inverse) {
    std::string name = kPrefix + GetOpTypeToken(opType).GetString();
    if (!opSuffix.IsEmpty()) {
        name += ":" + opSuffix.GetString();
    }
    return TfToken(inverse ? kInvert + name : name);
}

const TfToken& UsdGeomXformOp::GetOpTypeToken(Type const opType) {
    // Indexed by the enum value and built once, on the first call. The size relies on
    // TypeTransform being the largest value in kOpTypes; a larger one would write past the end of
    // the vector.
    static const std::vector<TfToken> tokens = [] {
        std::vector<TfToken> t(TypeTransform + 1);
        for (const _OpType& o : kOpTypes) {
            t[o.type] = TfToken(o.name);
        }
        return t;
    }();
    // The function returns a reference, so the empty token for out-of-range types must outlive the
    // call.
    static const TfToken invalid;
    return opType > TypeInvalid && opType <= TypeTransform ? tokens[opType] : invalid;
}

// The match is exact and case-sensitive, and a name that is not in the table gives TypeInvalid.
UsdGeomXformOp::Type UsdGeomXformOp::GetOpTypeEnum(TfToken const& opTypeToken) {
    for (const _OpType& o : kOpTypes) {
        if (opTypeToken == o.name) {
            return o.type;
        }
    }
    return TypeInvalid;
}

const SdfValueTypeName& UsdGeomXformOp::GetValueTypeName(const Type opType,
                                                         const Precision precision) {
    static const SdfValueTypeName invalid;
    // Only PrecisionDouble selects the double types. Half precision therefore gets the float types
    // as well, and reads back as PrecisionFloat.
    const bool single = precision != PrecisionDouble;
    switch (opType) {
        case TypeTranslate:
        case TypeScale:
        case TypeRotateXYZ:
        case TypeRotateXZY:
        case TypeRotateYXZ:
        case TypeRotateYZX:
        case TypeRotateZXY:
        case TypeRotateZYX:
            return single ? SdfValueTypeNames->Float3 : SdfValueTypeNames->Double3;
        case TypeRotateX:
        case TypeRotateY:
        case TypeRotateZ:
            return single ? SdfValueTypeNames->Float : SdfValueTypeNames->Double;
        // A matrix has a single value type here, whatever precision was asked for.
        case TypeTransform:
            return SdfValueTypeNames->Matrix4d;
        default:
            return invalid;
    }
}

// Float and Float3 report single precision and every other type reports double, including
// Matrix4d.
UsdGeomXformOp::Precision UsdGeomXformOp::GetPrecisionFromValueTypeName(
    const SdfValueTypeName& typeName) {
    if (typeName == SdfValueTypeNames->Float3 || typeName == SdfValueTypeNames->Float) {
        return PrecisionFloat;
    }
    return PrecisionDouble;
}

TfToken UsdGeomXformOp::GetOpName() const {
    // Restores the entry as it stands in xformOpOrder, with the marker that the attribute's name
    // lacks.
    return _isInverseOp ? TfToken(kInvert + _attr.GetName().GetString()) : _attr.GetName();
}

UsdGeomXformOp::Precision UsdGeomXformOp::GetPrecision() const {
    return GetPrecisionFromValueTypeName(_attr.GetTypeName());
}

GfMatrix4d UsdGeomXformOp::GetOpTransform(UsdTimeCode time) const {
    VtValue value;
    // An op that is not valid, or whose attribute yields no value at this time, contributes the
    // identity and so drops out of the product in GetLocalTransformation.
    if (!*this || !_attr.Get(&value, time)) {
        return GfMatrix4d(1.0);
    }
    return GetOpTransform(_opType, value, _isInverseOp);
}

GfMatrix4d UsdGeomXformOp::GetOpTransform(Type const opType, VtValue const& opVal,
                                          bool isInverseOp) {
    // The result stays the identity when opVal holds a type that the op does not accept; nothing
    // is reported, and the inverse of the identity is again the identity.
    GfMatrix4d m(1.0);
    GfVec3d v;
    double s = 0.0;
    switch (opType) {
        case TypeTranslate:
            if (_Vec3(opVal, &v)) {
                m.SetTranslate(v);
            }
            break;
        case TypeScale:
            if (_Vec3(opVal, &v)) {
                m.SetScale(v);
            }
            break;
        case TypeRotateX:
        case TypeRotateY:
        case TypeRotateZ:
            if (_Scalar(opVal, &s)) {
                // The subtraction gives axis 0, 1 or 2 only while the enum keeps TypeRotateX,
                // TypeRotateY and TypeRotateZ consecutive and in this order.
                m = _AxisRotation(opType - TypeRotateX, s);
            }
            break;
        case TypeRotateXYZ:
        case TypeRotateXZY:
        case TypeRotateYXZ:
        case TypeRotateYZX:
        case TypeRotateZXY:
        case TypeRotateZYX:
            if (_Vec3(opVal, &v)) {
                // The axes in the order they apply to a point, as the op's name spells them.
                const std::string order = GetOpTypeToken(opType).GetString().substr(6);
                // The components of v belong to X, Y and Z by index, not to the positions in the
                // name. For rotateZXY with (10, 20, 30) the loop applies Z by 30, then X by 10,
                // then Y by 20; with row vectors, each factor multiplied on the right acts after
                // those before it.
                for (char c : order) {
                    const int axis = c - 'X';
                    m *= _AxisRotation(axis, v[axis]);
                }
            }
            break;
        case TypeTransform:
            if (opVal.IsHolding<GfMatrix4d>()) {
                m = opVal.UncheckedGet<GfMatrix4d>();
            }
            break;
        default:
            break;
    }
    return isInverseOp ? m.GetInverse() : m;
}

// ---- UsdGeomXformable ------------------------------------------------------------------------

UsdGeomXformOp UsdGeomXformable::AddXformOp(UsdGeomXformOp::Type const opType,
                                            UsdGeomXformOp::Precision const precision,
                                            TfToken const& opSuffix, bool isInverseOp) const {
    // The attribute is looked up without the marker, while the order stores opName with it. Adding
    // a translate and then its inverse thus makes two entries over one attribute.
    const TfToken attrName = UsdGeomXformOp::GetOpName(opType, opSuffix, false);
    const TfToken opName = UsdGeomXformOp::GetOpName(opType, opSuffix, isInverseOp);
    VtTokenArray order;
    GetXformOpOrderAttr().Get(&order);
    // The full entry is compared, marker and suffix included, so a second op of the same type
    // needs its own suffix. The check comes before any authoring, and a duplicate leaves the prim
    // unchanged.
    if (std::find(order.begin(), order.end(), opName) != order.end()) {
        TF_CODING_ERROR("The xformOp '%s' already exists in xformOpOrder [%s].", opName.GetText(),
                        [&] {
                            std::string s;
                            for (const TfToken& t : order) {
                                s += (s.empty() ? "" : ", ") + t.GetString();
                            }
                            return s;
                        }()
                            .c_str());
        return UsdGeomXformOp();
    }
    // An attribute that already exists is reused with the type it has; precision matters only when
    // a new one is created.
    UsdAttribute attr = GetPrim().GetAttribute(attrName);
    if (!attr) {
        attr = GetPrim().CreateAttribute(
            attrName, UsdGeomXformOp::GetValueTypeName(opType, precision), false);
    }
    if (!attr) {
        return UsdGeomXformOp();
    }
    // A new op goes to the end of the order, which makes it the innermost: it acts on a point
    // before the ops added earlier.
    order.push_back(opName);
    CreateXformOpOrderAttr().Set(order);
    return UsdGeomXformOp(attr, isInverseOp);
}

UsdGeomXformOp UsdGeomXformable::AddTranslateOp(UsdGeomXformOp::Precision const precision,
                                                TfToken const& opSuffix, bool isInverseOp) const {
    return AddXformOp(UsdGeomXformOp::TypeTranslate, precision, opSuffix, isInverseOp);
}

UsdGeomXformOp UsdGeomXformable::AddScaleOp(UsdGeomXformOp::Precision const precision,
                                            TfToken const& opSuffix, bool isInverseOp) const {
    return AddXformOp(UsdGeomXformOp::TypeScale, precision, opSuffix, isInverseOp);
}

UsdGeomXformOp UsdGeomXformable::AddRotateXYZOp(UsdGeomXformOp::Precision const precision,
                                                TfToken const& opSuffix, bool isInverseOp) const {
    return AddXformOp(UsdGeomXformOp::TypeRotateXYZ, precision, opSuffix, isInverseOp);
}

// The precision has no effect on the attribute's type, as GetValueTypeName gives Matrix4d for each
// one.
UsdGeomXformOp UsdGeomXformable::AddTransformOp(UsdGeomXformOp::Precision const precision,
                                                TfToken const& opSuffix, bool isInverseOp) const {
    return AddXformOp(UsdGeomXformOp::TypeTransform, precision, opSuffix, isInverseOp);
}

namespace {
// An entry of xformOpOrder that names no attribute. It says that the prim does not inherit its
// parent's transform.
const TfToken kResetXformStack("!resetXformStack!");
}

bool UsdGeomXformable::SetResetXformStack(bool resetXform) const {
    VtTokenArray order;
    GetXformOpOrderAttr().Get(&order);
    const bool has = !order.empty() && order[0] == kResetXformStack;
    // Nothing is written when the order is already in the wanted state, so no needless opinion is
    // authored.
    if (resetXform == has) {
        return true;
    }
    VtTokenArray changed;
    if (resetXform) {
        changed.push_back(kResetXformStack);
    }
    // Copies the real ops in their order and drops each marker, so the result holds at most the
    // one placed at the front. Passing false turns [marker, a, b] into [a, b].
    for (const TfToken& t : order) {
        if (t != kResetXformStack) {
            changed.push_back(t);
        }
    }
    return CreateXformOpOrderAttr().Set(changed);
}

bool UsdGeomXformable::GetResetXformStack() const {
    VtTokenArray order;
    GetXformOpOrderAttr().Get(&order);
    return !order.empty() && order[0] == kResetXformStack;
}

// Resolves the entries of xformOpOrder to ops, outermost first. resetsXformStack may be null;
// otherwise it is set on every call, to false if no marker is met.
std::vector<UsdGeomXformOp> UsdGeomXformable::GetOrderedXformOps(bool* resetsXformStack) const {
    std::vector<UsdGeomXformOp> ops;
    VtTokenArray order;
    GetXformOpOrderAttr().Get(&order);
    if (resetsXformStack) {
        *resetsXformStack = false;
    }
    for (const TfToken& name : order) {
        if (name == kResetXformStack) {
            // Ops listed before the marker do not count, so the result holds only those that
            // follow it.
            ops.clear();
            if (resetsXformStack) {
                *resetsXformStack = true;
            }
            continue;
        }
        std::string attrName = name.GetString();
        const bool inverse = attrName.compare(0, kInvert.size(), kInvert) == 0;
        if (inverse) {
            attrName = attrName.substr(kInvert.size());
        }
        const UsdAttribute attr = GetPrim().GetAttribute(TfToken(attrName));
        if (!attr) {
            // An entry without its attribute is skipped with a warning, and the other ops still
            // take part in the transform.
            TF_WARN("Unable to get attribute associated with the xformOp '%s', on prim at <%s>.",
                    name.GetText(), GetPath().GetText());
            continue;
        }
        ops.emplace_back(attr, inverse);
    }
    return ops;
}

// Writes an empty order instead of removing the opinion, so it also hides an order from weaker
// layers. The op attributes stay on the prim with their values.
bool UsdGeomXformable::ClearXformOpOrder() const {
    return CreateXformOpOrderAttr().Set(VtTokenArray());
}

bool UsdGeomXformable::GetLocalTransformation(GfMatrix4d* transform, bool* resetsXformStack,
                                              const UsdTimeCode time) const {
    GfMatrix4d m(1.0);
    const std::vector<UsdGeomXformOp> ops = GetOrderedXformOps(resetsXformStack);
    // The first op of the order is the outermost: with row vectors it multiplies last.
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
        // For the order [translate (5, 0, 0), scale 2] the product is scale times translate, so a
        // point at x = 1 is first scaled to 2 and then moved to 7.
        m *= it->GetOpTransform(time);
    }
    *transform = m;
    // The result is true also for a prim without ops, whose transform is the identity.
    return true;
}

// ---- UsdGeomImageable and UsdGeomPointBased ------------------------------------------------

void UsdGeomImageable::MakeVisible(const UsdTimeCode& time) const {
    // Only this prim's opinion changes: "inherited" still leaves it hidden below an invisible
    // ancestor.
    CreateVisibilityAttr().Set(UsdGeomTokens->inherited, time);
}

void UsdGeomImageable::MakeInvisible(const UsdTimeCode& time) const {
    CreateVisibilityAttr().Set(UsdGeomTokens->invisible, time);
}

TfToken UsdGeomPointBased::GetNormalsInterpolation() const {
    TfToken interpolation;
    const UsdAttribute normals = GetNormalsAttr();
    if (normals && normals.GetMetadata(UsdGeomTokens->interpolation, &interpolation)) {
        return interpolation;
    }
    // Normals without authored interpolation, or no normals attribute at all, count as one normal
    // per vertex.
    return UsdGeomTokens->vertex;
}

// Does not create the normals attribute: without one, nothing is authored and the result is false.
bool UsdGeomPointBased::SetNormalsInterpolation(TfToken const& interpolation) {
    const UsdAttribute normals = GetNormalsAttr();
    if (!normals) {
        return false;
    }
    return normals.SetMetadata(UsdGeomTokens->interpolation, interpolation);
}

bool UsdGeomPointBased::ComputeExtent(const VtVec3fArray& points, VtVec3fArray* extent) {
    if (!extent) {
        return false;
    }
    extent->resize(2);
    // No points give an inverted box, with the minimum above the maximum. Merging it with another
    // box by min and max yields that other box, which a box at the origin would not.
    if (points.empty()) {
        (*extent)[0] = GfVec3f(std::numeric_limits<float>::max());
        (*extent)[1] = GfVec3f(std::numeric_limits<float>::lowest());
        return true;
    }
    // Starting from a real point keeps the origin out of the box unless the points reach it.
    GfVec3f lo = points[0];
    GfVec3f hi = points[0];
    for (const GfVec3f& p : points) {
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    }
    (*extent)[0] = lo;
    (*extent)[1] = hi;
    return true;
}

PXR_NAMESPACE_CLOSE_SCOPE
