// The inputs that the eye shader writer authors on its main shader, with their value types
// and, where the Maya node has one, the node's default.
#ifndef OCELON_TESTS_OCELON_NDR_EYE_VOCABULARY_H
#define OCELON_TESTS_OCELON_NDR_EYE_VOCABULARY_H

#include <pxr/base/gf/matrix4d.h>
#include <pxr/base/gf/vec3f.h>
#include <pxr/base/vt/value.h>

#include <string>
#include <vector>

namespace ocelon_test {

struct VocabularyInput {
    std::string name;
    std::string sdf_type;
    std::string sdr_type;
    int array_size;
    PXR_NS::VtValue node_default;  // empty when the node has no attribute for it
};

inline const std::vector<VocabularyInput>& eye_vocabulary() {
    using PXR_NS::GfMatrix4d;
    using PXR_NS::GfVec3f;
    using PXR_NS::VtValue;
    static const std::vector<VocabularyInput> inputs = {
        {"EyeColor", "color3f", "color", 0, VtValue()},
        {"GazeLocator", "matrix4d", "matrix", 0, VtValue(GfMatrix4d(1.0))},
        {"EyePivot", "vector3f", "vector", 0, VtValue(GfVec3f(0.0f))},
        {"IrisScaleX", "float", "float", 0, VtValue(0.4f)},
        {"IrisScaleY", "float", "float", 0, VtValue(0.4f)},
        {"PupilScaleX", "float", "float", 0, VtValue(0.2f)},
        {"PupilScaleY", "float", "float", 0, VtValue(0.2f)},
        {"CatEye", "float", "float", 0, VtValue(0.0f)},
        {"PupilColor", "color3f", "color", 0, VtValue(GfVec3f(0.0f))},
        {"ior", "float", "float", 0, VtValue(1.5f)},
        {"SpecularRoughness", "float", "float", 0, VtValue(0.5f)},
        {"IrisDepth", "float", "float", 0, VtValue(1.0f)},
        {"EnablePref", "int", "int", 0, VtValue(0)},
        {"Pref", "float4", "float", 4, VtValue()},
    };
    return inputs;
}

}  // namespace ocelon_test

#endif
