#pragma once
// Array of MFloatVector.

#include <maya/MFloatVector.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFloatVectorArray {
public:
    MFloatVectorArray() = default;
    MFloatVectorArray(unsigned int initialSize, const MFloatVector& initialValue = MFloatVector())
        : m_items(initialSize, initialValue) {}
    const MFloatVector& operator[](unsigned int index) const { return m_items[index]; }
    MFloatVector& operator[](unsigned int index) { return m_items[index]; }
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    MStatus setLength(unsigned int length) {
        m_items.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(const MFloatVector& value) {
        m_items.push_back(value);
        return MStatus::kSuccess;
    }
    MStatus clear() {
        m_items.clear();
        return MStatus::kSuccess;
    }

private:
    std::vector<MFloatVector> m_items;
};

OPENMAYA_NAMESPACE_CLOSE
