/*
 * Refers to one attribute value by node, attribute, index and view, and offers typed reading and
 * writing of it. The accessors return modifiable references even from a const handle, so constness
 * of the handle does not protect the value. Callers pick the accessor or the set overload that
 * fits the attribute's type.
 */
#pragma once
// Access to one attribute value in a node's data block.

#include <maya/MFloatMatrix.h>
#include <maya/MFloatVector.h>
#include <maya/MFnData.h>
#include <maya/MFnNumericData.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MDataHandle {
public:
    MDataHandle() = default;
    MDataHandle(const MDataHandle& other) = default;
    MDataHandle& operator=(const MDataHandle& other) = default;
    ~MDataHandle() = default;

    bool isNumeric() const;
    // The answer comes in three parts: the return value, and the two flags written through the
    // reference parameters.
    bool isGeneric(bool& isNumeric, bool& isNull) const;
    MFnNumericData::Type numericType() const;
    MFnData::Type type() const;
    MObject attribute();

    bool& asBool() const;
    char& asChar() const;
    unsigned char& asUChar() const;
    short& asShort() const;
    int& asLong() const;
    int& asInt() const;
    MInt64& asInt64() const;
    float& asFloat() const;
    double& asDouble() const;
    short2& asShort2() const;
    int2& asInt2() const;
    float2& asFloat2() const;
    double2& asDouble2() const;
    short3& asShort3() const;
    int3& asInt3() const;
    float3& asFloat3() const;
    double3& asDouble3() const;
    double4& asDouble4() const;
    MVector& asVector() const;
    MFloatVector& asFloatVector() const;
    MMatrix& asMatrix() const;
    MFloatMatrix& asFloatMatrix() const;
    MString& asString() const;
    MObject data();

    void set(bool value);
    void set(char value);
    void set(short value);
    void set(int value);
    void set(MInt64 value);
    // The argument's type selects the overload: set(0.5f) takes this one, while set(0.5) takes the
    // double one.
    void set(float value);
    void set(double value);
    void set(const MMatrix& value);
    void set(const MFloatMatrix& value);
    void set(const MVector& value);
    void set(const MFloatVector& value);
    void set(const MString& value);
    void set(short a, short b);
    void set(int a, int b);
    // Arguments of mixed types can be ambiguous: set(1.0f, 2.0) fits neither the float nor the
    // double overload better and does not compile.
    void set(float a, float b);
    void set(double a, double b);
    void set(short a, short b, short c);
    void set(int a, int b, int c);
    void set(float a, float b, float c);
    void set(double a, double b, double c);
    MStatus set(const MObject& data);
    // The named forms fix the type, so set2Float(1, 2.0) converts both arguments to float before
    // the float overload of set is chosen.
    void set2Float(float a, float b) { set(a, b); }
    void set3Float(float a, float b, float c) { set(a, b, c); }
    void set2Double(double a, double b) { set(a, b); }
    void set3Double(double a, double b, double c) { set(a, b, c); }

    void setClean();
    MDataHandle child(const MPlug& plug);
    MDataHandle child(const MObject& attribute);

private:
    friend struct detail::Access;
    // A default-constructed handle refers to nothing: its pointers are null and its index is -1.
    // The defaulted destructor frees none of these pointers.
    detail::Node* m_node = nullptr;
    detail::Attr* m_attr = nullptr;
    int m_index = -1;
    detail::View* m_view = nullptr;
};

OPENMAYA_NAMESPACE_CLOSE
