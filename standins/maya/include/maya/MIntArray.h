/*
 * Thin wrapper that gives std::vector<int> the host's array interface. Changes report success
 * through MStatus; running out of memory throws instead.
 */
#pragma once
// Array of int.

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MIntArray {
public:
    MIntArray() = default;
    // A single number converts implicitly, so MIntArray a = 5 makes five zeros, not one element of
    // value 5.
    MIntArray(unsigned int initialSize, int initialValue = 0)
        : m_items(initialSize, initialValue) {}
    // Unchecked; the index must be below length().
    int operator[](unsigned int index) const { return m_items[index]; }
    int& operator[](unsigned int index) { return m_items[index]; }
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    // Growing adds zeros and shrinking drops the tail: 4, 5 set to length 3 becomes 4, 5, 0.
    MStatus setLength(unsigned int length) {
        m_items.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(int value) {
        m_items.push_back(value);
        return MStatus::kSuccess;
    }
    MStatus clear() {
        m_items.clear();
        return MStatus::kSuccess;
    }

private:
    std::vector<int> m_items;
};

OPENMAYA_NAMESPACE_CLOSE
