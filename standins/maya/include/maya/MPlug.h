/*
 * Locates a value in the node graph by a node handle, an attribute handle and up to two array
 * indices, then offers ways to read, write and navigate from there. The plug has no member for the
 * value itself, so copying one copies only the location. Navigation such as child(), parent() and
 * the element lookups returns further plugs. Queries generally report failure through an optional
 * status pointer, while getValue() and the setters return the status directly.
 */
#pragma once
// A node's attribute (or one element or child of it) seen as a connection point with a value.

#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MPlug {
public:
    enum MValueSelector { kAll, kNonDefault, kChanged, kLastAttrSelector };

    MPlug();
    MPlug(const MPlug& other) = default;
    MPlug(const MObject& node, const MObject& attribute);
    MPlug& operator=(const MPlug& other) = default;
    ~MPlug() = default;

    MObject attribute(MStatus* ReturnStatus = nullptr) const;
    MObject node(MStatus* ReturnStatus = nullptr) const;
    MString name(MStatus* ReturnStatus = nullptr) const;
    MString partialName(bool includeNodeName = false, bool includeNonMandatoryIndices = false,
                        bool includeInstancedIndices = false, bool useAlias = false,
                        bool useFullAttributePath = false, bool useLongNames = false,
                        MStatus* ReturnStatus = nullptr) const;
    MString info(MStatus* ReturnStatus = nullptr) const;
    MStatus getSetAttrCmds(MStringArray& cmds, MValueSelector valueSelector = kAll,
                           bool useLongNames = false);

    bool isNull(MStatus* ReturnStatus = nullptr) const;
    bool isConnected(MStatus* ReturnStatus = nullptr) const;
    bool isSource(MStatus* ReturnStatus = nullptr) const;
    bool isDestination(MStatus* ReturnStatus = nullptr) const;
    bool isArray(MStatus* ReturnStatus = nullptr) const;
    bool isElement(MStatus* ReturnStatus = nullptr) const;
    bool isCompound(MStatus* ReturnStatus = nullptr) const;
    bool isChild(MStatus* ReturnStatus = nullptr) const;
    bool isKeyable(MStatus* ReturnStatus = nullptr) const;
    bool isLocked(MStatus* ReturnStatus = nullptr) const;
    bool isNetworked(MStatus* ReturnStatus = nullptr) const;
    bool isDefaultValue(bool forceEval = true, MStatus* ReturnStatus = nullptr) const;

    // asDst asks for the plugs that feed this one, asSrc for the plugs it feeds, and both may be
    // set. The two flags are adjacent bools, so swapping them still compiles and reverses the
    // direction.
    bool connectedTo(MPlugArray& plugs, bool asDst, bool asSrc,
                     MStatus* ReturnStatus = nullptr) const;
    MPlug source(MStatus* ReturnStatus = nullptr) const;
    bool destinations(MPlugArray& plugs, MStatus* ReturnStatus = nullptr) const;

    unsigned int numChildren(MStatus* ReturnStatus = nullptr) const;
    MPlug child(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MPlug child(const MObject& attr, MStatus* ReturnStatus = nullptr) const;
    MPlug parent(MStatus* ReturnStatus = nullptr) const;
    MPlug array(MStatus* ReturnStatus = nullptr) const;
    unsigned int logicalIndex(MStatus* ReturnStatus = nullptr) const;
    unsigned int numElements(MStatus* ReturnStatus = nullptr) const;
    unsigned int evaluateNumElements(MStatus* ReturnStatus = nullptr) const;
    unsigned int getExistingArrayAttributeIndices(MIntArray& indices,
                                                  MStatus* ReturnStatus = nullptr);
    // Logical indices may have gaps, while physical ones count the existing elements from 0. With
    // elements at logical indices 2 and 7, the second has physical index 1, so a loop up to
    // numElements() needs elementByPhysicalIndex().
    MPlug elementByLogicalIndex(unsigned int logicalIndex, MStatus* ReturnStatus = nullptr) const;
    MPlug elementByPhysicalIndex(unsigned int physicalIndex, MStatus* ReturnStatus = nullptr) const;
    // The subscript is a logical index, not a position among the existing elements, and a failure
    // cannot be reported from here.
    MPlug operator[](unsigned int logicalIndex) const {
        return elementByLogicalIndex(logicalIndex);
    }

    MObject asMObject(MStatus* ReturnStatus = nullptr) const;
    double asDouble(MStatus* ReturnStatus = nullptr) const;
    float asFloat(MStatus* ReturnStatus = nullptr) const;
    MInt64 asInt64(MStatus* ReturnStatus = nullptr) const;
    int asInt(MStatus* ReturnStatus = nullptr) const;
    short asShort(MStatus* ReturnStatus = nullptr) const;
    bool asBool(MStatus* ReturnStatus = nullptr) const;
    char asChar(MStatus* ReturnStatus = nullptr) const;
    MString asString(MStatus* ReturnStatus = nullptr) const;

    MStatus getValue(MObject& value) const;
    MStatus getValue(double& value) const;
    MStatus getValue(float& value) const;
    MStatus getValue(int& value) const;
    MStatus getValue(short& value) const;
    MStatus getValue(bool& value) const;
    MStatus getValue(char& value) const;
    MStatus getValue(MString& value) const;

    // The reference is non-const, so a temporary handle does not bind to it; setMObject() accepts
    // one.
    MStatus setValue(MObject& value);
    MStatus setValue(double value);
    MStatus setValue(float value);
    MStatus setValue(int value);
    MStatus setValue(short value);
    MStatus setValue(bool value);
    MStatus setValue(char value);
    MStatus setValue(const MString& value);
    // Needed so that a string literal is stored as text: without this overload, the built-in
    // conversion from pointer to bool would beat the user-defined one to MString and select
    // setValue(bool).
    MStatus setValue(const char* value);

    MStatus setMObject(const MObject& value);
    MStatus setDouble(double value);
    MStatus setFloat(float value);
    MStatus setInt(int value);
    MStatus setInt64(MInt64 value);
    MStatus setShort(short value);
    MStatus setBool(bool value);
    MStatus setChar(char value);
    MStatus setString(const MString& value);
    MStatus setKeyable(bool keyable);
    MStatus setLocked(bool locked);

    bool operator==(const MPlug& other) const;
    bool operator==(const MObject& attr) const;
    bool operator!=(const MPlug& other) const { return !(*this == other); }
    bool operator!=(const MObject& attr) const { return !(*this == attr); }

private:
    friend struct detail::Access;
    MObject m_node;
    MObject m_attr;
    // For element 3 of an array this is 3 and m_parentIndex is -1; for a child held by that
    // element, m_parentIndex is 3 and this stays -1.
    int m_index = -1;        // logical index of an array element, -1 otherwise
    int m_parentIndex = -1;  // logical index of the array element that holds this child
};

OPENMAYA_NAMESPACE_CLOSE
