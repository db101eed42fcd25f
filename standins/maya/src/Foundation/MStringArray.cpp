/*
 * Implements a growable list of strings over one standard sequence container. Edits that take an
 * index check it before touching the container and report kFailure when it is out of range, so a
 * refused call leaves the contents as they were.
 */
#include <maya/MStringArray.h>

#include <ostream>

OPENMAYA_MAJOR_NAMESPACE_OPEN

MStringArray::MStringArray(const MString strings[], unsigned int count)
    : m_items(strings, strings + count) {}
MStringArray::MStringArray(unsigned int initialSize, const MString& initialValue)
    : m_items(initialSize, initialValue) {}

// Replaces an existing element and does not grow the list: with length 3, index 3 fails.
MStatus MStringArray::set(const MString& element, unsigned int index) {
    if (index >= m_items.size()) {
        return MStatus::kFailure;
    }
    m_items[index] = element;
    return MStatus::kSuccess;
}
MStatus MStringArray::set(const char* element, unsigned int index) {
    return set(MString(element), index);
}
MStatus MStringArray::setLength(unsigned int length) {
    // Shrinking drops elements from the end; growing pads with default-constructed strings.
    m_items.resize(length);
    return MStatus::kSuccess;
}
MStatus MStringArray::remove(unsigned int index) {
    if (index >= m_items.size()) {
        return MStatus::kFailure;
    }
    m_items.erase(m_items.begin() + index);
    return MStatus::kSuccess;
}
MStatus MStringArray::insert(const MString& element, unsigned int index) {
    // Unlike in remove, an index equal to the length is accepted and appends: a list of 3 takes
    // positions 0 to 3.
    if (index > m_items.size()) {
        return MStatus::kFailure;
    }
    m_items.insert(m_items.begin() + index, element);
    return MStatus::kSuccess;
}
MStatus MStringArray::append(const MString& element) {
    m_items.push_back(element);
    return MStatus::kSuccess;
}
MStringArray& MStringArray::appendArray(const MStringArray& other) {
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return *this;
}
MStatus MStringArray::clear() {
    m_items.clear();
    return MStatus::kSuccess;
}
// Linear search from the front, so the first of several equal strings wins; -1 means not found.
int MStringArray::indexOf(const MString& element) const {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == element) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::ostream& operator<<(std::ostream& os, const MStringArray& array) {
    os << "[";
    for (size_t i = 0; i < array.m_items.size(); ++i) {
        os << (i ? ", " : "") << array.m_items[i];
    }
    return os << "]";
}

OPENMAYA_NAMESPACE_CLOSE
