/*
 * Creates numeric attributes and manages their limits and defaults. One of the create functions
 * makes the attribute first; limits, defaults and the inherited flags are then applied to it.
 * Scalars and compounds share the same function names, and the number of arguments says how many
 * components are meant.
 */
#pragma once
// Function set of numeric attributes (scalars and their 2/3/4-component compounds).

#include <maya/MFnAttribute.h>
#include <maya/MFnNumericData.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnNumericAttribute : public MFnAttribute {
public:
    MFnNumericAttribute() = default;
    MFnNumericAttribute(MObject& object, MStatus* ReturnStatus = NULL);
    MFnNumericAttribute(const MObject& object, MStatus* ReturnStatus = NULL);
    ~MFnNumericAttribute() override;
    MFn::Type type() const override;
    static const char* className();

    // The default value precedes the status, so it has to be written out to reach it:
    // create("size", "sz", type, 1.0, &status). A pointer in fourth place does not convert to
    // double and is rejected.
    MObject create(const MString& fullName, const MString& briefName, MFnNumericData::Type unitType,
                   double defaultValue = 0, MStatus* ReturnStatus = NULL);
    // Makes a compound of three floats that the interface treats as a colour.
    MObject createColor(const MString& fullName, const MString& briefName,
                        MStatus* ReturnStatus = NULL);
    MObject createPoint(const MString& fullName, const MString& briefName,
                        MStatus* ReturnStatus = NULL);
    // A status address given as the third argument compiles, since it converts to void*, but is
    // then taken as the default value. Pass the default explicitly when asking for a status.
    MObject createAddr(const MString& fullName, const MString& briefName, void* defaultValue = NULL,
                       MStatus* ReturnStatus = NULL);
    // Builds a compound from two or three existing numeric attributes; leaving child3 at its null
    // default gives the two-component form.
    MObject create(const MString& fullName, const MString& briefName, const MObject& child1,
                   const MObject& child2, const MObject& child3 = MObject::kNullObj,
                   MStatus* ReturnStatus = NULL);

    MFnNumericData::Type unitType(MStatus* ReturnStatus = NULL) const;

    // Use the overload with as many arguments as the attribute has components, three for a
    // k3Double.
    MStatus getMin(double& min1) const;
    MStatus getMin(double& min1, double& min2) const;
    MStatus getMin(double& min1, double& min2, double& min3) const;
    MStatus getMin(double& min1, double& min2, double& min3, double& min4) const;
    MStatus getMax(double& max1) const;
    MStatus getMax(double& max1, double& max2) const;
    MStatus getMax(double& max1, double& max2, double& max3) const;
    MStatus getMax(double& max1, double& max2, double& max3, double& max4) const;
    // Soft limits come in scalar form only; they bound the slider in the interface, not the values
    // that can be set.
    MStatus getSoftMin(double& min1) const;
    MStatus getSoftMax(double& max1) const;
    // Ask this before getMin, since a limit is optional.
    bool hasMin(MStatus* ReturnStatus = NULL) const;
    bool hasMax(MStatus* ReturnStatus = NULL) const;
    bool hasSoftMin(MStatus* ReturnStatus = NULL) const;
    bool hasSoftMax(MStatus* ReturnStatus = NULL) const;

    MStatus setMin(double min1);
    MStatus setMin(double min1, double min2);
    MStatus setMin(double min1, double min2, double min3);
    MStatus setMin(double min1, double min2, double min3, double min4);
    MStatus setMax(double max1);
    MStatus setMax(double max1, double max2);
    MStatus setMax(double max1, double max2, double max3);
    MStatus setMax(double max1, double max2, double max3, double max4);
    MStatus setSoftMin(double min1);
    MStatus setSoftMax(double max1);

    MObject child(unsigned int index, MStatus* ReturnStatus = NULL) const;

    // A non-const reference binds to its own type, so the variable picks the overload: a float
    // calls the float form. Choose the variable to suit unitType().
    MStatus getDefault(bool& def);
    MStatus getDefault(char& def);
    MStatus getDefault(int& def);
    MStatus getDefault(int& def1, int& def2);
    MStatus getDefault(int& def1, int& def2, int& def3);
    MStatus getDefault(MInt64& def);
    MStatus getDefault(float& def);
    MStatus getDefault(float& def1, float& def2);
    MStatus getDefault(float& def1, float& def2, float& def3);
    MStatus getDefault(double& def);
    MStatus getDefault(double& def1, double& def2);
    MStatus getDefault(double& def1, double& def2, double& def3);
    MStatus getDefault(double& def1, double& def2, double& def3, double& def4);

    // The argument's type picks the overload: 1 is int, 1.0f float and 1.0 double. An unsigned
    // value matches none exactly and is ambiguous, so cast it.
    MStatus setDefault(bool def);
    MStatus setDefault(char def);
    MStatus setDefault(int def);
    MStatus setDefault(int def1, int def2);
    MStatus setDefault(int def1, int def2, int def3);
    MStatus setDefault(MInt64 def);
    MStatus setDefault(float def);
    MStatus setDefault(float def1, float def2);
    MStatus setDefault(float def1, float def2, float def3);
    MStatus setDefault(double def);
    MStatus setDefault(double def1, double def2);
    MStatus setDefault(double def1, double def2, double def3);
    MStatus setDefault(double def1, double def2, double def3, double def4);
    // For address attributes. Pointers to non-const objects prefer this form to bool, but a string
    // literal is const and ends up in the bool form.
    MStatus setDefault(void* def);
};

OPENMAYA_NAMESPACE_CLOSE
