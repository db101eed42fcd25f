/*
 * Holds the values of compound numeric plugs as data objects, and defines the numeric kinds used
 * to create numeric attributes. To produce a value, call create with a kind and then setData; to
 * read one, attach to the object and call getData. Argument count and type should agree with the
 * kind of the data.
 */
#pragma once
// Numeric data objects (the values of compound numeric plugs) and the numeric kinds.

#include <maya/MFnData.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnNumericData : public MFnData {
public:
    enum Type {
        kInvalid = 0,
        kBoolean = 1,
        kByte = 2,
        kChar = 3,
        kShort = 4,
        k2Short = 5,
        k3Short = 6,
        kLong = 7,
        // Same value as kLong, 7, so a switch cannot have a case for both names; the 2- and
        // 3-component aliases behave alike.
        kInt = kLong,
        k2Long = 8,
        k2Int = k2Long,
        k3Long = 9,
        k3Int = k3Long,
        kInt64 = 10,
        kFloat = 11,
        k2Float = 12,
        k3Float = 13,
        kDouble = 14,
        k2Double = 15,
        k3Double = 16,
        // The one four-component kind, which is why the four-argument getData and setData exist
        // for double alone.
        k4Double = 17,
        kAddr = 18,
        kLast = 19
    };

    MFnNumericData() = default;
    MFnNumericData(MObject& object, MStatus* ReturnStatus = NULL);
    MFnNumericData(const MObject& object, MStatus* ReturnStatus = NULL);
    ~MFnNumericData() override;
    MFn::Type type() const override;
    static const char* className();

    MObject create(Type dataType, MStatus* ReturnStatus = NULL);
    Type numericType(MStatus* ReturnStatus = NULL) const;

    // The variables' type selects the overload and must be the same for each of them, because
    // non-const references do not convert.
    MStatus getData(short& a, short& b) const;
    MStatus getData(int& a, int& b) const;
    MStatus getData(float& a, float& b) const;
    MStatus getData(double& a, double& b) const;
    MStatus getData(short& a, short& b, short& c) const;
    MStatus getData(int& a, int& b, int& c) const;
    MStatus getData(float& a, float& b, float& c) const;
    MStatus getData(double& a, double& b, double& c) const;
    MStatus getData(double& a, double& b, double& c, double& d) const;
    // The named forms fix the element type, so passing variables of another type fails to compile
    // instead of selecting a different overload.
    MStatus getData2Float(float& a, float& b) const { return getData(a, b); }
    MStatus getData3Float(float& a, float& b, float& c) const { return getData(a, b, c); }
    MStatus getData2Double(double& a, double& b) const { return getData(a, b); }
    MStatus getData3Double(double& a, double& b, double& c) const { return getData(a, b, c); }

    MStatus setData(short a, short b);
    MStatus setData(int a, int b);
    MStatus setData(float a, float b);
    MStatus setData(double a, double b);
    MStatus setData(short a, short b, short c);
    MStatus setData(int a, int b, int c);
    MStatus setData(float a, float b, float c);
    MStatus setData(double a, double b, double c);
    MStatus setData(double a, double b, double c, double d);
    // Arguments convert to the named type here: setData2Float(1, 2.5) stores 1.0f and 2.5f, while
    // setData(1, 2.5) is ambiguous.
    MStatus setData2Float(float a, float b) { return setData(a, b); }
    MStatus setData3Float(float a, float b, float c) { return setData(a, b, c); }
    MStatus setData2Double(double a, double b) { return setData(a, b); }
    MStatus setData3Double(double a, double b, double c) { return setData(a, b, c); }
};

OPENMAYA_NAMESPACE_CLOSE
