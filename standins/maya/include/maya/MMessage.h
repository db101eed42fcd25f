/*
 * Keeps the ids that callback registration hands out, so that callbacks can be removed later one
 * at a time or as a whole array. The array is a thin wrapper over a vector, and removal is static,
 * needing only the ids.
 */
#pragma once
// Callback registration base: identifiers and removal.

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <vector>

typedef MUintPtrSz MCallbackId;

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MCallbackIdArray {
public:
    MCallbackIdArray() = default;
    MCallbackId operator[](unsigned int index) const { return m_items[index]; }
    MCallbackId& operator[](unsigned int index) { return m_items[index]; }
    unsigned int length() const { return static_cast<unsigned int>(m_items.size()); }
    MStatus append(MCallbackId id) {
        m_items.push_back(id);
        return MStatus::kSuccess;
    }
    MStatus clear() {
        m_items.clear();
        return MStatus::kSuccess;
    }

private:
    std::vector<MCallbackId> m_items;
};

class OPENMAYA_EXPORT MMessage {
public:
    // A plain function pointer cannot carry captured state, so whatever the callback needs travels
    // through clientData, which must stay valid while the callback is registered.
    typedef void (*MBasicFunction)(void* clientData);

    static MStatus removeCallback(MCallbackId id);
    static MStatus removeCallbacks(MCallbackIdArray& ids);
    static MCallbackId currentCallbackId(MStatus* ReturnStatus = NULL);
    static MStatus nodeCallbacks(MObject& node, MCallbackIdArray& ids);
    static const char* className();
};

OPENMAYA_NAMESPACE_CLOSE
