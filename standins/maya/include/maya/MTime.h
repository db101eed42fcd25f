/*
 * Pairs a number with the unit it is counted in, and offers conversion, comparison and arithmetic
 * on the pair. A process-wide UI unit, read by uiUnit() and changed by setUIUnit(), supplies the
 * unit when a caller gives only a number.
 */
#pragma once
// A time value with its unit.

#include <maya/MStatus.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MTime {
public:
    enum Unit {
        kInvalid,
        kHours,
        kMinutes,
        kSeconds,
        kMilliseconds,
        k15FPS,
        k24FPS,
        k25FPS,
        k30FPS,
        k48FPS,
        k50FPS,
        k60FPS,
        kLast,
        // The aliases reuse earlier values, so kGames equals k15FPS and a switch cannot list both;
        // being placed after kLast, they leave its value unchanged.
        kGames = k15FPS,
        kFilm = k24FPS,
        kPALFrame = k25FPS,
        kNTSCFrame = k30FPS,
        kShowScan = k48FPS,
        kPALField = k50FPS,
        kNTSCField = k60FPS
    };

    MTime();
    // The default is evaluated at each call, so MTime(10) made before and after setUIUnit() can
    // hold different units. The constructor also converts a bare double implicitly.
    MTime(double value, Unit unit = uiUnit());
    MTime(const MTime& src) = default;
    MTime& operator=(const MTime& rhs) = default;
    ~MTime() = default;

    Unit unit() const;
    double value() const;
    MStatus setUnit(Unit newUnit);
    MStatus setValue(double newValue);
    double as(Unit otherUnit) const;
    double asUnits(Unit otherUnit) const;

    static Unit uiUnit();
    static MStatus setUIUnit(Unit newUnit);

    bool operator==(const MTime& rhs) const;
    bool operator!=(const MTime& rhs) const;
    bool operator<(const MTime& rhs) const;
    bool operator>(const MTime& rhs) const;
    bool operator<=(const MTime& rhs) const;
    bool operator>=(const MTime& rhs) const;
    // As a member it converts only its right operand: time + 1.0 compiles, 1.0 + time does not.
    MTime operator+(const MTime& rhs) const;
    MTime operator-(const MTime& rhs) const;
    MTime& operator+=(const MTime& rhs);
    MTime& operator-=(const MTime& rhs);

    static const char* className();

private:
    double m_value;
    Unit m_unit;
};

OPENMAYA_NAMESPACE_CLOSE
