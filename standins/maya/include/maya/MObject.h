/*
 * Wraps a shared pointer to the host's data in a value type: copies refer to the same object, and
 * a default-constructed handle refers to none.
 */
#pragma once
// Handle to a host object: node, attribute, data, plug-in.

#include <maya/MFn.h>
#include <maya/MTypes.h>

#include <memory>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MObject {
public:
    MObject() = default;
    MObject(const MObject& other) = default;
    MObject(MObject&& other) noexcept = default;
    ~MObject() = default;
    MObject& operator=(const MObject& other) = default;
    MObject& operator=(MObject&& other) noexcept = default;

    bool hasFn(MFn::Type fs) const;
    bool isNull() const;
    MFn::Type apiType() const;
    const char* apiTypeStr() const;
    // Equality is identity of the shared pointer, not of content, so two empty handles compare
    // equal.
    bool operator==(const MObject& other) const { return m_data == other.m_data; }
    bool operator!=(const MObject& other) const { return m_data != other.m_data; }

    static MObject kNullObj;

private:
    friend struct detail::Access;
    std::shared_ptr<detail::Object> m_data;
};

OPENMAYA_NAMESPACE_CLOSE
