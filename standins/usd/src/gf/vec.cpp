/*
 * Stream output for GfHalf and the two-, three- and four-component vectors. Each vector operator
 * forwards to _StreamVec, which writes the components as "(a, b, c)" and lets overload resolution
 * on _Out choose the number format.
 */
#include "pxr/base/gf/half.h"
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
#include "pxr/base/tf/stringUtils.h"

#include <ostream>

PXR_NAMESPACE_OPEN_SCOPE

namespace {
// Wrapping the value hands its formatting to TfStreamFloat instead of the stream's own float
// output.
inline TfStreamFloat _Out(float v) {
    return TfStreamFloat(v);
}
// Every half value is exactly representable as a float, so widening loses nothing.
inline TfStreamFloat _Out(GfHalf v) {
    return TfStreamFloat(float(v));
}
inline TfStreamDouble _Out(double v) {
    return TfStreamDouble(v);
}
// Passes integers through unchanged, so that _StreamVec can call _Out for any component type.
inline int _Out(int v) {
    return v;
}

// V must offer a static `dimension` and indexing; the separator goes before each component except
// the first.
template <class V>
std::ostream& _StreamVec(std::ostream& out, const V& v) {
    out << '(';
    for (size_t i = 0; i < V::dimension; ++i)
        out << (i ? ", " : "") << _Out(v[i]);
    return out << ')';
}
}  // namespace

// Uses the same wrapper as _Out, so a lone half prints just like one inside a vector.
std::ostream& operator<<(std::ostream& out, GfHalf h) {
    return out << TfStreamFloat(float(h));
}
std::ostream& operator<<(std::ostream& out, GfVec2d const& v) {
    return _StreamVec(out, v);
}
std::ostream& operator<<(std::ostream& out, GfVec2f const& v) {
    return _StreamVec(out, v);
}
std::ostream& operator<<(std::ostream& out, GfVec2h const& v) {
    return _StreamVec(out, v);
}
// Integer components use the stream's own formatting, so flags such as std::hex affect them.
std::ostream& operator<<(std::ostream& out, GfVec2i const& v) {
    return _StreamVec(out, v);
}
std::ostream& operator<<(std::ostream& out, GfVec3d const& v) {
    return _StreamVec(out, v);
}
std::ostream& operator<<(std::ostream& out, GfVec3f const& v) {
    return _StreamVec(out, v);
}
std::ostream& operator<<(std::ostream& out, GfVec3h const& v) {
    return _StreamVec(out, v);
}
std::ostream& operator<<(std::ostream& out, GfVec3i const& v) {
    return _StreamVec(out, v);
}
std::ostream& operator<<(std::ostream& out, GfVec4d const& v) {
    return _StreamVec(out, v);
}
std::ostream& operator<<(std::ostream& out, GfVec4f const& v) {
    return _StreamVec(out, v);
}
std::ostream& operator<<(std::ostream& out, GfVec4h const& v) {
    return _StreamVec(out, v);
}
std::ostream& operator<<(std::ostream& out, GfVec4i const& v) {
    return _StreamVec(out, v);
}

PXR_NAMESPACE_CLOSE_SCOPE
