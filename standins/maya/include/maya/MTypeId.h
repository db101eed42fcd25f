/*
 * Wraps one unsigned integer as an identifier that is compared by value, with 0 as the default.
 */
#pragma once
// Identifier of a node or data type.

#include <maya/MStatus.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MTypeId {
public:
    MTypeId() : m_id(0) {}
    MTypeId(unsigned int id) : m_id(id) {}
    // The prefix sits above the low byte, and id keeps only its low 8 bits: 0x1234 with 0x156
    // gives 0x123456.
    MTypeId(unsigned int prefix, unsigned int id) : m_id((prefix << 8) | (id & 0xff)) {}
    MTypeId(const MTypeId& other) = default;
    MTypeId& operator=(const MTypeId& other) = default;
    ~MTypeId() = default;

    bool operator==(const MTypeId& other) const { return m_id == other.m_id; }
    bool operator!=(const MTypeId& other) const { return m_id != other.m_id; }
    unsigned int id(MStatus* ReturnStatus = NULL) const;

private:
    friend struct detail::Access;
    unsigned int m_id;
};

OPENMAYA_NAMESPACE_CLOSE
