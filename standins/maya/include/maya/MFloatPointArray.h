#pragma once
// Array of MFloatPoint.

#include <maya/MFloatPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFloatPointArray {
public:
    MFloatPointArray() = default;
    MFloatPointArray(unsigned int initialSize, const MFloatPoint& initialValue = MFloatPoint())
        : m_items(initialSize, initialValue) {}
    const MFloatPoint& operator[](unsigned int index) const { return m_items[index]; }
    MFloatPoint& operator[](unsigned int index) { return m_items[index]; }
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    MStatus setLength(unsigned int length) {
        m_items.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(const MFloatPoint& value) {
        m_items.push_back(value);
        return MStatus::kSuccess;
    }
    MStatus clear() {
        m_items.clear();
        return MStatus::kSuccess;
    }

private:
    std::vector<MFloatPoint> m_items;
};

OPENMAYA_NAMESPACE_CLOSE
