#ifndef PXR_USD_SDF_DECLARE_HANDLES_H
#define PXR_USD_SDF_DECLARE_HANDLES_H

#include "pxr/base/tf/declarePtrs.h"
#include "pxr/pxr.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class SdfLayer;
TF_DECLARE_WEAK_AND_REF_PTRS(SdfLayer);
using SdfLayerHandle = TfWeakPtr<SdfLayer>;
using SdfLayerHandleVector = std::vector<SdfLayerHandle>;
using SdfLayerRefPtrVector = std::vector<SdfLayerRefPtr>;

PXR_NAMESPACE_CLOSE_SCOPE

#endif
