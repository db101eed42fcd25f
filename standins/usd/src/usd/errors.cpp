/*
 * Defines the exception's destructor out of line, with its default behaviour.
 */
#include "pxr/usd/usd/errors.h"

PXR_NAMESPACE_OPEN_SCOPE

UsdExpiredPrimAccessError::~UsdExpiredPrimAccessError() = default;

PXR_NAMESPACE_CLOSE_SCOPE
