#include "pxr/usd/usd/timeCode.h"

#include "sdf/layerData.h"

#include <ostream>

PXR_NAMESPACE_OPEN_SCOPE

// Reading the value of Default() is allowed and reports nothing.
void UsdTimeCode::_IssueGetValueOnDefaultError() const {}

std::ostream& operator<<(std::ostream& os, const UsdTimeCode& time) {
    if (time.IsDefault()) {
        return os << "DEFAULT";
    }
    if (time.IsEarliestTime()) {
        return os << "EARLIEST";
    }
    return os << Sdf_FormatDouble(time.GetValue());
}

PXR_NAMESPACE_CLOSE_SCOPE
