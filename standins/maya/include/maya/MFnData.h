/*
 * Base of the function sets for attribute values held in data objects, together with the list of
 * value kinds that typed attributes are created with.
 */
#pragma once
// Base of the data function sets, and the data kinds.

#include <maya/MFnBase.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MFnData : public MFnBase {
public:
    // Hides MFn::Type inside this class, which is why type() spells out its return type. Equal
    // names have different values: kMesh is 14 here but 19 in MFn, so do not mix the two.
    enum Type {
        kInvalid = 0,
        kNumeric = 1,
        kPlugin = 2,
        kPluginGeometry = 3,
        kString = 4,
        kMatrix = 5,
        kStringArray = 6,
        kDoubleArray = 7,
        kFloatArray = 8,
        kIntArray = 9,
        kPointArray = 10,
        kVectorArray = 11,
        kMatrixArray = 12,
        kComponentList = 13,
        kMesh = 14,
        kLattice = 15,
        kNurbsCurve = 16,
        kNurbsSurface = 17,
        kSphere = 18,
        kDynArrayAttrs = 19,
        kDynSweptGeometry = 20,
        kSubdSurface = 21,
        kNObject = 22,
        kNId = 23,
        kAny = 24,
        kLast = 25
    };

    MFnData() = default;
    MFnData(const MObject& object, MStatus* ReturnStatus = NULL);
    ~MFnData() override;
    MFn::Type type() const override;
    static const char* className();
};

OPENMAYA_NAMESPACE_CLOSE
