/*
 * Declares functions to set and unset an environment variable by name, each returning a bool.
 */
#ifndef PXR_BASE_TF_SETENV_H
#define PXR_BASE_TF_SETENV_H

#include "pxr/base/tf/api.h"
#include "pxr/pxr.h"

#include <string>

PXR_NAMESPACE_OPEN_SCOPE

TF_API bool TfSetenv(const std::string& envName, const std::string& value);
TF_API bool TfUnsetenv(const std::string& envName);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
