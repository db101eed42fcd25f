/*
 * Small inline numeric helpers. Separate float and double overloads keep float arguments in float
 * precision.
 */
#ifndef PXR_BASE_GF_MATH_H
#define PXR_BASE_GF_MATH_H

#include "pxr/base/gf/api.h"
#include "pxr/pxr.h"

#include <cmath>

PXR_NAMESPACE_OPEN_SCOPE

inline bool GfIsClose(double a, double b, double epsilon) {
    /* The comparison is strict, so an epsilon of 0 rejects even equal values, and NaN is close to
       nothing. */
    return std::fabs(a - b) < epsilon;
}
inline double GfRadiansToDegrees(double radians) {
    return radians * (180.0 / M_PI);
}
inline double GfDegreesToRadians(double degrees) {
    return degrees * (M_PI / 180.0);
}
template <class T>
inline double GfSqr(const T& x) {
    /* The product is formed before widening to double, so an int square must fit in int. For a Gf
       vector it is the dot product. */
    return x * x;
}
inline double GfSqrt(double f) {
    return std::sqrt(f);
}
inline float GfSqrt(float f) {
    return std::sqrt(f);
}
inline double GfAbs(double f) {
    return std::fabs(f);
}
inline float GfAbs(float f) {
    return std::fabs(f);
}
inline double GfClamp(double value, double min, double max) {
    return value < min ? min : (value > max ? max : value);
}
inline float GfClamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
template <class T>
inline T GfLerp(double alpha, const T& a, const T& b) {
    /* Alpha is not clamped, so values outside 0 to 1 extrapolate. An integer T truncates: halfway
       between 1 and 2 gives 1. */
    return (1 - alpha) * a + alpha * b;
}
template <class T>
inline T GfMin(T a, T b) {
    /* A tie returns b here but a in GfMax, so the pair still yields both arguments. */
    return a < b ? a : b;
}
template <class T>
inline T GfMax(T a, T b) {
    return a < b ? b : a;
}

PXR_NAMESPACE_CLOSE_SCOPE

#endif
