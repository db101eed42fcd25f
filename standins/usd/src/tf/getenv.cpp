/*
 * Reads environment variables as text, int, bool or double, with a default for unset or empty
 * ones, and sets or removes them through the Arch layer.
 */
#include "pxr/base/tf/getenv.h"
#include "pxr/base/arch/env.h"
#include "pxr/base/tf/setenv.h"
#include "pxr/base/tf/stringUtils.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

// Unset and empty variables give the default.
std::string TfGetenv(const std::string& envName, const std::string& defaultValue) {
    std::string value = ArchGetEnv(envName);
    return value.empty() ? defaultValue : value;
}

// A value that does not start with a number throws std::invalid_argument.
int TfGetenvInt(const std::string& envName, int defaultValue) {
    std::string value = ArchGetEnv(envName);
    if (value.empty())
        return defaultValue;
    // Trailing text is ignored, so "12abc" gives 12; a number too large for int throws
    // std::out_of_range.
    return std::stoi(value);
}

bool TfGetenvBool(const std::string& envName, bool defaultValue) {
    std::string value = ArchGetEnv(envName);
    if (value.empty())
        return defaultValue;
    value = TfStringToLower(value);
    // Other non-empty text, such as "0" or "maybe", gives false even when the default is true.
    return value == "true" || value == "yes" || value == "on" || value == "1";
}

double TfGetenvDouble(const std::string& envName, double defaultValue) {
    std::string value = ArchGetEnv(envName);
    if (value.empty())
        return defaultValue;
    // Throws like std::stoi does when no number can be read.
    return std::stod(value);
}

bool TfSetenv(const std::string& envName, const std::string& value) {
    return ArchSetEnv(envName, value, true);
}

bool TfUnsetenv(const std::string& envName) {
    return ArchRemoveEnv(envName);
}

PXR_NAMESPACE_CLOSE_SCOPE
