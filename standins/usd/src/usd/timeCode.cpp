#include "pxr/usd/usd/timeCode.h"

#include "pxr/base/tf/diagnostic.h"
#include "sdf/layerData.h"

#include <ostream>

PXR_NAMESPACE_OPEN_SCOPE

void UsdTimeCode::_IssueGetValueOnDefaultError() const {
    TF_CODING_ERROR(
        "Called UsdTimeCode::GetValue() on the Default UsdTimeCode, returning a "
        "quiet NaN.");
}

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
