/*
 * Builds versions from two numbers or from text and turns them back into text. The text
 * constructor only parses, then hands the numbers to the two-number constructor, which does the
 * range check for both.
 */
#include "pxr/usd/ndr/declare.h"

#include "pxr/base/tf/diagnostic.h"
#include "pxr/base/tf/stringUtils.h"

#include <cctype>
#include <climits>
#include <cstdlib>

PXR_NAMESPACE_OPEN_SCOPE

namespace {

// Parses a non-negative decimal number that fills the whole of s.
bool parse_component(const std::string& s, int* out) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so atoi below cannot overflow.
    if (s.empty() || s.size() > 9) {
        return false;
    }
    for (char c : s) {
        // The cast matters because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    *out = std::atoi(s.c_str());
    return true;
}

}  // namespace

NdrVersion::NdrVersion(int major, int minor) : _major(major), _minor(minor) {
    if (_major < 0 || _minor < 0 || (_major == 0 && _minor == 0)) {
        TF_CODING_ERROR(
            "Invalid version %d.%d: both components must be non-negative and at least one "
            "non-zero",
            _major, _minor);
        // Construction still completes after the error, with 0.0 as the result.
        _major = _minor = 0;
    }
}

NdrVersion::NdrVersion(const std::string& x) {
    const std::string::size_type dot = x.find('.');
    int major = 0;
    int minor = 0;
    bool ok = false;
    if (dot == std::string::npos) {
        ok = parse_component(x, &major);
    } else {
        // The split is at the first dot, so "1.2.3" gives "1" and "2.3", and the second part fails
        // on its dot. "1." fails on the empty part.
        ok =
            parse_component(x.substr(0, dot), &major) && parse_component(x.substr(dot + 1), &minor);
    }
    if (!ok) {
        TF_CODING_ERROR("Invalid version string '%s'", x.c_str());
        return;
    }
    *this = NdrVersion(major, minor);
}

std::string NdrVersion::GetString() const {
    if (!*this) {
        return "<invalid version>";
    }
    // A zero minor part is left out: 2.0 prints as "2" and 2.1 as "2.1".
    if (_minor) {
        return TfStringPrintf("%d.%d", _major, _minor);
    }
    return TfStringPrintf("%d", _major);
}

std::string NdrVersion::GetStringSuffix() const {
    if (IsDefault() || !*this) {
        return std::string();
    }
    return "_" + GetString();
}

PXR_NAMESPACE_CLOSE_SCOPE
