#pragma once
// Array of float.

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFloatArray {
public:
    MFloatArray() = default;
    MFloatArray(unsigned int initialSize, const float& initialValue = float())
        : m_items(initialSize, initialValue) {}
    const float& operator[](unsigned int index) const { return m_items[index]; }
    float& operator[](unsigned int index) { return m_items[index]; }
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    MStatus setLength(unsigned int length) {
        m_items.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(const float& value) {
        m_items.push_back(value);
        return MStatus::kSuccess;
    }
    MStatus clear() {
        m_items.clear();
        return MStatus::kSuccess;
    }

private:
    std::vector<float> m_items;
};

OPENMAYA_NAMESPACE_CLOSE
