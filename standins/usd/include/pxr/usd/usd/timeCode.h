/*
 * Represents a stage time as a single double, with NaN reserved to mean the default value and the
 * lowest finite double to mean the earliest time. Since NaN compares unequal even to itself, the
 * comparison operators test for the default case before looking at the number. The result is a
 * consistent order in which Default() comes first, then EarliestTime(), then ordinary times.
 */
#ifndef PXR_USD_USD_TIME_CODE_H
#define PXR_USD_USD_TIME_CODE_H

#include "pxr/pxr.h"
#include "pxr/usd/usd/api.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <limits>

PXR_NAMESPACE_OPEN_SCOPE

/// A time on a stage: a number of time codes, or the sentinel Default() that
/// addresses an attribute's default value rather than its time samples.
class UsdTimeCode {
public:
    // Left implicit so that a plain double can be passed where a time is expected. Passing NaN
    // yields Default().
    constexpr UsdTimeCode(double t = 0.0) noexcept : _value(t) {}

    static constexpr UsdTimeCode EarliestTime() {
        return UsdTimeCode(std::numeric_limits<double>::lowest());
    }
    static constexpr UsdTimeCode Default() {
        return UsdTimeCode(std::numeric_limits<double>::quiet_NaN());
    }
    static constexpr double SafeStep(double maxValue = 1e6, double maxCompression = 10.0) {
        // With the default arguments this is about 2.22e-16 * 1e6 * 10 * 2, or 4.4e-9 time codes.
        return std::numeric_limits<double>::epsilon() * maxValue * maxCompression * 2.0;
    }

    bool IsEarliestTime() const {
        return IsNumeric() && _value == std::numeric_limits<double>::lowest();
    }
    bool IsDefault() const { return std::isnan(_value); }
    bool IsNumeric() const { return !IsDefault(); }

    /// The time; a quiet NaN for Default().
    double GetValue() const {
        // The error is reported but the call still returns, so callers that may hold Default()
        // should check IsNumeric() first.
        if (IsDefault()) {
            _IssueGetValueOnDefaultError();
        }
        return _value;
    }

    friend bool operator==(const UsdTimeCode& lhs, const UsdTimeCode& rhs) {
        // Two defaults are equal by the flag alone; comparing their NaN values would give false.
        return lhs.IsDefault() == rhs.IsDefault() && (lhs.IsDefault() || lhs._value == rhs._value);
    }
    friend bool operator!=(const UsdTimeCode& lhs, const UsdTimeCode& rhs) { return !(lhs == rhs); }
    /// Default() sorts before every numeric time.
    friend bool operator<(const UsdTimeCode& lhs, const UsdTimeCode& rhs) {
        return (lhs.IsDefault() && rhs.IsNumeric()) ||
               (lhs.IsNumeric() && rhs.IsNumeric() && lhs._value < rhs._value);
    }
    // Negating operator< is valid because the default is ordered too; with raw doubles, NaN would
    // make both false.
    friend bool operator>=(const UsdTimeCode& lhs, const UsdTimeCode& rhs) { return !(lhs < rhs); }
    friend bool operator<=(const UsdTimeCode& lhs, const UsdTimeCode& rhs) {
        return lhs < rhs || lhs == rhs;
    }
    friend bool operator>(const UsdTimeCode& lhs, const UsdTimeCode& rhs) { return !(lhs <= rhs); }

    friend size_t hash_value(const UsdTimeCode& time) { return std::hash<double>()(time._value); }

private:
    USD_API void _IssueGetValueOnDefaultError() const;

    double _value;
};

USD_API std::ostream& operator<<(std::ostream& os, const UsdTimeCode& time);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
