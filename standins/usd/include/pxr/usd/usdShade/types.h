#ifndef PXR_USD_USD_SHADE_TYPES_H
#define PXR_USD_USD_SHADE_TYPES_H

#include "pxr/pxr.h"
#include "pxr/usd/usd/attribute.h"
#include "pxr/usd/usdShade/api.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

/// Which kind of shading attribute a name or attribute denotes.
enum class UsdShadeAttributeType { Invalid, Input, Output };

/// How ConnectToSource changes the existing connections.
enum class UsdShadeConnectionModification { Replace, Prepend, Append };

struct UsdShadeConnectionSourceInfo;
using UsdShadeAttributeVector = std::vector<UsdAttribute>;
using UsdShadeSourceInfoVector = std::vector<UsdShadeConnectionSourceInfo>;

PXR_NAMESPACE_CLOSE_SCOPE

#endif
