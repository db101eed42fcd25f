#ifndef PXR_BASE_TF_GETENV_H
#define PXR_BASE_TF_GETENV_H

#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

TF_API std::string TfGetenv(const std::string& envName, const std::string& defaultValue = "");
TF_API int TfGetenvInt(const std::string& envName, int defaultValue);
/// True for "true", "yes", "on" or "1" (any case), false for other set values.
TF_API bool TfGetenvBool(const std::string&, bool defaultValue);
TF_API double TfGetenvDouble(const std::string& envName, double defaultValue);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
