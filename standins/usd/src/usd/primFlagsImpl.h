#ifndef OCELON_STANDIN_USD_PRIM_FLAGS_IMPL_H
#define OCELON_STANDIN_USD_PRIM_FLAGS_IMPL_H

#include "pxr/pxr.h"
#include "pxr/usd/usd/primFlags.h"

PXR_NAMESPACE_OPEN_SCOPE

/// The flags of a prim on its stage (none for a prim that is not on one).
Usd_PrimFlagBits Usd_ComputePrimFlags(const UsdPrim& prim);

PXR_NAMESPACE_CLOSE_SCOPE

#endif
