#pragma once
// The scene's time: the time node "time1" that holds the current time, the units of the scene,
// the evaluation context, and the commands that set them.

#include "host.h"

#include <maya/MTime.h>

#include <string>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

// Registers the "time" node type (time.cpp) and the animation curve types (anim_curves.cpp).
void registerTimeType();
void registerAnimCurveTypes();
// Back to a new scene's units (film, degrees) and playback range; made by newScene.
void resetTime();

// The current time, in the UI unit: time1's outTime.
double currentFrame();
// The time the graph evaluates at, in the UI unit: the current context's when it is a time
// context, else the current time.
double evaluationFrame();
double framesPerSecond(MTime::Unit unit);
// Radians per unit of the scene's angle unit (degrees or radians).
double radiansPerAngleUnit();

// Marks dirty every animation curve driven by time, and what depends on it (anim_curves.cpp).
void timeChanged();

// `currentTime [-q] [-e] [-u bool] time` and `currentUnit [-t unit] [-a unit] [-l unit] [-q]`;
// false with `error` set when the words cannot be used.
bool runTimeCommand(const std::string& command, const std::vector<std::string>& words,
                    std::string& result, std::string& error);

}  // namespace detail
OPENMAYA_NAMESPACE_CLOSE
