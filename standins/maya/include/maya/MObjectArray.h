/*
 * Wraps a std::vector of MObject behind unsigned int sizes and MStatus results.
 */
#pragma once
// Array of MObject.

#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MObjectArray {
public:
    MObjectArray() = default;
    MObjectArray(unsigned int initialSize, const MObject& initialValue = MObject())
        : m_items(initialSize, initialValue) {}
    // There is no bounds check, so index must be below length(); on an empty array no index is
    // valid.
    const MObject& operator[](unsigned int index) const { return m_items[index]; }
    MObject& operator[](unsigned int index) { return m_items[index]; }
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    MStatus setLength(unsigned int length) {
        // Growing fills the new slots with default MObject values, not the constructor's
        // initialValue; shrinking drops the tail.
        m_items.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(const MObject& value) {
        // May reallocate, which invalidates references obtained earlier from operator[].
        m_items.push_back(value);
        return MStatus::kSuccess;
    }
    MStatus clear() {
        m_items.clear();
        return MStatus::kSuccess;
    }

private:
    std::vector<MObject> m_items;
};

OPENMAYA_NAMESPACE_CLOSE
