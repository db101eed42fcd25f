/*
 * Gives short names to VtArray of common scalar, string, token, vector and matrix types, and
 * includes the headers that define those elements. The names are aliases, not new types, so a
 * VtValue made from a VtArray<int> is holding a VtIntArray.
 */
#ifndef PXR_BASE_VT_TYPES_H
#define PXR_BASE_VT_TYPES_H

#include "pxr/base/gf/half.h"
#include "pxr/base/gf/matrix4d.h"
#include "pxr/base/gf/matrix4f.h"
#include "pxr/base/gf/vec2d.h"
#include "pxr/base/gf/vec2f.h"
#include "pxr/base/gf/vec2h.h"
#include "pxr/base/gf/vec2i.h"
#include "pxr/base/gf/vec3d.h"
#include "pxr/base/gf/vec3f.h"
#include "pxr/base/gf/vec3h.h"
#include "pxr/base/gf/vec3i.h"
#include "pxr/base/gf/vec4d.h"
#include "pxr/base/gf/vec4f.h"
#include "pxr/base/gf/vec4h.h"
#include "pxr/base/gf/vec4i.h"
#include "pxr/base/tf/token.h"
#include "pxr/base/vt/api.h"
#include "pxr/base/vt/array.h"
#include "pxr/pxr.h"

#include <cstdint>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

typedef VtArray<bool> VtBoolArray;
/* Streams as a list of numbers, not as text, because each element goes through VtStreamOut. */
typedef VtArray<char> VtCharArray;
typedef VtArray<unsigned char> VtUCharArray;
typedef VtArray<short> VtShortArray;
typedef VtArray<unsigned short> VtUShortArray;
typedef VtArray<int> VtIntArray;
typedef VtArray<unsigned int> VtUIntArray;
/* int64_t is long on some platforms and long long on others. An array of the other one is a
   different type to VtValue, even at the same width. */
typedef VtArray<int64_t> VtInt64Array;
typedef VtArray<uint64_t> VtUInt64Array;
typedef VtArray<GfHalf> VtHalfArray;
typedef VtArray<float> VtFloatArray;
typedef VtArray<double> VtDoubleArray;
typedef VtArray<std::string> VtStringArray;
typedef VtArray<TfToken> VtTokenArray;
typedef VtArray<GfVec2d> VtVec2dArray;
typedef VtArray<GfVec2f> VtVec2fArray;
typedef VtArray<GfVec2h> VtVec2hArray;
typedef VtArray<GfVec2i> VtVec2iArray;
typedef VtArray<GfVec3d> VtVec3dArray;
typedef VtArray<GfVec3f> VtVec3fArray;
typedef VtArray<GfVec3h> VtVec3hArray;
typedef VtArray<GfVec3i> VtVec3iArray;
typedef VtArray<GfVec4d> VtVec4dArray;
typedef VtArray<GfVec4f> VtVec4fArray;
typedef VtArray<GfVec4h> VtVec4hArray;
typedef VtArray<GfVec4i> VtVec4iArray;
typedef VtArray<GfMatrix4d> VtMatrix4dArray;
typedef VtArray<GfMatrix4f> VtMatrix4fArray;

PXR_NAMESPACE_CLOSE_SCOPE

#endif
