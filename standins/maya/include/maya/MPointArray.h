/*
 * Wraps a std::vector of MPoint behind unsigned int sizes and MStatus results.
 */
#pragma once
// Array of MPoint.

#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MPointArray {
public:
    MPointArray() = default;
    MPointArray(unsigned int initialSize, const MPoint& initialValue = MPoint())
        : m_items(initialSize, initialValue) {}
    // Indexing is unchecked: with length() 3 the valid indices are 0 to 2.
    const MPoint& operator[](unsigned int index) const { return m_items[index]; }
    MPoint& operator[](unsigned int index) { return m_items[index]; }
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    MStatus setLength(unsigned int length) {
        // Going from 3 to 5 keeps the first three points and appends two default MPoint values;
        // going back to 3 discards them.
        m_items.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(const MPoint& value) {
        // Growth can move the storage, so take references from operator[] again after appending.
        m_items.push_back(value);
        return MStatus::kSuccess;
    }
    MStatus clear() {
        m_items.clear();
        return MStatus::kSuccess;
    }

private:
    std::vector<MPoint> m_items;
};

OPENMAYA_NAMESPACE_CLOSE
