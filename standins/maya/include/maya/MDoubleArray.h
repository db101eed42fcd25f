/*
 * Wraps a std::vector of doubles in the array interface of the API, with unsigned lengths and
 * status returns. The modifying methods report success whenever they return.
 */
#pragma once
// Array of double.

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <vector>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MDoubleArray {
public:
    MDoubleArray() = default;
    MDoubleArray(unsigned int initialSize, double initialValue = 0.0)
        : m_items(initialSize, initialValue) {}
    // The index is not checked and must be below length().
    double operator[](unsigned int index) const { return m_items[index]; }
    double& operator[](unsigned int index) { return m_items[index]; }
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    // Growing from 3 to 5 keeps the three values and appends two of 0.0; shrinking drops the tail.
    MStatus setLength(unsigned int length) {
        m_items.resize(length);
        return MStatus::kSuccess;
    }
    MStatus append(double value) {
        m_items.push_back(value);
        return MStatus::kSuccess;
    }
    MStatus clear() {
        m_items.clear();
        return MStatus::kSuccess;
    }

private:
    std::vector<double> m_items;
};

OPENMAYA_NAMESPACE_CLOSE
