/*
 * Turns the current value of a Maya plug into a VtValue of the C++ type that a USD attribute
 * wants. The SdfValueTypeName overload unpacks type and role and passes them to the TfType
 * overload, which picks a helper by the kind of Maya attribute. Except for enums, the wanted type
 * must exactly match one that the helper can build. A mismatch or an unsupported attribute gives
 * an empty VtValue, as does a failure reported while reading a compound, matrix or string.
 */
#include <mayaUsd/fileio/utils/writeUtil.h>

#include <maya/MFnAttribute.h>
#include <maya/MFnData.h>
#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnMatrixData.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnNumericData.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MString.h>
#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec2d.h>
#include <pxr/base/gf/vec2f.h>
#include <pxr/base/gf/vec2i.h>
#include <pxr/base/gf/vec3d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/gf/vec3i.h>
#include <pxr/base/gf/vec4d.h>
#include <pxr/base/gf/vec4f.h>
#include <pxr/usd/sdf/assetPath.h>
#include <pxr/usd/sdf/types.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Colours are taken as already linear when PIXMAYA_LINEAR_COLORS is on.
bool colors_are_linear() {
    // Read on each call, so a change to the variable takes effect at the next colour.
    const char* value = std::getenv("PIXMAYA_LINEAR_COLORS");
    if (!value) {
        return false;
    }
    std::string text(value);
    for (char& c : text) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Other text, such as "0", leaves the setting off, just as an unset variable does.
    return text == "1" || text == "true" || text == "yes" || text == "on";
}

// A plain 2.2 power curve: 0 and 1 stay put, and 0.5 becomes about 0.218.
double to_linear(double c) {
    return std::pow(c, 2.2);
}

// The lookup runs once for each T and is then reused. The test is equality, so a type derived from
// T does not match.
template <class T>
bool is(const TfType& type) {
    static const TfType wanted = TfType::Find<T>();
    return type == wanted;
}

// Component values of a compound numeric plug, as doubles.
bool read_components(const MPlug& plug, unsigned int count, double* out) {
    // Keeps child(i) in range. Children beyond count are ignored.
    if (plug.numChildren() < count) {
        return false;
    }
    for (unsigned int i = 0; i < count; ++i) {
        MStatus status;
        const MPlug child = plug.child(i, &status);
        if (!status) {
            return false;
        }
        // On a failure here, out may already hold earlier components, so the caller must discard
        // it when the result is false.
        out[i] = child.asDouble(&status);
        if (!status) {
            return false;
        }
    }
    return true;
}

// Components travel as doubles and take the wanted precision only at the end, so a float compound
// can fill a GfVec3d and a double compound a GfVec3f. The count must not exceed 4, the size of v.
// The integral flag keeps integer plugs to integer vectors and the others to floating point
// vectors.
VtValue compound_value(const MPlug& plug, unsigned int count, bool integral, const TfType& type,
                       const TfToken& role, bool linearizeColors) {
    double v[4] = {0, 0, 0, 0};
    if (!read_components(plug, count, v)) {
        return VtValue();
    }
    // Done before the type is chosen, so float and double results get the same curve: (0.5, 1, 0)
    // becomes about (0.218, 1, 0).
    if (linearizeColors && role == SdfValueRoleNames->Color && !colors_are_linear()) {
        // RGB only: a fourth component is alpha.
        for (unsigned int i = 0; i < count && i < 3; ++i) {
            v[i] = to_linear(v[i]);
        }
    }
    // A double holds every 32-bit int exactly, so the trip through v does not by itself change an
    // integer.
    if (integral) {
        if (count == 2 && is<GfVec2i>(type)) {
            return VtValue(GfVec2i(static_cast<int>(v[0]), static_cast<int>(v[1])));
        }
        if (count == 3 && is<GfVec3i>(type)) {
            return VtValue(
                GfVec3i(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2])));
        }
        return VtValue();
    }
    switch (count) {
        case 2:
            if (is<GfVec2f>(type)) {
                return VtValue(GfVec2f(static_cast<float>(v[0]), static_cast<float>(v[1])));
            }
            if (is<GfVec2d>(type)) {
                return VtValue(GfVec2d(v[0], v[1]));
            }
            break;
        case 3:
            if (is<GfVec3f>(type)) {
                return VtValue(GfVec3f(static_cast<float>(v[0]), static_cast<float>(v[1]),
                                       static_cast<float>(v[2])));
            }
            if (is<GfVec3d>(type)) {
                return VtValue(GfVec3d(v[0], v[1], v[2]));
            }
            break;
        case 4:
            if (is<GfVec4f>(type)) {
                return VtValue(GfVec4f(static_cast<float>(v[0]), static_cast<float>(v[1]),
                                       static_cast<float>(v[2]), static_cast<float>(v[3])));
            }
            if (is<GfVec4d>(type)) {
                return VtValue(GfVec4d(v[0], v[1], v[2], v[3]));
            }
            break;
        default:
            break;
    }
    return VtValue();
}

VtValue matrix_value(const MPlug& plug, const TfType& type) {
    // The type is tested first, so a mismatch costs no evaluation of the plug.
    if (!is<GfMatrix4d>(type)) {
        return VtValue();
    }
    MStatus status;
    const MObject data = plug.asMObject(&status);
    if (!status) {
        return VtValue();
    }
    const MFnMatrixData fn(data, &status);
    if (!status) {
        return VtValue();
    }
    const MMatrix& m = fn.matrix(&status);
    if (!status) {
        return VtValue();
    }
    // Maya and Gf both store rows and multiply points as row vectors, so the elements are copied
    // without a transpose. The copy is made while fn and data are still alive.
    return VtValue(GfMatrix4d(m.matrix));
}

// One Maya string can serve as an asset path, a plain string or a token; the wanted type decides
// which.
VtValue string_value(const MPlug& plug, const TfType& type) {
    MStatus status;
    const MString value = plug.asString(&status);
    if (!status) {
        return VtValue();
    }
    const std::string text(value.asChar());
    if (is<SdfAssetPath>(type)) {
        // Not resolved: the authored text as it is.
        return VtValue(SdfAssetPath(text));
    }
    if (is<std::string>(type)) {
        return VtValue(text);
    }
    if (is<TfToken>(type)) {
        return VtValue(TfToken(text));
    }
    return VtValue();
}

// The unit type says how to read the plug, and the wanted type says whether that reading is
// acceptable. Scalars convert in just two ways: small integers widen to int, and a double may
// narrow to float.
VtValue numeric_value(const MPlug& plug, MFnNumericData::Type unit, const TfType& type,
                      const TfToken& role, bool linearizeColors) {
    switch (unit) {
        case MFnNumericData::kBoolean:
            return is<bool>(type) ? VtValue(plug.asBool()) : VtValue();
        case MFnNumericData::kByte:
        case MFnNumericData::kChar:
        case MFnNumericData::kShort:
        case MFnNumericData::kInt:
            return is<int>(type) ? VtValue(plug.asInt()) : VtValue();
        case MFnNumericData::kFloat:
            // Unlike the double case below, a float plug does not answer a request for double.
            return is<float>(type) ? VtValue(plug.asFloat()) : VtValue();
        case MFnNumericData::kDouble:
            if (is<float>(type)) {
                return VtValue(static_cast<float>(plug.asDouble()));
            }
            return is<double>(type) ? VtValue(plug.asDouble()) : VtValue();
        case MFnNumericData::k2Short:
        case MFnNumericData::k2Int:
            return compound_value(plug, 2, true, type, role, linearizeColors);
        case MFnNumericData::k3Short:
        case MFnNumericData::k3Int:
            return compound_value(plug, 3, true, type, role, linearizeColors);
        case MFnNumericData::k2Float:
        case MFnNumericData::k2Double:
            return compound_value(plug, 2, false, type, role, linearizeColors);
        case MFnNumericData::k3Float:
        case MFnNumericData::k3Double:
            return compound_value(plug, 3, false, type, role, linearizeColors);
        case MFnNumericData::k4Double:
            return compound_value(plug, 4, false, type, role, linearizeColors);
        default:
            return VtValue();
    }
}

}  // namespace

// The role must travel with the type, because a colour and a plain vector can share the same C++
// type and only the role tells them apart.
VtValue UsdMayaWriteUtil::GetVtValue(const MPlug& attrPlug, const SdfValueTypeName& typeName,
                                     const bool linearizeColors) {
    return GetVtValue(attrPlug, typeName.GetType(), typeName.GetRole(), linearizeColors);
}

VtValue UsdMayaWriteUtil::GetVtValue(const MPlug& attrPlug, const TfType& type, const TfToken& role,
                                     const bool linearizeColors) {
    if (attrPlug.isNull()) {
        return VtValue();
    }
    const MObject attr = attrPlug.attribute();
    // The value is the field's integer, not its label.
    if (attr.hasFn(MFn::kEnumAttribute)) {
        // Whatever was asked for.
        return VtValue(attrPlug.asInt());
    }
    if (attr.hasFn(MFn::kMatrixAttribute)) {
        return matrix_value(attrPlug, type);
    }
    if (attr.hasFn(MFn::kTypedAttribute)) {
        const MFnTypedAttribute fn(attr);
        switch (fn.attrType()) {
            case MFnData::kString:
                return string_value(attrPlug, type);
            // Matrices reach matrix_value by two routes: a matrix attribute above, or a typed
            // attribute holding matrix data here.
            case MFnData::kMatrix:
                return matrix_value(attrPlug, type);
            default:
                return VtValue();
        }
    }
    if (attr.hasFn(MFn::kNumericAttribute)) {
        const MFnNumericAttribute fn(attr);
        return numeric_value(attrPlug, fn.unitType(), type, role, linearizeColors);
    }
    // Distances and angles come in Maya's internal units, centimetres and radians, and are not
    // converted here.
    if (attr.hasFn(MFn::kUnitAttribute)) {
        if (is<float>(type)) {
            return VtValue(static_cast<float>(attrPlug.asDouble()));
        }
        return is<double>(type) ? VtValue(attrPlug.asDouble()) : VtValue();
    }
    return VtValue();
}

PXR_NAMESPACE_CLOSE_SCOPE
