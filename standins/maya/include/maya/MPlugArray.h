/*
 * Keeps plugs by value in a vector behind unsigned indices, with the modifying methods reporting
 * through MStatus.
 */
#pragma once
// Array of MPlug.

#include <maya/MPlug.h>

#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MPlugArray {
public:
    MPlugArray() = default;
    MPlugArray(const MPlugArray& other) = default;
    MPlugArray(unsigned int initialSize, const MPlug& initialValue)
        : m_items(initialSize, initialValue) {}
    MPlugArray& operator=(const MPlugArray& other) = default;
    ~MPlugArray() = default;

    // Indexing is not bounds-checked: valid indices run from 0 to length() - 1. On an empty array
    // that subtraction wraps to a huge number, because the type is unsigned.
    const MPlug& operator[](unsigned int index) const { return m_items[index]; }
    MPlug& operator[](unsigned int index) { return m_items[index]; }
    MStatus set(const MPlug& element, unsigned int index);
    MStatus setLength(unsigned int length);
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    MStatus remove(unsigned int index);
    MStatus insert(const MPlug& element, unsigned int index);
    MStatus append(const MPlug& element);
    MStatus clear();

private:
    std::vector<MPlug> m_items;
};

OPENMAYA_NAMESPACE_CLOSE
