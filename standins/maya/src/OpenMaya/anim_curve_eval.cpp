// Animation curve evaluation: a cubic segment between each pair of keys, from the first key's
// out-tangent and the second key's in-tangent; step tangents hold a value.
#include "anim_curve_eval.h"

#include <algorithm>
#include <cmath>

namespace standin_maya_anim {

namespace {

double secant(const Key& a, const Key& b) {
    return (b.value - a.value) / (b.time - a.time);
}

bool nearlyEqual(double a, double b) {
    return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
}

// The slope (value per frame) of key i's in- or out-tangent, by its tangent type.
double slope(const Curve& c, size_t i, bool outSide) {
    const Key& k = c.keys[i];
    const Key* prev = i > 0 ? &c.keys[i - 1] : nullptr;
    const Key* next = i + 1 < c.keys.size() ? &c.keys[i + 1] : nullptr;
    if (prev == nullptr && next == nullptr) {
        return 0.0;
    }
    const double in = prev ? secant(*prev, k) : secant(k, *next);
    const double out = next ? secant(k, *next) : secant(*prev, k);
    // Smooth: the slope from the key before to the key after; at an end, the end segment's.
    const double spline = prev && next ? secant(*prev, *next) : (prev ? in : out);
    switch (outSide ? k.outType : k.inType) {
        case kFixed: {
            const auto& t = outSide ? k.out : k.in;
            if (!t) {
                return spline;
            }
            const double dx = t->x * c.framesPerSecond;
            return dx != 0.0 ? t->y / dx : (t->y >= 0 ? 1e12 : -1e12);
        }
        case kLinear:
            return outSide ? out : in;
        case kFlat:
        case kStep:
        case kStepNext:
            return 0.0;
        case kClamped: {
            // Linear towards a neighbour of (nearly) the same value, else smooth.
            const Key* side = outSide ? next : prev;
            return side && nearlyEqual(k.value, side->value) ? (outSide ? out : in) : spline;
        }
        case kPlateau:
        case kAuto: {
            // Flat at the ends and at extremes; between, smooth but limited so that neither
            // segment overshoots its keys.
            if (!prev || !next || (k.value - prev->value) * (next->value - k.value) <= 0.0) {
                return 0.0;
            }
            const double limit = 3.0 * std::min(std::abs(in), std::abs(out));
            return std::clamp(spline, -limit, limit);
        }
        default:  // spline, and the obsolete slow and fast
            return spline;
    }
}

double hermite(const Key& a, const Key& b, double m0, double m1, double frame) {
    const double dt = b.time - a.time;
    const double u = (frame - a.time) / dt;
    const double u2 = u * u;
    const double u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * dt * m0 +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * dt * m1;
}

double bezier(double p0, double p1, double p2, double p3, double s) {
    const double r = 1.0 - s;
    return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
}

// A weighted segment: a Bezier whose inner control points lie a third of the tangent vector
// from each key (for tangents not stored, a third of the segment along the tangent's slope).
double weighted(const Curve& c, size_t i, double frame) {
    const Key& a = c.keys[i];
    const Key& b = c.keys[i + 1];
    const double dt = b.time - a.time;
    const auto control = [&](const Key& k, size_t index, bool outSide, double sign) {
        const auto& t = outSide ? k.out : k.in;
        const bool stored = (outSide ? k.outType : k.inType) == kFixed && t;
        double dx = stored ? t->x * c.framesPerSecond / 3.0 : dt / 3.0;
        double dy = stored ? t->y / 3.0 : slope(c, index, outSide) * dt / 3.0;
        if (dx > dt) {  // kept within the segment, so that the curve stays a function of time
            dy *= dt / dx;
            dx = dt;
        }
        return std::pair<double, double>{k.time + sign * dx, k.value + sign * dy};
    };
    const auto p1 = control(a, i, true, 1.0);
    const auto p2 = control(b, i + 1, false, -1.0);
    double lo = 0.0;
    double hi = 1.0;
    for (int n = 0; n < 60; ++n) {
        const double mid = 0.5 * (lo + hi);
        (bezier(a.time, p1.first, p2.first, b.time, mid) < frame ? lo : hi) = mid;
    }
    return bezier(a.value, p1.second, p2.second, b.value, 0.5 * (lo + hi));
}

}  // namespace

double evaluate(const Curve& c, double frame) {
    const auto& keys = c.keys;
    if (keys.empty()) {
        return 0.0;
    }
    const Key& first = keys.front();
    const Key& last = keys.back();
    if (frame <= first.time) {
        return c.preInfinity == kLinearInfinity && keys.size() > 1
                   ? first.value + slope(c, 0, false) * (frame - first.time)
                   : first.value;
    }
    if (frame >= last.time) {
        return c.postInfinity == kLinearInfinity && keys.size() > 1
                   ? last.value + slope(c, keys.size() - 1, true) * (frame - last.time)
                   : last.value;
    }
    const auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                        [](double f, const Key& k) { return f < k.time; });
    const size_t i = static_cast<size_t>(after - keys.begin()) - 1;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (frame == a.time) {
        return a.value;
    }
    if (a.outType == kStep) {
        return a.value;
    }
    if (a.outType == kStepNext) {
        return b.value;
    }
    const bool storedTangents = (a.outType == kFixed && a.out) || (b.inType == kFixed && b.in);
    if (c.weighted && storedTangents) {
        return weighted(c, i, frame);
    }
    return hermite(a, b, slope(c, i, true), slope(c, i + 1, false), frame);
}

}  // namespace standin_maya_anim
