#pragma once
// Array of MDagPath.

#include <maya/MDagPath.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MDagPathArray {
public:
    MDagPathArray() = default;
    MDagPathArray(unsigned int initialSize, const MDagPath& initialValue = MDagPath())
        : m_items(initialSize, initialValue) {}
    const MDagPath& operator[](unsigned int index) const { return m_items[index]; }
    MDagPath& operator[](unsigned int index) { return m_items[index]; }
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    MStatus setLength(unsigned int length) {
        m_items.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(const MDagPath& value) {
        m_items.push_back(value);
        return MStatus::kSuccess;
    }
    MStatus clear() {
        m_items.clear();
        return MStatus::kSuccess;
    }

private:
    std::vector<MDagPath> m_items;
};

OPENMAYA_NAMESPACE_CLOSE
