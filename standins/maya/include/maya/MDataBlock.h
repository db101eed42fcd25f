/*
 * Gives compute access to a node's values through data handles, looked up by plug or by attribute.
 * A compute typically reads its inputs, writes its outputs and then marks the plug clean.
 */
#pragma once
// A node's attribute values, as compute sees them.

#include <maya/MDataHandle.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MDataBlock {
public:
    MDataBlock(const MDataBlock& other) = default;
    MDataBlock& operator=(const MDataBlock& other) = default;
    ~MDataBlock() = default;

    MDataHandle inputValue(const MPlug& plug, MStatus* ReturnStatus = NULL);
    MDataHandle inputValue(const MObject& attribute, MStatus* ReturnStatus = NULL);
    MDataHandle outputValue(const MPlug& plug, MStatus* ReturnStatus = NULL);
    MDataHandle outputValue(const MObject& attribute, MStatus* ReturnStatus = NULL);
    MStatus setClean(const MPlug& plug);
    MStatus setClean(const MObject& attribute);
    bool isClean(const MPlug& plug);
    bool isClean(const MObject& attribute);

private:
    // The constructor is private, so blocks are made through detail::Access, or copied from an
    // existing one.
    friend struct detail::Access;
    explicit MDataBlock(detail::Node* node) : m_node(node) {}
    // Not owned: copies refer to the same node and destroying a block leaves it alone.
    detail::Node* m_node;
};

OPENMAYA_NAMESPACE_CLOSE
