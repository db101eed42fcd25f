#pragma once
// The value of an animation curve at a time, from its keys and their tangents.

#include <optional>
#include <vector>

namespace standin_maya_anim {

// Tangent types as an animation curve node stores them (its tangentType, keyTanInType and
// keyTanOutType values).
enum TangentType {
    kFixed = 1,
    kLinear = 2,
    kFlat = 3,
    kStep = 5,
    kSlow = 6,
    kFast = 7,
    kSpline = 9,
    kClamped = 10,
    kPlateau = 16,
    kStepNext = 17,
    kAuto = 18,
};

// A tangent stored with a key: x in seconds, y in the curve's value unit.
struct TangentVector {
    double x = 1.0;
    double y = 0.0;
};

struct Key {
    double time = 0.0;  // in frames of the scene's time unit
    double value = 0.0;
    int inType = kAuto;
    int outType = kAuto;
    std::optional<TangentVector> in;
    std::optional<TangentVector> out;
};

enum Infinity { kConstant = 0, kLinearInfinity = 1 };

struct Curve {
    std::vector<Key> keys;  // in time order
    bool weighted = false;
    int preInfinity = kConstant;
    int postInfinity = kConstant;
    double framesPerSecond = 24.0;
};

double evaluate(const Curve& curve, double frame);

}  // namespace standin_maya_anim
