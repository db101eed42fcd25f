#ifndef PXR_USD_USD_ERRORS_H
#define PXR_USD_USD_ERRORS_H

#include "pxr/base/tf/exception.h"
#include "pxr/pxr.h"
#include "pxr/usd/usd/api.h"

PXR_NAMESPACE_OPEN_SCOPE

/// Thrown when a prim that is null, or no longer on its stage, is asked for data.
class UsdExpiredPrimAccessError : public TfBaseException {
public:
    using TfBaseException::TfBaseException;
    USD_API virtual ~UsdExpiredPrimAccessError() override;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
