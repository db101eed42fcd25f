// The frames of an export. mayaUsd writes shading nodes once, at the default time, whatever the
// frame range; the eye writer writes the export's frames itself, each read at its time.
#pragma once

#include <pxr/pxr.h>
#include <pxr/usd/usd/prim.h>
#include <pxr/usd/usd/timeCode.h>

#include <functional>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

// Calls `write` with the time code of each frame (in Maya's UI time unit, as mayaUsd's frames
// are) while Maya's dependency graph evaluates at that frame.
void write_frames(const std::vector<double>& frames,
                  const std::function<void(const UsdTimeCode&)>& write);

// Leaves out what the frames repeat, as mayaUsd's sparse writing does: an attribute whose time
// samples all hold its default value loses them, one whose samples all hold another value keeps
// the first, and a sample equal to the samples on both sides of it (or, the last, to the one
// before it) is dropped. What the attribute holds at any time is unchanged.
void reduce_repeated_samples(const UsdPrim& prim);

PXR_NAMESPACE_CLOSE_SCOPE
