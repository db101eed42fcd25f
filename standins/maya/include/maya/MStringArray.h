/*
 * Holds an ordered list of strings in a single std::vector. The vector owns its elements, so the
 * defaulted copy operations duplicate every string and two arrays never share text.
 */
#pragma once
// Array of MString.

#include <maya/MString.h>

#include <iosfwd>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class FND_EXPORT MStringArray {
public:
    MStringArray() = default;
    MStringArray(const MStringArray& other) = default;
    MStringArray(const MString strings[], unsigned int count);
    MStringArray(unsigned int initialSize, const MString& initialValue);
    MStringArray& operator=(const MStringArray& other) = default;
    ~MStringArray() = default;

    // No bounds check is made here or in the writable overload below: index must be less than
    // length(). A reference obtained this way stops being valid once the vector reallocates or the
    // element is erased.
    const MString& operator[](unsigned int index) const { return m_items[index]; }
    MString& operator[](unsigned int index) { return m_items[index]; }
    MStatus set(const MString& element, unsigned int index);
    MStatus set(const char* element, unsigned int index);
    MStatus setLength(unsigned int length);
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    MStatus remove(unsigned int index);
    MStatus insert(const MString& element, unsigned int index);
    MStatus append(const MString& element);
    MStringArray& appendArray(const MStringArray& other);
    MStatus clear();
    int indexOf(const MString& element) const;

    friend FND_EXPORT std::ostream& operator<<(std::ostream& os, const MStringArray& array);

private:
    std::vector<MString> m_items;
};

OPENMAYA_NAMESPACE_CLOSE
