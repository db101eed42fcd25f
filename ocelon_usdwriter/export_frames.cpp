/*
 * Runs a callback once per frame with Maya's evaluation moved to that frame, and thins the time
 * samples that such passes leave on a prim. The thinning reads all of an attribute's samples
 * before it clears one, so its comparisons do not depend on what is already gone.
 */
#include "export_frames.h"

#include <maya/MDGContext.h>
#include <maya/MDGContextGuard.h>
#include <maya/MTime.h>
#include <pxr/base/vt/value.h>
#include <pxr/usd/usd/attribute.h>

#include <cstddef>

PXR_NAMESPACE_OPEN_SCOPE

void write_frames(const std::vector<double>& frames,
                  const std::function<void(const UsdTimeCode&)>& write) {
    for (const double frame : frames) {
        // The guard restores the previous context when this pass ends, so `write` must read its
        // plugs before it returns.
        const MDGContextGuard at(MDGContext(MTime(frame, MTime::uiUnit())));
        write(UsdTimeCode(frame));
    }
}

void reduce_repeated_samples(const UsdPrim& prim) {
    if (!prim) {
        return;
    }
    for (UsdAttribute& attr : prim.GetAttributes()) {
        std::vector<double> times;
        if (!attr.GetTimeSamples(&times) || times.empty()) {
            continue;
        }
        std::vector<VtValue> values(times.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            attr.Get(&values[i], UsdTimeCode(times[i]));
        }
        bool constant = true;
        for (const VtValue& v : values) {
            constant = constant && v == values.front();
        }
        if (constant) {
            VtValue fallback;
            const bool same_default =
                attr.Get(&fallback, UsdTimeCode::Default()) && fallback == values.front();
            for (std::size_t i = same_default ? 0 : 1; i < times.size(); ++i) {
                attr.ClearAtTime(UsdTimeCode(times[i]));
            }
            continue;
        }
        // Samples 1 1 1 2 lose only the second: the third differs from the fourth and must stay,
        // or linear interpolation would start rising from the first.
        for (std::size_t i = 1; i < times.size(); ++i) {
            const bool repeats_before = values[i] == values[i - 1];
            const bool repeats_after = i + 1 == times.size() || values[i] == values[i + 1];
            if (repeats_before && repeats_after) {
                attr.ClearAtTime(UsdTimeCode(times[i]));
            }
        }
    }
}

PXR_NAMESPACE_CLOSE_SCOPE
